#include "hosts/window/gpu_probe.h"

#include <SDL_video.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

namespace frondel::window {

namespace {

constexpr unsigned glRendererName = 0x1F01;  // GL_RENDERER

// The names Mesa and other drivers give their software rasterisers.
bool softwareRasteriser(std::string_view name) {
    constexpr std::array<std::string_view, 4> names = {"llvmpipe", "softpipe",
                                                       "Software Rasterizer", "swrast"};
    return std::ranges::any_of(names, [name](std::string_view software) {
        return name.find(software) != std::string_view::npos;
    });
}

// The OpenGL renderers leave their context current, so GL can be asked what it draws with.
bool openGlInSoftware() {
    using GetString = const unsigned char* (*)(unsigned);
    auto* getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr || SDL_GL_GetCurrentContext() == nullptr) {
        return false;
    }
    const auto* name = reinterpret_cast<const char*>(getString(glRendererName));
    return name != nullptr && softwareRasteriser(name);
}

}  // namespace

// Direct rendering devices (Mesa's drivers) and NVIDIA's own device.
bool machineHasAGpu() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/nvidia0", error);
}

bool drawsWithTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return false;
    }
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0) {
        return true;
    }
    return std::strncmp(info.name, "opengl", 6) == 0 && openGlInSoftware();
}

}  // namespace frondel::window
