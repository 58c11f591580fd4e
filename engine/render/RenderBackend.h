#pragma once
// What draws a frame. Everything is given in screen pixels, origin at the top-left corner,
// y down (the window's own coordinates); texture coordinates are 0..1 with (0,0) at the
// texture's top-left pixel. Colours are straight-alpha tints multiplied with the texture
// (or drawn as they are without one) and blended over what is there. Two backends: the
// software rasterizer (headless, tests) and the SDL2 window renderer; both read the frame
// back as RGBA pixels and save it as a PNG.

#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct RenderVertex {
    Vector2 position;  // pixels
    Color color;
    Vector2 uv;
};

// A rectangle in screen pixels (x, y of the top-left corner).
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Empty() const { return width <= 0 || height <= 0; }
    ScreenRect Intersect(const ScreenRect& o) const;
    constexpr bool operator==(const ScreenRect&) const = default;
};

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual std::string_view Name() const = 0;

    // Starts a frame of this many pixels.
    virtual void BeginFrame(int width, int height) = 0;
    virtual void Clear(Color color) = 0;
    // Triangles, three indices each; no texture draws plain colour. Only the part inside
    // `clip` is drawn.
    virtual void DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                               std::span<const uint32_t> indices, const std::optional<ScreenRect>& clip) = 0;
    // Shows the frame (the window presents it).
    virtual void EndFrame() = 0;
    // The last finished frame's pixels (empty before the first frame, or when the backend was
    // not asked to keep frames).
    virtual PixelBuffer ReadPixels() = 0;

    // Corners in any winding; uvs in the same order.
    void DrawQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, Color color,
                  const Texture* texture = nullptr, const std::optional<ScreenRect>& clip = std::nullopt);
    // A convex polygon, drawn as a fan from its first point (radial fills); uvs may be empty
    // for a plain colour.
    void DrawPolygon(std::span<const Vector2> points, std::span<const Vector2> uvs, Color color,
                     const Texture* texture = nullptr, const std::optional<ScreenRect>& clip = std::nullopt);

    // Saves the last frame as a PNG; false (with the reason in the log) when it cannot.
    bool SaveFrame(const std::string& path);

    int FrameWidth() const { return width_; }
    int FrameHeight() const { return height_; }
    const RenderStats& Stats() const { return stats_; }
    // How long the last EndFrame spent showing the frame, when part of it was drawing (a
    // backend that rasterizes there); negative when all of it was showing.
    double LastPresentSeconds() const { return presentSeconds_; }
    // Whether the last frame showed anything new (a backend that draws only what changed
    // knows when nothing did).
    virtual bool LastFrameChanged() const { return true; }
    // Puts in `rects` the parts of the frame (pixels) the last frame changed, none when nothing
    // did; false when the backend cannot tell (it redraws every frame whole).
    virtual bool LastFrameDamage(std::vector<ScreenRect>& rects) const {
        (void)rects;
        return false;
    }
    // A picture read ahead that is about to take another's place on screen (the next
    // background): a backend that keeps large scaled pictures' samples may sample it now where
    // a picture of its size is drawn scaled, so the frame that first shows it only blends.
    virtual void Prepare(const TexturePtr& texture) { (void)texture; }

protected:
    int width_ = 0, height_ = 0;
    RenderStats stats_;
    double presentSeconds_ = -1;
};

// The plain C++ rasterizer: RGBA8 frame in memory, alpha blending, bilinear or nearest
// sampling, pixel centres at half pixels and a top-left fill rule, so two triangles that
// share an edge never both cover a pixel.
class SoftwareRenderer final : public RenderBackend {
public:
    std::string_view Name() const override { return "software"; }
    void BeginFrame(int width, int height) override;
    void Clear(Color color) override;
    void DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                       std::span<const uint32_t> indices, const std::optional<ScreenRect>& clip) override;
    void EndFrame() override {}
    PixelBuffer ReadPixels() override { return frame_; }
    const PixelBuffer& Frame() const { return frame_; }

private:
    void Rasterize(const Texture* texture, const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                   int x0, int y0, int x1, int y1);
    PixelBuffer frame_;
};

}  // namespace Engine
