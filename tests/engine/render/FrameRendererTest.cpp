/*
 * Builds small scenes of canvases, images, text and world sprites, steps a World so that
 * FrameRenderer draws them, and compares single pixels of the software renderer's frame with the
 * colours expected there. The fixture owns the world, the backend and the renderer; nothing in the
 * fixture's tests asks the renderer for an ordinary frame directly, since each step of the world
 * draws one. A change to the scene therefore shows in the pixels only after the next draw. Some
 * tests also read the renderer's statistics, its texture store or the log, and the last one builds
 * its own objects to try both orders of destruction.
 */
#include "engine/render/FrameRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/Camera.h"
#include "engine/world2d/SpriteMetrics.h"
#include "engine/world2d/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
using namespace Engine;

// The three channels differ, so the background can be told from black, from the test colours and
// from any neutral grey.
constexpr Rgba8 kBackground{10, 20, 30, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

// A 100 x 80 screen, an overlay canvas over it, drawn by the software renderer.
class FrameRendererTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, but nothing is drawn before the first
    // Draw, so the size and clear colour hold from the first frame. The clear colour must come
    // back as exactly the same bytes, because tests compare pixels with kBackground without
    // tolerance.
    FrameRendererTest() {
        Screen::SetSize(100, 80);
        renderer_.clearColor = kBackground.ToColor();
    }
    GameObject* MakeCanvas(const char* name, int order, GameObject* parent = nullptr) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = order;
        // A nested canvas needs overrideSorting for its own order to count, and is stretched over
        // its parent so that image positions inside it still start at the parent's lower-left
        // corner.
        if (parent) {
            canvas->overrideSorting = true;
            static_cast<RectTransform*>(go->transform())->Stretch();
        }
        return go;
    }
    // An image at (x, y) from the canvas's lower-left corner, in screen pixels.
    Image* MakeImage(GameObject* parent, float x, float y, float w, float h, Color color) {
        GameObject* go = GameObject::CreateWith<RectTransform>("Image", parent);
        auto* rt = static_cast<RectTransform*>(go->transform());
        // With both anchors and the pivot at the lower-left corner, the anchored position is the
        // offset between the two lower-left corners and the size delta is the full size.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({x, y});
        rt->SetSizeDelta({w, h});
        auto* image = go->AddComponent<Image>();
        image->color = color;
        return image;
    }
    // Pixel at screen (x, y) counted from the bottom-left, as the interface places things.
    Rgba8 At(float x, float y) const {
        // Frame rows count from the top, so y is flipped: in a frame 80 high, y = 10 reads row 80
        // - 1 - 10 = 69. Fractions are cut off, so x = 38.5 reads column 38. The height comes from
        // the frame itself, which keeps this right after a resize.
        return software_.Frame().At(static_cast<int>(x), software_.Frame().height() - 1 - static_cast<int>(y));
    }
    void Draw() { world_.Step(); }

    // The order of these members matters: renderer_ holds on to software_, so it is declared after
    // it and destroyed before it, while the world still exists.
    World world_;
    SoftwareRenderer software_;
    FrameRenderer renderer_{software_, nullptr};
};

TEST_F(FrameRendererTest, DrawsEachFrameAtTheScreenSize) {
    Draw();
    EXPECT_EQ(software_.Frame().width(), 100);
    EXPECT_EQ(software_.Frame().height(), 80);
    EXPECT_EQ(At(50, 40), kBackground);
    Screen::SetSize(60, 30);
    Draw();
    EXPECT_EQ(software_.Frame().width(), 60);
}

TEST_F(FrameRendererTest, CanvasesDrawBySortingOrderAndGraphicsInHierarchyOrder) {
    GameObject* top = MakeCanvas("Top", 5);
    GameObject* bottom = MakeCanvas("Bottom", 0);
    // Red covers x 0 to 50, blue the whole screen and green x 60 to 100. So x = 10 tests the order
    // of the canvases, x = 55 shows blue alone and x = 80 tests the order of siblings.
    MakeImage(top, 0, 0, 50, 80, Color{1, 0, 0, 1});
    MakeImage(bottom, 0, 0, 100, 80, Color{0, 0, 1, 1});
    MakeImage(bottom, 60, 0, 40, 80, Color{0, 1, 0, 1});  // later sibling: on top of the blue
    Draw();
    EXPECT_EQ(At(10, 10), kRed) << "order 5 is drawn over order 0 although made first";
    EXPECT_EQ(At(55, 10), kBlue);
    EXPECT_EQ(At(80, 10), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(renderer_.LastFrameStats().graphics, 3);
}

TEST_F(FrameRendererTest, NestedOverrideCanvasSortsOnItsOwn) {
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* high = MakeCanvas("High", 3);
    GameObject* nested = MakeCanvas("Nested", 10, low);
    MakeImage(high, 0, 0, 100, 80, Color{0, 0, 1, 1});
    // Had the nested canvas taken order 0 from its root, the full-screen blue at order 3 would
    // hide this square.
    MakeImage(nested, 0, 0, 30, 30, Color{1, 0, 0, 1});
    Draw();
    EXPECT_EQ(At(10, 10), kRed) << "the nested canvas's order 10 beats its root's neighbour";
    EXPECT_EQ(At(50, 50), kBlue);
}

TEST_F(FrameRendererTest, InactiveObjectsDisabledGraphicsAndCanvasGroupsAreHonoured) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    Image* hidden = MakeImage(canvas, 0, 0, 20, 20, Color{1, 0, 0, 1});
    hidden->gameObject()->SetActive(false);
    Image* disabled = MakeImage(canvas, 20, 0, 20, 20, Color{1, 0, 0, 1});
    disabled->SetEnabled(false);
    Image* faded = MakeImage(canvas, 40, 0, 20, 20, Color{1, 1, 1, 1});
    // The group sits on the image's own object and halves its alpha: red becomes (255 + 10) / 2,
    // about 132, and blue (255 + 30) / 2, about 142. The tolerance of 1 takes up rounding.
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Draw();
    EXPECT_EQ(At(5, 5), kBackground);
    EXPECT_EQ(At(25, 5), kBackground);
    Rgba8 blend = At(45, 5);
    EXPECT_NEAR(blend.r, (255 + 10) / 2, 1) << "half of white over the background";
    EXPECT_NEAR(blend.b, (255 + 30) / 2, 1);
}

TEST_F(FrameRendererTest, MasksClipTheirChildren) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    // The viewport's own image is transparent, so only its rectangle matters: it clips to 20 to 50
    // on both axes.
    Image* viewport = MakeImage(canvas, 20, 20, 30, 30, Color{0, 0, 0, 0});
    viewport->gameObject()->AddComponent<RectMask2D>();
    GameObject* content = GameObject::CreateWith<RectTransform>("Content", viewport->gameObject());
    auto* rt = static_cast<RectTransform*>(content->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    // Counted from the viewport's corner, this puts the content at 10 to 90 on both axes. All
    // three points tested outside the mask lie within that, so they would be red without clipping.
    rt->SetAnchoredPosition({-10, -10});
    rt->SetSizeDelta({80, 80});
    content->AddComponent<Image>()->color = Color{1, 0, 0, 1};
    Draw();
    EXPECT_EQ(At(25, 25), kRed);
    EXPECT_EQ(At(49, 49), kRed);
    EXPECT_EQ(At(15, 25), kBackground) << "left of the mask";
    EXPECT_EQ(At(55, 25), kBackground) << "right of the mask";
    EXPECT_EQ(At(25, 55), kBackground) << "above the mask";
}

TEST_F(FrameRendererTest, RadialFillDrawsItsSweepOnly) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    // The ring's centre is at (50, 40), and the points tested lie 20 pixels from it along each
    // axis, one in the middle of each quarter.
    Image* ring = MakeImage(canvas, 10, 0, 80, 80, Color{1, 0, 0, 1});
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = Image::Origin360Top;
    ring->fillClockwise = true;
    ring->fillAmount = 0.25f;
    Draw();
    EXPECT_EQ(At(70, 60), kRed) << "upper right quarter";
    EXPECT_EQ(At(30, 60), kBackground) << "upper left";
    EXPECT_EQ(At(70, 20), kBackground) << "lower right";
    // Going clockwise from the top, three quarters add the lower right and the lower left, leaving
    // only the upper left empty.
    ring->fillAmount = 0.75f;
    Draw();
    EXPECT_EQ(At(70, 20), kRed);
    EXPECT_EQ(At(30, 20), kRed);
    EXPECT_EQ(At(30, 60), kBackground);
}

TEST_F(FrameRendererTest, SpritesAreTexturedAndMissingOnesUseAPlaceholderWarnedOnce) {
    PixelBuffer px(2, 2, Rgba8{0, 255, 0, 255});
    px.Set(0, 0, kRed);  // top-left texel
    renderer_.Textures().Register("Test/Quad", px);
    GameObject* canvas = MakeCanvas("Canvas", 0);
    // Each texel covers 20 pixels and has its centre 10 pixels from the image's edges. The points
    // tested are about 5 pixels from the edges, outside the band where filtering could mix
    // neighbouring texels.
    Image* picture = MakeImage(canvas, 0, 0, 40, 40, Color::White());
    picture->sprite = "Test/Quad";
    Image* missing = MakeImage(canvas, 50, 0, 40, 40, Color::White());
    missing->sprite = "Test/NoSuchSprite";
    // Pictures are looked up while drawing, so the capture has to start before the first Draw.
    // Drawing twice would show a warning repeated every frame as a count of 2.
    ScopedLogCapture log;
    Draw();
    Draw();
    EXPECT_EQ(At(5, 35), kRed) << "the texture's top row is at the top";
    EXPECT_EQ(At(35, 5), (Rgba8{0, 255, 0, 255}));
    Rgba8 placeholder = At(70, 20);
    EXPECT_EQ(placeholder.r, placeholder.g);
    EXPECT_NE(placeholder, kBackground) << "a neutral grey stands in";
    int warnings = 0;
    for (const auto& e : log.Sink().Entries()) warnings += e.message.find("Test/NoSuchSprite") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// A vector picture shown eight times its size is made at that size on a worker while frames go
// on; the last frame, drawn again once it is made, shows its edge as sharp as the frame's.
TEST_F(FrameRendererTest, ALastFrameDrawnAgainShowsAPictureShownLargerSharp) {
    // The resource root is shared by the whole process, so it is put back at the end; the checks
    // here are EXPECTs, which let the test run on to that line after a failure.
    const std::string previous = Resources::Root();
    const auto dir = std::filesystem::path(std::getenv("LEXORA_DATA_DIR")) / "frame-sprites";
    std::filesystem::create_directories(dir / "UI");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before drawing reads it.
    std::ofstream(dir / "UI" / "Half.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
           R"(<rect x="0" y="0" width="5" height="10" fill="#ff0000"/><rect x="5" y="0" width="5" height="10" fill="#0000ff"/></svg>)";
    Resources::SetRoot(dir.string());
    GameObject* canvas = MakeCanvas("Canvas", 0);
    Image* picture = MakeImage(canvas, 0, 0, 80, 80, Color::White());
    picture->sprite = "UI/Half";
    Draw();
    renderer_.RedrawWithPicturesMade();
    EXPECT_FALSE(renderer_.Textures().Rasterizing());
    // Scaled up from 10 texels, the red-blue edge at x = 40 would blend over 8 pixels.
    EXPECT_EQ(At(38.5f, 40), kRed);
    // Columns 38 and 41 have their centres 1.5 pixels either side of the edge, well inside the
    // band from 36 to 44 that a plain enlargement would blur.
    EXPECT_EQ(At(41.5f, 40), kBlue);
    Resources::SetRoot(previous);
}

// A picture is read from its file only once its image can show: not while it waits at scale 0,
// wholly transparent, or outside the screen.
TEST_F(FrameRendererTest, PicturesOfImagesThatShowNothingAreNotRead) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    Image* shrunk = MakeImage(canvas, 10, 10, 30, 30, Color::White());
    shrunk->transform()->localScale = {0, 0, 1};
    Image* clear = MakeImage(canvas, 50, 10, 30, 30, Color{1, 1, 1, 0});
    Image* away = MakeImage(canvas, 120, 10, 30, 30, Color::White());
    // All three share one name, so reading the picture for any of them would already raise the
    // count from 0 to 1.
    for (Image* image : {shrunk, clear, away}) image->sprite = "Test/NotYetShown";
    ScopedLogCapture log;
    Draw();
    EXPECT_EQ(renderer_.Textures().Count(), 0u);
    EXPECT_EQ(At(60, 20), kBackground);
    // The image moves from x = 120, past the 100 pixel wide screen, to x 60 to 90. The other two
    // still show nothing, so this one alone causes the read.
    away->GetComponent<RectTransform>()->SetAnchoredPosition({60, 10});
    Draw();
    EXPECT_EQ(renderer_.Textures().Count(), 1u) << "read once it shows";
    EXPECT_NE(At(70, 20), kBackground);
}

// A graphic that counts the meshes asked of it.
class CountedGraphic : public Graphic {
public:
    // The base class still makes the mesh, so a counted graphic draws as usual and both its pixels
    // and its count can be checked.
    void PopulateMesh(UIMesh& out) const override {
        ++built;
        Graphic::PopulateMesh(out);
    }
    // Mutable because PopulateMesh is const.
    mutable int built = 0;
};

TEST_F(FrameRendererTest, GraphicsThatCannotShowAreNotBuilt) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    // The squares are 10 pixels wide and set 10 apart, so the point at x + 5 belongs to one square
    // only. The parents made below are stretched over the canvas, so x counts from the same left
    // edge under them.
    auto make = [&](float x, GameObject* parent) {
        GameObject* go = GameObject::CreateWith<RectTransform>("Counted", parent);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({x, 0});
        rt->SetSizeDelta({10, 10});
        auto* g = go->AddComponent<CountedGraphic>();
        g->color = Color{1, 0, 0, 1};
        return g;
    };
    CountedGraphic* shown = make(0, canvas);
    CountedGraphic* clear = make(10, canvas);
    clear->color.a = 0;
    CountedGraphic* tintedAway = make(20, canvas);
    tintedAway->tint = Color{1, 1, 1, 0};
    GameObject* faded = GameObject::CreateWith<RectTransform>("Faded", canvas);
    static_cast<RectTransform*>(faded->transform())->Stretch();
    faded->AddComponent<CanvasGroup>()->alpha = 0;
    CountedGraphic* underFaded = make(30, faded);
    GameObject* flat = GameObject::CreateWith<RectTransform>("Flat", canvas);
    static_cast<RectTransform*>(flat->transform())->Stretch();
    // A scale of zero on one axis is enough to leave no area, and here it comes from the parent,
    // not from the graphic itself.
    flat->transform()->localScale = {1, 0, 1};
    CountedGraphic* flattened = make(40, flat);
    Draw();
    EXPECT_EQ(shown->built, 1);
    for (CountedGraphic* g : {clear, tintedAway, underFaded, flattened}) EXPECT_EQ(g->built, 0) << g->Name();
    EXPECT_EQ(At(5, 5), kRed);
    EXPECT_EQ(At(25, 5), kBackground);

    // Only the parents change here. Having been skipped in one frame must not keep a graphic from
    // being built in the next.
    flat->transform()->localScale = {1, 1, 1};
    faded->GetComponent<CanvasGroup>()->alpha = 1;
    Draw();
    EXPECT_EQ(flattened->built, 1);
    EXPECT_EQ(underFaded->built, 1);
    EXPECT_EQ(At(45, 5), kRed);
    EXPECT_EQ(At(35, 5), kRed);

    // A label takes its colour, not its tint: tinted clear it still draws.
    GameObject* label = GameObject::CreateWith<RectTransform>("Label", canvas);
    auto* text = label->AddComponent<Text>();
    // The alpha is asked for directly, with no frame drawn: tint alpha 0 must leave it above 0,
    // while colour alpha 0 must bring it to 0.
    text->tint = Color{1, 1, 1, 0};
    EXPECT_GT(text->MaxDrawnAlpha(), 0);
    text->color.a = 0;
    EXPECT_EQ(text->MaxDrawnAlpha(), 0);
}

TEST_F(FrameRendererTest, WorldSpritesAreDrawnThroughTheCameraBelowTheOverlay) {
    GameObject* cam = GameObject::Create("Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 4;  // 8 units over 80 pixels: 10 pixels a unit
    camera->backgroundColor = Color{0, 0, 0, 1};
    // The sprite's size in the world comes from these metrics, not from its 4 x 4 texture: 100
    // pixels make one unit, which is 10 pixels on screen.
    SpriteMetrics::Register("World/Dot", {100, 100});
    renderer_.Textures().Register("World/Dot", PixelBuffer(4, 4, kBlue));
    GameObject* dot = GameObject::Create("Dot");
    dot->transform()->localPosition = {2, 1, 0};
    dot->AddComponent<SpriteRenderer>()->sprite = "World/Dot";  // one unit square
    GameObject* canvas = MakeCanvas("Canvas", 0);
    MakeImage(canvas, 0, 0, 10, 10, Color{1, 0, 0, 1});
    Draw();
    EXPECT_EQ(At(1, 1), kRed);
    // The dot covers x 65 to 75 and y 45 to 55, so (64, 44) below is the first pixel diagonally
    // outside it.
    EXPECT_EQ(At(70, 50), kBlue) << "world (2, 1) is 20 px right of and 10 px above the centre";
    EXPECT_EQ(At(64, 44), (Rgba8{0, 0, 0, 255})) << "the camera's background";
    EXPECT_EQ(renderer_.LastFrameStats().worldRenderers, 1);
    // The metrics are registered globally, so they are cleared to keep this sprite out of later
    // tests.
    SpriteMetrics::Clear();
}

TEST_F(FrameRendererTest, TextWithoutFontsIsSkipped) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* label = GameObject::CreateWith<RectTransform>("Label", canvas);
    label->AddComponent<Text>()->SetText("Hello");
    Draw();
    EXPECT_EQ(renderer_.LastFrameStats().glyphs, 0);
    EXPECT_EQ(At(50, 40), kBackground);
}

TEST(FrameRendererLifetimeTest, EitherMayGoFirst) {
    // Declared first so that it outlives both renderers, which refer to it.
    SoftwareRenderer software;
    {
        World world;
        auto renderer = std::make_unique<FrameRenderer>(software, nullptr);
        world.Step();
        renderer.reset();  // the renderer leaves the world's frame
        // Nothing is compared in this test: it passes if this step, and the destructors in either
        // order, run without touching an object that is gone.
        world.Step();
    }
    auto world = std::make_unique<World>();
    FrameRenderer renderer(software, nullptr);
    world->Step();
    world.reset();  // the world goes first; the renderer must not reach for it
}

}  // namespace
