#pragma once
// The window's renderer: SDL_Renderer with SDL_RenderGeometry for every triangle list, the
// textures uploaded once and dropped when unused for a while. Reading frames back
// (SDL_RenderReadPixels, before the frame is presented) costs time, so it happens only while
// frames are kept (a screenshot was asked for).

#include "engine/render/RenderBackend.h"

#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class SdlRenderBackend final : public RenderBackend {
public:
    // Frames a texture may go undrawn before its upload is dropped.
    static constexpr uint64_t kTextureIdleFrames = 600;

    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    std::string_view Name() const override { return "SDL2"; }
    void BeginFrame(int width, int height) override;
    void Clear(Color color) override;
    void DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                       std::span<const uint32_t> indices, const std::optional<ScreenRect>& clip) override;
    void EndFrame() override;
    PixelBuffer ReadPixels() override { return lastFrame_; }

    void SetKeepFrames(bool keep) { keepFrames_ = keep; }
    size_t UploadedTextureCount() const { return uploads_.size(); }

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    SDL_Texture* Uploaded(const Texture& texture);

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Upload> uploads_;
    uint64_t frame_ = 0;
    bool keepFrames_ = false;
    PixelBuffer lastFrame_;
    float scaleX_ = 1, scaleY_ = 1;
    bool loggedFailure_ = false;
};

}  // namespace Engine
