// The compositing renderer draws what changed: its frames must equal frames drawn whole, pixel
// for pixel, whatever moved, appeared, went away or changed colour; a frame where nothing
// changed draws nothing; scaled pictures kept resampled look as the plain rasterizer draws them.

#include "engine/render/CompositingRenderer.h"

#include "engine/async/WorkerPool.h"
#include "engine/render/RenderBackend.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {
using namespace Engine;

constexpr std::array<Vector2, 4> kUVs{Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};

std::array<Vector2, 4> Rect(float x, float y, float w, float h) {
    return {Vector2{x, y}, Vector2{x + w, y}, Vector2{x + w, y + h}, Vector2{x, y + h}};
}

PixelBuffer Picture(int w, int h, uint8_t alpha) {
    PixelBuffer px(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.Set(x, y, {static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 53), static_cast<uint8_t>((x ^ y) * 11),
                          static_cast<uint8_t>((x + y) % 3 == 0 ? alpha : 255)});
    return px;
}

struct Sprite {
    float x, y, w, h;
    Color tint;
    const Texture* texture;
    std::optional<ScreenRect> clip;
    bool shown = true;
};

void DrawScene(RenderBackend& r, int w, int h, const std::vector<Sprite>& sprites, Color background) {
    r.BeginFrame(w, h);
    r.Clear(background);
    for (const Sprite& s : sprites)
        if (s.shown) r.DrawQuad(Rect(s.x, s.y, s.w, s.h), kUVs, s.tint, s.texture, s.clip);
    r.EndFrame();
}

// Draws for a sink that keeps what it is given, as a window's surface keeps the last frame.
struct SinkFrame {
    explicit SinkFrame(CompositingRenderer& r, int w, int h) : shown(w, h, Rgba8{1, 2, 3, 4}) {
        r.DrawInto([this](const Raster::Target& band, const Raster::Bounds& part) {
            ASSERT_LE(band.rowOrigin, part.y0);
            ASSERT_GE(band.rowOrigin + band.rows, part.y1);
            for (int y = part.y0; y < part.y1; ++y)
                std::memcpy(shown.data() + (static_cast<size_t>(y) * static_cast<size_t>(shown.width()) + static_cast<size_t>(part.x0)) * 4,
                            band.Row(y) + static_cast<size_t>(part.x0) * 4, static_cast<size_t>(part.x1 - part.x0) * 4);
        });
    }
    PixelBuffer shown;
};

void ExpectSameFrames(const PixelBuffer& a, const PixelBuffer& b, int frame) {
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            ASSERT_EQ(a.At(x, y), b.At(x, y)) << "frame " << frame << " at " << x << "," << y;
}

// Random moves, fades, appearances, clip changes and a background colour change over many
// frames, on one thread and on several; the frames drawn whole draw every draw, hidden or not.
TEST(CompositingRendererTest, FramesDrawnByChangeEqualFramesDrawnWhole) {
    const Texture picture("picture", Picture(9, 7, 90));
    const Texture white("white", PixelBuffer(4, 4, Rgba8{255, 255, 255, 255}));
    // A covering background drawn smaller than it is (its samples are kept) and an opaque
    // picture drawn larger (sampled afresh wherever it is redrawn).
    const Texture large("large", Picture(240, 190, 200));
    // Opaque at its middle: what lies under that part of it is left out when it is opaque.
    PixelBuffer round(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - 24, static_cast<float>(y) + 0.5f - 24);
            round.Set(x, y, {static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 5), 120,
                             static_cast<uint8_t>(d < 21 ? 255 : d < 23 ? 100 : 0)});
        }
    const Texture disc("disc", round);
    const Texture opaque("opaque", Picture(16, 12, 255));
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        CompositingRenderer tracked(threads), whole(threads), sunk(threads);
        whole.trackDamage = false;
        SinkFrame sink(sunk, 200, 150);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(0, 1);
        std::vector<Sprite> sprites{
            {-10, -12, 220, 180, Color::White(), &large, std::nullopt},          // a covering background
            {0, 0, 200, 150, Color{1, 1, 1, 0.35f}, &white, std::nullopt},       // a veil
        };
        // Opaque draws over others (a panel, a round picture, a scaled picture), which move and
        // fade like the rest.
        sprites.push_back({30, 20, 70, 60, Color{0.2f, 0.6f, 0.3f, 1}, nullptr, std::nullopt});
        sprites.push_back({90, 40, 80, 80, Color::White(), &disc, std::nullopt});
        sprites.push_back({20.5f, 70.25f, 90, 60, Color{0.9f, 1, 0.8f, 1}, &opaque, std::nullopt});
        sprites.push_back({120, 10, 64, 48, Color::White(), &opaque, ScreenRect{110, 0, 60, 150}});
        for (int i = 0; i < 24; ++i)
            sprites.push_back({unit(random) * 180, unit(random) * 130, 4 + unit(random) * 40, 4 + unit(random) * 30,
                               Color{unit(random), unit(random), unit(random), 0.3f + unit(random) * 0.7f},
                               i % 3 == 0 ? nullptr : (i % 3 == 1 ? &picture : &white),
                               i % 5 == 0 ? std::optional<ScreenRect>(ScreenRect{20, 10, 120, 100}) : std::nullopt});
        // Opaque draws reaching past the frame's edges, over the small ones: those wholly under
        // them change nothing.
        sprites.push_back({140, -5, 80, 100, Color{0.4f, 0.3f, 0.7f, 1}, nullptr, std::nullopt});
        sprites.push_back({-6, 100, 90, 60, Color::White(), &opaque, std::nullopt});
        Color background{0.1f, 0.2f, 0.3f, 1};
        for (int frame = 0; frame < 60; ++frame) {
            DrawScene(tracked, 200, 150, sprites, background);
            DrawScene(whole, 200, 150, sprites, background);
            DrawScene(sunk, 200, 150, sprites, background);
            ExpectSameFrames(tracked.Frame(), whole.Frame(), frame);
            // Drawn for the sink, the changed parts alone make the same frame there, and the
            // renderer keeps no picture of its own.
            ExpectSameFrames(sink.shown, whole.Frame(), frame);
            EXPECT_TRUE(sunk.Frame().empty());
            if (HasFatalFailure()) return;
            const int changes = frame % 7 == 3 ? 0 : 1 + static_cast<int>(unit(random) * 3);
            for (int c = 0; c < changes; ++c) {
                Sprite& s = sprites[static_cast<size_t>(unit(random) * static_cast<float>(sprites.size() - 0.01f))];
                switch (static_cast<int>(unit(random) * 4)) {
                    case 0: s.x += unit(random) * 20 - 10, s.y += unit(random) * 0.6f; break;
                    case 1: s.tint.a = s.tint.a < 1 && unit(random) < 0.4f ? 1 : unit(random); break;
                    case 2: s.shown = !s.shown; break;
                    default: s.clip = s.clip ? std::nullopt : std::optional<ScreenRect>(ScreenRect{5, 5, 90, 60}); break;
                }
            }
            if (frame == 40) background = Color{0.3f, 0.1f, 0.1f, 1};
        }
        // Without the sink again, the next frame is drawn whole into the renderer's own picture.
        sunk.DrawInto({});
        DrawScene(sunk, 200, 150, sprites, background);
        DrawScene(whole, 200, 150, sprites, background);
        ExpectSameFrames(sunk.Frame(), whole.Frame(), 60);
    }
}

// One scene drawn three ways at 200x150: by change, whole, and by change for a sink; each frame
// must look the same every way.
struct ThreeWays {
    CompositingRenderer tracked{2}, whole{2}, sunk{2};
    SinkFrame sink{sunk, 200, 150};
    ThreeWays() { whole.trackDamage = false; }
    void Draw(const std::vector<Sprite>& sprites, int frame) {
        for (CompositingRenderer* r : {&tracked, &whole, &sunk}) DrawScene(*r, 200, 150, sprites, Color{0.1f, 0.2f, 0.3f, 1});
        ExpectSameFrames(tracked.Frame(), whole.Frame(), frame);
        ExpectSameFrames(sink.shown, whole.Frame(), frame);
    }
};

// A popup fading in over a screen that stays: the screen's draws are kept as a picture and
// copied under the changing popup; when one of them changes (or is hidden for a frame), the
// kept picture is redrawn there. Every frame equals the frame drawn whole.
TEST(CompositingRendererTest, AScreenKeptUnderAFadingPopupLooksAsDrawnWhole) {
    const Texture picture("picture", Picture(9, 7, 90));
    const Texture large("large", Picture(240, 190, 200));
    ThreeWays ways;
    std::vector<Sprite> sprites{{-10, -12, 220, 180, Color::White(), &large, std::nullopt}};
    for (int i = 0; i < 20; ++i)
        sprites.push_back({static_cast<float>(i * 9 % 170), static_cast<float>(i * 13 % 120), 25, 20,
                           Color{0.3f + 0.03f * static_cast<float>(i), 0.5f, 0.8f, 0.7f}, i % 2 ? &picture : nullptr, std::nullopt});
    const size_t screen = sprites.size();
    sprites.push_back({0, 0, 200, 150, Color{0, 0, 0, 0.1f}, nullptr, std::nullopt});  // the popup's veil
    sprites.push_back({40, 30, 120, 90, Color{1, 1, 1, 0.1f}, &large, std::nullopt});  // its panel
    for (int frame = 0; frame < 40; ++frame) {
        for (size_t i = screen; i < sprites.size(); ++i) sprites[i].tint.a = std::min(1.0f, 0.1f + 0.03f * static_cast<float>(frame));
        if (frame == 12) sprites[5].x += 3;          // the screen under it changes once
        sprites[3].shown = frame != 25;              // and is hidden for a frame
        ways.Draw(sprites, frame);
        if (HasFatalFailure()) return;
        // The frame's clear and the screen, once two frames have shown where the change begins.
        if (frame >= 2) {
            EXPECT_EQ(ways.tracked.KeptUnder(), 1 + screen - (frame == 25 ? 1 : 0)) << frame;
        }
    }
}

// The wheel over home: a disc turning over a veiled screen whose clouds drift on under the veil.
// What lies under the disc is kept, redrawn only where a cloud moved (also where an opaque panel
// over the disc hides it, so the picture is right when the panel goes), and every frame equals
// the frame drawn whole.
TEST(CompositingRendererTest, AScreenKeptUnderAChangingDiscIsRedrawnWhereItsCloudsMove) {
    const Texture picture("picture", Picture(9, 7, 90));
    const Texture large("large", Picture(240, 190, 255));
    ThreeWays ways;
    std::vector<Sprite> sprites{{-10, -12, 220, 180, Color::White(), &large, std::nullopt}};  // the sky
    const size_t cloud = sprites.size();
    sprites.push_back({10, 8, 40, 20, Color{1, 1, 1, 0.8f}, &picture, std::nullopt});
    const size_t hiddenCloud = sprites.size();
    sprites.push_back({150, 120, 20, 12, Color{1, 1, 1, 0.8f}, &picture, std::nullopt});
    for (int i = 0; i < 12; ++i)
        sprites.push_back({static_cast<float>(i * 13 % 170), static_cast<float>(i * 11 % 120), 25, 20,
                           Color{0.3f + 0.03f * static_cast<float>(i), 0.5f, 0.8f, 0.7f}, i % 2 ? &picture : nullptr, std::nullopt});
    sprites.push_back({0, 0, 200, 150, Color{0, 0, 0, 0.4f}, nullptr, std::nullopt});  // the veil
    const size_t veil = sprites.size() - 1;
    const size_t disc = sprites.size();
    sprites.push_back({50, 25, 100, 100, Color::White(), &large, std::nullopt});
    const size_t panel = sprites.size();
    sprites.push_back({140, 110, 50, 35, Color{0.2f, 0.6f, 0.3f, 1}, nullptr, std::nullopt});  // opaque, over the small cloud
    for (int frame = 0; frame < 30; ++frame) {
        sprites[cloud].x = 10 + 1.5f * static_cast<float>(frame);
        sprites[hiddenCloud].x = 150 + 1.5f * static_cast<float>(std::min(frame, 14));  // still before the panel goes
        sprites[disc].tint = Color{1, 1 - 0.02f * static_cast<float>(frame), 1, 1};  // turning, as far as pixels go
        sprites[panel].shown = frame < 20;
        ways.Draw(sprites, frame);
        if (HasFatalFailure()) return;
        if (frame >= 2 && frame < 20) {
            EXPECT_EQ(ways.tracked.KeptUnder(), 1 + veil + 1) << frame;
        }
    }
}

// The wheel as it turns: a disc whose corners are clear, turned a little each frame over a ring
// that faded in with it and then stays, a glow over it shown and gone in turn, and two lights
// after them blinking in turn, over a veiled screen. The disc's changes reach no further than its circle,
// whatever the turn; the ring goes into the kept picture once it stays, though it saves less
// than half as much again as the cut kept and the best cut moves to and fro with the lights,
// and stays there when the last draw it held changes or goes; every frame equals the frame
// drawn whole.
TEST(CompositingRendererTest, ATurningDiscChangesOnlyItsCircleAndTheRingUnderItIsKept) {
    PixelBuffer round(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - 32, static_cast<float>(y) + 0.5f - 32);
            round.Set(x, y, {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), static_cast<uint8_t>(x ^ y),
                             static_cast<uint8_t>(d < 28 ? 255 : d < 30 ? 90 : 0)});
        }
    const Texture disc("disc", round);
    ASSERT_NEAR(disc.ContentRadius(), 29.5f + 1.5f, 0.8f);
    const Texture sky("sky", Picture(240, 190, 255));
    const Texture white("white", PixelBuffer(4, 4, Rgba8{255, 255, 255, 255}));
    std::vector<Sprite> screen{{-10, -12, 220, 180, Color::White(), &sky, std::nullopt}};
    for (int i = 0; i < 6; ++i)
        screen.push_back({static_cast<float>(i * 29 % 170), static_cast<float>(i * 17 % 120), 25, 20,
                          Color{0.3f, 0.5f, 0.8f, 0.7f}, nullptr, std::nullopt});
    screen.push_back({0, 0, 200, 150, Color{0, 0, 0, 0.4f}, nullptr, std::nullopt});  // the veil
    const size_t veil = screen.size() - 1;
    screen.push_back({10, 0, 180, 150, Color{0.3f, 0.2f, 0.5f, 1}, &disc, std::nullopt});  // the ring
    const size_t ring = screen.size() - 1;
    const size_t glow = screen.size();  // over the ring a while and gone a while
    screen.push_back({10, 0, 180, 150, Color{1, 0.9f, 0.4f, 0.5f}, &disc, std::nullopt});
    screen.push_back({12, 135, 8, 8, Color::White(), &white, std::nullopt});  // its lights
    screen.push_back({180, 135, 8, 8, Color::White(), &white, std::nullopt});
    const float centre[2] = {100, 75}, half = 50;
    ThreeWays ways;
    for (int frame = 0; frame < 60; ++frame) {
        screen[ring].tint.a = std::min(1.0f, 0.5f + 0.05f * static_cast<float>(frame));  // the wheel fading in
        screen[glow + 1 + static_cast<size_t>(frame % 2)].tint.g = frame % 4 < 2 ? 0.3f : 1.0f;
        screen[glow].shown = frame >= 12 && frame < 36;
        const float turn = 0.2f + 0.13f * static_cast<float>(frame), c = std::cos(turn), s = std::sin(turn);
        std::array<Vector2, 4> corners;
        const std::array<Vector2, 4> offsets{Vector2{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        for (size_t i = 0; i < 4; ++i)
            corners[i] = {centre[0] + offsets[i].x * c - offsets[i].y * s, centre[1] + offsets[i].x * s + offsets[i].y * c};
        for (CompositingRenderer* r : {&ways.tracked, &ways.whole, &ways.sunk}) {
            r->BeginFrame(200, 150);
            r->Clear(Color{0.1f, 0.2f, 0.3f, 1});
            for (const Sprite& sprite : screen)
                if (sprite.shown) r->DrawQuad(Rect(sprite.x, sprite.y, sprite.w, sprite.h), kUVs, sprite.tint, sprite.texture);
            r->DrawQuad(corners, kUVs, Color::White(), &disc);
            r->EndFrame();
        }
        ExpectSameFrames(ways.tracked.Frame(), ways.whole.Frame(), frame);
        ExpectSameFrames(ways.sink.shown, ways.whole.Frame(), frame);
        if (HasFatalFailure()) return;
        if (frame < 12) {
            if (frame >= 2) {
                EXPECT_EQ(ways.tracked.KeptUnder(), veil + 2) << frame;
            }
            continue;
        }
        // Once the ring stays, the circle of 31 texels reaches 48.4 px from the middle of the 100 px disc: the tiles
        // of 32 px around it are x 32..160, y 0..128, where the turned square reaches 70.7 px.
        // Below them, only the lights' tiles.
        for (const Raster::Bounds& d : ways.tracked.Damage()) {
            if (frame == 12 || frame == 36) break;  // the glow came or went
            if (d.y0 >= 128) {
                EXPECT_TRUE(d.x1 <= 32 || d.x0 >= 160) << frame << ": " << d.x0 << ".." << d.x1;
            } else {
                EXPECT_TRUE(d.x0 >= 32 && d.x1 <= 160 && d.y1 <= 128) << frame << ": " << d.x0 << "," << d.y0 << ".." << d.x1 << "," << d.y1;
            }
        }
        if (frame >= 30) {
            EXPECT_GT(ways.tracked.KeptUnder(), ring + 1) << frame << ": the ring is drawn over the kept screen";
        }
    }
}

TEST(CompositingRendererTest, AFrameWithNoChangeDrawsNothingAndAMoveDrawsAroundIt) {
    CompositingRenderer r(1);
    std::vector<Sprite> sprites{{10, 10, 20, 20, Color{1, 0, 0, 1}, nullptr, std::nullopt}};
    DrawScene(r, 320, 240, sprites, Color::Black());
    ASSERT_EQ(r.Damage().size(), 1u);
    EXPECT_EQ(r.Damage()[0], (Raster::Bounds{0, 0, 320, 240})) << "the first frame is drawn whole";
    DrawScene(r, 320, 240, sprites, Color::Black());
    EXPECT_TRUE(r.Damage().empty());
    sprites[0].x = 200;
    DrawScene(r, 320, 240, sprites, Color::Black());
    long long area = 0;
    for (const Raster::Bounds& d : r.Damage()) area += d.Area();
    EXPECT_GT(area, 0);
    EXPECT_LT(area, 320 * 240 / 4) << "only around the square's old and new places";
    EXPECT_EQ(r.Frame().At(205, 15), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(r.Frame().At(15, 15), (Rgba8{0, 0, 0, 255}));
}

// A screen that covers the frame opaquely (to its edges, a picture or a panel) hides what moves
// under it: the moves are no damage, and what shows from under its edge is.
TEST(CompositingRendererTest, MovesUnderAnOpaqueScreenAreNoDamage) {
    const Texture opaque("opaque", Picture(32, 24, 255));
    for (const Texture* cover : {static_cast<const Texture*>(nullptr), &opaque}) {
        SCOPED_TRACE(cover ? "picture" : "panel");
        CompositingRenderer r(1);
        // The panel ends at the frame's edges; the picture's opaque part (a texel in from its
        // edges, where filtering mixes in its border) reaches past them.
        const Sprite screen = cover ? Sprite{-40, -40, 400, 320, Color::White(), cover, std::nullopt}
                                    : Sprite{0, 0, 320, 240, Color{0.2f, 0.5f, 0.4f, 1}, nullptr, std::nullopt};
        std::vector<Sprite> sprites{{10, 10, 20, 20, Color{1, 0, 0, 1}, nullptr, std::nullopt}, screen};
        DrawScene(r, 320, 240, sprites, Color::Black());
        const PixelBuffer before = r.Frame();
        for (float x : {60.0f, 299.0f}) {
            sprites[0].x = x;
            DrawScene(r, 320, 240, sprites, Color::Black());
            EXPECT_TRUE(r.Damage().empty()) << x;
            ExpectSameFrames(r.Frame(), before, static_cast<int>(x));
        }
        sprites[1].w -= 60;
        DrawScene(r, 320, 240, sprites, Color::Black());
        EXPECT_FALSE(r.Damage().empty());
        EXPECT_EQ(r.Frame().At(305, 15), (Rgba8{255, 0, 0, 255}));
    }
}

// A large scaled picture is drawn from its kept resampled pixels: within a level of what the
// plain rasterizer gives, at whole and fractional positions and with a translucent tint.
TEST(CompositingRendererTest, KeptResamplesLookAsThePlainRasterizerDrawsThem) {
    // Translucent pictures and opaque ones (filtered another way).
    for (const uint8_t alpha : {uint8_t{120}, uint8_t{255}}) {
        SCOPED_TRACE(static_cast<int>(alpha));
        const Texture picture("picture", Picture(311, 237, alpha));
        for (const Color tint : {Color::White(), Color{0.8f, 0.9f, 0.5f, 0.6f}}) {
            for (const std::array<float, 4>& at : {std::array<float, 4>{-7.3f, -5.6f, 300, 230}, {3, 2, 200, 150}}) {
                CompositingRenderer kept(1);
                kept.trackDamage = false;
                SoftwareRenderer plain;
                for (int frame = 0; frame < 2; ++frame) {
                    for (RenderBackend* r : {static_cast<RenderBackend*>(&kept), static_cast<RenderBackend*>(&plain)}) {
                        r->BeginFrame(256, 192);
                        r->Clear(Color{0.2f, 0.3f, 0.4f, 1});
                        r->DrawQuad(Rect(at[0], at[1], at[2], at[3]), kUVs, tint, &picture);
                        r->EndFrame();
                    }
                    // The second frame is drawn again from the samples the first kept.
                    for (int y = 0; y < 192; ++y)
                        for (int x = 0; x < 256; ++x) {
                            const Rgba8 a = kept.Frame().At(x, y), b = plain.Frame().At(x, y);
                            ASSERT_TRUE(std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 &&
                                        a.a == b.a)
                                << x << "," << y;
                        }
                }
            }
        }
    }
}

// A picture read ahead to take a scaled picture's place (the next background) is sampled on a
// worker where that one is drawn; the frame that first draws it there takes the samples, whether
// the worker finished, is still sampling or never started, and looks as a frame drawn afresh.
// A picture of another size, or one drawn elsewhere, is drawn as before.
// A background laid out by two screens at once (a screen fading in over home with the same
// sky) lies on the same pixels even where its corners differ in their last bits: one set of
// samples serves both.
TEST(CompositingRendererTest, OnePictureOnTheSamePixelsKeepsOneSetOfSamples) {
    const Texture picture("picture", Picture(311, 237, 255));
    CompositingRenderer r(1);
    const std::array<Vector2, 4> first = Rect(-7.3f, -5.6f, 300, 230);
    std::array<Vector2, 4> second = first;
    for (Vector2& p : second) p.y = std::nextafter(p.y, -1000.0f);
    for (int frame = 0; frame < 3; ++frame) {
        r.BeginFrame(256, 192);
        r.DrawQuad(first, kUVs, Color::White(), &picture);
        r.DrawQuad(second, kUVs, Color{1, 1, 1, 0.1f + 0.2f * static_cast<float>(frame)}, &picture);
        r.EndFrame();
    }
    EXPECT_EQ(r.KeptBytes(), size_t{256} * 192 * 4);
}

// Samples are kept only for a picture drawn no larger than it is: one drawn larger (a small
// round blown up into a ring, a background stretched over a tablet) would keep more bytes than
// the picture, so it is sampled afresh each time, and looks the same either way.
TEST(CompositingRendererTest, OnlyPicturesDrawnNoLargerThanTheyAreKeepTheirSamples) {
    const struct {
        int w, h;
        float drawnW, drawnH;
        bool kept;
        const char* what;
    } cases[] = {
        {311, 237, 300, 230, true, "shrunk"},
        {300, 240, 330, 250, true, "enlarged but cut by the frame to fewer pixels than it has"},
        {120, 90, 300, 230, false, "enlarged"},
        {300, 40, 250, 160, false, "shrunk across, stretched down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Texture picture("picture", Picture(c.w, c.h, 150));
        CompositingRenderer r(2);
        SoftwareRenderer plain;
        std::vector<Sprite> sprites{{-7, -5, c.drawnW, c.drawnH, Color{1, 1, 1, 0.9f}, &picture, std::nullopt},
                                    {20, 20, 30, 30, Color{0.9f, 0.2f, 0.1f, 0.7f}, nullptr, std::nullopt}};
        for (int frame = 0; frame < 4; ++frame) {
            sprites[1].x = 20 + 37.0f * static_cast<float>(frame);
            DrawScene(r, 256, 192, sprites, Color{0.2f, 0.3f, 0.4f, 1});
            DrawScene(plain, 256, 192, sprites, Color{0.2f, 0.3f, 0.4f, 1});
            ExpectSameFrames(r.Frame(), plain.Frame(), frame);
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(r.KeptBytes() > 0, c.kept);
        EXPECT_LE(r.KeptBytes(), picture.pixels().byteSize());
    }
}

// A picture drawn larger than it is keeps its samples only while most of it is redrawn frame
// after frame: fading (a popup's panel blown up over a tablet), or over a veil that fades. It
// keeps them from the second such frame and lets them go on the first that redraws less of it,
// looking as sampled afresh throughout; a small thing moving over it keeps none. No samples are
// made ahead for a picture to take its place.
TEST(CompositingRendererTest, APictureDrawnLargerKeepsItsSamplesOnlyWhileMostOfItIsRedrawn) {
    const Texture picture("picture", Picture(120, 90, 150));
    const struct {
        const char* what;
        int pictureFades, veilFades;  // the frames each changes its tint on
        bool twice;                   // the picture drawn again in the same place, as tinted
        int keptFrom, keptUntil;      // the frames that keep samples
    } cases[] = {
        {"fading", 7, 0, false, 1, 7},
        {"fading, drawn twice in one place", 7, 0, true, 1, 7},
        {"over a fading veil", 0, 5, false, 1, 5},
        {"under a small moving square", 0, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CompositingRenderer r(2);
        SoftwareRenderer plain;
        std::vector<Sprite> sprites{{0, 0, 256, 192, Color{0.1f, 0.1f, 0.2f, 0.3f}, nullptr, std::nullopt},
                                    {-7, -5, 300, 230, Color{1, 0.96f, 0.9f, 0.95f}, &picture, std::nullopt},
                                    {20, 20, 30, 30, Color{0.9f, 0.2f, 0.1f, 0.7f}, nullptr, std::nullopt},
                                    {-7, -5, 300, 230, Color::White(), &picture, std::nullopt, c.twice}};
        for (int frame = 0; frame < 9; ++frame) {
            if (frame < c.pictureFades) sprites[1].tint.a = 0.13f * static_cast<float>(frame + 1);
            if (frame < c.veilFades) sprites[0].tint.a = 0.1f * static_cast<float>(frame + 3);
            sprites[3].tint = sprites[1].tint;
            sprites[2].x = 20 + 17.0f * static_cast<float>(frame);
            DrawScene(r, 256, 192, sprites, Color{0.2f, 0.3f, 0.4f, 1});
            DrawScene(plain, 256, 192, sprites, Color{0.2f, 0.3f, 0.4f, 1});
            ExpectSameFrames(r.Frame(), plain.Frame(), frame);
            if (HasFatalFailure()) return;
            EXPECT_EQ(r.KeptBytes() > 0, frame >= c.keptFrom && frame < c.keptUntil) << "frame " << frame;
        }
        r.Prepare(std::make_shared<const Texture>("next", Picture(120, 90, 90)));
        EXPECT_EQ(r.PreparedCount(), 0u);
    }
}

TEST(CompositingRendererTest, PicturesPreparedAheadLookAsDrawnAfresh) {
    auto current = std::make_shared<const Texture>("current", Picture(311, 237, 120));
    auto sizes = std::make_shared<const Texture>("other size", Picture(305, 237, 120));
    const std::array<float, 4> at{-7.3f, -5.6f, 300, 230};
    for (int wait : {0, 1}) {
        SCOPED_TRACE(wait);
        auto next = std::make_shared<const Texture>("next", Picture(311, 237, 60));
        CompositingRenderer prepared(2), afresh(2);
        auto frame = [&](CompositingRenderer& r, const Texture* texture, float x) {
            r.BeginFrame(256, 192);
            r.Clear(Color{0.2f, 0.3f, 0.4f, 1});
            r.DrawQuad(Rect(x, at[1], at[2], at[3]), kUVs, Color{1, 1, 1, 0.8f}, texture);
            r.EndFrame();
        };
        for (int i = 0; i < 2; ++i) {
            frame(prepared, current.get(), at[0]);
            frame(afresh, current.get(), at[0]);
        }
        prepared.Prepare(sizes);
        EXPECT_EQ(prepared.PreparedCount(), 0u) << "no picture of its size is drawn";
        prepared.Prepare(next);
        prepared.Prepare(next);
        EXPECT_EQ(prepared.PreparedCount(), 1u);
        if (wait) WorkerPool::Shared().WaitIdle();
        for (int i = 0; i < 3; ++i) {
            frame(prepared, next.get(), at[0]);
            frame(afresh, next.get(), at[0]);
            EXPECT_EQ(prepared.PreparedCount(), 0u) << "taken by the first frame";
            ExpectSameFrames(prepared.Frame(), afresh.Frame(), i);
        }
        // Prepared where it is not drawn: drawn as any new picture, and let go in a while.
        prepared.Prepare(current);
        EXPECT_EQ(prepared.PreparedCount(), 1u);
        frame(prepared, current.get(), at[0] + 5);
        frame(afresh, current.get(), at[0] + 5);
        ExpectSameFrames(prepared.Frame(), afresh.Frame(), 3);
        for (uint64_t i = 0; i <= CompositingRenderer::kPreparedFrames; ++i) prepared.BeginFrame(256, 192);
        EXPECT_EQ(prepared.PreparedCount(), 0u);
    }
    WorkerPool::Shared().WaitIdle();
}

}  // namespace
