#include "engine/render/RenderBackend.h"

#include "engine/render/Rasterizer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <vector>

namespace {
using namespace Engine;

constexpr std::array<Vector2, 4> kUVs{Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};

std::array<Vector2, 4> Rect(float x, float y, float w, float h) {
    return {Vector2{x, y}, Vector2{x + w, y}, Vector2{x + w, y + h}, Vector2{x, y + h}};
}

class SoftwareRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        r_.BeginFrame(16, 12);
        r_.Clear(Color::Black());
    }
    const PixelBuffer& F() const { return r_.Frame(); }
    int CountNot(Rgba8 c) const {
        return F().Count(0, 0, F().width(), F().height(), [c](Rgba8 p) { return !(p == c); });
    }
    SoftwareRenderer r_;
};

TEST_F(SoftwareRendererTest, QuadCoversThePixelsWhoseCentresItHolds) {
    struct Case {
        const char* what;
        float x, y, w, h;
        int px0, py0, px1, py1;  // covered pixels, exclusive end
    } cases[] = {
        {"whole pixels", 2, 3, 4, 5, 2, 3, 6, 8},
        {"centres on the left edge are in, on the right edge out", 2.5f, 3.4f, 3, 2.2f, 2, 3, 5, 6},
        {"partly off the frame", -4, -4, 6, 6, 0, 0, 2, 2},
        {"thinner than a pixel between centres", 5.1f, 5.1f, 0.3f, 0.3f, 0, 0, 0, 0},
    };
    const Rgba8 white{255, 255, 255, 255}, black{0, 0, 0, 255};
    for (const Case& c : cases) {
        r_.Clear(Color::Black());
        r_.DrawQuad(Rect(c.x, c.y, c.w, c.h), kUVs, Color::White());
        int expected = (c.px1 - c.px0) * (c.py1 - c.py0);
        EXPECT_EQ(F().Count(c.px0, c.py0, c.px1, c.py1, [&](Rgba8 p) { return p == white; }), expected) << c.what;
        EXPECT_EQ(CountNot(black), expected) << c.what << ": nothing outside";
    }
}

TEST_F(SoftwareRendererTest, SharedEdgesAreDrawnOnceSoTranslucentShapesHaveNoSeams) {
    const Color half{1, 1, 1, 0.5f};
    // A quad (its diagonal), two quads side by side at a fractional x, and a turned quad.
    r_.DrawQuad(Rect(1, 1, 6, 5), kUVs, half);
    r_.DrawQuad(Rect(8, 1, 2.5f, 5), kUVs, half);
    r_.DrawQuad(Rect(10.5f, 1, 3, 5), kUVs, half);
    r_.DrawQuad({Vector2{4, 7}, Vector2{8, 8.5f}, Vector2{7, 11.7f}, Vector2{3.2f, 10.5f}}, kUVs, half);
    for (int y = 0; y < F().height(); ++y) {
        for (int x = 0; x < F().width(); ++x) {
            Rgba8 p = F().At(x, y);
            if (p.r != 0) {
                EXPECT_EQ(p.r, 128) << "pixel " << x << "," << y << " drawn twice";
            }
        }
    }
    // Every pixel of the side-by-side pair is covered: no gap at x = 10.5.
    EXPECT_EQ(F().Count(8, 1, 13, 6, [](Rgba8 p) { return p.r == 128; }), 5 * 5);
}

// The rasterizer fills each row as one span found from the edges' steps; every pixel it fills
// must be one whose centre a direct test puts inside (top-left rule on ties), and no other.
TEST(SoftwareRendererCoverageTest, SpansMatchAPerPixelInsideTestOnRandomTriangles) {
    constexpr int kW = 40, kH = 30;
    auto snap = [](float v) { return static_cast<int64_t>(std::llround(static_cast<double>(v) * 256)); };
    auto covers = [&](const std::array<Vector2, 3>& t, int x, int y) {
        int64_t px[3], py[3];
        for (int i = 0; i < 3; ++i) px[i] = snap(t[i].x), py[i] = snap(t[i].y);
        const int64_t cx = int64_t{x} * 256 + 128, cy = int64_t{y} * 256 + 128;
        const int64_t area = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
        if (area == 0) return false;
        for (int i = 0; i < 3; ++i) {
            int a = i, b = (i + 1) % 3;
            if (area < 0) std::swap(a, b);
            const int64_t dx = px[b] - px[a], dy = py[b] - py[a];
            const int64_t w = dx * (cy - py[a]) - dy * (cx - px[a]);
            const bool ownsTies = dy < 0 || (dy == 0 && dx > 0);
            if (w < 0 || (w == 0 && !ownsTies)) return false;
        }
        return true;
    };
    std::mt19937 random(7);
    // Whole, half and odd fractional coordinates, some off the frame.
    std::uniform_int_distribution<int> coordinate(-40, 4 * kW);
    int mismatches = 0, filled = 0;
    for (int n = 0; n < 300; ++n) {
        std::array<Vector2, 3> t;
        for (Vector2& v : t) v = {coordinate(random) * 0.25f + (n % 3 == 0 ? 0.13f : 0.0f), coordinate(random) * 0.2f};
        if (n % 5 == 0) t[2] = {t[1].x, t[0].y};  // an axis-aligned pair of edges
        SoftwareRenderer r;
        r.BeginFrame(kW, kH);
        r.Clear(Color::Black());
        const RenderVertex vs[3] = {{t[0], Color::White(), {}}, {t[1], Color::White(), {}}, {t[2], Color::White(), {}}};
        const uint32_t indices[3] = {0, 1, 2};
        r.DrawTriangles(nullptr, vs, indices, std::nullopt);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool drawn = r.Frame().At(x, y).r == 255;
                filled += drawn;
                if (drawn != covers(t, x, y) && ++mismatches < 5)
                    ADD_FAILURE() << "triangle " << n << " pixel " << x << "," << y << (drawn ? " filled" : " missed");
            }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(filled, 1000) << "the triangles must cover something";
}

TEST_F(SoftwareRendererTest, BlendsStraightAlphaOverWhatIsThere) {
    r_.Clear(Color{0, 0, 1, 1});
    r_.DrawQuad(Rect(0, 0, 4, 4), kUVs, Color{1, 0, 0, 0.5f});
    EXPECT_EQ(F().At(1, 1), (Rgba8{128, 0, 128, 255}));
    r_.DrawQuad(Rect(0, 0, 4, 4), kUVs, Color{1, 1, 1, 0});
    EXPECT_EQ(F().At(1, 1), (Rgba8{128, 0, 128, 255})) << "fully transparent draws nothing";

    r_.Clear(Color::Clear());
    r_.DrawQuad(Rect(0, 0, 4, 4), kUVs, Color{0, 1, 0, 0.5f});
    EXPECT_EQ(F().At(1, 1), (Rgba8{0, 255, 0, 128})) << "over a transparent frame the colour stays";
}

TEST_F(SoftwareRendererTest, ClipRectKeepsOnlyItsPixels) {
    r_.DrawQuad(Rect(0, 0, 16, 12), kUVs, Color::White(), nullptr, ScreenRect{3, 2, 5, 4});
    EXPECT_EQ(CountNot(Rgba8{0, 0, 0, 255}), 5 * 4);
    EXPECT_EQ(F().At(3, 2).r, 255);
    EXPECT_EQ(F().At(7, 5).r, 255);
    EXPECT_EQ(F().At(8, 5).r, 0);
    r_.DrawQuad(Rect(0, 0, 16, 12), kUVs, Color::White(), nullptr, ScreenRect{30, 2, 5, 4});
    EXPECT_EQ(CountNot(Rgba8{0, 0, 0, 255}), 5 * 4) << "a clip outside the frame draws nothing";
}

TEST_F(SoftwareRendererTest, RadialPolygonFillsItsSectorOnly) {
    r_.BeginFrame(41, 41);
    r_.Clear(Color::Black());
    // A quarter disc (0 to 90 degrees, clockwise from up) around the centre.
    const Vector2 c{20.5f, 20.5f};
    std::vector<Vector2> fan{c};
    for (int i = 0; i <= 16; ++i) {
        float a = static_cast<float>(i) / 16.0f * 90.0f * kDeg2Rad;
        fan.push_back({c.x + 18 * std::sin(a), c.y - 18 * std::cos(a)});
    }
    r_.DrawPolygon(fan, {}, Color{1, 0, 0, 1});
    auto red = [](Rgba8 p) { return p.r == 255; };
    EXPECT_GT(F().Count(21, 3, 39, 20, red), 200) << "the upper right quarter is filled";
    EXPECT_EQ(F().Count(0, 0, 20, 41, red), 0) << "nothing left of the centre";
    EXPECT_EQ(F().Count(0, 21, 41, 41, red), 0) << "nothing below the centre";
    int area = F().Count(0, 0, 41, 41, red);
    EXPECT_NEAR(area, 3.14159 * 18 * 18 / 4, 12);
}

TEST_F(SoftwareRendererTest, TexturesAreSampledAndTinted) {
    PixelBuffer px(2, 2);
    px.Set(0, 0, {255, 0, 0, 255});
    px.Set(1, 0, {0, 255, 0, 255});
    px.Set(0, 1, {0, 0, 255, 255});
    px.Set(1, 1, {255, 255, 255, 0});
    Texture nearest("checker", px, TextureFilter::Nearest);
    r_.DrawQuad(Rect(0, 0, 4, 4), kUVs, Color::White(), &nearest);
    EXPECT_EQ(F().At(0, 0), (Rgba8{255, 0, 0, 255})) << "top-left texel at the top-left";
    EXPECT_EQ(F().At(3, 1), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(F().At(1, 3), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(F().At(3, 3), (Rgba8{0, 0, 0, 255})) << "a transparent texel leaves the frame";

    r_.DrawQuad(Rect(8, 0, 4, 4), kUVs, Color{1, 1, 1, 0.5f}, &nearest);
    EXPECT_EQ(F().At(8, 0), (Rgba8{128, 0, 0, 255})) << "the colour's alpha tints the texture";

    Texture smooth("smooth", px, TextureFilter::Bilinear);
    r_.DrawQuad(Rect(0, 6, 2, 1), {Vector2{0.25f, 0.25f}, Vector2{0.75f, 0.25f}, Vector2{0.75f, 0.25f},
                                   Vector2{0.25f, 0.25f}},
                Color::White(), &smooth);
    Rgba8 mid = F().At(0, 6);
    EXPECT_NEAR(mid.r, 191, 2) << "between red and green, three quarters red";
    EXPECT_NEAR(mid.g, 64, 2);
}

// Texels that land one to one on whole pixels are copied without filtering; the result must be
// what sampling at each pixel centre gives, which the same quad drawn as two separate
// triangles still computes. Mirrored, clipped, cut by the frame's edge, half-pixel offsets and
// part of a texture are all compared.
TEST(SoftwareRendererAlignedTest, UnscaledTexturesMatchTheSampledPath) {
    PixelBuffer px(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            px.Set(x, y, {static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 60), 90, static_cast<uint8_t>((x + y) * 30)});
    px.Set(1, 1, {255, 255, 255, 255});  // white ink at full cover, as inside a glyph
    const struct {
        float x, y, w, h;
        std::array<Vector2, 4> uvs;
        std::optional<ScreenRect> clip;
        const char* what;
    } cases[] = {
        {3, 2, 5, 4, kUVs, std::nullopt, "whole texture"},
        {-2, -1, 5, 4, kUVs, std::nullopt, "cut by the frame's edge"},
        {3, 2, 5, 4, kUVs, ScreenRect{4, 3, 2, 2}, "clipped"},
        {3, 2, 5, 4, {kUVs[1], kUVs[0], kUVs[3], kUVs[2]}, std::nullopt, "mirrored"},
        {3.5f, 2, 5, 4, kUVs, std::nullopt, "half a pixel off"},
        {3, 2, 2, 2, {Vector2{0.2f, 0.25f}, Vector2{0.6f, 0.25f}, Vector2{0.6f, 0.75f}, Vector2{0.2f, 0.75f}},
         std::nullopt, "part of the texture"},
    };
    for (TextureFilter filter : {TextureFilter::Bilinear, TextureFilter::Nearest}) {
        Texture texture("t", px, filter);
        for (const auto& c : cases) {
            for (const Color tint : {Color{0.9f, 0.6f, 1, 0.8f}, Color{0.9f, 0.6f, 0.2f, 1}}) {
                SCOPED_TRACE(c.what);
                SoftwareRenderer quad, triangles;
                for (SoftwareRenderer* r : {&quad, &triangles}) {
                    r->BeginFrame(12, 9);
                    r->Clear(Color{0.1f, 0.2f, 0.3f, 1});
                }
                quad.DrawQuad(Rect(c.x, c.y, c.w, c.h), c.uvs, tint, &texture, c.clip);
                const std::array<Vector2, 4> at = Rect(c.x, c.y, c.w, c.h);
                std::vector<RenderVertex> v;
                for (size_t i : {0, 1, 2, 0, 2, 3}) v.push_back({at[i], tint, c.uvs[i]});
                triangles.DrawTriangles(&texture, v, std::vector<uint32_t>{0, 1, 2, 3, 4, 5}, c.clip);
                for (int y = 0; y < 9; ++y) {
                    for (int x = 0; x < 12; ++x) {
                        const Rgba8 a = quad.Frame().At(x, y), b = triangles.Frame().At(x, y);
                        ASSERT_TRUE(std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 &&
                                    std::abs(a.b - b.b) <= 1 && a.a == b.a)
                            << x << "," << y;
                    }
                }
            }
        }
    }
}

// A picture fading in is blended several pixels at a time; each pixel must come out as it does
// drawn alone (one column at a time), over opaque and translucent frame pixels alike, whatever
// its texels' alpha.
TEST(SoftwareRendererAlignedTest, PicturesUnderATranslucentTintBlendAsEachPixelAlone) {
    constexpr int kW = 23, kH = 6;
    std::mt19937 random(11);
    auto noise = [&](bool groundAlpha) {
        PixelBuffer px(kW, kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const unsigned pick = random() % 4;
                const uint8_t alpha = groundAlpha ? (pick == 0 ? static_cast<uint8_t>(random() % 256) : 255)
                                                  : pick == 0 ? 0 : pick == 1 ? 255 : static_cast<uint8_t>(random() % 256);
                px.Set(x, y, {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()), static_cast<uint8_t>(random()), alpha});
            }
        return px;
    };
    const Texture ground("ground", noise(true)), picture("picture", noise(false));
    for (const Color tint : {Color{0.9f, 0.6f, 1, 0.55f}, Color{1, 1, 1, 0.02f}, Color{0.3f, 1, 0.7f, 0.97f}}) {
        SoftwareRenderer whole, columns;
        for (SoftwareRenderer* r : {&whole, &columns}) {
            r->BeginFrame(kW, kH);
            r->Clear(Color::Clear());
            r->DrawQuad(Rect(0, 0, kW, kH), kUVs, Color::White(), &ground);
        }
        whole.DrawQuad(Rect(0, 0, kW, kH), kUVs, tint, &picture);
        for (int x = 0; x < kW; ++x) {
            const float u0 = static_cast<float>(x) / kW, u1 = static_cast<float>(x + 1) / kW;
            columns.DrawQuad(Rect(static_cast<float>(x), 0, 1, kH), {Vector2{u0, 0}, Vector2{u1, 0}, Vector2{u1, 1}, Vector2{u0, 1}},
                             tint, &picture);
        }
        int translucent = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                ASSERT_EQ(whole.Frame().At(x, y), columns.Frame().At(x, y)) << x << "," << y << " at alpha " << tint.a;
                translucent += whole.Frame().At(x, y).a < 255;
            }
        EXPECT_GT(translucent, 0) << "some frame pixels must stay translucent";
    }
}

// Runs of pixels blended eight at a time (where the machine has 256-bit vectors) come out as
// blended four at a time: pictures under translucent, dimmed and white tints, shrunk, at their
// size and blown up, and flat colours, over a noisy ground with translucent pixels, in widths
// that leave runs short of a whole vector.
TEST(SoftwareRendererWideTest, WideAndNarrowVectorsBlendTheSame) {
    if (!Raster::WideVectors()) GTEST_SKIP() << "this machine has no 256-bit vectors";
    constexpr int kW = 141, kH = 37;
    std::mt19937 random(3);
    auto noise = [&](int w, int h, bool clearTexels) {
        PixelBuffer px(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned pick = random() % 5;
                const uint8_t alpha = pick == 0 ? static_cast<uint8_t>(random() % 256) : pick == 1 && clearTexels ? 0 : 255;
                px.Set(x, y, {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()), static_cast<uint8_t>(random()), alpha});
            }
        return px;
    };
    const Texture ground("ground", noise(kW, kH, false)), picture("picture", noise(29, 11, true));
    auto draw = [&](bool wide) {
        Raster::UseWideVectors(wide);
        SoftwareRenderer r;
        r.BeginFrame(kW, kH);
        r.Clear(Color::Clear());
        r.DrawQuad(Rect(0, 0, kW, kH), kUVs, Color::White(), &ground);
        const std::array<float, 4> widths{29, 13, 131, 261};  // at its size, shrunk, blown up (nine times)
        const std::array<Color, 4> tints{Color{0.9f, 0.6f, 1, 0.55f}, Color{0.6f, 0.6f, 0.6f, 1}, Color::White(),
                                         Color{0.3f, 1, 0.7f, 0.04f}};
        float x = 1;
        for (const float w : widths)
            for (const Color& tint : tints) {
                r.DrawQuad(Rect(x, 1, w, w * 11 / 29), kUVs, tint, &picture);
                x = std::fmod(x + 17, 60);
            }
        r.DrawQuad(Rect(3, 20, 67, 9), kUVs, Color{0.1f, 0.09f, 0.19f, 0.55f}, nullptr);
        r.DrawQuad(Rect(0, 0, kW, kH), kUVs, Color{1, 1, 1, 0.35f}, nullptr);
        PixelBuffer frame = r.Frame();
        Raster::UseWideVectors(true);
        return frame;
    };
    const PixelBuffer wide = draw(true), narrow = draw(false);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(wide.At(x, y), narrow.At(x, y)) << x << "," << y;
}

// Rows copied in vectors (four blocks at a time, then one, then the last few pixels), and rows
// stored into a window's surface: every length and every offset from a line's start, in both
// widths, writes exactly its pixels.
TEST(SoftwareRendererWideTest, PixelCopiesTakeEveryPixelOfTheRowAndNoneBeyond) {
    std::vector<uint8_t> from(4 * 400);
    std::mt19937 random(11);
    for (uint8_t& b : from) b = static_cast<uint8_t>(random());
    // Plain copies, and the stores into a window's surface (past the caches from the first whole
    // line on, red and blue swapped or not), from every offset into a line.
    enum class Way { Copy, Store, StoreSwapped };
    for (const Way way : {Way::Copy, Way::Store, Way::StoreSwapped})
        for (const bool wide : {true, false}) {
            Raster::UseWideVectors(wide);
            for (size_t offset = 0; offset < 17; ++offset)
                for (size_t count = 0; count <= 80 + 8 * 16; ++count) {
                    // Lines start on a line's boundary, so that every offset into one is tried.
                    alignas(64) std::array<uint8_t, 4 * 400 + 64> to;
                    to.fill(0xA5);
                    const uint8_t* source = from.data() + 4 * (offset + 1);
                    if (way == Way::Copy) Raster::CopyPixels(to.data() + 4 * offset, source, count);
                    else Raster::StorePixels(to.data() + 4 * offset, source, count, way == Way::StoreSwapped);
                    Raster::FinishStores();
                    for (size_t i = 0; i < to.size(); ++i) {
                        const bool copied = i >= 4 * offset && i < 4 * (offset + count);
                        // A swapped pixel's byte 0 is the source's byte 2, and back.
                        const size_t channel = i % 4, from0 = i + 4 - channel;
                        const size_t taken = way == Way::StoreSwapped && channel != 1 && channel != 3 ? from0 + (2 - channel) : i + 4;
                        ASSERT_EQ(to[i], copied ? from[taken] : 0xA5)
                            << static_cast<int>(way) << (wide ? " wide" : " narrow") << ", offset " << offset << ", "
                            << count << " pixels, byte " << i;
                    }
                }
        }
    Raster::UseWideVectors(true);
}

// Random colours, a quarter of them translucent.
PixelBuffer NoiseGround(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    PixelBuffer noise(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            noise.Set(x, y, {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                             random() % 4 == 0 ? static_cast<uint8_t>(random() % 256) : uint8_t{255}});
    return noise;
}

TEST(SoftwareRendererFlatTest, TranslucentFlatColoursBlendAsEachPixelAlone) {
    constexpr int kW = 23, kH = 6;  // small enough to blend pixel by pixel, not through tables
    const PixelBuffer noise = NoiseGround(kW, kH, 5);
    const Texture ground("ground", noise);
    for (const Color colour : {Color{0.1f, 0.09f, 0.19f, 0.55f}, Color{1, 1, 1, 0.35f}, Color{0.7f, 0.2f, 0.9f, 0.01f}}) {
        SoftwareRenderer whole, columns;
        for (SoftwareRenderer* r : {&whole, &columns}) {
            r->BeginFrame(kW, kH);
            r->Clear(Color::Clear());
            r->DrawQuad(Rect(0, 0, kW, kH), kUVs, Color::White(), &ground);
        }
        whole.DrawQuad(Rect(0, 0, kW, kH), kUVs, colour, nullptr);
        for (int x = 0; x < kW; ++x) columns.DrawQuad(Rect(static_cast<float>(x), 0, 1, kH), kUVs, colour, nullptr);
        int translucent = 0, changed = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                ASSERT_EQ(whole.Frame().At(x, y), columns.Frame().At(x, y)) << x << "," << y << " at alpha " << colour.a;
                translucent += whole.Frame().At(x, y).a < 255;
                changed += !(whole.Frame().At(x, y) == noise.At(x, y));
            }
        EXPECT_GT(translucent, 0) << "some frame pixels must stay translucent";
        EXPECT_GT(changed, kW * kH / 2) << "the colour shows";
    }
}

// A large translucent flat colour (a veil) is blended by pixman over opaque pixels, within a
// level of what each pixel blended alone gets, and over translucent pixels exactly as that: over
// a noisy ground, and over an opaque one with a single translucent pixel a row, at a column
// that moves along the rows (a row is looked through for them a block at a time).
TEST(SoftwareRendererFlatTest, LargeTranslucentFlatColoursBlendAsEachPixelAloneWithinALevel) {
    constexpr int kW = 120, kH = 50;  // large enough for the veil's way
    PixelBuffer single = NoiseGround(kW, kH, 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Rgba8 p = single.At(x, y);
            p.a = x == (y * 7 + 3) % kW ? static_cast<uint8_t>(40 + y) : uint8_t{255};
            single.Set(x, y, p);
        }
    for (const PixelBuffer& noise : {NoiseGround(kW, kH, 9), single})
    for (const Color colour : {Color{0.1f, 0.09f, 0.19f, 0.55f}, Color{1, 1, 1, 0.35f}, Color{0.7f, 0.2f, 0.9f, 0.01f}}) {
        SCOPED_TRACE(colour.a);
        const Texture ground("ground", noise);
        SoftwareRenderer whole, columns;
        for (SoftwareRenderer* r : {&whole, &columns}) {
            r->BeginFrame(kW, kH);
            r->Clear(Color::Clear());
            r->DrawQuad(Rect(0, 0, kW, kH), kUVs, Color::White(), &ground);
        }
        // Past the frame's edges, at fractions of a pixel: the pixels whose centres it holds.
        whole.DrawQuad(Rect(-3.3f, 1.6f, kW + 6, kH - 3.6f), kUVs, colour, nullptr);
        for (int x = 0; x < kW; ++x) columns.DrawQuad(Rect(static_cast<float>(x), 1.6f, 1, kH - 3.6f), kUVs, colour, nullptr);
        int opaque = 0, translucent = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Rgba8 a = whole.Frame().At(x, y), b = columns.Frame().At(x, y), under = noise.At(x, y);
                if (under.a < 255) {
                    ++translucent;
                    ASSERT_EQ(a, b) << x << "," << y;
                } else {
                    opaque += y >= 2 && y < kH - 2;
                    ASSERT_TRUE(std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 && a.a == 255)
                        << x << "," << y;
                }
                if (y < 2 || y >= kH - 2) {
                    ASSERT_EQ(a, under) << "outside the rectangle at " << x << "," << y;
                }
            }
        EXPECT_GT(translucent, 0);
        EXPECT_GT(opaque, 0);
    }
}

// A large scaled picture lies on whole pixels, so one drifting across the screen looks the same
// at each whole pixel it reaches (and its samples can be kept as it moves).
TEST(SoftwareRendererScaledTest, LargeScaledPicturesLieOnWholePixels) {
    PixelBuffer px(30, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            px.Set(x, y, {static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 12), static_cast<uint8_t>((x ^ y) * 9),
                          static_cast<uint8_t>(120 + (x * y) % 136)});
    const Texture texture("t", px);
    auto draw = [&](float x, float y) {
        SoftwareRenderer r;
        r.BeginFrame(200, 160);
        r.Clear(Color{0.1f, 0.2f, 0.3f, 1});
        r.DrawQuad(Rect(x, y, 100.3f, 80.6f), kUVs, Color{1, 0.9f, 0.8f, 0.9f}, &texture);
        return r.Frame();
    };
    const PixelBuffer onPixels = draw(10, 8), off = draw(10.3f, 7.6f), moved = draw(70.4f, 71.2f);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x) {
            ASSERT_EQ(off.At(x, y), onPixels.At(x, y)) << x << "," << y;
            if (x >= 60 && y >= 63) {
                ASSERT_EQ(moved.At(x, y), onPixels.At(x - 60, y - 63)) << x << "," << y;
            }
        }
    // The frame's edge cuts it, and what is left is the same.
    const PixelBuffer cut = draw(-39.7f, -30.2f);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_EQ(cut.At(x, y), onPixels.At(x + 50, y + 38)) << x << "," << y;

    // A picture at its own size put half a pixel off (centred in a parent an odd number of
    // pixels taller) shows its texels as they are.
    PixelBuffer opaque(80, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            opaque.Set(x, y, {static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 4), static_cast<uint8_t>(x ^ y), 255});
    const Texture own("own", opaque);
    SoftwareRenderer r;
    r.BeginFrame(120, 100);
    r.Clear(Color::Black());
    r.DrawQuad(Rect(10.5f, 20.5f, 80, 60), kUVs, Color::White(), &own);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) ASSERT_EQ(r.Frame().At(x + 11, y + 21), opaque.At(x, y)) << x << "," << y;
    EXPECT_EQ(r.Frame().At(10, 21), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(r.Frame().At(91, 21), (Rgba8{0, 0, 0, 255}));
}

// A picture in blocks of flat, noisy, clear and translucent texels, a quarter of its size each.
PixelBuffer BlockyPicture(int w, int h, unsigned seed) {
    PixelBuffer px(w, h);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int block = (x / (w / 4) + y / (h / 4)) % 4;
            const uint8_t alpha = block == 2 ? 0 : block == 3 ? static_cast<uint8_t>(random() % 256) : 255;
            px.Set(x, y, block == 0 ? Rgba8{200, 40, 90, 255}
                                    : Rgba8{static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                                            static_cast<uint8_t>(random()), alpha});
        }
    return px;
}

// Whether the frame's pixel shows the picture bilinearly filtered at (fx, fy) in texels (texel
// centres on whole numbers, texels past the edge repeating it), worked out in double precision
// with premultiplied alpha, over the opaque background (0.1, 0.2, 0.3) the tests clear to.
::testing::AssertionResult FilteredAt(const PixelBuffer& frame, int x, int y, const PixelBuffer& px, double fx, double fy,
                                      double tolerance = 1.6, Color tint = Color::White()) {
    auto texel = [&](int tx, int ty) { return px.At(std::clamp(tx, 0, px.width() - 1), std::clamp(ty, 0, px.height() - 1)); };
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double tx = fx - x0, ty = fy - y0;
    double sum[4] = {0, 0, 0, 0};
    const std::array<std::array<double, 3>, 4> taps{
        {{0, 0, (1 - tx) * (1 - ty)}, {1, 0, tx * (1 - ty)}, {0, 1, (1 - tx) * ty}, {1, 1, tx * ty}}};
    for (const auto& tap : taps) {
        const Rgba8 t = texel(x0 + static_cast<int>(tap[0]), y0 + static_cast<int>(tap[1]));
        const double wa = tap[2] * t.a / 255.0;
        sum[0] += t.r / 255.0 * wa, sum[1] += t.g / 255.0 * wa, sum[2] += t.b / 255.0 * wa, sum[3] += wa;
    }
    const double bg[3] = {0.1, 0.2, 0.3}, a = sum[3] * tint.a, tints[3] = {tint.r * tint.a, tint.g * tint.a, tint.b * tint.a};
    const Rgba8 got = frame.At(x, y);
    for (size_t k = 0; k < 3; ++k) {
        const double want = (sum[k] * tints[k] + std::round(bg[k] * 255) / 255.0 * (1 - a)) * 255;
        const uint8_t channel = k == 0 ? got.r : k == 1 ? got.g : got.b;
        if (std::abs(channel - want) > tolerance)
            return ::testing::AssertionFailure() << "channel " << k << " at " << x << "," << y << " is "
                                                 << static_cast<int>(channel) << ", not " << want;
    }
    return ::testing::AssertionSuccess();
}

// A large picture fading in (a popup's panel) is blended by pixman under a white translucent
// tint, by the blend runs under a coloured one: within a level or two of each pixel blended alone
// (a column at a time) either way, over opaque and translucent frame pixels, drawn whole or in
// strips as a frame's parts are.
TEST(SoftwareRendererAlignedTest, LargePicturesUnderATranslucentTintBlendAsEachPixelAloneWithinALevel) {
    constexpr int kW = 90, kH = 70;
    const PixelBuffer groundPixels = NoiseGround(kW, kH, 5);
    const Texture ground("ground", groundPixels), picture("picture", NoiseGround(kW, kH, 6));
    for (const Color tint : {Color{1, 1, 1, 0.36f}, Color{0.98f, 0.96f, 0.92f, 0.41f}, Color{0.3f, 1, 0.7f, 0.97f}}) {
        SoftwareRenderer whole, strips, columns;
        for (SoftwareRenderer* r : {&whole, &strips, &columns}) {
            r->BeginFrame(kW, kH);
            r->Clear(Color::Clear());
            r->DrawQuad(Rect(0, 0, kW, kH), kUVs, Color::White(), &ground);
        }
        whole.DrawQuad(Rect(0, 0, kW, kH), kUVs, tint, &picture);
        for (float y = 0; y < kH; y += 9) strips.DrawQuad(Rect(0, 0, kW, kH), kUVs, tint, &picture, ScreenRect{0, y, kW, 9});
        for (int x = 0; x < kW; ++x) {
            const float u0 = static_cast<float>(x) / kW, u1 = static_cast<float>(x + 1) / kW;
            columns.DrawQuad(Rect(static_cast<float>(x), 0, 1, kH), {Vector2{u0, 0}, Vector2{u1, 0}, Vector2{u1, 1}, Vector2{u0, 1}},
                             tint, &picture);
        }
        int worst = 0, changed = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Rgba8 a = whole.Frame().At(x, y), b = columns.Frame().At(x, y);
                ASSERT_EQ(a, strips.Frame().At(x, y)) << x << "," << y;
                ASSERT_EQ(a.a, b.a) << x << "," << y;
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                changed += a != groundPixels.At(x, y);
            }
        EXPECT_LE(worst, 2) << "at alpha " << tint.a;
        EXPECT_GT(changed, kW * kH / 2) << "the picture must show";
    }
}

// A picture drawn turned (the daily wheel's disc) is filtered as bilinear sampling at each
// pixel centre gives it, worked out here in double precision with premultiplied alpha: flat
// areas, noisy ones, clear and translucent texels, magnified and shrunk, at many angles, out to
// the pixels along its edges (whose taps past the picture repeat its edge texels). Drawn in
// strips (as the drawing threads and a frame's changed parts draw it), it is the same to the byte.
// Under a translucent coloured tint too (a label fading in on the disc).
TEST(SoftwareRendererTurnedTest, TurnedPicturesAreFilteredBilinearly) {
    const PixelBuffer px = BlockyPicture(24, 20, 3);
    const Texture texture("t", px);
    for (const float size : {11.0f, 57.0f}) {
        for (float degrees = 3; degrees < 360; degrees += 29)
        for (const Color tint : {Color::White(), Color{0.9f, 0.5f, 0.7f, 0.6f}}) {
            SCOPED_TRACE(::testing::Message() << size << " px at " << degrees << " degrees, tint alpha " << tint.a);
            const double r = degrees * 3.14159265358979 / 180, c = std::cos(r), s = std::sin(r), half = size / 2;
            const double cx = 40.3, cy = 39.6;
            std::array<Vector2, 4> corners;
            const std::array<std::array<double, 2>, 4> offsets{{{-half, -half}, {half, -half}, {half, half}, {-half, half}}};
            for (size_t i = 0; i < 4; ++i)
                corners[i] = {static_cast<float>(cx + offsets[i][0] * c - offsets[i][1] * s),
                              static_cast<float>(cy + offsets[i][0] * s + offsets[i][1] * c)};
            SoftwareRenderer renderer;
            renderer.BeginFrame(80, 80);
            renderer.Clear(Color{0.1f, 0.2f, 0.3f, 1});
            renderer.DrawQuad(corners, kUVs, tint, &texture);
            SoftwareRenderer strips;
            strips.BeginFrame(80, 80);
            strips.Clear(Color{0.1f, 0.2f, 0.3f, 1});
            for (float y = 0; y < 80; y += 7)
                for (float x = 0; x < 80; x += 33)
                    strips.DrawQuad(corners, kUVs, tint, &texture, ScreenRect{x, y, 33, 7});
            for (int y = 0; y < 80; ++y) {
                for (int x = 0; x < 80; ++x) {
                    ASSERT_EQ(strips.Frame().At(x, y), renderer.Frame().At(x, y)) << x << "," << y;
                    // The pixel centre in the picture's own frame, in texels.
                    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                    const double lx = dx * c + dy * s + half, ly = -dx * s + dy * c + half;
                    // Centres on an edge (within where its corners are snapped) follow the
                    // coverage rules.
                    constexpr double kEdge = 0.02;
                    if (lx < kEdge || ly < kEdge || lx > size - kEdge || ly > size - kEdge) continue;
                    ASSERT_TRUE(FilteredAt(renderer.Frame(), x, y, px, lx / size * 24 - 0.5, ly / size * 20 - 0.5, 1.6, tint));
                }
            }
        }
    }
}

// A turned picture's flat areas (the wheel's segments, the clear round it) are drawn a run of
// pixels at a time: to the byte what each pixel drawn alone makes (a column at a time, so no run
// goes past its pixel), magnified and shrunk, at many angles, plain and under a translucent tint
// (where only clear runs are passed over).
TEST(SoftwareRendererTurnedTest, FlatAreasOfATurnedPictureAreDrawnAsEachPixelAlone) {
    constexpr int kSide = 128, kFrame = 200;
    PixelBuffer px(kSide, kSide);
    std::mt19937 random(11);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double dx = x + 0.5 - kSide / 2.0, dy = y + 0.5 - kSide / 2.0, d = std::hypot(dx, dy);
            const int segment = static_cast<int>((std::atan2(dy, dx) + 3.14159265358979) / (3.14159265358979 / 2)) % 4;
            Rgba8 t{static_cast<uint8_t>(40 + segment * 25), static_cast<uint8_t>(200 - segment * 20), 90, 255};
            if (d < 10) t = {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()), 40, 255};
            if (d > 61) t = {static_cast<uint8_t>(random()), 9, 9, static_cast<uint8_t>(d > 62 ? 0 : 140)};
            px.Set(x, y, t);
        }
    const Texture texture("disc", px);
    ASSERT_NE(texture.FlatReach(), nullptr) << "the picture must be drawn by its flat areas";
    int drawn = 0;
    for (const float size : {185.0f, 67.0f}) {
        for (float degrees = 1; degrees < 360; degrees += 37) {
            for (const Color tint : {Color::White(), Color{0.9f, 0.8f, 1, 0.6f}}) {
                SCOPED_TRACE(::testing::Message() << size << " px at " << degrees << " degrees, tint alpha " << tint.a);
                const double r = degrees * 3.14159265358979 / 180, c = std::cos(r), s = std::sin(r), half = size / 2;
                std::array<Vector2, 4> corners;
                const std::array<std::array<double, 2>, 4> offsets{{{-half, -half}, {half, -half}, {half, half}, {-half, half}}};
                for (size_t i = 0; i < 4; ++i)
                    corners[i] = {static_cast<float>(100.2 + offsets[i][0] * c - offsets[i][1] * s),
                                  static_cast<float>(99.7 + offsets[i][0] * s + offsets[i][1] * c)};
                SoftwareRenderer whole, alone;
                for (SoftwareRenderer* renderer : {&whole, &alone}) {
                    renderer->BeginFrame(kFrame, kFrame);
                    renderer->Clear(Color{0.1f, 0.2f, 0.3f, 1});
                }
                whole.DrawQuad(corners, kUVs, tint, &texture);
                for (int x = 0; x < kFrame; ++x)
                    alone.DrawQuad(corners, kUVs, tint, &texture, ScreenRect{static_cast<float>(x), 0, 1, kFrame});
                for (int y = 0; y < kFrame; ++y)
                    for (int x = 0; x < kFrame; ++x) {
                        ASSERT_EQ(whole.Frame().At(x, y), alone.Frame().At(x, y)) << x << "," << y;
                        drawn += whole.Frame().At(x, y) != whole.Frame().At(0, 0);
                    }
            }
        }
    }
    EXPECT_GT(drawn, 10 * 180 * 180) << "the picture must show";
}

// A large upright picture, scaled up or down, whole, mirrored or in part, is filtered as
// bilinear sampling at each pixel centre gives it, worked out here in double precision with
// premultiplied alpha (texels past the picture's edge repeat its edge). It is filtered in fixed
// point, its sample's place cut to 1/128 texel along each axis: up to 2 of 255 off along each
// where neighbouring texels differ as much as they can. A picture with clear and translucent
// texels is filtered from its texels premultiplied in bytes, which the frame blends back within
// the same.
TEST(SoftwareRendererScaledTest, UprightScaledPicturesAreFilteredBilinearly) {
    PixelBuffer opaque = BlockyPicture(96, 80, 7);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 96; ++x) {
            Rgba8 t = opaque.At(x, y);
            t.a = 255;
            opaque.Set(x, y, t);
        }
    const struct {
        PixelBuffer px;
        double tolerance;
        const char* what;
        bool opaque;
    } pictures[] = {{BlockyPicture(96, 80, 5), 4.0, "with clear and translucent texels", false}, {opaque, 4.6, "opaque", true}};
    const struct {
        float w, h;
        std::array<Vector2, 4> uvs;
        const char* what;
    } cases[] = {
        {230, 170.5f, kUVs, "enlarged"},
        {150, 121.5f, kUVs, "enlarged less than twice"},
        {140, 190, kUVs, "enlarged more down than across"},
        {70, 66, kUVs, "shrunk"},
        {230, 170.5f, {kUVs[1], kUVs[0], kUVs[3], kUVs[2]}, "mirrored"},
        {200, 150, {kUVs[3], kUVs[2], kUVs[1], kUVs[0]}, "upside down"},
        {230, 190, {Vector2{0.2f, 0.1f}, Vector2{0.7f, 0.1f}, Vector2{0.7f, 0.9f}, Vector2{0.2f, 0.9f}}, "part of it"},
    };
    for (const auto& picture : pictures) {
        const Texture texture("t", picture.px);
        ASSERT_EQ(texture.Opaque(), picture.opaque) << picture.what;
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << picture.what << ", " << c.what);
            SoftwareRenderer renderer;
            renderer.BeginFrame(240, 200);
            renderer.Clear(Color{0.1f, 0.2f, 0.3f, 1});
            const float left = 4, top = 3;
            renderer.DrawQuad(Rect(left, top, c.w, c.h), c.uvs, Color::White(), &texture);
            for (int y = 0; y < 200; ++y) {
                for (int x = 0; x < 240; ++x) {
                    const double ax = (x + 0.5 - left) / c.w, ay = (y + 0.5 - top) / c.h;  // across the quad, 0 to 1
                    if (ax <= 0 || ay <= 0 || ax >= 1 || ay >= 1) continue;
                    const double u = c.uvs[0].x + ax * (c.uvs[1].x - c.uvs[0].x) + ay * (c.uvs[3].x - c.uvs[0].x);
                    const double v = c.uvs[0].y + ax * (c.uvs[1].y - c.uvs[0].y) + ay * (c.uvs[3].y - c.uvs[0].y);
                    ASSERT_TRUE(FilteredAt(renderer.Frame(), x, y, picture.px, u * 96 - 0.5, v * 80 - 0.5, picture.tolerance));
                }
            }
        }
    }
}

TEST_F(SoftwareRendererTest, BadGeometryIsIgnored) {
    std::vector<RenderVertex> v{{{0, 0}, Color::White(), {}}, {{5, 5}, Color::White(), {}}, {{10, 10}, Color::White(), {}}};
    std::vector<uint32_t> indices{0, 1, 2, 0, 1, 7, 0, 1};  // degenerate, out of range, incomplete
    r_.DrawTriangles(nullptr, v, indices, std::nullopt);
    r_.DrawQuad(Rect(-1e9f, -1e9f, 2e9f, 1e3f), kUVs, Color::White());
    r_.DrawQuad(Rect(NAN, 0, 4, 4), kUVs, Color::White());
    EXPECT_EQ(CountNot(Rgba8{0, 0, 0, 255}), 0);
}

TEST(PngTest, SavedFrameReadsBackTheSame) {
    World world;
    SoftwareRenderer r;
    r.BeginFrame(7, 5);
    r.Clear(Color{0.2f, 0.4f, 0.6f, 1});
    r.DrawQuad(Rect(1, 1, 3, 2), kUVs, Color{1, 0, 0, 0.5f});
    auto dir = std::filesystem::path(std::getenv("LEXORA_DATA_DIR")) / "png";
    std::string path = (dir / "frame.png").string();
    ASSERT_TRUE(r.SaveFrame(path));
    auto back = Png::Load(path);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 7);
    ASSERT_EQ(back->height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(back->At(x, y), r.Frame().At(x, y)) << x << "," << y;
}

TEST(PngTest, UnreadableFilesAndUnwritablePathsFailCleanly) {
    World world;
    ScopedLogCapture log;
    auto dir = std::filesystem::path(std::getenv("LEXORA_DATA_DIR"));
    std::ofstream(dir / "garbage.png") << "\x89PNG but not really";
    std::string error;
    EXPECT_FALSE(Png::Load((dir / "garbage.png").string(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Png::Load((dir / "missing.png").string()));
    EXPECT_FALSE(Png::Decode({}));

    SoftwareRenderer r;
    EXPECT_FALSE(r.SaveFrame((dir / "none.png").string())) << "no frame yet";
    r.BeginFrame(2, 2);
    std::ofstream(dir / "file") << "x";
    EXPECT_FALSE(r.SaveFrame((dir / "file" / "under-a-file.png").string()));
    EXPECT_TRUE(log.Contains("Cannot save the frame", LogLevel::Error));
}

}  // namespace
