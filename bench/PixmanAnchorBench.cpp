// The board's three heaviest layers drawn whole on one thread, at a phone's and a tablet's
// size: a background scaled to cover the screen with bilinear filtering, a full-screen veil at
// 35% and 40 tiles with soft (alpha) edges. Drawn by pixman (the anchor a frame's CPU is set
// beside, bench/support/PixmanAnchor) and by the software rasterizer, all three layers and
// each alone (layers: 1 background, 2 veil, 4 tiles, 7 all), so each draw shows which is faster.
// Beside them the other draws a frame pays for: the wheel's disc turned (a picture blown up and
// rotated, bilinear, over what is there) and the background dimmed under a popup (scaled and
// tinted grey), by each.

#include "bench/support/PixmanAnchor.h"
#include "bench/support/WheelDisc.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"

#include <benchmark/benchmark.h>

#include <pixman.h>

#include <array>
#include <cmath>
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

// The wheel's disc at a tablet's size (1100 px), a new angle every frame; by pixman (0) or the
// rasterizer (1).
void BM_TurnedDisc(benchmark::State& state) {
    TextureLibrary textures;
    const TexturePtr disc = Bench::WheelDisc(textures, state);
    if (!disc) return;
    constexpr int kSize = 1100, kFrame = kSize + 8;
    const bool raster = state.range(0) != 0;
    PixelBuffer frame(kFrame, kFrame, Rgba8{40, 60, 90, 255});
    std::vector<uint32_t> texels = Premultiplied(disc->pixels()), pixels(static_cast<size_t>(kFrame) * kFrame, 0xff283c5au);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, disc->width(), disc->height(), texels.data(), disc->width() * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kFrame, kFrame, pixels.data(), kFrame * 4);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    const std::array<uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    float degrees = 0;
    for (auto _ : state) {
        degrees += 7.3f;
        const float r = degrees * 3.14159265f / 180.0f, c = std::cos(r), sn = std::sin(r), half = kSize / 2.0f;
        const float centre = kFrame / 2.0f, k = static_cast<float>(disc->width()) / kSize;
        if (raster) {
            std::array<RenderVertex, 4> quad;
            const std::array<Vector2, 4> corners{Vector2{-half, -half}, {half, -half}, {half, half}, {-half, half}};
            const std::array<Vector2, 4> uvs{Vector2{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (size_t i = 0; i < 4; ++i)
                quad[i] = {{centre + corners[i].x * c - corners[i].y * sn, centre + corners[i].x * sn + corners[i].y * c},
                           Color::White(), uvs[i]};
            Raster::Draw(frame, {0, 0, kFrame, kFrame}, disc.get(), quad, indices);
            benchmark::DoNotOptimize(frame.data());
        } else {
            // Frame to texels: back to the disc's centre, turned back, scaled to its texels.
            pixman_transform_t t;
            pixman_transform_init_translate(&t, pixman_double_to_fixed(-centre), pixman_double_to_fixed(-centre));
            pixman_transform_rotate(&t, nullptr, pixman_double_to_fixed(c), pixman_double_to_fixed(-sn));
            pixman_transform_scale(&t, nullptr, pixman_double_to_fixed(k), pixman_double_to_fixed(k));
            pixman_transform_translate(&t, nullptr, pixman_double_to_fixed(disc->width() / 2.0), pixman_double_to_fixed(disc->height() / 2.0));
            pixman_image_set_transform(src, &t);
            pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kFrame, kFrame);
            benchmark::DoNotOptimize(pixels.data());
        }
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
}
BENCHMARK(BM_TurnedDisc)->ArgName("raster")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The background scaled to cover a tablet's screen and tinted grey (dimmed under a popup); by
// pixman (a grey mask multiplying each channel) or the rasterizer.
void BM_DimmedBackground(benchmark::State& state) {
    constexpr int kWidth = 1536, kHeight = 2048;
    const bool raster = state.range(0) != 0;
    const Texture background("background", AnchorBackgroundPicture());
    const float scale = AnchorCoverScale(kWidth, kHeight);
    const Color grey{0.6f, 0.6f, 0.6f, 1};
    const std::array<RenderVertex, 4> quad{RenderVertex{{0, 0}, grey, {0, 0}},
                                           {{kAnchorPictureWidth * scale, 0}, grey, {1, 0}},
                                           {{kAnchorPictureWidth * scale, kAnchorPictureHeight * scale}, grey, {1, 1}},
                                           {{0, kAnchorPictureHeight * scale}, grey, {0, 1}}};
    const std::array<uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    PixelBuffer frame(kWidth, kHeight, Rgba8{0, 0, 0, 255});
    std::vector<uint32_t> texels = Premultiplied(background.pixels()), pixels(static_cast<size_t>(kWidth) * kHeight, 0xff000000u);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, kAnchorPictureWidth, kAnchorPictureHeight, texels.data(),
                                                   kAnchorPictureWidth * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, pixels.data(), kWidth * 4);
    const pixman_color_t tint{0x9999, 0x9999, 0x9999, 0xffff};
    pixman_image_t* mask = pixman_image_create_solid_fill(&tint);
    pixman_image_set_component_alpha(mask, 1);
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(1 / scale), pixman_double_to_fixed(1 / scale));
    pixman_image_set_transform(src, &t);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    for (auto _ : state) {
        if (raster) {
            Raster::Draw(frame, {0, 0, kWidth, kHeight}, &background, quad, indices);
            benchmark::DoNotOptimize(frame.data());
        } else {
            pixman_image_composite32(PIXMAN_OP_SRC, src, mask, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
            benchmark::DoNotOptimize(pixels.data());
        }
        benchmark::ClobberMemory();
    }
    for (pixman_image_t* image : {src, dst, mask}) pixman_image_unref(image);
}
BENCHMARK(BM_DimmedBackground)->ArgName("raster")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "layers"});
    for (const auto& [w, h] : {std::array<int, 2>{1080, 1920}, std::array<int, 2>{1536, 2048}})
        for (int layers : {kAnchorAll, kAnchorBackground, kAnchorVeil, kAnchorTileLayer}) b->Args({w, h, layers});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_PixmanAnchor)->Apply(Sizes);
BENCHMARK(BM_RasterAnchor)->Apply(Sizes);

}  // namespace
