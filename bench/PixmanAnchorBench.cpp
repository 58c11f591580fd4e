// The board's three heaviest layers drawn whole on one thread, at a phone's and a tablet's
// size: a background scaled to cover the screen with bilinear filtering, a full-screen veil at
// 35% and 40 tiles with soft (alpha) edges. Drawn by pixman (the anchor a frame's CPU is set
// beside) and by the software rasterizer, layer by layer, so each draw shows which is faster.

#include "engine/render/Rasterizer.h"
#include "engine/render/Texture.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {
using namespace Engine;

constexpr int kTiles = 40, kTileSize = 140;
// The section background's size, which covers the screen scaled.
constexpr int kPictureWidth = 1080, kPictureHeight = 1920;

enum Layer { kBackground = 1, kVeil = 2, kTileLayer = 4, kAll = 7 };

PixelBuffer BackgroundPicture() {
    PixelBuffer picture(kPictureWidth, kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            const uint8_t band = static_cast<uint8_t>((y / 80) * 10 + (x / 90) * 6);
            picture.Set(x, y, Rgba8{band, static_cast<uint8_t>(band / 2 + 40), 150, 255});
        }
    return picture;
}

// A rounded tile: opaque inside, its corners fading out over a few pixels.
PixelBuffer TilePicture() {
    PixelBuffer tile(kTileSize, kTileSize);
    constexpr float r = 24;
    for (int y = 0; y < kTileSize; ++y)
        for (int x = 0; x < kTileSize; ++x) {
            const float dx = std::max({0.0f, r - static_cast<float>(x), static_cast<float>(x) - (kTileSize - 1 - r)});
            const float dy = std::max({0.0f, r - static_cast<float>(y), static_cast<float>(y) - (kTileSize - 1 - r)});
            const float out = std::sqrt(dx * dx + dy * dy) - (r - 2);
            const float a = std::clamp(1 - out / 2, 0.0f, 1.0f);
            tile.Set(x, y, Rgba8{230, 232, 240, static_cast<uint8_t>(a * 255)});
        }
    return tile;
}

std::array<int, 2> TileAt(int i, int width, int height) {
    const int column = i % 5, row = i / 5;
    return {width / 12 + column * (kTileSize + 20), height / 10 + row * (kTileSize + 20)};
}

// The background's cover scale (whole screen, the picture's shape kept).
float CoverScale(int width, int height) {
    return std::max(static_cast<float>(width) / kPictureWidth, static_cast<float>(height) / kPictureHeight);
}

// pixman works on premultiplied pixels in its own channel order.
std::vector<uint32_t> Premultiplied(const PixelBuffer& p) {
    std::vector<uint32_t> out(static_cast<size_t>(p.width()) * static_cast<size_t>(p.height()));
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const Rgba8 c = p.At(x, y);
            auto m = [&](uint8_t v) { return static_cast<uint32_t>((v * c.a + 127) / 255); };
            out[static_cast<size_t>(y) * static_cast<size_t>(p.width()) + static_cast<size_t>(x)] =
                (uint32_t{c.a} << 24) | (m(c.r) << 16) | (m(c.g) << 8) | m(c.b);
        }
    return out;
}

void BM_PixmanAnchor(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const int layers = static_cast<int>(state.range(2));
    std::vector<uint32_t> background = Premultiplied(BackgroundPicture()), tile = Premultiplied(TilePicture());
    std::vector<uint32_t> frame(static_cast<size_t>(width) * static_cast<size_t>(height), 0xff000000u);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, frame.data(), width * 4);
    pixman_image_t* bg = pixman_image_create_bits(PIXMAN_a8r8g8b8, kPictureWidth, kPictureHeight, background.data(), kPictureWidth * 4);
    pixman_image_t* tiles = pixman_image_create_bits(PIXMAN_a8r8g8b8, kTileSize, kTileSize, tile.data(), kTileSize * 4);
    const pixman_color_t veilColour{0, 0, 0, static_cast<uint16_t>(0.35 * 0xffff)};
    pixman_image_t* veil = pixman_image_create_solid_fill(&veilColour);
    const float inverse = 1 / CoverScale(width, height);
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(inverse), pixman_double_to_fixed(inverse));
    pixman_image_set_transform(bg, &transform);
    pixman_image_set_filter(bg, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    for (auto _ : state) {
        if (layers & kBackground)
            pixman_image_composite32(PIXMAN_OP_SRC, bg, nullptr, dst, 0, 0, 0, 0, 0, 0, width, height);
        if (layers & kVeil) pixman_image_composite32(PIXMAN_OP_OVER, veil, nullptr, dst, 0, 0, 0, 0, 0, 0, width, height);
        if (layers & kTileLayer)
            for (int i = 0; i < kTiles; ++i) {
                const auto [x, y] = TileAt(i, width, height);
                pixman_image_composite32(PIXMAN_OP_OVER, tiles, nullptr, dst, 0, 0, 0, 0, x, y, kTileSize, kTileSize);
            }
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    for (pixman_image_t* image : {dst, bg, tiles, veil}) pixman_image_unref(image);
}

// The same layers through the software rasterizer, drawn whole (nothing kept).
void BM_RasterAnchor(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const int layers = static_cast<int>(state.range(2));
    const Texture background("background", BackgroundPicture());
    const Texture tile("tile", TilePicture());
    const Texture white("white", PixelBuffer(1, 1, Rgba8{255, 255, 255, 255}));
    const std::array<uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    auto quad = [](float x0, float y0, float x1, float y1, Color c) {
        return std::array<RenderVertex, 4>{RenderVertex{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}},
                                           {{x0, y1}, c, {0, 1}}};
    };
    const float scale = CoverScale(width, height);
    const auto cover = quad(0, 0, kPictureWidth * scale, kPictureHeight * scale, Color::White());
    const auto veil = quad(0, 0, static_cast<float>(width), static_cast<float>(height), Color{0, 0, 0, 0.35f});
    std::vector<std::array<RenderVertex, 4>> tiles;
    for (int i = 0; i < kTiles; ++i) {
        const auto [x, y] = TileAt(i, width, height);
        tiles.push_back(quad(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + kTileSize),
                             static_cast<float>(y + kTileSize), Color::White()));
    }
    PixelBuffer frame(width, height, Rgba8{0, 0, 0, 255});
    const Raster::Bounds whole{0, 0, width, height};
    for (auto _ : state) {
        if (layers & kBackground) Raster::Draw(frame, whole, &background, cover, indices);
        if (layers & kVeil) Raster::Draw(frame, whole, &white, veil, indices);
        if (layers & kTileLayer)
            for (const auto& t : tiles) Raster::Draw(frame, whole, &tile, t, indices);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "layers"});
    for (const auto& [w, h] : {std::array<int, 2>{1080, 1920}, std::array<int, 2>{1536, 2048}})
        for (int layers : {kAll, kBackground, kVeil, kTileLayer}) b->Args({w, h, layers});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_PixmanAnchor)->Apply(Sizes);
BENCHMARK(BM_RasterAnchor)->Apply(Sizes);

}  // namespace
