/*
 * Checks how large a sprite is drawn, where its corners land and how picture sizes are read from
 * file headers. The size comes from the renderer's own size if set, otherwise from the registered
 * pixel size divided by pixels per unit; pivot, flip and transform then turn it into world
 * corners. Registered sizes are static state, so the fixture clears them after a test.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/world2d/SpriteMetrics.h"
#include "engine/world2d/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {
using namespace Engine;

class SpriteRendererTest : public ::testing::Test {
protected:
    void TearDown() override { SpriteMetrics::Clear(); }
    SpriteRenderer* Make(const char* sprite) {
        auto* r = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        return r;
    }
    World world;
};

TEST_F(SpriteRendererTest, NaturalSizeComesFromPixelsPerUnit) {
    SpriteMetrics::Register("Sprites/Coin", {200, 100});
    auto* r = Make("Sprites/Coin");
    // At the default scale, 200 by 100 pixels give 2 by 1 units, or 100 pixels to a unit. Halving
    // that to 50 doubles the drawn size, and an explicit size overrides both.
    EXPECT_EQ(r->DrawSize(), (Vector2{2, 1}));
    r->pixelsPerUnit = 50;
    EXPECT_EQ(r->DrawSize(), (Vector2{4, 2}));
    r->size = Vector2{0.5f, 0.5f};
    EXPECT_EQ(r->DrawSize(), (Vector2{0.5f, 0.5f}));
}

TEST_F(SpriteRendererTest, CornersFollowPivotTransformAndFlip) {
    SpriteMetrics::Register("Sprites/Coin", {200, 100});
    auto* r = Make("Sprites/Coin");
    r->transform()->localPosition = {10, 0, 0};
    r->transform()->localScale = {2, 2, 1};
    // The 2 by 1 sprite scaled by 2 covers 4 by 2 units. A centred pivot at x 10 spans 8 to 12;
    // with the pivot at the lower left it spans 10 to 14.
    auto c = r->WorldCorners();
    EXPECT_EQ(c[0], (Vector3{8, -1, 0}));
    EXPECT_EQ(c[2], (Vector3{12, 1, 0}));

    r->pivot = {0, 0};
    c = r->WorldCorners();
    EXPECT_EQ(c[0], (Vector3{10, 0, 0}));
    EXPECT_EQ(c[2], (Vector3{14, 2, 0}));

    r->flipX = true;  // mirrored about the origin, like a negative x scale
    c = r->WorldCorners();
    // Mirroring 10 to 14 about x 10 gives 6 to 10. Corner 0 remains the lower left, so the flip
    // shows in the texture coordinates and not in the corner order.
    EXPECT_EQ(c[0], (Vector3{6, 0, 0}));
    EXPECT_EQ(c[2], (Vector3{10, 2, 0}));
    EXPECT_EQ(r->UVs()[0], (Vector2{1, 0})) << "the left corner shows the picture's right edge";
    EXPECT_TRUE(r->ContainsWorldPoint({7, 1}));
    EXPECT_FALSE(r->ContainsWorldPoint({11, 1}));

    r->color.a = 0.25f;
    Mesh2D m = r->GetMesh();
    EXPECT_EQ(m.sprite, "Sprites/Coin");
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(m.vertices[0].color.a, 0.25f);
}

TEST_F(SpriteRendererTest, MissingSpriteDrawsAtOneUnitAndWarnsOnce) {
    ScopedLogCapture log;
    auto* r = Make("Sprites/DoesNotExist");
    EXPECT_EQ(r->DrawSize(), (Vector2{1, 1}));
    // The size is asked for twice to show that a missing picture is reported once, not on each
    // query.
    EXPECT_EQ(r->DrawSize(), (Vector2{1, 1}));
    EXPECT_EQ(log.Sink().Entries().size(), 1u);
    r->sprite.clear();
    EXPECT_FALSE(r->IsVisible()) << "no sprite, nothing drawn";
}

TEST_F(SpriteRendererTest, SizesAreReadFromPngAndSvgHeaders) {
    // The length is passed because the literal contains zero bytes that would otherwise end the
    // string early. The 24 bytes reach just past the height: width 0x012c is 300 and height 0x64
    // is 100.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x2c\0\0\0\x64", 24);
    EXPECT_EQ(SpriteMetrics::ParsePngSize(png), (Vector2{300, 100}));
    // Twenty bytes end after the width, so the height is missing and no size is returned.
    EXPECT_FALSE(SpriteMetrics::ParsePngSize(png.substr(0, 20)));
    EXPECT_FALSE(SpriteMetrics::ParsePngSize("GIF89a and more bytes than twenty"));

    struct Case {
        const char* svg;
        std::optional<Vector2> size;
    };
    // Width and height win when both are usable numbers, with or without px. Percentages and
    // infinite values fall back to the viewBox, or to no size if there is none. The stroke-width
    // row guards against matching an attribute name that merely ends in "width".
    const Case cases[] = {
        {R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="128" height="64px">)", Vector2{128, 64}},
        {R"(<svg viewBox="0 0 48 24" xmlns="http://www.w3.org/2000/svg">)", Vector2{48, 24}},
        {R"(<svg width="50%" height="50%" viewBox="0,0,10,20">)", Vector2{10, 20}},
        {R"(<svg stroke-width="3" width='7' height='9'>)", Vector2{7, 9}},
        {R"(<svg xmlns="http://www.w3.org/2000/svg">)", std::nullopt},
        {R"(<svg width="inf" height="10" viewBox="0 0 4 5">)", Vector2{4, 5}},
        {R"(<svg width="10" height="infinity">)", std::nullopt},
        {"not an svg", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(SpriteMetrics::ParseSvgSize(c.svg), c.size) << c.svg;
}

}  // namespace
