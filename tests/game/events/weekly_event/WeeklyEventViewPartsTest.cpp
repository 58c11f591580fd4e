// The weekly event's themes (the remote theme number, the load, the generic theme on a bad one),
// the pop-up's bar and gift boxes drawn by their own parts, and the level end's moving icon.

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/events/weekly_event/PartialGiftManager.h"
#include "game/events/weekly_event/PartialSliderManager.h"
#include "game/events/weekly_event/WeeklyEventButtonCollectable.h"
#include "game/events/weekly_event/WeeklyEventController.h"
#include "game/events/weekly_event/WeeklyEventLocalInfoController.h"
#include "game/events/weekly_event/WeeklyEventThemeSO.h"
#include "game/telemetry/analytics/FirebaseManager.h"
#include "tests/game/events/LiveEventRig.h"
#include "tests/support/AwaitTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using DailyPuzzle::SliderGiftBoxState;
using Engine::GameObject;
using WeeklyEvent::WeeklyEventController;
using WeeklyEvent::WeeklyEventThemeSO;
using Storage = WeeklyEvent::WeeklyEventLocalInfoController;

// The error field tells whether SetTheme is expected to log an error, which is what separates
// number 1 from a bad number: both end in monarch.
struct ThemeCase {
    int number;
    const char* theme;
    bool error;
};

// The rig is already a GoogleTest fixture, so just the parameter interface is added; TestWithParam
// would bring in the Test base a second time.
class WeeklyEventThemeTest : public LiveEventTest::LiveEventRig, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(WeeklyEventThemeTest, TheRemoteNumberPicksTheThemeAndABadOneTheGenericTheme) {
    const ThemeCase& c = GetParam();
    Remote("{\"weekly_event_theme\": " + std::to_string(c.number) + "}");
    Levels(40);
    std::vector<std::string> raised;
    // Collecting the names shows not just which theme was set but also that the event was raised
    // exactly once.
    WeeklyEventController::ThemeSet().Add([&](const WeeklyEventThemeSO& theme) { raised.push_back(theme.name); });
    auto* controller = GameObject::Create("WeeklyEventController")->AddComponent<WeeklyEventController>();
    world.Step();
    // Nothing is chosen before the remote configuration has arrived.
    EXPECT_FALSE(controller->activeThemeSo.has_value());
    // The controller waits for this event before it picks a theme, and the steps after it give the
    // load time to finish.
    FirebaseManager::RemoteConfigInitialized().Invoke();
    for (int i = 0; i < 5; ++i) world.Step();
    ASSERT_EQ(raised, std::vector<std::string>{c.theme});
    ASSERT_TRUE(controller->activeThemeSo.has_value());
    EXPECT_EQ(controller->activeThemeSo->name, c.theme);
    EXPECT_EQ(log.Contains("SetTheme()--->", Engine::LogLevel::Error), c.error);
    // Every picture a theme names is shipped.
    for (const std::string& picture : {controller->activeThemeSo->PopupBGSprite, controller->activeThemeSo->CollectableSprite,
                                       controller->activeThemeSo->LeftWingSprite, "TextSprites/" + controller->activeThemeSo->spriteFontAssetIndex + ".svg"})
        EXPECT_FALSE(Engine::Resources::Locate(picture).empty()) << picture;
}

// Test names use the row's index because GoogleTest does not accept a minus sign in them, which
// the number -3 would bring in; that row becomes Theme6.
INSTANTIATE_TEST_SUITE_P(Numbers, WeeklyEventThemeTest,
                         ::testing::Values(ThemeCase{1, "monarch", false}, ThemeCase{2, "morpho", false}, ThemeCase{3, "luna", false},
                                           ThemeCase{4, "rose", false}, ThemeCase{0, "monarch", true}, ThemeCase{5, "monarch", true},
                                           ThemeCase{-3, "monarch", true}),
                         [](const auto& info) { return "Theme" + std::to_string(info.index); });

class WeeklyEventThemeLoadTest : public LiveEventTest::LiveEventRig {};

TEST_F(WeeklyEventThemeLoadTest, AThemeThatCannotLoadFallsBackAndPiecesWearTheThemeChosen) {
    Levels(40);
    auto* controller = GameObject::Create("WeeklyEventController")->AddComponent<WeeklyEventController>();
    // A theme list pointing at an asset that does not exist.
    controller->eventThemeSos = {{"no-such-theme"}};
    // The piece is alive before any theme is set, so the sprite has to reach it together with the
    // theme and not at its creation.
    GameObject* pieceObject = GameObject::CreateWith<Engine::RectTransform>("Piece");
    pieceObject->AddComponent<Engine::Image>();
    auto* piece = pieceObject->AddComponent<WeeklyEvent::WeeklyEventButtonCollectable>();
    world.Step();
    // SetTheme is run directly, so the failing load is reached without the remote configuration
    // event taking part.
    TestSupport::AwaitTask(world, controller->SetTheme());
    for (int i = 0; i < 3; ++i) world.Step();
    ASSERT_TRUE(controller->activeThemeSo.has_value());
    EXPECT_EQ(controller->activeThemeSo->name, WeeklyEvent::WeeklyEventThemes::Generic().name);
    EXPECT_TRUE(log.Contains("no-such-theme", Engine::LogLevel::Error));
    EXPECT_EQ(piece->image->sprite, WeeklyEvent::WeeklyEventThemes::Generic().CollectableSprite);

    // The next theme set reaches the piece while it is active.
    WeeklyEventController::ThemeSet().Invoke(*WeeklyEvent::WeeklyEventThemes::Find("rose"));
    // The event was raised by hand with rose as its argument, while the controller's own theme
    // stayed the generic one, so the piece must take its sprite from the argument.
    EXPECT_EQ(piece->image->sprite, WeeklyEvent::WeeklyEventThemes::Find("rose")->CollectableSprite);
}

// The bar and its boxes, made as the pop-up's content makes them.
class PartialSliderTest : public LiveEventTest::LiveEventRig {
protected:
    // The root is created inactive and switched on last, so the parts come to life with their
    // segments and gifts already listed. Apart from the total text, the images and texts are not
    // handed over, so the parts depend on these child names and this nesting. The order in which
    // segments and gifts are added is their index, and so decides which threshold each one stands
    // for.
    void Build(bool withTicks = true) {
        GameObject* root = GameObject::CreateWith<Engine::RectTransform>("Slider", nullptr, false);
        GameObject* total = GameObject::CreateWith<Engine::RectTransform>("Total", root);
        totalText = total->AddComponent<Engine::Text>();
        std::vector<GameObject*> segments, gifts;
        for (int i = 0; i < 4; ++i) {
            GameObject* track = GameObject::CreateWith<Engine::RectTransform>("Segment" + std::to_string(i), root);
            GameObject* fill = GameObject::CreateWith<Engine::RectTransform>(WeeklyEvent::PartialSliderController::kFillAreaName, track);
            fills.push_back(fill->AddComponent<Engine::Image>());
            segments.push_back(track);
            GameObject* gift = GameObject::CreateWith<Engine::RectTransform>("Gift" + std::to_string(i), root);
            GameObject* box = GameObject::CreateWith<Engine::RectTransform>("GiftBox", gift);
            box->AddComponent<Engine::Image>();
            if (withTicks) GameObject::CreateWith<Engine::RectTransform>("Tick", box)->AddComponent<Engine::Image>();
            GameObject* count = GameObject::CreateWith<Engine::RectTransform>("CountContainer", gift);
            GameObject::CreateWith<Engine::RectTransform>("Text", count)->AddComponent<Engine::Text>();
            gifts.push_back(gift);
        }
        bar = root->AddComponent<WeeklyEvent::PartialSliderManager>();
        bar->totalCollectableCountText = totalText;
        for (GameObject* s : segments) bar->partialSliderControllers.emplace_back(s->AddComponent<WeeklyEvent::PartialSliderController>());
        boxes = root->AddComponent<WeeklyEvent::PartialGiftManager>();
        for (GameObject* g : gifts) boxes->partialGiftControllers.emplace_back(g->AddComponent<WeeklyEvent::PartialGiftController>());
        root->SetActive(true);
    }
    std::vector<float> Fills() const {
        std::vector<float> out;
        for (Engine::Image* f : fills) out.push_back(f->fillAmount);
        return out;
    }
    std::vector<SliderGiftBoxState> States() const {
        std::vector<SliderGiftBoxState> out;
        for (int i = 0; i < 4; ++i) out.push_back(boxes->Gift(i)->State);
        return out;
    }

    WeeklyEvent::PartialSliderManager* bar = nullptr;
    WeeklyEvent::PartialGiftManager* boxes = nullptr;
    Engine::Text* totalText = nullptr;
    std::vector<Engine::Image*> fills;
};

TEST_F(PartialSliderTest, TheBarFillsSegmentAfterSegmentAndTheBoxesFollowTheClaims) {
    Storage::SetCollectableCount(130);
    Storage::SetCollectableCountWhenOpened(50);
    Build();
    bar->Init();
    boxes->Init();
    // The bar starts from the count stored as opened, 50 of the 60 needed for the first gift,
    // while the boxes already follow the stored total of 130, which passes the gifts at 60 and
    // 120.
    EXPECT_EQ(Fills(), (std::vector<float>{50.0f / 60.0f, 0, 0, 0}));
    EXPECT_EQ(totalText->GetText(), "50");
    EXPECT_EQ(States(), (std::vector{SliderGiftBoxState::ReadyToClaim, SliderGiftBoxState::ReadyToClaim, SliderGiftBoxState::NotReached,
                                     SliderGiftBoxState::NotReached}));
    EXPECT_EQ(boxes->Gift(2)->destinationCollectableCountText->GetText(), "240");

    // 50 -> 130 moves three segments, one second each, while the number counts over three seconds.
    Engine::Task<void> fill = bar->IncreaseAndAnimateSliders(50, 130);
    for (int i = 0; i < 20; ++i) world.Step(0.1);  // two seconds in
    EXPECT_FALSE(fill.IsCompleted());
    // Segments run one after the other, so at two seconds the first two are full and the third has
    // yet to use its own second.
    EXPECT_FLOAT_EQ(Fills()[0], 1.0f);
    EXPECT_FLOAT_EQ(Fills()[1], 1.0f);
    for (int i = 0; i < 12; ++i) world.Step(0.1);
    EXPECT_TRUE(fill.IsCompleted());
    // 3.2 seconds have passed, beyond the three that are needed. The third segment spans 120 to
    // 240, so 130 fills 10 of its 120.
    EXPECT_EQ(Fills(), (std::vector<float>{1, 1, 10.0f / 120.0f, 0}));
    EXPECT_EQ(totalText->GetText(), "130");
    // Nothing new moves nothing.
    EXPECT_EQ(WeeklyEvent::PartialSliderManager::GetAnimatedSliderCount(130, 130), 0);

    Storage::SetGiftClaimed(0);
    // Each box holds its own State, and this call brings the claim over from the store. Of the two
    // ready gifts one is left, hence the count of 1 at the end.
    boxes->UpdateGiftStates();
    EXPECT_EQ(States()[0], SliderGiftBoxState::Claimed);
    EXPECT_TRUE(boxes->Gift(0)->tickImage->gameObject()->ActiveSelf());
    EXPECT_FALSE(boxes->Gift(0)->CountContainer->ActiveSelf());
    EXPECT_EQ(boxes->GetUnClaimedGiftCountInner(), 1);
}

// The tick may be missing: tickImage is then null, and the way from ReadyToClaim to Claimed, with
// the count being hidden, must not depend on it. A total of 70 is enough for the first gift at 60.
TEST_F(PartialSliderTest, ABoxWithoutItsTickStillWorks) {
    Storage::SetCollectableCount(70);
    Build(false);
    boxes->Init();
    WeeklyEvent::PartialGiftController* first = boxes->Gift(0);
    EXPECT_FALSE(first->tickImage);
    EXPECT_EQ(first->State, SliderGiftBoxState::ReadyToClaim);
    first->AfterGiftGranted();
    for (int i = 0; i < 10; ++i) world.Step(0.1);
    EXPECT_EQ(first->State, SliderGiftBoxState::Claimed);
    EXPECT_FALSE(first->CountContainer->ActiveSelf());
}

TEST_F(PartialSliderTest, TheMovingIconFliesToItsDestinationAndFadesAsItLands) {
    GameObject* canvas = GameObject::CreateWith<Engine::RectTransform>("Canvas");
    GameObject* destination = GameObject::CreateWith<Engine::RectTransform>("Destination", canvas);
    auto* target = destination->GetComponent<Engine::RectTransform>();
    // Icon and destination differ in size, 120 against 60, and the destination starts at half
    // scale, so the checks after the landing can tell that the flight changed both.
    target->SetSizeDelta({60, 60});
    target->SetAnchoredPosition({300, 500});
    target->localScale = {0.5f, 0.5f, 1};
    GameObject* iconObject = GameObject::CreateWith<Engine::RectTransform>("Icon", canvas);
    iconObject->GetComponent<Engine::RectTransform>()->SetSizeDelta({120, 120});
    iconObject->AddComponent<Engine::Image>();
    auto* icon = iconObject->AddComponent<WeeklyEvent::WeeklyLevelEndMovingCollectableController>();
    icon->DestinationRectransform = target;
    icon->movingDuration = 0.6f;
    world.Step();
    icon->Init();
    // Init hides the icon but leaves its size alone, so it stays invisible until ShowAndMove
    // brings it up.
    EXPECT_FLOAT_EQ(icon->iconImage->color.a, 0.0f);
    EXPECT_EQ(icon->rectTransform->SizeDelta(), (Engine::Vector2{120, 120}));

    Engine::Sequence flight = icon->ShowAndMove(0.2f);
    // At 0.4 seconds the move of 0.6 seconds cannot be over, so full opacity here belongs to the
    // flight and the later zero to the landing.
    for (int i = 0; i < 4; ++i) world.Step(0.1);  // appeared, flying
    EXPECT_FLOAT_EQ(icon->iconImage->color.a, 1.0f);
    for (int i = 0; i < 20; ++i) world.Step(0.1);
    // A finished sequence may be complete or no longer active, so either state is accepted.
    EXPECT_FALSE(flight.IsActive() && !flight.IsComplete());
    const Engine::Vector3 at = icon->rectTransform->Position();
    const Engine::Vector3 to = target->Position();
    EXPECT_NEAR(at.x, to.x, 0.5f);
    EXPECT_NEAR(at.y, to.y, 0.5f);
    EXPECT_EQ(icon->rectTransform->SizeDelta(), (Engine::Vector2{60, 60}));
    EXPECT_FLOAT_EQ(icon->iconImage->color.a, 0.0f);
    EXPECT_FLOAT_EQ(target->localScale.x, 1.0f);  // the destination popped back to full size

    // The flight left the icon at the destination's 60; a second Init has to bring 120 back, so
    // that the same icon can fly again.
    icon->Init();
    EXPECT_EQ(icon->rectTransform->SizeDelta(), (Engine::Vector2{120, 120}));
}

}  // namespace
