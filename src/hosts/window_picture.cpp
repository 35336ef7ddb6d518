#include "hosts/window_picture.h"

#include <string>

namespace frondel::window {

namespace {

// toRgb gives 0xRRGGBB, which is this format's layout of a 32-bit pixel.
constexpr Uint32 pixelFormat = SDL_PIXELFORMAT_RGB888;

SDL_Texture* makeTexture(SDL_Renderer* renderer, int access, Size size, SDL_ScaleMode scaling) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, pixelFormat, access, size.width, size.height);
    if (texture != nullptr) {
        SDL_SetTextureScaleMode(texture, scaling);
    }
    return texture;
}

}  // namespace

Picture::Picture(SDL_Renderer* renderer, const WindowOptions& options)
    : renderer_(renderer), filter_(options.filter), aspect_(options.aspect) {
    recreate();
}

Picture::~Picture() {
    release();
}

void Picture::release() {
    for (SDL_Texture* texture : {source_, preScaled_}) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
    source_ = nullptr;
    preScaled_ = nullptr;
    preScaledSize_ = {};
}

void Picture::recreate() {
    release();
    source_ = makeTexture(renderer_, SDL_TEXTUREACCESS_STREAMING, {screenWidth, screenHeight},
                          SDL_ScaleModeNearest);
    if (source_ == nullptr) {
        throw HostError(std::string("cannot show the picture: ") + SDL_GetError());
    }
}

void Picture::show(const Screen& screen) {
    upload(screen);
    Size output{};
    SDL_GetRendererOutputSize(renderer_, &output.width, &output.height);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0xFF);
    SDL_RenderClear(renderer_);
    draw(pictureBox(output, aspect_));
    SDL_RenderPresent(renderer_);
}

void Picture::upload(const Screen& screen) {
    toRgb(screen, rgb_);
    SDL_UpdateTexture(source_, nullptr, rgb_.data(), screenWidth * sizeof(std::uint32_t));
}

// Sharp: repeat pixels to the largest whole multiple that fits, then scale smoothly the rest of
// the way, so edges stay crisp and the uneven 1.2 stretch does not shimmer. Nearest: repeat only.
void Picture::draw(const Box& box) {
    const SDL_Rect target{box.x, box.y, box.width, box.height};
    SDL_Texture* enlarged =
        filter_ == WindowOptions::Filter::sharp ? preScaled(preScaledSize(box)) : nullptr;
    if (enlarged == nullptr) {
        SDL_RenderCopy(renderer_, source_, nullptr, &target);
        return;
    }
    SDL_SetRenderTarget(renderer_, enlarged);
    SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, enlarged, nullptr, &target);
}

// The enlargement's texture, made again only when the window's size calls for another multiple;
// nothing when the renderer cannot draw into textures.
SDL_Texture* Picture::preScaled(Size size) {
    if (size == preScaledSize_) {
        return preScaled_;
    }
    if (preScaled_ != nullptr) {
        SDL_DestroyTexture(preScaled_);
    }
    preScaled_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE
                     ? makeTexture(renderer_, SDL_TEXTUREACCESS_TARGET, size, SDL_ScaleModeLinear)
                     : nullptr;
    preScaledSize_ = size;
    return preScaled_;
}

}  // namespace frondel::window
