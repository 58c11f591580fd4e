#include "engine/render/WindowSurfaceBackend.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace Engine {

void WindowSurfaceBackend::BeginFrame(int width, int height) {
    software_.BeginFrame(width, height);
    width_ = software_.FrameWidth();
    height_ = software_.FrameHeight();
    stats_ = {};
}

void WindowSurfaceBackend::DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                                         std::span<const uint32_t> indices, const std::optional<ScreenRect>& clip) {
    software_.DrawTriangles(texture, vertices, indices, clip);
    stats_ = software_.Stats();
}

void WindowSurfaceBackend::EndFrame() {
    const PixelBuffer& frame = software_.Frame();
    // The surface is made afresh by SDL when the window's size changed.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target || frame.empty()) {
        if (!target && !loggedFailure_) Log::ErrorF("Cannot draw in the window: {}", SDL_GetError());
        loggedFailure_ = loggedFailure_ || !target;
        return;
    }
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(frame.data()), frame.width(),
                                                             frame.height(), 32, frame.width() * 4,
                                                             SDL_PIXELFORMAT_RGBA32);
    if (!source) return;
    // The frame replaces what the window showed; its alpha is not blended over it.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    const bool sameSize = target->w == frame.width() && target->h == frame.height();
    int failed = sameSize ? SDL_BlitSurface(source, nullptr, target, nullptr)
                          : SDL_BlitScaled(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    if (failed == 0) failed = SDL_UpdateWindowSurface(window_);
    if (failed != 0 && !loggedFailure_) {
        Log::ErrorF("Cannot show the frame in the window: {}", SDL_GetError());
        loggedFailure_ = true;
    }
}

}  // namespace Engine
