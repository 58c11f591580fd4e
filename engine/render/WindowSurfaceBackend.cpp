#include "engine/render/WindowSurfaceBackend.h"

#include "engine/core/Log.h"
#include "engine/render/FrameStatistics.h"

#include <SDL.h>

#include <vector>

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
    software_.EndFrame();
    changed_ = true;
    const double began = FrameStatistics::Now();
    presentSeconds_ = 0;
    const PixelBuffer& frame = software_.Frame();
    // The surface is made afresh by SDL when the window's size changed.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target || frame.empty()) {
        if (!target && !loggedFailure_) Log::ErrorF("Cannot draw in the window: {}", SDL_GetError());
        loggedFailure_ = loggedFailure_ || !target;
        return;
    }
    const bool sameSize = target->w == frame.width() && target->h == frame.height();
    const bool whole = wholeNext_ || target != lastTarget_ || !sameSize;
    const std::vector<Raster::Bounds>& damage = software_.Damage();
    if (!whole && damage.empty()) {
        changed_ = false;
        return;
    }
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(frame.data()), frame.width(),
                                                             frame.height(), 32, frame.width() * 4,
                                                             SDL_PIXELFORMAT_RGBA32);
    if (!source) return;
    // The frame replaces what the window showed; its alpha is not blended over it.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    int failed = 0;
    if (whole) {
        failed = sameSize ? SDL_BlitSurface(source, nullptr, target, nullptr)
                          : SDL_BlitScaled(source, nullptr, target, nullptr);
        if (failed == 0) failed = SDL_UpdateWindowSurface(window_);
    } else {
        std::vector<SDL_Rect> rects;
        rects.reserve(damage.size());
        for (const Raster::Bounds& d : damage) {
            SDL_Rect r{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
            SDL_Rect to = r;
            if (failed == 0) failed = SDL_BlitSurface(source, &r, target, &to);
            rects.push_back(r);
        }
        if (failed == 0) failed = SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }
    SDL_FreeSurface(source);
    lastTarget_ = target;
    wholeNext_ = failed != 0;
    presentSeconds_ = FrameStatistics::Now() - began;
    if (failed != 0 && !loggedFailure_) {
        Log::ErrorF("Cannot show the frame in the window: {}", SDL_GetError());
        loggedFailure_ = true;
    }
}

}  // namespace Engine
