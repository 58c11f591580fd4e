#pragma once
// The anchor a frame's CPU is set beside: the board's three heaviest layers drawn whole by
// pixman on one thread (a background scaled to cover the screen with bilinear filtering, a
// full-screen veil at 35%, 40 tiles with soft edges), and the pictures they are drawn from,
// which the software rasterizer's side of the comparison draws too.

#include "engine/render/PixelBuffer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Bench {

constexpr int kAnchorTiles = 40, kAnchorTileSize = 140;
// The section background's size, which covers the screen scaled.
constexpr int kAnchorPictureWidth = 1080, kAnchorPictureHeight = 1920;
enum AnchorLayer { kAnchorBackground = 1, kAnchorVeil = 2, kAnchorTileLayer = 4, kAnchorAll = 7 };

Engine::PixelBuffer AnchorBackgroundPicture();
// A rounded tile: opaque inside, its corners fading out over a few pixels.
Engine::PixelBuffer AnchorTilePicture();
// Where tile i lies (its top-left corner) on a screen of that size.
std::array<int, 2> AnchorTileAt(int i, int width, int height);
// pixman's premultiplied picture (its own channel order) of a picture.
std::vector<uint32_t> Premultiplied(const Engine::PixelBuffer& p);
// The background's cover scale (the whole screen, the picture's shape kept).
float AnchorCoverScale(int width, int height);

class PixmanAnchor {
public:
    PixmanAnchor(int width, int height);
    ~PixmanAnchor();
    PixmanAnchor(const PixmanAnchor&) = delete;
    PixmanAnchor& operator=(const PixmanAnchor&) = delete;
    // Draws the layers asked for over the whole frame.
    void Draw(int layers = kAnchorAll);
    const uint32_t* Frame() const { return frame_.data(); }
    // The CPU time of this thread per frame drawn whole, in milliseconds (the median of a few
    // runs of `frames` frames).
    double CpuMsPerFrame(int frames = 20);

private:
    int width_, height_;
    std::vector<uint32_t> background_, tile_, frame_;
    struct Images;
    Images* images_;
};

}  // namespace Bench
