/*
 * Frames are drawn by the software renderer held in `software_` and shown through SDL's window
 * surface. BeginFrame and DrawTriangles forward to it, and EndFrame picks one of two ways to show
 * the result. When the surface has the frame's size and a pixel layout LayoutOf knows, a sink
 * makes the renderer hand its finished bands to TakeBand, which stores them straight into the
 * surface. Otherwise the finished frame is blitted there, stretched if the sizes differ. Either
 * way the window is then updated, only in the damaged parts when the rest still stands.
 */
#include "engine/render/WindowSurfaceBackend.h"

#include "engine/core/Log.h"
#include "engine/render/FrameStatistics.h"
#include "engine/render/Rasterizer.h"

#include <SDL.h>

#include <vector>

namespace Engine {
namespace {

// Layout::None sends EndFrame down the blitting path, where SDL converts the pixels, so an
// unlisted format is still shown.
WindowSurfaceBackend::Layout LayoutOf(const SDL_Surface* surface) {
    using Layout = WindowSurfaceBackend::Layout;
    if (surface->format->BytesPerPixel != 4) return Layout::None;
    switch (surface->format->format) {
        case SDL_PIXELFORMAT_RGBA32: return Layout::Rgba;
        case SDL_PIXELFORMAT_BGRA32: return Layout::Bgra;
        // The padded layouts as they lie on a little-endian machine.
        case SDL_PIXELFORMAT_XBGR8888: return SDL_BYTEORDER == SDL_LIL_ENDIAN ? Layout::Rgba : Layout::None;
        case SDL_PIXELFORMAT_XRGB8888: return SDL_BYTEORDER == SDL_LIL_ENDIAN ? Layout::Bgra : Layout::None;
        default: return Layout::None;
    }
}

}  // namespace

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

// `part` is in frame coordinates for both sides, so one byte offset serves both rows: x0 = 10 and
// x1 = 14 give `at` = 40 and `count` = 4 pixels. Surface rows are stepped by `pitch`, as SDL may
// pad them.
void WindowSurfaceBackend::TakeBand(const Raster::Target& band, const Raster::Bounds& part) const {
    // The surface is only written here (the window system reads it; ReadPixels, for a screenshot,
    // after the frame): its rows are stored past this thread's caches.
    const size_t count = static_cast<size_t>(part.x1 - part.x0), at = static_cast<size_t>(part.x0) * 4;
    for (int y = part.y0; y < part.y1; ++y) {
        uint8_t* to = static_cast<uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface_->pitch) + at;
        Raster::StorePixels(to, band.Row(y) + at, count, layout_ == Layout::Bgra);
    }
    Raster::FinishStores();
}

// In direct mode the result is an empty buffer once the window has another surface. Swapping red
// and blue is its own inverse, so the flag that wrote BGRA also reads it back as RGBA.
PixelBuffer WindowSurfaceBackend::ReadPixels() {
    if (!direct_) return software_.ReadPixels();
    // Read back from the surface the frame was drawn into, while the window keeps it.
    if (!surface_ || SDL_GetWindowSurface(window_) != surface_) return PixelBuffer();
    PixelBuffer out(surface_->w, surface_->h);
    for (int y = 0; y < surface_->h; ++y) {
        const uint8_t* from = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface_->pitch);
        uint8_t* to = out.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width()) * 4;
        Raster::StorePixels(to, from, static_cast<size_t>(out.width()), layout_ == Layout::Bgra);
    }
    Raster::FinishStores();
    return out;
}

void WindowSurfaceBackend::EndFrame() {
    // Stays true on every path but the one that finds no damage and nothing else to refresh.
    changed_ = true;
    presentSeconds_ = 0;
    // The surface is made afresh by SDL when the window's size changed.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    const bool sameSize = target && target->w == software_.FrameWidth() && target->h == software_.FrameHeight();
    const Layout layout = sameSize ? LayoutOf(target) : Layout::None;
    // The sink is replaced only when the mode flips; a change between RGBA and BGRA needs just
    // `layout_`, which TakeBand reads at each call.
    if ((layout != Layout::None) != direct_) {
        direct_ = layout != Layout::None;
        software_.DrawInto(direct_ ? CompositingRenderer::Sink([this](const Raster::Target& band, const Raster::Bounds& part) {
            TakeBand(band, part);
        })
                                   : CompositingRenderer::Sink());
    }
    // A new surface holds nothing of the last frame.
    if (direct_ && target != surface_) software_.RedrawWhole();
    // Set before the renderer's EndFrame, since TakeBand writes through `surface_` and `layout_`.
    surface_ = target;
    layout_ = layout;
    software_.EndFrame();
    const double began = FrameStatistics::Now();
    const PixelBuffer& frame = software_.Frame();
    if (!target || (!direct_ && frame.empty())) {
        if (!target && !loggedFailure_) Log::ErrorF("Cannot draw in the window: {}", SDL_GetError());
        loggedFailure_ = loggedFailure_ || !target;
        return;
    }
    // Damage is relative to the last frame shown, so it is not enough after a failed update, on
    // another surface or for a stretched frame.
    const bool whole = wholeNext_ || target != lastTarget_ || !sameSize;
    const std::vector<Raster::Bounds>& damage = software_.Damage();
    if (!whole && damage.empty()) {
        changed_ = false;
        return;
    }
    std::vector<SDL_Rect> rects;
    if (!whole) {
        rects.reserve(damage.size());
        // Bounds hold two corners, SDL a corner and a size: (10, 20)-(50, 60) becomes {10, 20, 40,
        // 40}.
        for (const Raster::Bounds& d : damage) rects.push_back({d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0});
    }
    int failed = 0;
    // Drawn into the surface, the changed parts are there already; else they are copied from the frame.
    if (!direct_) {
        // Wraps the frame's own memory without copying it; freeing `source` later leaves those
        // pixels alone.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(frame.data()), frame.width(),
                                                                 frame.height(), 32, frame.width() * 4,
                                                                 SDL_PIXELFORMAT_RGBA32);
        if (!source) return;
        // The frame replaces what the window showed; its alpha is not blended over it.
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        if (whole) {
            failed = sameSize ? SDL_BlitSurface(source, nullptr, target, nullptr)
                              : SDL_BlitScaled(source, nullptr, target, nullptr);
        } else {
            for (const SDL_Rect& r : rects) {
                // SDL writes the clipped rectangle back into the destination argument, so it gets
                // a copy and `rects` stays intact for the window update.
                SDL_Rect to = r;
                if (failed == 0) failed = SDL_BlitSurface(source, &r, target, &to);
            }
        }
        SDL_FreeSurface(source);
    }
    if (failed == 0)
        failed = whole ? SDL_UpdateWindowSurface(window_)
                       : SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    lastTarget_ = target;
    // A failed update leaves the window behind the frame, so the next one is shown whole even if
    // its own damage is empty.
    wholeNext_ = failed != 0;
    presentSeconds_ = FrameStatistics::Now() - began;
    if (failed != 0 && !loggedFailure_) {
        Log::ErrorF("Cannot show the frame in the window: {}", SDL_GetError());
        loggedFailure_ = true;
    }
}

}  // namespace Engine
