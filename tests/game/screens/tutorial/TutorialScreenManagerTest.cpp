// The tutorial overlay: where the arrow and the panel go beside a button (the placement
// rules, then each form live on a phone and a tablet screen), lifting a button above the dim
// and putting it back, and what each form blocks while it shows.

#include "tests/game/board/BoardTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/board/boosters/BoosterServices.h"
#include "game/board/boosters/MultipleRandomBooster.h"
#include "game/board/boosters/PickupBooster.h"
#include "game/board/overlays/HowToPlayController.h"
#include "game/board/boosters/ShuffleBooster.h"
#include "game/board/boosters/SingleRandomBooster.h"
#include "game/board/plate/CollectedWord.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/media/BannerLayoutController.h"
#include "game/screens/tutorial/TutorialScreenManager.h"

#include <algorithm>

namespace {

using BoardTest::BoardFixture;
using Engine::RectTransform;
using Engine::Vector3;
using ScreenManager::TutorialScreenManager;

// Corners run from bottom left to top left, top right and bottom right, the order in which
// GetWorldCorners is read further down, so index 0 to 1 is the left edge and index 3 lies on the
// right one.
std::array<Vector3, 4> Box(float left, float bottom, float width, float height) {
    return {Vector3{left, bottom, 0}, Vector3{left, bottom + height, 0}, Vector3{left + width, bottom + height, 0},
            Vector3{left + width, bottom, 0}};
}

// Pure arithmetic, with no scene: the arrow stands on the side of the button that faces the middle
// of the screen, level with the button's centre, and the panel goes above a low button and below a
// high one.
TEST(TutorialPlacementTest, ArrowSideAndPanelPlaceFollowTheButton) {
    struct Case {
        const char* what;
        float left, bottom;  // a 150 x 150 button; its x is its centre
        int width, height;
        bool forceClick;
        bool right;
        float arrowX, arrowY, panelY;
    };
    // Panel 360 high; arrow gap 20, offset 200; the high-arrow line is 0.75 of the height.
    const Case cases[] = {
        {"phone, right, low", 900, 185, 1080, 1920, false, true, 880, 260, 260 + 75 + 180 + 200},
        {"phone, left, low", 15, 185, 1080, 1920, false, false, 185, 260, 715},
        {"phone, centre counts as left", 465, 185, 1080, 1920, false, false, 635, 260, 715},
        {"phone, centre counts as right when forced", 465, 185, 1080, 1920, true, true, 445, 260, 715},
        {"phone, high: the panel goes below", 900, 1600, 1080, 1920, false, true, 880, 1675, 1675 - 75 - 180 - 200},
        {"phone, exactly at the line: above", 900, 1365, 1080, 1920, false, true, 880, 1440, 1440 + 455},
        {"tablet, right, low", 874, 60, 1024, 768, false, true, 854, 135, 590},
        {"tablet, high", 874, 520, 1024, 768, false, true, 854, 595, 140},
        {"tablet, centre counts as left", 437, 60, 1024, 768, false, false, 607, 135, 590},
    };
    // First case traced: the centre 975 is right of 540, so the arrow stands at 900 - 20 = 880,
    // level with 185 + 75 = 260, and the panel at 260 + 75 + 180 + 200 = 715. A left button is
    // measured from its right edge: 15 + 150 + 20 = 185. On the tablet the high line is 0.75 * 768
    // = 576, so a centre at 595 sends the panel down to 595 - 455 = 140.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A centre exactly in the middle, 465 + 75 = 540 on the phone, is the one place where
        // forceClick changes the side. The 360 is the panel's height and the second 150 the
        // button's.
        const auto p = TutorialScreenManager::PlaceBesideButton(Box(c.left, c.bottom, 150, 150), c.left + 75, c.width,
                                                               c.height, 360, 150, c.forceClick);
        EXPECT_EQ(p.right, c.right);
        EXPECT_FLOAT_EQ(p.arrow.x, c.arrowX);
        EXPECT_FLOAT_EQ(p.arrow.y, c.arrowY);
        EXPECT_FLOAT_EQ(p.panelY, c.panelY);
    }
    // The shuffle form measures from its pivot and leaves the button's height out of the
    // panel's place.
    const auto low = TutorialScreenManager::PlaceBesideShuffle({110, 435, 0}, {0.5f, 0.5f}, {150, 150}, 1080, 1920, 360);
    // With the pivot in the middle the position is the button's centre, so its right edge is 110 +
    // 75 and the gap comes on top.
    EXPECT_FALSE(low.right);
    EXPECT_FLOAT_EQ(low.arrow.x, 110 + 75 + 20);
    EXPECT_FLOAT_EQ(low.arrow.y, 435);
    EXPECT_FLOAT_EQ(low.panelY, 435 + 180 + 200);
    const auto high = TutorialScreenManager::PlaceBesideShuffle({1000, 1700, 0}, {0, 1}, {150, 150}, 1080, 1920, 360);
    // A pivot of (0, 1) makes the position the top left corner: the left edge is 1000 itself, and
    // the vertical centre is 1700 - 150 + 75 = 1625.
    EXPECT_TRUE(high.right);
    EXPECT_FLOAT_EQ(high.arrow.x, 1000 - 20);
    EXPECT_FLOAT_EQ(high.arrow.y, 1700 - 150 + 75);
    EXPECT_FLOAT_EQ(high.panelY, 1625 + 180 - 200);
    // Canvas units scale to pixels on another screen.
    const auto scaled = TutorialScreenManager::PlaceBesideButton(Box(900, 185, 150, 150), 975, 1080, 1920, 360, 150, false, 0.5f);
    // A scale of 0.5 halves the gap to 10 and the offset to 100. The button and panel heights
    // passed in count as pixels already, so 75 and 180 stay as they are.
    EXPECT_FLOAT_EQ(scaled.arrow.x, 890);
    EXPECT_FLOAT_EQ(scaled.panelY, 260 + 75 + 180 + 100);
}

// Adds the tutorial overlay to the board scene and keeps plain pointers to it and to three
// boosters. The pointers come from the singletons and own nothing, so they are good only while the
// scene lives.
class TutorialOverlayTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        ScreenManager::AddTutorialScreenManager(Engine::GameObject::Create("TutorialScreenManager"));
        // The frames let the new overlay start before its instance is fetched.
        world.StepFrames(2);
        overlay = TutorialScreenManager::instance().Get();
        lamp = Booster::SingleRandomBooster::instance().Get();
        hammer = Booster::PickupBooster::instance().Get();
        shuffle = Booster::ShuffleBooster::instance().Get();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with a null pointer.
        ASSERT_TRUE(overlay && lamp && hammer && shuffle);
    }
    void TearDown() override {
        // The service hooks and the screen size are global and outlive the fixture. A hook may
        // capture this fixture, as in the parachute test, so it must be dropped before the fixture
        // goes.
        Booster::BoosterServices::Services() = {};
        Engine::Screen::SetSize(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
        BoardFixture::TearDown();
    }
    // The lamp and the hammer slid in, on a board of the given shape.
    void ShowButtons(int width, int height) {
        // The size comes first so that the board below is built for it. Tests call this once per
        // shape, on the same scene.
        Engine::Screen::SetSize(width, height);
        data->HighestPuzzleIndex = 9;
        // A stored 1 marks a booster's tutorial as done, which keeps the boosters from opening
        // their own tutorials over the one under test.
        Engine::PlayerPrefs::SetInt(Booster::SingleRandomBooster::kTutorialKey, 1);
        Engine::PlayerPrefs::SetInt(Booster::PickupBooster::kTutorialKey, 1);
        Engine::PlayerPrefs::SetInt(Booster::ShuffleBooster::kTutorialKey, 1);
        UsePuzzle(BoardTest::CatsPuzzle());
        BuildGrid();
        plate->Show();
        game->ShowGamePlayButtons(false);
        // Waits out the slide-in, so that positions measured afterwards are the resting ones.
        world.StepFor(1.0);
    }
    RectTransform* LampRect() const { return lamp->parts.rectTransform.Get(); }
    // Measured along the left edge in world units, so the canvas scale is already in the result
    // and must not be applied again.
    static float Height(const RectTransform* r) {
        const auto c = r->GetWorldCorners();
        return c[1].y - c[0].y;
    }
    // The placement constants are in canvas units; multiplying by this gives the pixels that world
    // positions use.
    float Scale() const { return overlay->canvasGroup->gameObject()->GetComponent<Engine::Canvas>()->ScaleFactor(); }
    // Where the panel ends up after its slide down.
    float PanelY(const Engine::Ref<RectTransform>& panel) const { return panel->transform()->Position().y; }
    // True only while the plate, the grid and the back button are all held. Releasing one of them
    // is enough to make it false.
    bool BoardBlocked() const { return plate->IsPlateBlocked() && !grid->IsClickEnabled() && ui->IsBackButtonDisabled(); }

    TutorialScreenManager* overlay = nullptr;
    Booster::SingleRandomBooster* lamp = nullptr;
    Booster::PickupBooster* hammer = nullptr;
    Booster::ShuffleBooster* shuffle = nullptr;
};

struct Shape {
    int width, height;
};
// The first two share one aspect ratio at different scales, which shows up constants left
// unscaled; the third is wider than it is high.
const Shape kShapes[] = {{1080, 1920}, {360, 640}, {1024, 768}};

TEST_F(TutorialOverlayTest, TheButtonFormsPutTheArrowBesideTheButtonAndThePanelAboveIt) {
    for (const Shape s : kShapes) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        ShowButtons(s.width, s.height);
        for (const bool forced : {false, true}) {
            SCOPED_TRACE(forced ? "force click" : "button");
            for (RectTransform* button : {LampRect(), hammer->parts.rectTransform.Get()}) {
                // Measured before the overlay opens, because opening moves the button to another
                // parent.
                const auto corners = button->GetWorldCorners();
                const float x = button->transform()->Position().x;
                if (forced) {
                    overlay->ActivateTutorialPanel();
                    overlay->OpenTutorialForButtonForceClick(button, "text", 0);
                } else {
                    overlay->OpenTutorialForButton(button, "text", 0);
                }
                // Blocking happens within the call, before the arrow or the panel shows, so no tap
                // can reach the board in between.
                EXPECT_TRUE(BoardBlocked());
                world.StepFor(0.05);
                EXPECT_EQ(overlay->ShownArrow(), nullptr);  // shown 0.1 s after the call
                world.StepFor(0.8);
                // The forced form shows the panel that has no button of its own, which is why this
                // loop closes both forms through CloseScreen.
                const auto& panel = forced ? overlay->infoPopUpWithoutButton : overlay->infoPopUpWithButton;
                RectTransform* arrow = overlay->ShownArrow();
                ASSERT_NE(arrow, nullptr);
                // The same test serves both forms: they differ only for a button centred exactly
                // on the middle.
                const bool right = x > static_cast<float>(s.width / 2);
                EXPECT_EQ(arrow == overlay->arrowRight.Get(), right);
                const float midY = (corners[0].y + corners[1].y) / 2;
                const float gap = TutorialScreenManager::kArrowGap * Scale();
                EXPECT_NEAR(arrow->transform()->Position().y, midY, 0.5f);
                // The arrow nudges towards the button; it never overlaps it.
                if (right) EXPECT_LE(arrow->transform()->Position().x, corners[1].x - gap + 0.5f);
                else EXPECT_GE(arrow->transform()->Position().x, corners[3].x + gap - 0.5f);
                // So does its picture, mirrored or not.
                const auto drawn = arrow->GetWorldCorners();
                // Mirroring swaps the left and right corners, so the edges are taken as the
                // smaller and the larger x.
                const float drawnLeft = std::min(drawn[0].x, drawn[2].x), drawnRight = std::max(drawn[0].x, drawn[2].x);
                EXPECT_TRUE(drawnRight <= corners[0].x + 0.5f || drawnLeft >= corners[2].x - 0.5f)
                    << "arrow " << drawnLeft << ".." << drawnRight << ", button " << corners[0].x << ".." << corners[2].x;

                // Low buttons: the panel above, offset and slid down by 50 units.
                ASSERT_LE(midY, 0.75f * s.height);
                // The panel's centre lies above the button's centre by half of each height plus
                // the offset, less the slide: 200 - 50 = 150 canvas units. Only that last part is
                // scaled, as the heights come from world corners.
                const float expected = midY + Height(button) / 2 + Height(panel.Get()) / 2 +
                                       (TutorialScreenManager::kPanelOffset - TutorialScreenManager::kPanelSlide) * Scale();
                EXPECT_NEAR(PanelY(panel), expected, 0.5f);
                const auto shown = panel->GetWorldCorners();
                EXPECT_GE(shown[0].x, 0);
                EXPECT_LE(shown[2].x, s.width);
                EXPECT_LE(shown[1].y, s.height);
                // Checked first because the comparison below would also pass if both sides were
                // null.
                EXPECT_NE(button->transform()->Parent(), nullptr);
                EXPECT_EQ(button->transform()->Parent(), overlay->safeArea.Get());
                // The close also matters for the next round, which measures its button in its
                // resting place again.
                overlay->CloseScreen();
                world.StepFor(0.5);
                EXPECT_FALSE(overlay->IsOpen());
                EXPECT_FALSE(BoardBlocked());
            }
        }
    }
}

TEST_F(TutorialOverlayTest, TheInfoFormsCentreThePanelOrPutItOverTheShuffleButton) {
    for (const Shape s : kShapes) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        ShowButtons(s.width, s.height);
        overlay->OpenTutorialForOnlyInfo("centred");
        EXPECT_TRUE(BoardBlocked());
        world.StepFor(0.4);
        // At 0.4 s the panel's text is not yet the new one, although the board has been blocked
        // since the call.
        EXPECT_NE(overlay->infoPopUpWithButtonText->GetText(), "centred");  // 0.5 s after the call
        world.StepFor(0.8);
        // The panel comes to rest one slide below the middle of the screen, not on it.
        EXPECT_NEAR(PanelY(overlay->infoPopUpWithButton), s.height / 2.0f - TutorialScreenManager::kPanelSlide * Scale(), 0.5f);
        EXPECT_TRUE(overlay->blackImage->gameObject()->ActiveSelf());
        overlay->closeButton->Press();
        world.StepFor(0.5);
        EXPECT_FALSE(BoardBlocked());

        int opened = 0, closed = 0;
        // The false leaves out the dim, and the 50 is the panel's height above the shuffle button,
        // in pixels before the slide is taken off. The counters are captured by reference, so each
        // callback is seen to run exactly once.
        overlay->OpenTutorialForOnlyInfo("over the shuffle", [&] { ++opened; }, [&] { ++closed; }, false, 50);
        world.StepFor(1.0);
        EXPECT_EQ(opened, 1);
        EXPECT_FALSE(overlay->blackImage->gameObject()->ActiveSelf());  // the board stays visible ...
        EXPECT_TRUE(BoardBlocked());                                      // ... but blocked
        // Over the shuffle button, unless that would put it under the banner ad: then just above it.
        const float shuffleY = shuffle->transform()->Position().y;
        const float bannerTop = BannerLayoutController::BannerBand(false) * static_cast<float>(s.height);
        // The lowest centre allowed: the top of the banner band plus a scaled margin plus half the
        // panel. The expected place is the higher of this and the one over the shuffle button, so
        // on a screen where the banner reaches up far the button no longer decides.
        const float lowest = bannerTop + TutorialScreenManager::kScreenMargin * Scale() + Height(overlay->infoPopUpWithButton.Get()) / 2;
        EXPECT_NEAR(PanelY(overlay->infoPopUpWithButton),
                    std::max(shuffleY + 50 - TutorialScreenManager::kPanelSlide * Scale(), lowest), 0.5f);
        EXPECT_GE(overlay->infoPopUpWithButton->GetWorldCorners()[0].y, bannerTop - 0.5f);

        overlay->closeButton->Press();
        world.StepFor(0.5);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(BoardBlocked());
        // With no actions nothing extra runs.
        overlay->OpenTutorialForOnlyInfo("plain", nullptr, nullptr, true, -200);
        // Long enough for an opened callback to be due, and the close then passes the point of the
        // closed one; with both null, neither step may try to call anything.
        world.StepFor(1.0);
        overlay->CloseScreen();
        world.StepFor(0.5);
        EXPECT_FALSE(overlay->IsOpen());
    }
}

// The dictionary's panel has a button of its own: it reads as the other panels' got-it button
// and closes the overlay.
TEST_F(TutorialOverlayTest, TheDictionaryFormsButtonShowsTheGotItLabelAndCloses) {
    ShowButtons(1080, 1920);
    overlay->OpenTutorialForDictionary("tap a found word", 0);
    world.StepFor(1.0);
    EXPECT_TRUE(BoardBlocked());
    RectTransform* panel = overlay->infoPopUpForDictionary.Get();
    ASSERT_NE(panel, nullptr);
    // Found through the hierarchy, since this panel's button is not the overlay's closeButton.
    auto* button = panel->gameObject()->GetComponentInChildren<Engine::Button>();
    ASSERT_NE(button, nullptr);
    auto* label = button->gameObject()->GetComponentInChildren<Engine::Text>();
    ASSERT_NE(label, nullptr);
    // Two empty labels would be equal as well, so the text is checked for content before it is
    // compared.
    EXPECT_FALSE(label->GetText().empty());
    EXPECT_EQ(label->GetText(), overlay->closeButtonText->GetText());
    button->Press();
    world.StepFor(0.5);
    EXPECT_FALSE(BoardBlocked());
}

TEST_F(TutorialOverlayTest, TheHowToPlayFormSitsAboveTheFormedWordAndBlocksNothing) {
    for (const Shape s : kShapes) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        ShowButtons(s.width, s.height);
        overlay->OpenForHowToPlayTutorial("CATS", "Swipe CATS");
        // These run without a frame in between: this form must not block even for a moment,
        // because the player has to swipe the word while the panel shows.
        EXPECT_FALSE(plate->IsPlateBlocked());
        EXPECT_TRUE(grid->IsClickEnabled());
        EXPECT_FALSE(ui->IsBackButtonDisabled());
        EXPECT_FALSE(overlay->blackImage->gameObject()->ActiveSelf());
        world.StepFor(0.6);
        // Resting on the formed word's holder, inside the screen.
        const auto holder = static_cast<RectTransform*>(game->collectedWord->transform()->Parent())->GetWorldCorners();
        const auto panel = overlay->infoPopUpWithoutButton->GetWorldCorners();
        // The panel's bottom edge rests on the top of the holder, unless that would push its top
        // past the scaled margin below the screen's upper edge; the lower of the two places wins.
        const float expected = std::min(holder[1].y + Height(overlay->infoPopUpWithoutButton.Get()) / 2,
                                        s.height - TutorialScreenManager::kScreenMargin * Scale() -
                                            Height(overlay->infoPopUpWithoutButton.Get()) / 2);
        EXPECT_NEAR(PanelY(overlay->infoPopUpWithoutButton), expected, 0.5f);
        EXPECT_GE(panel[0].x, 0);
        EXPECT_LE(panel[2].x, s.width);
        EXPECT_LE(panel[1].y, s.height);
        EXPECT_EQ(overlay->infoPopUpWithoutButtonText->GetText(), "Swipe CATS");
        // The panel lets touches through to the plate.
        EXPECT_FALSE(overlay->infoPopUpWithoutButton->gameObject()->GetComponent<Engine::Image>()->raycastTarget);
        // Its close gives back only what it held, which is nothing: a level end's hold stays.
        Manager::InputHold levelEnd("level end");
        // Holds are counted per holder, so the plate stays blocked while another holder keeps it.
        // A close that released everything would let touches through during a level end.
        plate->BlockPlate(levelEnd);
        Manager::UIManager::instance()->DisableBackButton(levelEnd);
        overlay->CloseScreen();
        world.StepFor(0.5);
        EXPECT_TRUE(plate->IsPlateBlocked());
        EXPECT_TRUE(Manager::UIManager::instance()->IsBackButtonDisabled());
        // Releasing here shows that the level end's hold was the last one, and it leaves the plate
        // free for the next shape, which expects it unblocked.
        levelEnd.ReleaseAll();
        EXPECT_FALSE(plate->IsPlateBlocked());
    }
}

TEST_F(TutorialOverlayTest, ATapOnTheHighlightedButtonUsesItClosesTheOverlayAndPutsItBack) {
    ShowButtons(1080, 1920);
    // One free use makes the lamp's action visible: the count falls from 1 to 0 when the press
    // reaches it.
    lamp->SaveFreeBoosterCount(1);
    RectTransform* button = LampRect();
    // Parent and position are noted before the overlay lifts the button, to compare with after the
    // close.
    Engine::Transform* parent = button->transform()->Parent();
    const Vector3 before = button->transform()->Position();
    overlay->OpenTutorialForButton(button, "Stuck?", 0);
    world.StepFor(1.0);
    ASSERT_EQ(button->transform()->Parent(), overlay->safeArea.Get());
    EXPECT_NEAR(overlay->blackImage->color.a, TutorialScreenManager::kDimAlpha, 1e-3f);
    // A press through the pointer: the lamp acts, then the overlay closes.
    const auto c = button->GetWorldCorners();
    const float x = (c[0].x + c[2].x) / 2, y = (c[0].y + c[2].y) / 2;
    Engine::Input::SimulatePointerDown(x, y);
    // A frame between down and up lets the press register before the release makes it a click.
    world.Step();
    Engine::Input::SimulatePointerUp(x, y);
    world.StepFor(0.5);
    EXPECT_EQ(lamp->FreeBoosterCount, 0);
    EXPECT_FALSE(overlay->IsOpen());
    EXPECT_EQ(button->transform()->Parent(), parent);
    EXPECT_NEAR(button->transform()->Position().x, before.x, 0.5f);
    EXPECT_NEAR(button->transform()->Position().y, before.y, 0.5f);
    // It no longer closes anything.
    EXPECT_EQ(lamp->parts.button->onClick.ListenerCount(), 1u);
}

TEST_F(TutorialOverlayTest, ClosingTheShuffleTutorialRestoresItsPictureAndColour) {
    ShowButtons(1080, 1920);
    // The highlight picture is set to a known one, so that the swap can be told from the original.
    overlay->shinyShuffleSprite = "Boosters/Lamp";
    Engine::Image* image = shuffle->image.Get();
    // Copies, not references, because the overlay changes the image itself while it is open.
    const std::string sprite = image->sprite;
    const Engine::Color colour = image->color;
    overlay->OpenTutorialForShuffleButton(static_cast<RectTransform*>(shuffle->transform()), "Shuffle", 0);
    world.Step();
    world.Step();
    EXPECT_EQ(image->sprite, "Boosters/Lamp");
    EXPECT_EQ(overlay->ShownArrow(), overlay->arrowLeft.Get());  // the shuffle sits on the left
    overlay->closeButton->Press();
    world.StepFor(0.5);
    EXPECT_EQ(image->sprite, sprite);
    EXPECT_EQ(image->color, colour);
    // The button must have left the overlay's safe area again, or it would stay above the board
    // with the overlay's parts.
    EXPECT_NE(shuffle->transform()->Parent(), overlay->safeArea.Get());
}

TEST_F(TutorialOverlayTest, TheFirstParachutesExplainThemselvesOverTheDimBoardAndDropAfterTheClose) {
    // The parachutes reach the overlay as the composition wires them.
    auto& hooks = Booster::BoosterServices::Services();
    // The strings and callbacks are moved on, since the hook takes them by value. The lambda uses
    // this fixture, and TearDown clears the hooks before it goes.
    hooks.openTutorialForOnlyInfo = [this](std::string text, std::function<void()> opened, std::function<void()> closed,
                                           bool dim, float y) {
        overlay->OpenTutorialForOnlyInfo(std::move(text), std::move(opened), std::move(closed), dim, y);
    };
    hooks.tutorialSafeArea = [this] { return overlay->safeArea.Get(); };
    ShowButtons(1080, 1920);
    auto* chutes = Booster::MultipleRandomBooster::instance().Get();
    // ShowButtons leaves this key alone; 0 makes the next use count as the first, which is what
    // brings up the explanation.
    Engine::PlayerPrefs::SetInt(Booster::MultipleRandomBooster::kTutorialKey, 0);
    chutes->SaveFreeBoosterCount(1);
    Engine::Transform* parent = chutes->transform()->Parent();
    // With the tutorial still due, the call opens the overlay and holds the drop back: the free
    // count stays at 1 until after the close.
    chutes->CheckAndUseBooster();
    world.StepFor(1.2);
    // The button stays visible above the overlay's dim; the rest of the board is darkened.
    EXPECT_EQ(chutes->transform()->Parent(), overlay->safeArea.Get());
    EXPECT_TRUE(overlay->IsOpen());
    EXPECT_TRUE(overlay->blackImage->gameObject()->ActiveSelf());
    EXPECT_EQ(overlay->infoPopUpWithButtonText->GetText(),
              Manager::LocalizationManager::instance()->GetLocalizedValue("parachute_gift_info"));
    // The board has a dim of its own here, besides the overlay's, and the close must take away
    // both.
    EXPECT_TRUE(HowToPlayController::instance()->blackScreen->gameObject()->ActiveSelf());
    // The lamp is out of the way at its hidden place while the explanation shows; the last check
    // of this test sees it back.
    EXPECT_FLOAT_EQ(lamp->parts.rectTransform->AnchoredPosition().x, lamp->hidePosition);
    EXPECT_EQ(chutes->FreeBoosterCount, 1);  // nothing drops yet

    overlay->closeButton->Press();
    world.StepFor(0.5);
    EXPECT_FALSE(overlay->IsOpen());
    // Leaves time for the whole drop after the close. By then the key is stored, the button is
    // back under its parent and the one free use is spent.
    world.StepFor(6);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Booster::MultipleRandomBooster::kTutorialKey), 1);
    EXPECT_EQ(chutes->transform()->Parent(), parent);
    EXPECT_FALSE(HowToPlayController::instance()->blackScreen->gameObject()->ActiveSelf());
    EXPECT_EQ(chutes->FreeBoosterCount, 0);
    // One use gives one tile; it is asserted because front() on an empty container is undefined.
    ASSERT_EQ(chutes->boosterTiles.size(), 1u);
    EXPECT_EQ(chutes->boosterTiles.front()->state, PuzzleTileState::Found);
    EXPECT_FALSE(ui->IsInputBlocked());
    EXPECT_FLOAT_EQ(lamp->parts.rectTransform->AnchoredPosition().x, Booster::SingleRandomBooster::kDefaultShowPosition);
}

}  // namespace
