/*
 * Checks how panels, canvases and buttons adapt to phone, tablet and landscape screens. A case
 * sets the screen size and safe area first, then builds a canvas and the component under test, and
 * compares the resulting anchors, rectangles or scale factor with values worked out from pixels.
 * Objects are mostly activated only after their settings are in place, because the components act
 * on activation or in the first frame. Rectangles are read after a world step or a forced canvas
 * update, since layout is not recomputed at the moment an anchor changes. The event button tests
 * also step frames to let asynchronous activation finish.
 */
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/world2d/Camera.h"
#include "game/composition/Wiring.h"
#include "game/core/media/BannerLayoutController.h"
#include "game/core/media/EventButtonPositionHelper.h"
#include "game/core/media/ResolutionFitter.h"
#include "game/core/media/SafeAreaNotAwake.h"
#include "game/shop/ShopScreenManager.h"
#include "platform/ads/AdNetwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Crystal::SafeAreaNotAwake;
using Engine::GameObject;
using Engine::Rect;
using Engine::RectTransform;
using Engine::Screen;
using Engine::Vector2;

// The cast is unchecked, so the object must have been made with CreateWith<RectTransform>.
RectTransform* RectOf(GameObject* object) { return static_cast<RectTransform*>(object->transform()); }

// A whole-screen canvas (one canvas unit a pixel) to hang panels on.
GameObject* MakeCanvas() {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    return canvas;
}

GameObject* MakePanel(const char* name, GameObject* parent) {
    GameObject* panel = GameObject::CreateWith<RectTransform>(name, parent);
    // A stretched panel follows its parent's rectangle, so a later change of its anchors shows
    // directly in WorldRect.
    RectOf(panel)->Stretch();
    return panel;
}

// The tolerance suits anchors, which are fractions: 1e-5 of a 2400-pixel side is 0.024 pixel.
void ExpectVector(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

TEST(SafeAreaNotAwake, FitsThePanelToTheSafeAreaOnTheAxesItConformsTo) {
    // `safe` is x, y, width and height in pixels with y counted from the bottom; min and max are
    // the expected anchors as fractions of the screen. For the tall phone the bottom is 96 / 2400
    // = 0.04 and the top is (96 + 2232) / 2400 = 0.97.
    struct Case {
        const char* shape;
        int width, height;
        Rect safe;
        bool conformX, conformY;
        Vector2 min, max;
    };
    // An axis that is not conformed to spans the whole screen, 0 to 1. In the landscape rows x
    // gives 132 / 2400 = 0.055 and (132 + 2136) / 2400 = 0.945 when it is, and the top is (63 +
    // 1017) / 1080 = 1.
    const Case cases[] = {
        {"phone 9:16, no notch", 1080, 1920, {0, 0, 1080, 1920}, true, true, {0, 0}, {1, 1}},
        {"tall phone with a notch and a home bar", 1080, 2400, {0, 96, 1080, 2232}, true, true, {0, 0.04f}, {1, 0.97f}},
        {"the same, not conforming vertically", 1080, 2400, {0, 96, 1080, 2232}, true, false, {0, 0}, {1, 1}},
        {"landscape notch, not conforming sideways",
         2400,
         1080,
         {132, 63, 2136, 1017},
         false,
         true,
         {0, 63.f / 1080},
         {1, 1}},
        {"landscape notch, both axes",
         2400,
         1080,
         {132, 63, 2136, 1017},
         true,
         true,
         {0.055f, 63.f / 1080},
         {0.945f, 1}},
        {"tablet 3:4 with a status bar", 1536, 2048, {0, 0, 1536, 1988}, true, true, {0, 0}, {1, 1988.f / 2048}},
    };
    for (const Case& c : cases) {
        Engine::World world;
        Screen::SetSize(c.width, c.height);
        Screen::SetSafeArea(c.safe);
        // Inactive until the two conform flags are set, so the component wakes with its final
        // settings.
        GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", MakeCanvas(), false);
        auto* fit = panel->AddComponent<SafeAreaNotAwake>();
        fit->ConformX = c.conformX;
        fit->ConformY = c.conformY;
        panel->SetActive(true);
        // Offsets other than zero show that Refresh moves the anchors alone.
        RectOf(panel)->SetOffsetMin({10, 20});
        RectOf(panel)->SetOffsetMax({-30, -40});
        const Vector2 anchorsBefore = RectOf(panel)->AnchorMin();
        // A whole frame passes, so a fit applied at start or on update would show up here.
        world.Step();
        ExpectVector(RectOf(panel)->AnchorMin(), anchorsBefore, std::string(c.shape) + ": nothing until Refresh");
        fit->Refresh();
        ExpectVector(RectOf(panel)->AnchorMin(), c.min, c.shape);
        ExpectVector(RectOf(panel)->AnchorMax(), c.max, c.shape);
        ExpectVector(RectOf(panel)->OffsetMin(), {10, 20}, std::string(c.shape) + ": offsets stay");
        ExpectVector(RectOf(panel)->OffsetMax(), {-30, -40}, std::string(c.shape) + ": offsets stay");
    }
}

TEST(SafeAreaNotAwake, AnObjectWithoutARectTransformIsRemovedWithAnError) {
    Engine::World world;
    Engine::ScopedLogCapture log;
    GameObject* plain = GameObject::Create("PlainPanel");
    plain->AddComponent<SafeAreaNotAwake>();
    // The error is logged as soon as the component is added to the active object, but the object
    // itself only goes away during the next step.
    EXPECT_TRUE(log.Contains("Cannot apply safe area - no RectTransform found on PlainPanel", Engine::LogLevel::Error));
    // The Ref turns empty when its object is destroyed, which makes the removal testable. The
    // plain pointer must not be used after the step.
    Engine::Ref<GameObject> ref(plain);
    world.Step();
    EXPECT_FALSE(ref);
}

// The gameplay panel, the main panel (its safe area on a child) and the button panel on a
// screen of the given shape; the board's measurements are recorded.
struct BannerScene {
    // The order matters: screen shape first, then the wiring and the panels, then the recording
    // callbacks, and the controller last, because it lays everything out when it starts.
    BannerScene(int width, int height, Rect safe) {
        Screen::SetSize(width, height);
        Screen::SetSafeArea(safe);
        Game::WireModules();
        GameObject* canvas = MakeCanvas();
        game = MakePanel("GamePanel", canvas);
        game->AddComponent<SafeAreaNotAwake>();
        GameObject* main = MakePanel("MainPanel", canvas);
        mainInner = MakePanel("Inner", main);
        mainInner->AddComponent<SafeAreaNotAwake>();
        buttons = MakePanel("ButtonPanel", canvas);
        buttons->AddComponent<SafeAreaNotAwake>();
        // Assigned after WireModules, so its wiring cannot replace these recorders. They capture
        // `this`, so they may only be called while this scene is alive, and the next scene
        // installs its own.
        BannerLayoutController::Services().setGridLayoutDimensions = [this] { calls.push_back("grid"); };
        BannerLayoutController::Services().setPlateDimension = [this] { calls.push_back("plate"); };
        // Kept inactive until its three panels are assigned.
        GameObject* object = GameObject::Create("BannerLayoutController", nullptr, false);
        auto* controller = object->AddComponent<BannerLayoutController>();
        controller->GamePanel = Engine::Ref<RectTransform>(RectOf(game));
        controller->MainPanel = Engine::Ref<RectTransform>(RectOf(main));
        controller->ButtonPanel = Engine::Ref<RectTransform>(RectOf(buttons));
        object->SetActive(true);
        world.Step();  // it starts
        // The controller has just changed anchors, and the canvases must be laid out again before
        // WorldRect is read.
        Engine::Canvas::ForceUpdateCanvases();
    }

    // Declared first, so the world exists before the constructor body creates objects in it.
    Engine::World world;
    GameObject* game = nullptr;
    GameObject* mainInner = nullptr;
    GameObject* buttons = nullptr;
    // Names of the board measurements in the order the controller asked for them.
    std::vector<std::string> calls;
};

TEST(BannerLayoutController, TheGameplayPanelsBottomSitsABannerAboveTheSafeAreaUnlessAdsAreRemoved) {
    struct Case {
        const char* shape;
        int width, height;
        Rect safe;
    };
    const Case cases[] = {
        {"phone 9:16", 1080, 1920, {0, 0, 1080, 1920}},
        {"tall phone with a notch and a home bar", 1080, 2400, {0, 96, 1080, 2232}},
        {"tablet 3:4 with a status bar", 1536, 2048, {0, 0, 1536, 1988}},
    };
    for (const Case& c : cases) {
        // The purchase is stored outside the scene, so both branches set it explicitly, and they
        // do so before the scene is built because the controller reads it at start.
        for (bool adsRemoved : {false, true}) {
            const std::string what = std::string(c.shape) + (adsRemoved ? ", ads removed" : ", with ads");
            if (adsRemoved) {
                ShopScreenManager::RemoveAds();
            } else {
                ShopScreenManager::RemoveRemoveAdsPurchased();
            }
            BannerScene scene(c.width, c.height, c.safe);
            // The room kept for the banner, in pixels. It is zero once ads are removed, and the
            // panel's bottom then falls on the safe area itself.
            const float band = adsRemoved ? 0 : Platform::Ads::BannerHeightPixels(c.width, c.height);
            const Rect game = RectOf(scene.game)->WorldRect();
            EXPECT_NEAR(game.yMin(), c.safe.yMin() + band, 0.01f) << what << ": pixels above the safe area's bottom";
            EXPECT_NEAR(game.yMax(), c.safe.yMax(), 0.01f) << what;
            // The same edge as an anchor. On the tall phone without ads this is 96 / 2400 = 0.04,
            // and a banner adds its height over 2400.
            EXPECT_NEAR(RectOf(scene.game)->AnchorMin().y, (c.safe.yMin() + band) / c.height, 1e-6f) << what;
            // BannerBand gives a fraction of the screen's height, not pixels.
            EXPECT_FLOAT_EQ(BannerLayoutController::BannerBand(adsRemoved), band / c.height) << what;
            ExpectVector(RectOf(scene.game)->OffsetMin(), {0, 0}, what + ": offset minimum");
            EXPECT_NEAR(RectOf(scene.mainInner)->WorldRect().yMin(), c.safe.yMin(), 0.01f)
                << what << ": the main panel keeps the safe area";
            EXPECT_NEAR(RectOf(scene.buttons)->WorldRect().yMax(), c.safe.yMax(), 0.01f) << what;
            // One layout pass measures the grid and then the plate, once each.
            EXPECT_EQ(scene.calls, (std::vector<std::string>{"grid", "plate"})) << what;

            // Takes the band away from a running layout. It leads to the same bottom edge whether
            // or not the scene started with a banner.
            BannerLayoutController::instance()->AdjustLayoutForBannerRemoveAds();
            Engine::Canvas::ForceUpdateCanvases();
            EXPECT_NEAR(RectOf(scene.game)->WorldRect().yMin(), c.safe.yMin(), 0.01f) << what << ": no band";
            // Two calls from the start and two from this second pass.
            EXPECT_EQ(scene.calls.size(), 4u) << what;
        }
    }
    // Puts the stored purchase back, so later tests start with ads on.
    ShopScreenManager::RemoveRemoveAdsPurchased();
}

// The room the board and the tutorials keep for the banner is the bar the banner draws.
TEST(BannerLayoutController, TheBandIsTheHeightOfTheBannerDrawnAtEveryShape) {
    struct Case {
        int width, height;
    };
    // Three figures must agree at each shape, landscape included: the bar actually drawn,
    // BannerHeightPixels, and BannerBand times the screen's height.
    for (const Case c : {Case{1080, 1920}, Case{360, 640}, Case{1536, 2048}, Case{1920, 1080}}) {
        Engine::World world;
        Screen::SetSize(c.width, c.height);
        Screen::SetSafeArea({0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
        auto& network = Platform::Ads::AdNetwork::Get("TestNetwork");
        network.Initialize(nullptr);
        // Initializing and loading each get two seconds of game time to finish before their
        // outcome is used.
        world.StepFor(2.0);
        bool loaded = false;
        network.Load(Platform::Ads::AdFormat::Banner, "banner", [&](bool ok, const std::string&, const auto&) { loaded = ok; });
        world.StepFor(2.0);
        // Load reports through the callback. Without a loaded banner there is no bar to measure,
        // so the test stops here.
        ASSERT_TRUE(loaded);
        network.ShowBanner();
        world.Step();
        Engine::Canvas::ForceUpdateCanvases();
        GameObject* bar = GameObject::Find("BannerPlaceholder/Bar");
        ASSERT_NE(bar, nullptr);
        const std::string shape = std::to_string(c.width) + "x" + std::to_string(c.height);
        const float drawn = RectOf(bar)->WorldRect().height;
        // Half a pixel leaves room for rounding in the drawn bar.
        EXPECT_NEAR(drawn, Platform::Ads::BannerHeightPixels(c.width, c.height), 0.5f) << shape;
        EXPECT_NEAR(BannerLayoutController::BannerBand(false) * static_cast<float>(c.height), drawn, 0.5f) << shape;
        EXPECT_EQ(BannerLayoutController::BannerBand(true), 0.f) << shape;
    }
}

TEST(ResolutionFitter, PhonesBlendWidthAndHeightAndWiderScreensExpand) {
    // `factor` is the canvas scale expected from the 1080 x 1920 reference, and `phone` is the
    // branch the fitter must take.
    struct Case {
        const char* shape;
        int width, height;
        float cameraAspect;  // 0: the screen's
        bool phone;
        float factor;  // of a 1080 x 1920 reference
    };
    // A phone blends both ratios on a log scale with weight 0.46 on height. At 1080 x 2400 the
    // width ratio is 1 and the height ratio 1.25, so the factor is 1.25^0.46, about 1.108. Other
    // shapes use the smaller ratio: at 1536 x 2048 these are 1.422 and 1.067, so 1.067.
    const Case cases[] = {
        {"full-HD phone, exactly 9:16", 1080, 1920, 0, true, 1},
        {"tall phone 9:20", 1080, 2400, 0, true, std::exp2(0.46f * std::log2(2400.f / 1920.f))},
        {"just wider than 9:16", 1080, 1920, 0.5626f, false, 1},
        {"tablet 3:4", 1536, 2048, 0, false, 2048.f / 1920.f},
        {"small tablet 10:16", 800, 1280, 0, false, 1280.f / 1920.f},
    };
    for (const Case& c : cases) {
        Engine::World world;
        Screen::SetSize(c.width, c.height);
        auto* camera = GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        // The choice follows the camera's aspect, not the screen's. The same 1080 x 1920 screen
        // counts as a phone at 0.5625 but not at 0.5626, so the limit itself belongs to the
        // phones.
        if (c.cameraAspect > 0) camera->SetAspect(c.cameraAspect);
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas", nullptr, false);
        canvas->AddComponent<Engine::Canvas>();
        auto* scaler = canvas->AddComponent<Engine::CanvasScaler>();
        scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        canvas->AddComponent<ResolutionFitter>();
        // Opened before activation, because the fitter logs its decision while it is being
        // activated.
        Engine::ScopedLogCapture log;
        canvas->SetActive(true);
        // Comparing with the flag also checks that the message is absent for the wider shapes.
        EXPECT_EQ(log.Contains("it's a phone"), c.phone) << c.shape;
        EXPECT_TRUE(log.Contains(c.phone ? "-*-*-*MatchWidthOrHeight" : "-*-*-*Expand")) << c.shape;
        EXPECT_TRUE(log.Contains(" full hd:0.5625")) << c.shape;
        if (c.phone) {
            // The match value only counts when width and height are blended, so it is not checked
            // for the expanding shapes.
            EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.46f) << c.shape;
        }
        EXPECT_NEAR(scaler->CurrentScaleFactor(), c.factor, 1e-4f) << c.shape;
    }
    Engine::World world;
    Screen::SetSize(1080, 1920);
    Engine::ScopedLogCapture log;
    // This object is active and has no scaler, so adding the fitter logs the error at once,
    // without a step.
    GameObject::Create("Canvas")->AddComponent<ResolutionFitter>();
    EXPECT_TRUE(log.Contains("has no canvas scaler", Engine::LogLevel::Error));
}

// A side column of event buttons, 200 x 100 each, laid out from the top down.
class EventButtonTest : public ::testing::Test {
protected:
    EventButtonTest() {
        Screen::SetSize(1080, 1920);
        GameObject* canvas = MakeCanvas();
        column_ = GameObject::CreateWith<RectTransform>("Column", canvas);
        RectOf(column_)->SetSizeDelta({200, 600});
        auto* layout = column_->AddComponent<Engine::VerticalLayoutGroup>();
        // With expansion on, the 600-unit column would share out its spare height and the second
        // button would not sit exactly 100 below the first.
        layout->childForceExpandHeight = false;
        // The column sizes its children from their layout elements' preferred sizes, so a button
        // that ignores layout takes no room.
        layout->childControlHeight = true;
        layout->childControlWidth = true;
        first_ = MakeButton("OfferButton", true);
        second_ = MakeButton("EventButton", false);
        // Lets the buttons start and the column settle before a test reads positions.
        world_.Step();
    }
    EventButtonPositionHelper* MakeButton(const char* name, bool left) {
        // Created inactive, so the helper finds its layout element and its side when it wakes.
        GameObject* button = GameObject::CreateWith<RectTransform>(name, column_, false);
        RectOf(button)->SetSizeDelta({200, 100});
        auto* element = button->AddComponent<Engine::LayoutElement>();
        element->preferredWidth = 200;
        element->preferredHeight = 100;
        auto* helper = button->AddComponent<EventButtonPositionHelper>();
        helper->Left = left;
        button->SetActive(true);
        return helper;
    }
    // Steps frames until the task ends; the number of frames it took.
    int FramesUntilDone(const Engine::Task<void>& task) {
        int frames = 0;
        // The limit of 10 ends the loop when a task does not finish, so a stuck task returns 10. A
        // task that is already complete returns 0.
        while (!task.IsCompleted() && frames < 10) {
            world_.Step();
            ++frames;
        }
        return frames;
    }

    Engine::World world_;
    GameObject* column_ = nullptr;
    EventButtonPositionHelper* first_ = nullptr;
    EventButtonPositionHelper* second_ = nullptr;
};

TEST_F(EventButtonTest, ButtonsStartHiddenAndHideFourWidthsToTheirSide) {
    for (EventButtonPositionHelper* helper : {first_, second_}) {
        EXPECT_FALSE(helper->isActive);
        EXPECT_TRUE(helper->layoutElement->ignoreLayout);
        EXPECT_EQ(helper->transform()->localScale.x, 0);
    }
    const Engine::Vector3 showing = first_->ShowingPosition();
    // Four times the button's width of 200 is 800. The direction depends on Left, and only x
    // changes.
    EXPECT_FLOAT_EQ(first_->HidingPosition().x, showing.x - 800) << "Left: 800 units to the left";
    EXPECT_FLOAT_EQ(first_->HidingPosition().y, showing.y);
    EXPECT_FLOAT_EQ(second_->HidingPosition().x, second_->ShowingPosition().x + 800);
}

TEST_F(EventButtonTest, ActivateTakesTheButtonIntoTheColumnByTheEndOfTheNextFrame) {
    Engine::ScopedLogCapture log;
    Engine::Task<void> first = first_->Activate();
    // These hold before any frame is stepped: Activate does this part at once, and only the
    // placing in the column takes frames.
    EXPECT_TRUE(first_->isActive);
    EXPECT_EQ(first_->transform()->localScale.x, 1) << "scale 1 at once";
    EXPECT_EQ(FramesUntilDone(first), 2) << "the end of this frame, then of the next";
    // The button is already the column's first child, so its index is 0 both before and after the
    // move.
    EXPECT_TRUE(log.Contains("OfferButton before set as first sibling 0"));
    EXPECT_TRUE(log.Contains("OfferButton after set as first sibling 0"));
    // The height of the top place while only this button takes part in the layout; the later
    // checks compare with it.
    const Engine::Vector3 alone = first_->ShowingPosition();

    Engine::Task<void> second = second_->Activate();
    FramesUntilDone(second);
    // Y grows upwards, so the place under a 100-unit button is 100 lower.
    EXPECT_NEAR(second_->ShowingPosition().y, alone.y - 100, 0.01f) << "placed under the first by the column";
    EXPECT_NEAR(first_->ShowingPosition().y, alone.y, 0.01f);

    // Activating a button that is already showing completes as well and leaves it as it was.
    Engine::Task<void> again = first_->Activate();
    FramesUntilDone(again);
    EXPECT_TRUE(first_->isActive);
    EXPECT_EQ(first_->transform()->localScale.x, 1);

    first_->DeActivate();
    EXPECT_FALSE(first_->isActive);
    EXPECT_EQ(first_->transform()->localScale.x, 0);
    // DeActivate hides the button at once, but the other button moves up only when the column is
    // laid out in the next frame.
    world_.Step();
    EXPECT_NEAR(second_->ShowingPosition().y, alone.y, 0.01f) << "the column closes the gap";
}

TEST_F(EventButtonTest, AButtonWithoutALayoutElementNeitherShowsNorHides) {
    GameObject* plain = GameObject::CreateWith<RectTransform>("PlainButton", column_);
    auto* helper = plain->AddComponent<EventButtonPositionHelper>();
    EXPECT_EQ(helper->layoutElement, nullptr);
    EXPECT_EQ(plain->transform()->localScale.x, 1);
    Engine::Task<void> activate = helper->Activate();
    // Without a layout element Activate has nothing to wait for, so no frame is stepped here.
    EXPECT_TRUE(activate.IsCompleted()) << "completes at once";
    EXPECT_FALSE(helper->isActive);
    helper->DeActivate();
    // Hiding is skipped too. Since Activate does nothing for such a button, a scale of 0 could not
    // be undone by it.
    EXPECT_EQ(plain->transform()->localScale.x, 1);
}

}  // namespace
