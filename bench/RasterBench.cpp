// The software rasterizer on the pictures that cost a frame the most, one thread, no window:
// the daily wheel's disc turning (a magnified picture drawn rotated, a new angle every frame)
// at the sizes it has on a phone (860 px) and a tablet (1100 px), the prizes turning with it, and a large picture copied
// from its kept samples (a background covering a 1536x2048 screen, redrawn where it changed),
// or sampled afresh (one drawn larger than its picture, which keeps no samples). The disc is
// also turned by pixman (its bilinear affine composite), to compare the two per operation. A
// translucent picture drawn a little or twice larger than it is (a popup's panel, sampled afresh
// wherever it is redrawn) measures the upright filter for pictures with clear texels, and a
// panel fading in at its size the blend under a translucent tint.
// Goal: the wheel's frames under 16.7 ms at 1536x2048 in the window benchmark, so the turning
// disc should stay well under 8 ms here.

#include "bench/support/PixmanAnchor.h"
#include "bench/support/WheelDisc.h"
#include "engine/core/Log.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextureLibrary.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <pixman.h>

namespace {
using namespace Engine;

// Draws `texture` as the upright rectangle (left, top, w, h) tinted `tint` over a frame of
// `background` once per iteration.
void DrawUprightEachIteration(benchmark::State& state, const Texture* texture, int width, int height, float left,
                              float top, float w, float h, Color tint, Rgba8 background) {
    const std::array<RenderVertex, 4> quad{RenderVertex{{left, top}, tint, {0, 0}},
                                           {{left + w, top}, tint, {1, 0}},
                                           {{left + w, top + h}, tint, {1, 1}},
                                           {{left, top + h}, tint, {0, 1}}};
    const std::array<uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    PixelBuffer frame(width, height);
    frame.Fill(background);
    const Raster::Bounds whole{0, 0, width, height};
    for (auto _ : state) {
        Raster::Draw(frame, whole, texture, quad, indices);
        benchmark::DoNotOptimize(frame.data());
    }
}

// The same upright picture drawn from the samples it keeps: sampled on a first draw, then drawn
// from them each iteration, as a picture a frame keeps is redrawn.
void DrawKeptEachIteration(benchmark::State& state, const Texture* texture, int width, int height, float left, float top,
                           float w, float h, Color tint, Rgba8 background) {
    const std::array<RenderVertex, 4> quad{RenderVertex{{left, top}, tint, {0, 0}},
                                           {{left + w, top}, tint, {1, 0}},
                                           {{left + w, top + h}, tint, {1, 1}},
                                           {{left, top + h}, tint, {0, 1}}};
    const std::array<uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    const auto rect = Raster::FindScaledRect(quad, indices, width, height);
    if (!rect) {
        state.SkipWithError("the picture is not a scaled rectangle");
        return;
    }
    Raster::Resample kept = Raster::MakeResample(*rect);
    PixelBuffer frame(width, height);
    frame.Fill(background);
    const Raster::Bounds whole{0, 0, width, height};
    Raster::Draw(frame, whole, texture, quad, indices, &kept);
    for (auto _ : state) {
        Raster::Draw(frame, whole, texture, quad, indices, &kept);
        benchmark::DoNotOptimize(frame.data());
    }
}

std::array<Vector2, 4> Turned(float centre, float half, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f, c = std::cos(r), s = std::sin(r);
    std::array<Vector2, 4> corners;
    const std::array<Vector2, 4> offsets{Vector2{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (size_t i = 0; i < 4; ++i)
        corners[i] = {centre + offsets[i].x * c - offsets[i].y * s, centre + offsets[i].x * s + offsets[i].y * c};
    return corners;
}

void BM_TurningWheelDisc(benchmark::State& state) {
    TextureLibrary textures;
    const TexturePtr disc = Bench::WheelDisc(textures, state);
    if (!disc) return;
    const int size = static_cast<int>(state.range(0));
    SoftwareRenderer software;
    software.BeginFrame(size + 8, size + 8);
    const std::array<Vector2, 4> uvs{Vector2{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float degrees = 0;
    for (auto _ : state) {
        degrees += 7.3f;
        software.DrawQuad(Turned(static_cast<float>(size + 8) / 2, static_cast<float>(size) / 2, degrees), uvs,
                          Color::White(), disc.get());
        benchmark::DoNotOptimize(software.Frame().data());
    }
    state.counters["Mpixels"] = static_cast<double>(size) * size / 1e6;
}
BENCHMARK(BM_TurningWheelDisc)->ArgName("px")->Arg(860)->Arg(1100)->Unit(benchmark::kMillisecond);

// The same disc turned by pixman: its premultiplied picture over an opaque frame through the
// inverse of the turn and scale, bilinear filtering, transparent past its edges.
void BM_TurningWheelDiscByPixman(benchmark::State& state) {
    TextureLibrary textures;
    const TexturePtr disc = Bench::WheelDisc(textures, state);
    if (!disc) return;
    const int size = static_cast<int>(state.range(0)), side = size + 8;
    std::vector<uint32_t> picture = Bench::Premultiplied(disc->pixels());
    std::vector<uint32_t> frame(static_cast<size_t>(side) * side, 0xff203040u);
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, disc->width(), disc->height(), picture.data(),
                                                      disc->width() * 4);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, side, side, frame.data(), side * 4);
    pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    float degrees = 0;
    for (auto _ : state) {
        degrees += 7.3f;
        const double r = degrees * 3.14159265 / 180.0, c = std::cos(r), s = std::sin(r);
        const double k = static_cast<double>(disc->width()) / size;
        // Frame pixel to texel: about the frame's centre, turned back and scaled down.
        pixman_f_transform_t f;
        pixman_f_transform_init_translate(&f, -side / 2.0, -side / 2.0);
        pixman_f_transform_rotate(&f, nullptr, c, -s);
        pixman_f_transform_scale(&f, nullptr, k, k);
        pixman_f_transform_translate(&f, nullptr, disc->width() / 2.0, disc->height() / 2.0);
        pixman_transform_t t;
        pixman_transform_from_pixman_f_transform(&t, &f);
        pixman_image_set_transform(source, &t);
        pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, target, 0, 0, 0, 0, 0, 0, side, side);
        benchmark::DoNotOptimize(frame.data());
    }
    pixman_image_unref(source);
    pixman_image_unref(target);
    state.counters["Mpixels"] = static_cast<double>(size) * size / 1e6;
}
BENCHMARK(BM_TurningWheelDiscByPixman)->ArgName("px")->Arg(860)->Arg(1100)->Unit(benchmark::kMillisecond);

// The prizes that turn with the disc: eight coins, pictures with a soft edge, shaded all over,
// drawn 100 px across at the disc's turn, at full strength (0) and fading in under a tint (1).
void BM_TurningPrizes(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    TextureLibrary textures;
    const TexturePtr coin = textures.Get("Gifts/Coin");
    if (coin->isPlaceholder()) {
        state.SkipWithError("the coin's picture is missing");
        return;
    }
    const Color tint = state.range(0) ? Color{1, 0.95f, 0.9f, 0.55f} : Color::White();
    constexpr int kSide = 868;
    SoftwareRenderer software;
    software.BeginFrame(kSide, kSide);
    software.Clear(Color{0.2f, 0.25f, 0.3f, 1});
    const std::array<Vector2, 4> uvs{Vector2{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float degrees = 0;
    for (auto _ : state) {
        degrees += 7.3f;
        for (int i = 0; i < 8; ++i) {
            const float at = (degrees + i * 45.0f) * 3.14159265f / 180.0f;
            const float cx = kSide / 2.0f + 300 * std::cos(at), cy = kSide / 2.0f + 300 * std::sin(at);
            std::array<Vector2, 4> corners = Turned(0, 50, degrees + i * 45.0f);
            for (Vector2& c : corners) c = {c.x + cx, c.y + cy};
            software.DrawQuad(corners, uvs, tint, coin.get());
        }
        benchmark::DoNotOptimize(software.Frame().data());
    }
}
BENCHMARK(BM_TurningPrizes)->ArgName("fading")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A 1536x2048 background scaled from a smaller picture, sampled once and then drawn from its
// samples, as a kept background is redrawn under whatever moves over it; dimmed, under a grey
// tint, as a level's background dims.
void BM_KeptBackgroundCopy(benchmark::State& state) {
    constexpr int kWidth = 1536, kHeight = 2048;
    const Color tint = state.range(0) ? Color{0.7f, 0.7f, 0.7f, 1} : Color::White();
    PixelBuffer picture(384, 512);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.Set(x, y, Rgba8{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y), 255});
    const Texture texture("background", std::move(picture));
    DrawKeptEachIteration(state, &texture, kWidth, kHeight, 0, 0, kWidth, kHeight, tint, Rgba8{0, 0, 0, 255});
}
BENCHMARK(BM_KeptBackgroundCopy)->ArgName("dimmed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A background stretched over a 1536x2048 screen and sampled afresh, as one drawn larger than
// its picture is wherever it is redrawn (it keeps none but while most of it is redrawn frame
// after frame): the home screen's sky (flat vector art, 1080x1920) and a picture whose every
// pixel mixes four different texels.
void BM_BackgroundSampledAfresh(benchmark::State& state) {
    constexpr int kWidth = 1536, kHeight = 2048;
    Log::SetConsoleEnabled(false);
    TextureLibrary textures;
    TexturePtr texture;
    if (state.range(0) == 0) {
        texture = textures.Get("Home/sky_summer");
        if (texture->isPlaceholder()) {
            state.SkipWithError("the sky's picture is missing");
            return;
        }
    } else {
        PixelBuffer picture(1080, 1440);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.Set(x, y, Rgba8{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), static_cast<uint8_t>(x ^ y), 255});
        texture = std::make_shared<const Texture>("noise", std::move(picture));
    }
    const float height = static_cast<float>(kWidth) * static_cast<float>(texture->height()) / static_cast<float>(texture->width());
    DrawUprightEachIteration(state, texture.get(), kWidth, kHeight, 0, 0, kWidth, height, Color::White(), Rgba8{0, 0, 0, 0});
}
BENCHMARK(BM_BackgroundSampledAfresh)->ArgName("noisy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A small picture blown up over a 1536x2048 screen (a section's background drawn 8.5 times its
// size): sampled afresh every frame and blended over what is there, as it is while it fades in
// under a screen that opens over a level (half alpha) or dims under a popup (an opaque grey).
// Pictures of flat areas with soft edges, as the vector art is, and one whose every pixel mixes
// four different texels.
void BM_MagnifiedPicture(benchmark::State& state) {
    constexpr int kWidth = 1536, kHeight = 2048;
    PixelBuffer picture(180, 320);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool noisy = state.range(0) != 0;
            const uint8_t band = static_cast<uint8_t>((y / 40) * 30 + (x / 45) * 10);
            picture.Set(x, y, noisy ? Rgba8{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), static_cast<uint8_t>(x ^ y), 255}
                                    : Rgba8{band, static_cast<uint8_t>(band / 2), 120, 255});
        }
    const Texture texture("section", std::move(picture));
    const Color tint = state.range(1) != 0 ? Color{0.6f, 0.6f, 0.6f, 1} : Color{1, 1, 1, 0.5f};
    DrawUprightEachIteration(state, &texture, kWidth, kHeight, 0, 0, kWidth, kHeight, tint, Rgba8{40, 60, 90, 255});
}
BENCHMARK(BM_MagnifiedPicture)
    ->ArgNames({"noisy", "dimmed"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A popup's panel of w x h texels: a rounded card with a soft shadow (clear corners,
// translucent edges).
PixelBuffer RoundedPanel(int w, int h) {
    constexpr int kRadius = 40, kShadow = 12;
    PixelBuffer picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance outside the rounded rectangle inset by the shadow: 0 inside.
            const float dx = std::max({0.0f, static_cast<float>(kShadow + kRadius - x), static_cast<float>(x - (w - kShadow - kRadius))});
            const float dy = std::max({0.0f, static_cast<float>(kShadow + kRadius - y), static_cast<float>(y - (h - kShadow - kRadius))});
            const float out = std::sqrt(dx * dx + dy * dy) - kRadius;
            const uint8_t a = out <= 0 ? 255 : out >= kShadow ? 0 : static_cast<uint8_t>(90 * (1 - out / kShadow));
            picture.Set(x, y, out <= 0 ? Rgba8{250, 246, 236, 255} : Rgba8{20, 20, 40, a});
        }
    return picture;
}

// A popup's panel enlarged 1.12 and 2.4 times over a 1080x1920 frame, blended over what is
// there, as a popup's panel over home is wherever a frame redraws it.
void BM_TranslucentPanelEnlarged(benchmark::State& state) {
    constexpr int kWidth = 1080, kHeight = 1920, kW = 400, kH = 600;
    const Texture texture("panel", RoundedPanel(kW, kH));
    const float w = static_cast<float>(state.range(0)), h = w * kH / kW;
    DrawUprightEachIteration(state, &texture, kWidth, kHeight, (kWidth - w) / 2, (kHeight - h) / 2, w, h, Color::White(),
                             Rgba8{60, 70, 120, 255});
}
BENCHMARK(BM_TranslucentPanelEnlarged)->ArgName("px")->Arg(448)->Arg(720)->Arg(960)->Unit(benchmark::kMillisecond);

// A popup's panel at its own size fading in (under a translucent white tint, or a coloured one)
// over a 1080x1920 frame: drawn by the renderer (0), and by pixman alone from its texels
// premultiplied and tinted once, through a solid mask of the fade (1), the least a way through
// pixman can cost.
void BM_FadingPanel(benchmark::State& state) {
    constexpr int kWidth = 1080, kHeight = 1920, kW = 842, kH = 1462;
    const Texture texture("panel", RoundedPanel(kW, kH));
    const Color tint = state.range(1) ? Color{0.98f, 0.96f, 0.92f, 0.36f} : Color{1, 1, 1, 0.36f};
    if (state.range(0) == 0) {
        DrawUprightEachIteration(state, &texture, kWidth, kHeight, 119, 229, kW, kH, tint, Rgba8{60, 70, 120, 255});
        return;
    }
    std::vector<uint32_t> texels(static_cast<size_t>(kW) * kH);
    const uint8_t* premultiplied = texture.Premultiplied();
    for (size_t i = 0; i < texels.size(); ++i) {
        const uint8_t* t = premultiplied + i * 4;
        auto times = [&](size_t k, float f) { return static_cast<uint32_t>(static_cast<float>(t[k]) * f + 0.5f); };
        texels[i] = times(0, tint.r) | times(1, tint.g) << 8 | times(2, tint.b) << 16 | uint32_t{t[3]} << 24;
    }
    std::vector<uint32_t> frame(static_cast<size_t>(kWidth) * kHeight, 0xff78463cu);
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, texels.data(), kW * 4);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, frame.data(), kWidth * 4);
    const pixman_color_t fade{0, 0, 0, static_cast<uint16_t>(92 * 257)};
    pixman_image_t* mask = pixman_image_create_solid_fill(&fade);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, source, mask, target, 0, 0, 0, 0, 119, 229, kW, kH);
        benchmark::DoNotOptimize(frame.data());
    }
    pixman_image_unref(source);
    pixman_image_unref(mask);
    pixman_image_unref(target);
}
BENCHMARK(BM_FadingPanel)
    ->ArgNames({"pixman_alone", "coloured"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A popup's 400x600 panel blown up to 842x1462 over a 1080x1920 frame, fading in from the samples
// it keeps (as the settings' panel over home does frame after frame), under the fade's tint.
void BM_FadingPanelEnlarged(benchmark::State& state) {
    const Texture texture("panel", RoundedPanel(400, 600));
    DrawKeptEachIteration(state, &texture, 1080, 1920, 119, 229, 842, 1462, Color{0.98f, 0.96f, 0.92f, 0.36f},
                          Rgba8{60, 70, 120, 255});
}
BENCHMARK(BM_FadingPanelEnlarged)->Unit(benchmark::kMillisecond);

// A 35% veil over a whole 1080x1920 frame, as a popup lays one over the screen under it.
void BM_FullScreenVeil(benchmark::State& state) {
    DrawUprightEachIteration(state, nullptr, 1080, 1920, 0, 0, 1080, 1920, Color{0.1f, 0.09f, 0.19f, 0.35f},
                             Rgba8{60, 70, 120, 255});
}
BENCHMARK(BM_FullScreenVeil)->Unit(benchmark::kMillisecond);

}  // namespace
