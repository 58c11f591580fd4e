// A texture finds the opaque rectangle around its middle once, so that draws under an opaque
// picture can be left out: every texel of it must be opaque, and it must be large where the
// picture is (a disc's inscribed square, a framed panel's inside).

#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <functional>
#include <utility>
#include <vector>

namespace {
using namespace Engine;

PixelBuffer Painted(int w, int h, const std::function<uint8_t(int, int)>& alpha) {
    PixelBuffer px(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px.Set(x, y, {static_cast<uint8_t>(x * 7), 90, static_cast<uint8_t>(y * 5), alpha(x, y)});
    return px;
}

TEST(TextureTest, OpaqueCoreHoldsOnlyOpaqueTexelsAndMostOfThePicture) {
    const auto disc = [](int x, int y) {
        const double d = std::hypot(x + 0.5 - 32, y + 0.5 - 32);
        return static_cast<uint8_t>(d < 30 ? 255 : d < 31 ? 128 : 0);
    };
    const struct {
        const char* what;
        PixelBuffer pixels;
        double leastShare;  // of the whole picture; 0 for an empty core
    } cases[] = {
        {"opaque", Painted(40, 30, [](int, int) { return 255; }), 1.0},
        {"a disc", Painted(64, 64, disc), 0.40},
        {"a framed panel", Painted(50, 40, [](int x, int y) { return static_cast<uint8_t>(x < 4 || y > 35 ? 60 : 255); }), 0.75},
        {"a clear middle", Painted(40, 40, [](int x, int y) { return static_cast<uint8_t>(x == 20 && y == 20 ? 0 : 255); }), 0},
        {"a ring", Painted(64, 64, [&](int x, int y) { return static_cast<uint8_t>(std::hypot(x - 32, y - 32) < 10 ? 0 : disc(x, y)); }), 0},
        {"too small to matter", Painted(8, 8, [](int, int) { return 255; }), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Texture texture("t", c.pixels);
        const TexelRect core = texture.OpaqueCore();
        if (c.leastShare == 0) {
            EXPECT_TRUE(core.Empty());
            continue;
        }
        ASSERT_FALSE(core.Empty());
        ASSERT_TRUE(core.x0 >= 0 && core.y0 >= 0 && core.x1 <= texture.width() && core.y1 <= texture.height());
        for (int y = core.y0; y < core.y1; ++y)
            for (int x = core.x0; x < core.x1; ++x) ASSERT_EQ(c.pixels.At(x, y).a, 255) << x << "," << y;
        EXPECT_GE(static_cast<double>(core.x1 - core.x0) * (core.y1 - core.y0),
                  c.leastShare * texture.width() * texture.height());
    }
}

}  // namespace

// The premultiplied texels pixman filters from: each colour times its alpha, rounded to the
// nearest; opaque texels as they are, clear ones with no colour.
TEST(TextureTest, PremultipliedTexelsAreEachColourTimesItsAlphaRounded) {
    const struct {
        Rgba8 texel, premultiplied;
    } cases[] = {
        {{200, 100, 7, 255}, {200, 100, 7, 255}},
        {{200, 100, 7, 0}, {0, 0, 0, 0}},
        {{255, 128, 1, 128}, {128, 64, 1, 128}},
        {{200, 100, 50, 51}, {40, 20, 10, 51}},
        {{255, 255, 255, 1}, {1, 1, 1, 1}},
        {{127, 1, 0, 254}, {127, 1, 0, 254}},
        {{100, 3, 255, 200}, {78, 2, 200, 200}},
    };
    PixelBuffer pixels(static_cast<int>(std::size(cases)), 1);
    for (size_t i = 0; i < std::size(cases); ++i) pixels.Set(static_cast<int>(i), 0, cases[i].texel);
    const Texture texture("t", pixels);
    const uint8_t* p = texture.Premultiplied();
    ASSERT_EQ(p, texture.Premultiplied()) << "made once";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Rgba8 want = cases[i].premultiplied;
        EXPECT_EQ((Rgba8{p[i * 4], p[i * 4 + 1], p[i * 4 + 2], p[i * 4 + 3]}), want) << "texel " << i;
    }
}

// A texel's flat reach says how far around it the filter's 2x2 blocks are all flat (one opaque
// texel four times, or four clear ones) and inside the picture, which lets a turned picture be
// drawn a run at a time: checked against the nearest mixed block to each texel (a block past the
// picture's edge counting as mixed), on a picture mostly flat with areas of clear texels of any
// colour, translucent and noisy ones, and a single odd texel. A picture mostly of detail has none.
TEST(TextureTest, FlatReachIsHowFarAroundATexelEveryBlockIsFlat) {
    constexpr int kW = 200, kH = 120;
    PixelBuffer px(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int area = x < 80 && y < 45 ? x / 20 + (y / 15) * 4 : 0;
            Rgba8 t{30, 60, 90, 255};
            if (area == 1) t = {static_cast<uint8_t>(x * 13), 0, 0, 0};  // clear, colours differ
            if (area == 2) t = {10, 20, 30, 128};
            if (area == 3 || area == 6) t = {static_cast<uint8_t>(x * 31 + y * 17), 5, 5, 255};
            if (area == 5) t = {200, 10, 10, 255};
            px.Set(x, y, t);
        }
    px.Set(150, 80, {1, 2, 3, 255});
    const Texture texture("t", px);
    const uint8_t* reach = texture.FlatReach();
    ASSERT_NE(reach, nullptr);
    ASSERT_EQ(reach, texture.FlatReach()) << "made once";
    std::vector<std::pair<int, int>> mixed;
    for (int y = 0; y < kH - 1; ++y)
        for (int x = 0; x < kW - 1; ++x) {
            const Rgba8 t[4] = {px.At(x, y), px.At(x + 1, y), px.At(x, y + 1), px.At(x + 1, y + 1)};
            const bool clear = t[0].a == 0 && t[1].a == 0 && t[2].a == 0 && t[3].a == 0;
            if (!clear && !(t[0].a == 255 && t[0] == t[1] && t[0] == t[2] && t[0] == t[3])) mixed.emplace_back(x, y);
        }
    int far = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            int want = std::min({x + 1, kW - 1 - x, y + 1, kH - 1 - y, 255});
            for (const auto& [bx, by] : mixed) want = std::min(want, std::max(std::abs(bx - x), std::abs(by - y)));
            ASSERT_EQ(reach[y * kW + x], want) << x << "," << y;
            far = std::max(far, want);
        }
    EXPECT_GE(far, 30) << "the flat areas must reach some way";

    PixelBuffer noisy(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) noisy.Set(x, y, {static_cast<uint8_t>(x * 7 + y), 40, 40, 255});
    EXPECT_EQ(Texture("noisy", noisy).FlatReach(), nullptr);
}
