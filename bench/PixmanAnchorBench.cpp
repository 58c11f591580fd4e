// The board's three heaviest layers drawn whole on one thread, at a phone's and a tablet's
// size: a background scaled to cover the screen with bilinear filtering, a full-screen veil at
// 35% and 40 tiles with soft (alpha) edges. Drawn by pixman (the anchor a frame's CPU is set
// beside, bench/support/PixmanAnchor) and by the software rasterizer, all three layers and
// each alone (layers: 1 background, 2 veil, 4 tiles, 7 all), so each draw shows which is faster.

#include "bench/support/PixmanAnchor.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Texture.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {
using namespace Engine;
using namespace Bench;

void BM_PixmanAnchor(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const int layers = static_cast<int>(state.range(2));
    PixmanAnchor anchor(width, height);
    for (auto _ : state) {
        anchor.Draw(layers);
        benchmark::DoNotOptimize(anchor.Frame());
        benchmark::ClobberMemory();
    }
}

// The same layers through the software rasterizer, drawn whole (nothing kept).
void BM_RasterAnchor(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const int layers = static_cast<int>(state.range(2));
    const Texture background("background", AnchorBackgroundPicture());
    const Texture tile("tile", AnchorTilePicture());
    const Texture white("white", PixelBuffer(1, 1, Rgba8{255, 255, 255, 255}));
    const std::array<uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    auto quad = [](float x0, float y0, float x1, float y1, Color c) {
        return std::array<RenderVertex, 4>{RenderVertex{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}},
                                           {{x0, y1}, c, {0, 1}}};
    };
    const float scale = AnchorCoverScale(width, height);
    const auto cover = quad(0, 0, kAnchorPictureWidth * scale, kAnchorPictureHeight * scale, Color::White());
    const auto veil = quad(0, 0, static_cast<float>(width), static_cast<float>(height), Color{0, 0, 0, 0.35f});
    std::vector<std::array<RenderVertex, 4>> tiles;
    for (int i = 0; i < kAnchorTiles; ++i) {
        const auto [x, y] = AnchorTileAt(i, width, height);
        tiles.push_back(quad(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + kAnchorTileSize),
                             static_cast<float>(y + kAnchorTileSize), Color::White()));
    }
    PixelBuffer frame(width, height, Rgba8{0, 0, 0, 255});
    const Raster::Bounds whole{0, 0, width, height};
    for (auto _ : state) {
        if (layers & kAnchorBackground) Raster::Draw(frame, whole, &background, cover, indices);
        if (layers & kAnchorVeil) Raster::Draw(frame, whole, &white, veil, indices);
        if (layers & kAnchorTileLayer)
            for (const auto& t : tiles) Raster::Draw(frame, whole, &tile, t, indices);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "layers"});
    for (const auto& [w, h] : {std::array<int, 2>{1080, 1920}, std::array<int, 2>{1536, 2048}})
        for (int layers : {kAnchorAll, kAnchorBackground, kAnchorVeil, kAnchorTileLayer}) b->Args({w, h, layers});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_PixmanAnchor)->Apply(Sizes);
BENCHMARK(BM_RasterAnchor)->Apply(Sizes);

}  // namespace
