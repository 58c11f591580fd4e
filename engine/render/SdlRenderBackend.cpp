/*
 * Draws a frame of triangle lists into a window through an SDL_Renderer that the caller supplies.
 * BeginFrame fixes the frame size, the scale to the output and the frame number, so it comes
 * before the draws that rely on them. DrawTriangles scales vertices and clip to output pixels and
 * gets its texture from a cache keyed by texture id. EndFrame optionally copies the finished
 * picture, presents it, then drops cached textures that have gone undrawn too long.
 */
#include "engine/render/SdlRenderBackend.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {
// Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp keeps
// values outside [0, 1] from overflowing the byte.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer) {}

// The renderer must still exist here, since SDL frees a renderer's textures along with it. The
// renderer itself is not destroyed.
SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, upload] : uploads_) SDL_DestroyTexture(upload.texture);
}

void SdlRenderBackend::BeginFrame(int width, int height) {
    ++frame_;
    // At least 1, so the scale divisions below never divide by zero.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    stats_ = {};
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // A frame of another size than the window is stretched over it.
    scaleX_ = outW > 0 ? static_cast<float>(outW) / static_cast<float>(width_) : 1;
    scaleY_ = outH > 0 ? static_cast<float>(outH) / static_cast<float>(height_) : 1;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::Clear(Color color) {
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderClear(renderer_);
}

SDL_Texture* SdlRenderBackend::Uploaded(const Texture& texture) {
    auto it = uploads_.find(texture.id());
    if (it != uploads_.end()) {
        // Marks the texture as drawn this frame, which restarts its idle count in EndFrame.
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    const PixelBuffer& px = texture.pixels();
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.width(), px.height());
    if (!t) {
        // Logged once per backend, as a failing upload is tried again on each draw.
        if (!loggedFailure_) Log::ErrorF("Cannot upload the texture '{}': {}", texture.name(), SDL_GetError());
        loggedFailure_ = true;
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, px.data(), px.width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, texture.filter() == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    uploads_[texture.id()] = {t, frame_};
    return t;
}

void SdlRenderBackend::DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                                     std::span<const uint32_t> indices, const std::optional<ScreenRect>& clip) {
    if (vertices.empty() || indices.size() < 3) return;
    if (clip) {
        ScreenRect c = clip->Intersect({0, 0, static_cast<float>(width_), static_cast<float>(height_)});
        if (c.Empty()) return;
        // From frame units to output pixels: with an 800-wide frame on a 1600-wide output, x 10
        // and width 50 become 20 and 100.
        SDL_Rect r{static_cast<int>(std::lround(c.x * scaleX_)), static_cast<int>(std::lround(c.y * scaleY_)),
                   static_cast<int>(std::lround(c.width * scaleX_)), static_cast<int>(std::lround(c.height * scaleY_))};
        if (r.w <= 0 || r.h <= 0) return;
        SDL_RenderSetClipRect(renderer_, &r);
    }
    // With a null texture, SDL_RenderGeometry fills with the vertex colours alone.
    SDL_Texture* t = texture && !texture->pixels().empty() ? Uploaded(*texture) : nullptr;
    std::vector<SDL_Vertex> v(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const RenderVertex& s = vertices[i];
        v[i].position = {s.position.x * scaleX_, s.position.y * scaleY_};
        v[i].color = {ToByte(s.color.r), ToByte(s.color.g), ToByte(s.color.b), ToByte(s.color.a)};
        v[i].tex_coord = {s.uv.x, s.uv.y};
    }
    std::vector<int> idx;
    idx.reserve(indices.size() - indices.size() % 3);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // One index out of range drops its whole triangle; the others are still drawn.
        if (indices[i] >= v.size() || indices[i + 1] >= v.size() || indices[i + 2] >= v.size()) continue;
        for (size_t k = 0; k < 3; ++k) idx.push_back(static_cast<int>(indices[i + k]));
    }
    if (!idx.empty()) {
        SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(idx.size() / 3);
    }
    if (clip) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderBackend::EndFrame() {
    if (keepFrames_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        PixelBuffer px(w, h);
        // If the read fails, the previously kept frame stays.
        if (w > 0 && h > 0 && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) == 0) {
            // The window is opaque whatever its buffer's alpha says.
            for (size_t i = 3; i < px.byteSize(); i += 4) px.data()[i] = 255;
            lastFrame_ = std::move(px);
        }
    }
    SDL_RenderPresent(renderer_);
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        // At frame 1000, a texture last drawn in frame 400 stays (600 is not above 600), one from
        // 399 goes.
        if (frame_ - it->second.lastUsed > kTextureIdleFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
