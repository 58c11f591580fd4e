#pragma once
// The software rasterizer's drawing, shared by the immediate SoftwareRenderer and the
// CompositingRenderer, which records a frame's draws and replays them over the parts of the
// frame that changed, in bands spread over worker threads. Drawing is limited to a rectangle
// of whole pixels, so two threads drawing disjoint bands of one frame never touch the same
// pixel, and it keeps no state of its own.

#include "engine/render/RenderBackend.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine::Raster {

// Pixels [x0, x1) x [y0, y1).
struct Bounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    Bounds Intersect(const Bounds& o) const;
    // The smallest rectangle holding both (an empty one adds nothing).
    Bounds Union(const Bounds& o) const;
    long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    constexpr bool operator==(const Bounds&) const = default;
};

// Where draws put their pixels: rows [rowOrigin, rowOrigin + rows) of a frame `width` x `height`
// (all of it, or a band of its rows drawn on its own), RGBA, `stride` bytes from row to row.
// Coordinates are the frame's; a draw touches only the rows held.
struct Target {
    uint8_t* data = nullptr;
    int width = 0, height = 0;
    int rowOrigin = 0, rows = 0;
    size_t stride = 0;

    static Target Of(PixelBuffer& frame);
    // `band`'s first rows, holding the frame's rows from `firstRow` (as many as it has, within the frame).
    static Target Band(PixelBuffer& band, int firstRow, int frameHeight);
    bool Empty() const { return width <= 0 || rows <= 0; }
    Bounds Held() const { return {0, rowOrigin, width, rowOrigin + rows}; }
    uint8_t* Row(int y) const { return data + static_cast<ptrdiff_t>(y - rowOrigin) * static_cast<ptrdiff_t>(stride); }
};

// The pixels whose centres lie inside `clip` (the whole frame without one).
Bounds ClipBounds(const std::optional<ScreenRect>& clip, int width, int height);
// Every pixel a draw of these vertices can touch, inside the frame: conservative (a pixel or so
// more than is drawn); the whole frame when a position is not finite.
Bounds VertexBounds(std::span<const RenderVertex> vertices, int width, int height);
// The pixels a draw can change: its vertices' bounds, and for a picture laid linearly over one
// quad within its edges (a disc turned, scaled or not), no more than around its middle as far
// as the picture's colour reaches (Texture::ContentRadius).
Bounds DrawnBounds(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const uint32_t> indices,
                   int width, int height);

// An upright rectangle of one tint drawn with a scaled texture (a background covering the
// screen, a large picture): the texture is sampled once per covered pixel into `pixels`, kept
// from frame to frame while the rectangle stays, and blended from there with its tint.
//
// One large enough to be drawn through samples (`sampled`) lies with its top-left corner on a
// whole pixel and its size in 1/256 pixels, as glyphs are placed on whole pixels: its samples
// are then the same wherever it is, so a picture moving by whole pixels (a cloud drifting over
// the sky) keeps them.
struct ScaledRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    Vector2 uvTopLeft, uvTopRight, uvBottomLeft;
    Color tint;
    Bounds area;   // the covered pixels inside the frame
    Bounds whole;  // the covered pixels, inside the frame or not
    bool sampled = false;
};
// The rectangle the two triangles of a quad cover, with a texture scaled over it by a linear
// map; nothing for any other shape.
std::optional<ScaledRect> FindScaledRect(std::span<const RenderVertex> vertices, std::span<const uint32_t> indices,
                                         int width, int height);

// The pixels the draw covers with opaque colour whatever was below them (an opaque panel, the
// opaque middle of an upright picture under an opaque tint), kept a pixel in from its edges;
// empty for any other draw. Draws under them there need not be drawn.
Bounds OpaqueBounds(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const uint32_t> indices,
                    int width, int height);

// Whether the draw copies texels one to one (an unscaled picture, on whole pixels or lying on
// them as a sampled rectangle does), which needs no resampling.
bool CopiesTexels(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const uint32_t> indices,
                  int width, int height);

// Scaled rectangles covering at least this many pixels (in the frame or not) are drawn through
// their samples (kept or not), so that a kept one looks exactly as one drawn afresh.
inline constexpr long long kScaledRectArea = 64 * 64;

struct Resample {
    ScaledRect rect;
    Bounds area;                 // the part of the rectangle's pixels sampled
    PixelBuffer pixels;          // the texture at `area`'s pixel centres, straight alpha
    std::vector<uint8_t> ready;  // rows sampled so far; rows are sampled as a band first needs them
};
// Samples for the rectangle's pixels inside the frame, or for `part` of all its pixels.
Resample MakeResample(const ScaledRect& rect, std::optional<Bounds> part = std::nullopt);
// The samples, made for a rectangle of the same size and uvs, moved to where `to` lies (both
// are sampled ones, so they differ by whole pixels).
void MoveResample(Resample& resample, const ScaledRect& to);
// Samples every row of `resample` from the texture it is for (on any thread: it reads the
// texture and writes only the resample).
void SampleAll(Resample& resample, const Texture* texture);

// Runs of pixels are blended eight at a time with the machine's 256-bit vectors where it has
// them, else four at a time; the bytes are the same either way. Off, drawing takes the narrow
// way whatever the machine has (to compare the two); on takes only where the machine has them.
// Not to be changed while another thread draws.
bool WideVectors();
void UseWideVectors(bool on);

// Copies `count` pixels between rows that do not overlap, in the machine's widest vectors: the
// C library's copy moves rows longer than a few kilobytes as one string move, which takes twice
// as long on the machines the game was measured on (a background copied from its kept samples).
void CopyPixels(uint8_t* to, const uint8_t* from, size_t count);
// Writes `count` pixels into memory that is not read again while they would still be cached (a
// window's surface, which the window system takes them from; a picture read back from it), red
// and blue swapped where asked: stored past the caches from the first whole cache line on, so
// that writing a line does not first read it in. FinishStores, on the same thread, before the
// memory is handed on.
void StorePixels(uint8_t* to, const uint8_t* from, size_t count, bool swapRedBlue);
void FinishStores();

// Draws the triangles (three indices each) into `frame` inside `bounds`, as the software
// renderer draws them; with `resample` (made for this rectangle and texture, in any tint,
// kScaledRectArea or larger), through its kept samples. Returns the triangles drawn.
int Draw(const Target& frame, const Bounds& bounds, const Texture* texture, std::span<const RenderVertex> vertices,
         std::span<const uint32_t> indices, Resample* resample = nullptr);
inline int Draw(PixelBuffer& frame, const Bounds& bounds, const Texture* texture, std::span<const RenderVertex> vertices,
                std::span<const uint32_t> indices, Resample* resample = nullptr) {
    return Draw(Target::Of(frame), bounds, texture, vertices, indices, resample);
}

}  // namespace Engine::Raster
