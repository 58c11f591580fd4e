#pragma once
// The window's usual renderer: the frame is drawn by the software rasterizer, as headless
// runs draw it, into the window's own surface (SDL_UpdateWindowSurface, shared memory with the
// X server where it has it): each band of changed rows is drawn on its thread and copied into
// the surface from there, so the surface is the only whole picture of the frame there is. A
// surface of another layout (or size, as during a resize) is filled from a frame drawn whole
// beside it. No OpenGL context is made, so the window
// opens without a GL driver's start-up time and memory (on a machine without a GPU that is a
// whole software GL stack), and a frame looks the same in a window as in a saved screenshot.
// Only the parts of the frame that changed are drawn and copied; a frame where nothing
// changed costs no drawing and shows nothing new. The last frame is always kept, so reading it
// back costs nothing extra.

#include "engine/render/CompositingRenderer.h"
#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Surface;

namespace Engine {

class WindowSurfaceBackend final : public RenderBackend {
public:
    explicit WindowSurfaceBackend(SDL_Window* window) : window_(window) {}

    std::string_view Name() const override { return "window surface"; }
    void BeginFrame(int width, int height) override;
    void Clear(Color color) override { software_.Clear(color); }
    void DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                       std::span<const uint32_t> indices, const std::optional<ScreenRect>& clip) override;
    // Draws what changed, copies it into the window (all of the frame, stretched, when the
    // window's pixels differ from the frame's, as during a resize) and shows it.
    void EndFrame() override;
    PixelBuffer ReadPixels() override;
    bool LastFrameChanged() const override { return changed_; }
    // What the frame's content changed (a frame copied whole into a new surface changed no more).
    bool LastFrameDamage(std::vector<ScreenRect>& rects) const override { return software_.LastFrameDamage(rects); }
    void Prepare(const TexturePtr& texture) override { software_.Prepare(texture); }
    // The window lost what it showed (uncovered, shown again): the next frame is copied whole.
    void Invalidate() { wholeNext_ = true; }

    // How a 32-bit surface's bytes lie, when the frame can be drawn into it.
    enum class Layout { None, Rgba, Bgra };

private:
    void TakeBand(const Raster::Target& band, const Raster::Bounds& part) const;

    SDL_Window* window_;
    CompositingRenderer software_;
    // The surface the frame is drawn into (when `direct_`), and how its pixels lie.
    SDL_Surface* surface_ = nullptr;
    Layout layout_ = Layout::None;
    bool direct_ = false;
    SDL_Surface* lastTarget_ = nullptr;
    bool wholeNext_ = true;
    bool changed_ = true;
    bool loggedFailure_ = false;
};

}  // namespace Engine
