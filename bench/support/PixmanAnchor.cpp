/*
 * Builds a background and a tile picture in memory, converts them to premultiplied pixels, and
 * times pixman compositing them with a dark veil into a frame buffer. The constructor wraps the
 * pixel vectors in pixman images once, and Draw then reuses these images for every frame.
 * CpuMsPerFrame repeats Draw and reads the thread's CPU clock around it. The pictures, the tile
 * positions and the cover scale are free functions, so another renderer can draw the same scene.
 */
#include "bench/support/PixmanAnchor.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>

#include <time.h>

namespace Bench {
namespace {

// Counts only time the calling thread spends on a CPU, so waiting and other threads do not show.
// Only the difference of two readings means anything.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

std::vector<uint32_t> Premultiplied(const Engine::PixelBuffer& p) {
    std::vector<uint32_t> out(static_cast<size_t>(p.width()) * static_cast<size_t>(p.height()));
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const Engine::Rgba8 c = p.At(x, y);
            // Adding 127 before the division rounds to nearest: 200 at alpha 128 gives 25727 / 255
            // = 100. Alpha 255 leaves a channel unchanged and alpha 0 clears it.
            auto m = [&](uint8_t v) { return static_cast<uint32_t>((v * c.a + 127) / 255); };
            out[static_cast<size_t>(y) * static_cast<size_t>(p.width()) + static_cast<size_t>(x)] =
                (uint32_t{c.a} << 24) | (m(c.r) << 16) | (m(c.g) << 8) | m(c.b);
        }
    return out;
}

Engine::PixelBuffer AnchorBackgroundPicture() {
    Engine::PixelBuffer picture(kAnchorPictureWidth, kAnchorPictureHeight);
    for (int y = 0; y < kAnchorPictureHeight; ++y)
        for (int x = 0; x < kAnchorPictureWidth; ++x) {
            // Flat cells of 90x80 pixels. The cast wraps past 255: the bottom right cell's 230 +
            // 66 = 296 is stored as 40.
            const uint8_t band = static_cast<uint8_t>((y / 80) * 10 + (x / 90) * 6);
            picture.Set(x, y, Engine::Rgba8{band, static_cast<uint8_t>(band / 2 + 40), 150, 255});
        }
    return picture;
}

Engine::PixelBuffer AnchorTilePicture() {
    Engine::PixelBuffer tile(kAnchorTileSize, kAnchorTileSize);
    constexpr float r = 24, far = kAnchorTileSize - 1 - r;
    for (int y = 0; y < kAnchorTileSize; ++y)
        for (int x = 0; x < kAnchorTileSize; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // Distance past the square of corner centres, 24 to 115 on both axes; zero between
            // them, so along a straight side only one axis counts.
            const float dx = std::max({0.0f, r - fx, fx - far}), dy = std::max({0.0f, r - fy, fy - far});
            const float out = std::sqrt(dx * dx + dy * dy) - (r - 2);
            // Alpha falls from 1 at distance 22 to 0 at 24. The straight sides fade too: halfway
            // down the tile, columns 0, 1 and 2 get alpha 0, 127 and 255.
            const float a = std::clamp(1 - out / 2, 0.0f, 1.0f);
            tile.Set(x, y, Engine::Rgba8{230, 232, 240, static_cast<uint8_t>(a * 255)});
        }
    return tile;
}

// Five tiles to a row, 160 pixels apart. On 1536x2048, tile 7 is column 2, row 1, at 128 + 320 =
// 448 and 204 + 160 = 364.
std::array<int, 2> AnchorTileAt(int i, int width, int height) {
    const int column = i % 5, row = i / 5;
    return {width / 12 + column * (kAnchorTileSize + 20), height / 10 + row * (kAnchorTileSize + 20)};
}

float AnchorCoverScale(int width, int height) {
    // The larger ratio leaves no gap: 1536x2048 gives max(1.422, 1.067) = 1.422, and the picture's
    // extra height is cut off.
    return std::max(static_cast<float>(width) / kAnchorPictureWidth, static_cast<float>(height) / kAnchorPictureHeight);
}

struct PixmanAnchor::Images {
    pixman_image_t *frame, *background, *tile, *veil;
};

PixmanAnchor::PixmanAnchor(int width, int height)
    : width_(width),
      height_(height),
      background_(Premultiplied(AnchorBackgroundPicture())),
      tile_(Premultiplied(AnchorTilePicture())),
      frame_(static_cast<size_t>(width) * static_cast<size_t>(height), 0xff000000u),
      images_(new Images) {
    // pixman draws straight from and into these vectors without copying, so they must not be
    // resized while the images live. Strides are in bytes, four per pixel.
    images_->frame = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, frame_.data(), width * 4);
    images_->background = pixman_image_create_bits(PIXMAN_a8r8g8b8, kAnchorPictureWidth, kAnchorPictureHeight,
                                                   background_.data(), kAnchorPictureWidth * 4);
    images_->tile = pixman_image_create_bits(PIXMAN_a8r8g8b8, kAnchorTileSize, kAnchorTileSize, tile_.data(), kAnchorTileSize * 4);
    const pixman_color_t veil{0, 0, 0, static_cast<uint16_t>(0.35 * 0xffff)};
    images_->veil = pixman_image_create_solid_fill(&veil);
    // A pixman transform maps frame positions back to picture positions, hence the inverse: at
    // scale 1.422, frame x 1536 reads picture x 1080.
    const double inverse = 1.0 / AnchorCoverScale(width, height);
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(inverse), pixman_double_to_fixed(inverse));
    pixman_image_set_transform(images_->background, &transform);
    pixman_image_set_filter(images_->background, PIXMAN_FILTER_BILINEAR, nullptr, 0);
}

PixmanAnchor::~PixmanAnchor() {
    // The images go first, while the vectors they point into still exist; members are destroyed
    // after this body.
    for (pixman_image_t* image : {images_->frame, images_->background, images_->tile, images_->veil}) pixman_image_unref(image);
    delete images_;
}

void PixmanAnchor::Draw(int layers) {
    // SRC overwrites the last frame. Without this layer, the veil and tiles blend onto whatever
    // the frame already holds.
    if (layers & kAnchorBackground)
        pixman_image_composite32(PIXMAN_OP_SRC, images_->background, nullptr, images_->frame, 0, 0, 0, 0, 0, 0, width_, height_);
    if (layers & kAnchorVeil)
        pixman_image_composite32(PIXMAN_OP_OVER, images_->veil, nullptr, images_->frame, 0, 0, 0, 0, 0, 0, width_, height_);
    if (layers & kAnchorTileLayer)
        for (int i = 0; i < kAnchorTiles; ++i) {
            const auto [x, y] = AnchorTileAt(i, width_, height_);
            pixman_image_composite32(PIXMAN_OP_OVER, images_->tile, nullptr, images_->frame, 0, 0, 0, 0, x, y,
                                     kAnchorTileSize, kAnchorTileSize);
        }
}

double PixmanAnchor::CpuMsPerFrame(int frames) {
    Draw();  // warm
    std::array<double, 5> runs{};
    for (double& run : runs) {
        const double start = ThreadCpuSeconds();
        for (int i = 0; i < frames; ++i) Draw();
        // Seconds to milliseconds per frame: 0.05 s over 20 frames is 2.5 ms. The frame count is a
        // divisor and must be above zero.
        run = 1000 * (ThreadCpuSeconds() - start) / frames;
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

}  // namespace Bench
