#include "hosts/window/texture_picture.h"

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

SDL_Rect sourceRows(const RowSpan& rows) {
    return {0, rows.first, screenWidth, rows.last - rows.first + 1};
}

}  // namespace

TexturePicture::TexturePicture(SDL_Renderer* renderer, const HostOptions& options)
    : renderer_(renderer), filter_(options.filter), aspect_(options.aspect) {
    recreate();
}

TexturePicture::~TexturePicture() {
    release();
}

void TexturePicture::release() {
    for (SDL_Texture* texture : {source_, preScaled_}) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
    source_ = nullptr;
    preScaled_ = nullptr;
    preScaledSize_ = {};
    shown_.forget();
}

void TexturePicture::recreate() {
    release();
    source_ = makeTexture(renderer_, SDL_TEXTUREACCESS_STREAMING, {screenWidth, screenHeight},
                          SDL_ScaleModeNearest);
    if (source_ == nullptr) {
        throw HostError(std::string("cannot show the picture: ") + SDL_GetError());
    }
}

// The window's back buffer holds nothing after a present, so the last scale always covers the
// whole box; the textures before it keep what they had, so only changed rows go into them.
void TexturePicture::show(const Screen& screen, bool whole, bool marksKept) {
    Size output{};
    SDL_GetRendererOutputSize(renderer_, &output.width, &output.height);
    const Box box = pictureBox(output, aspect_);
    SDL_Texture* enlarged =
        filter_ == HostOptions::Filter::sharp ? preScaled(preScaledSize(box)) : nullptr;
    if (whole) {
        shown_.forget();
    }
    const std::vector<RowSpan>& changed = shown_.changedRows(screen, marksKept);
    upload(screen, changed);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0xFF);
    SDL_RenderClear(renderer_);
    draw(box, enlarged, changed);
    SDL_RenderPresent(renderer_);
}

void TexturePicture::upload(const Screen& screen, const std::vector<RowSpan>& changed) {
    for (const RowSpan& rows : changed) {
        toRgb(screen, rows.first, rows.last, rgb_);
        const SDL_Rect rect = sourceRows(rows);
        SDL_UpdateTexture(source_, &rect, &rgb_[Screen::index(0, rows.first)],
                          screenWidth * sizeof(std::uint32_t));
    }
}

// Sharp: repeat pixels to the largest whole multiple that fits, then scale smoothly the rest of
// the way, so edges stay crisp and the uneven 1.2 stretch does not shimmer. Nearest: repeat only.
void TexturePicture::draw(const Box& box, SDL_Texture* enlarged,
                          const std::vector<RowSpan>& changed) {
    const SDL_Rect target{box.x, box.y, box.width, box.height};
    if (enlarged == nullptr) {
        SDL_RenderCopy(renderer_, source_, nullptr, &target);
        return;
    }
    const int across = preScaledSize_.width / screenWidth;
    const int down = preScaledSize_.height / screenHeight;
    SDL_SetRenderTarget(renderer_, enlarged);
    for (const RowSpan& rows : changed) {
        const SDL_Rect from = sourceRows(rows);
        const SDL_Rect to{0, from.y * down, from.w * across, from.h * down};
        SDL_RenderCopy(renderer_, source_, &from, &to);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, enlarged, nullptr, &target);
}

// The enlargement's texture, made again only when the window's size calls for another multiple
// (and then filled in full); nothing when the renderer cannot draw into textures.
SDL_Texture* TexturePicture::preScaled(Size size) {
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
    shown_.forget();
    return preScaled_;
}

}  // namespace frondel::window
