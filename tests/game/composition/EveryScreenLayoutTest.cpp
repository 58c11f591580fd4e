// Every screen the game ships, opened over the main scene at a phone, a small phone, a tablet and
// a landscape screen: no two buttons a player can see overlap, and none lies under the currency
// bar or the banner as they are drawn (tests/support/LayoutCheck.h). The screens built from the
// content registry are taken from the registry itself, so a screen added there is checked
// without a line here; the screens the main scene makes itself are listed below. Each frame is
// kept as every-<screen>-<w>x<h>.png under the test artifacts for a person to look at.

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/async/Tasks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/board/level/GameManager.h"
#include "game/board/plate/PlateSystem.h"
#include "engine/world2d/Camera.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/events/daily_tasks/DailyTaskLocalInfoController.h"
#include "game/screens/daily_puzzle/DailyPuzzleScreenManager.h"
#include "game/progression/daily_puzzle/DailyPuzzleState.h"
#include "game/screens/level_menu/LevelMenuManager.h"
#include "game/screens/profile/ProfileScreenManager.h"
#include "game/rewards/ads/RemoveAdsScreenManager.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"
#include "game/screens/wheel/SpinWheelScreen.h"
#include "game/telemetry/analytics/FirebaseEventKeys.h"
#include "tests/game/composition/RotationPopup.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/settings/SettingsScreenManager.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "game/shop/ShopScreenManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/SeenScreens.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/game/telemetry/consent/PointerTaps.h"
#include "game/shop/offers/OfferFamily.h"
#include "game/shop/offers/TimedOfferController.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Manager::MainScreenManager;
using Manager::MenuType;

using CompositionTest::Shape;
const Shape kShapes[] = {{720, 1280}, {360, 640}, {1080, 1920}, {1536, 2048}, {1920, 1080}};

// The screens of the content registry, by their screen ids.
std::vector<MenuType> RegisteredScreens() {
    std::vector<MenuType> found;
    for (int32_t id = 0; id < Manager::kMenuTypeCount; ++id) {
        const auto type = static_cast<MenuType>(id);
        if (Engine::ContentRegistry::Has(Manager::MenuTypeName(type))) found.push_back(type);
    }
    return found;
}

// Popups open through the popup manager, the rest through the layout manager; the ids say
// which (every popup's name ends so).
bool IsPopup(MenuType type) {
    const std::string name = Manager::MenuTypeName(type);
    return name.find("PopUp") != std::string::npos || name.find("Popup") != std::string::npos;
}

class EveryScreenLayoutTest : public CompositionTest::WholeGameTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        const Shape s = GetParam();
        CompositionTest::StorePlayerPastTheDailyPuzzleOnItsDay();
        CompositionTest::StoreOneTimeScreensSeen();
        Engine::PlayerPrefs::SetInt(DailyTask::DailyTaskLocalInfoController::TUTORIAL_POPUP_LEVEL, 1);
        Engine::PlayerPrefs::Save();
        Engine::Screen::SetSize(s.width, s.height);
        ASSERT_TRUE(CompositionTest::StartTheMainScene(world, playsALevel ? 1 : -1));
        ASSERT_TRUE(CompositionTest::CloseTheStartWheel(world));
        home = MainScreenManager::instance().Get();
        ASSERT_NE(home, nullptr);
    }
    // `wholeOnTheScreen`: every button lies inside the screen as well (home, the board, the
    // level end and the gift box).
    void Check(const std::string& name, bool wholeOnTheScreen = false) {
        const Shape s = GetParam();
        SCOPED_TRACE(name);
        if (wholeOnTheScreen) ExpectEveryButtonOnTheScreen(name);
        TestSupport::CheckLayoutAndKeepFrame(world, "every-" + name + "-" + CompositionTest::ShapeName(s));
    }
    // Opens a screen, checks it once it has settled, and closes it with the back key; `open`
    // answers whether it is open, so a screen that did not open is a failure of its own.
    void CheckScreen(const std::string& name, const std::function<void()>& open, const std::function<bool()>& isOpen) {
        open();
        world.StepFor(2.0);
        EXPECT_TRUE(isOpen()) << name << " opens";
        if (!isOpen()) return;
        Check(name);
        for (int tries = 0; tries < 3 && isOpen(); ++tries) {
            Manager::UIManager::instance()->OnBackPressed();
            world.StepFor(1.5);
        }
        EXPECT_FALSE(isOpen()) << name << " closes with the back key";
        // What a close opens in its turn (the shop's close offers coins for a video) is a
        // screen too: checked, then closed the same way, back to home.
        auto* ui = Manager::UIManager::instance().Get();
        for (int tries = 0; tries < 3 && !ui->IsMainMenuActive(); ++tries) {
            Check(name + "-then-" + Manager::MenuTypeName(ui->ActiveMenu()));
            ui->OnBackPressed();
            world.StepFor(1.5);
        }
        EXPECT_TRUE(ui->IsMainMenuActive()) << "home again after " << name << ", not " << Manager::MenuTypeName(ui->ActiveMenu());
    }

    // No button a player can see reaches past an edge of the screen (a row of a scrolled list
    // goes under its list's edge, not the screen's).
    static void ExpectEveryButtonOnTheScreen(const std::string& name) {
        const float w = static_cast<float>(Engine::Screen::Width()), h = static_cast<float>(Engine::Screen::Height());
        for (const TestSupport::ShownButton& b : TestSupport::VisibleButtons(Engine::World::Current())) {
            const Engine::GameObject* object = b.button->gameObject();
            if (object->GetComponentInParent<Engine::RectMask2D>() || object->GetComponentInParent<Engine::Mask>()) continue;
            EXPECT_TRUE(b.rect.xMin() >= -1 && b.rect.yMin() >= -1 && b.rect.xMax() <= w + 1 && b.rect.yMax() <= h + 1)
                << name << ": " << TestSupport::PathOf(b.button->gameObject()) << " reaches past the screen's edge";
        }
    }

    // The plate is a disc drawn in the world: no button lies over it.
    static void ExpectNoButtonOnThePlate() {
        PlateSystem* plate = PlateSystem::instance().Get();
        ASSERT_TRUE(plate && plate->plateImage);
        Engine::SpriteRenderer* disc = plate->plateImage.Get();
        const auto corners = Engine::WorldQuadCorners(*disc->transform(), disc->DrawSize(), disc->pivot, false, false);
        const Engine::Camera* camera = Engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const Engine::Vector3 a = camera->WorldToScreenPoint(corners[0]), c = camera->WorldToScreenPoint(corners[2]);
        const Engine::Vector2 centre{(a.x + c.x) / 2, (a.y + c.y) / 2};
        const float radius = std::abs(c.x - a.x) / 2;
        for (const TestSupport::ShownButton& b : TestSupport::VisibleButtons(Engine::World::Current())) {
            const float nx = std::clamp(centre.x, b.rect.xMin(), b.rect.xMax()), ny = std::clamp(centre.y, b.rect.yMin(), b.rect.yMax());
            const float dx = nx - centre.x, dy = ny - centre.y;
            EXPECT_GT(dx * dx + dy * dy, (radius - 2) * (radius - 2))
                << TestSupport::PathOf(b.button->gameObject()) << " lies over the plate";
        }
    }

    bool playsALevel = false;  // the automated player plays one level from home
    Engine::World world;
    MainScreenManager* home = nullptr;
};

class LevelEndLayoutTest : public EveryScreenLayoutTest {
protected:
    LevelEndLayoutTest() { playsALevel = true; }
};

TEST_P(EveryScreenLayoutTest, EveryScreenKeepsItsButtonsApartAndClearOfTheBars) {
    Check("home", true);

    const std::vector<MenuType> registered = RegisteredScreens();
    ASSERT_FALSE(registered.empty());
    for (MenuType type : registered) {
        const std::string name = Manager::MenuTypeName(type);
        if (IsPopup(type)) {
            CheckScreen(
                name,
                [type] {
                    // An offer's popup opens only while its offer runs; a dated one runs on the
                    // second day of its default dates.
                    for (const Offers::OfferFamily& family : Offers::Families()) {
                        Offers::TimedOfferController* offer = Offers::TimedOfferController::Of(family.id);
                        if (family.popup != type || !offer || offer->Active) continue;
                        if (family.kind == Offers::WindowKind::Date) {
                            const Engine::DateTime day = Offers::OfferWindow::DateStart(family.date().startDate).AddDays(1).AddHours(12);
                            Offers::TimedOfferController::Clock() = [day] { return day; };
                        }
                        offer->StartOffer();
                    }
                    Engine::Tasks::Forget(PopupScreenManager::instance()->OpenPopup(type));
                },
                [type] {
                    auto& popups = PopupScreenManager::instance()->popUps;
                    auto found = popups.find(type);
                    return found != popups.end() && found->second && found->second->IsShown();
                });
        } else {
            CheckScreen(
                name, [type] { Engine::Tasks::Forget(LayoutScreenManager::instance()->OpenScreen(type)); },
                [type] {
                    auto& layouts = LayoutScreenManager::instance()->layouts;
                    auto found = layouts.find(type);
                    return found != layouts.end() && found->second && found->second->IsShown();
                });
        }
    }

    // The screens the main scene makes itself.
    CheckScreen(
        "settings", [this] { home->settingsButton->Press(); },
        [] { return ScreenManager::SettingsScreenManager::instance()->IsOpen(); });
    CheckScreen(
        "shop", [] { ShopScreenManager::instance()->OpenScreenForCoin(); }, [] { return ShopScreenManager::instance()->IsOpen(); });
    CheckScreen(
        "remove-ads", [] { ScreenManager::RemoveAdsScreenManager::instance()->OpenScreen(); },
        [] { return ScreenManager::RemoveAdsScreenManager::instance()->IsShown(); });
    CheckScreen(
        "profile", [this] { home->profileButton->gameObject()->GetComponent<Engine::Button>()->Press(); },
        [] { return ProfileScreenManager::instance()->IsOpen(); });
    CheckScreen(
        "level-menu", [] { LevelMenuManager::instance()->OpenFromHome(); }, [] { return LevelMenuManager::instance()->IsOpen(); });
    CheckScreen(
        "daily-puzzle", [this] { home->dailyPuzzleButton->Press(); },
        [] { return ScreenManager::DailyPuzzleScreenManager::instance()->IsOpen(); });

    home->playButton->playButton->Press();
    ASSERT_TRUE(world.StepUntil([] { return Manager::GameManager::instance()->IsLevelOpen(); }, 600));
    world.StepFor(3.0);
    Check("gameplay");
}

// The wheel's close button keeps to the size of home's other buttons at every shape, shrunk
// with the wheel where the screen is too low for it.
TEST_P(EveryScreenLayoutTest, TheWheelsCloseButtonKeepsToTheSizeOfTheOtherButtons) {
    const float gear = TestSupport::ScreenRectOf(home->settingsButton->gameObject()).height;
    ASSERT_GT(gear, 0);
    Engine::Tasks::Forget(LayoutScreenManager::instance()->OpenScreen(MenuType::SpinWheelScreen));
    world.StepFor(2.0);
    auto& layouts = LayoutScreenManager::instance()->layouts;
    auto found = layouts.find(MenuType::SpinWheelScreen);
    ASSERT_TRUE(found != layouts.end() && found->second && found->second->IsShown());
    auto* wheel = dynamic_cast<ScreenManager::SpinWheelScreen*>(found->second.Get());
    ASSERT_TRUE(wheel && wheel->closeButton);
    EXPECT_LE(TestSupport::ScreenRectOf(wheel->closeButton->gameObject()).height, gear * 1.35f) << "the X against home's gear";
}

// The level end as the automated player leaves it, and its no-ads button, which a player taps:
// the remove-ads popup opens over the level end, its purchase button the top-most thing at its
// middle.
TEST_P(LevelEndLayoutTest, TheLevelEndAndItsNoAdsButtonsPopup) {
    Engine::GameObject* playerObject = Engine::GameObject::Find(Board::AutoPlayer::kObjectName);
    ASSERT_NE(playerObject, nullptr);
    playerObject->GetComponent<Board::AutoPlayer>()->quitWhenDone = false;
    auto* levelEnd = ScreenManager::LevelEndScreenManager::instance().Get();
    ASSERT_NE(levelEnd, nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return levelEnd->IsNextButtonShown(); }, 60 * 240)) << "the level ends";
    world.StepFor(0.3);
    Check("level-end");
    // The pointer is the test's from here: the automated player would press the popup's buy
    // button, and the store's sheet would cover it.
    playerObject->GetComponent<Board::AutoPlayer>()->SetEnabled(false);

    Engine::Button* noAds = levelEnd->RemoveAdsButton.Get();
    ASSERT_NE(noAds, nullptr);
    ASSERT_TRUE(noAds->gameObject()->ActiveInHierarchy());
    {
        const Engine::Graphic* under = Engine::EventSystem::RaycastUI(PointerTaps::Centre(noAds->gameObject()));
        ASSERT_NE(under, nullptr);
        EXPECT_TRUE(TestSupport::IsWithin(under->gameObject(), noAds->gameObject()))
            << "the no-ads button is the top-most thing at its middle, not " << TestSupport::PathOf(under->gameObject());
    }
    PointerTaps::Tap(world, PointerTaps::Centre(noAds->gameObject()));
    auto* popup = ScreenManager::RemoveAdsScreenManager::instance().Get();
    world.StepFor(0.8);
    ASSERT_TRUE(popup->IsRemoveAdsPopUpOpen()) << "the tap opens the remove-ads popup";
    Engine::GameObject* buy = popup->removeAdsButton->gameObject();
    const Engine::Graphic* top = Engine::EventSystem::RaycastUI(PointerTaps::Centre(buy));
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(TestSupport::IsWithin(top->gameObject(), buy)) << "the popup lies over the level end, not "
                                                                << TestSupport::PathOf(top->gameObject());
    Check("level-end-remove-ads");
}

// The board as a player meets it (the rotation's offer closed), the level end, and the gift box
// over it: every button on the screen and clear of the others.
TEST_P(LevelEndLayoutTest, TheBoardTheLevelEndAndTheGiftBoxKeepTheirButtonsApartOnTheScreen) {
    Engine::GameObject* playerObject = Engine::GameObject::Find(Board::AutoPlayer::kObjectName);
    ASSERT_NE(playerObject, nullptr);
    auto* player = playerObject->GetComponent<Board::AutoPlayer>();
    player->quitWhenDone = false;
    ASSERT_TRUE(world.StepUntil([] { return Manager::GameManager::instance()->IsLevelOpen(); }, 600));
    // The player plays until a found word brings the dictionary button, then rests.
    Booster::DictionaryButton* dictionary = Booster::DictionaryButton::Current();
    ASSERT_NE(dictionary, nullptr);
    for (int frame = 0; frame < 60 * 60 && !dictionary->IsClickable(); ++frame) {
        if (CompositionTest::RotationPopupInFront()) CompositionTest::CloseTheRotationPopup(world);
        world.Step();
    }
    player->SetEnabled(false);
    ASSERT_TRUE(dictionary->IsClickable()) << "a found word brings the dictionary button";
    world.StepFor(1.0);
    Check("board", true);
    ExpectNoButtonOnThePlate();
    player->SetEnabled(true);

    auto* levelEnd = ScreenManager::LevelEndScreenManager::instance().Get();
    ASSERT_TRUE(world.StepUntil([&] { return levelEnd->IsNextButtonShown(); }, 60 * 240)) << "the level ends";
    world.StepFor(0.3);
    Check("level-end-settled", true);
    {
        // The title clears the score's star.
        auto named = [this](const std::string& name) -> Engine::GameObject* {
            for (const auto& root : world.ActiveScene().Roots())
                for (Engine::RectTransform* r : root->GetComponentsInChildren<Engine::RectTransform>(true))
                    if (r->gameObject()->Name() == name) return r->gameObject();
            return nullptr;
        };
        Engine::GameObject* title = named("LevelCompletedText");
        Engine::GameObject* star = named("HaloFast");
        ASSERT_TRUE(title && star);
        EXPECT_GE(TestSupport::ScreenRectOf(title).yMin(), TestSupport::ScreenRectOf(star).yMax() - 2) << "the title touches the star";
    }

    // The level end's interstitial, closed as a player closes it.
    Platform::Ads::AdNetwork& admob = Platform::Ads::AdNetwork::Get("admob");
    for (int tries = 0; tries < 3 && admob.CurrentAd(); ++tries) {
        world.StepFor(admob.Script().adSeconds + 0.2);
        PointerTaps::Press(world, admob.CurrentAd(), Platform::Ads::AdNetwork::kCloseLabel);
        world.StepFor(1.0);
    }
    ASSERT_EQ(admob.CurrentAd(), nullptr);
    player->SetEnabled(false);  // it would take the box's gifts

    auto* box = GenericGiftBoxScreenManager::instance().Get();
    ASSERT_NE(box, nullptr);
    box->OpenScreen(0, 40, 1, 2, 0, {}, nullptr, FirebaseEventKeys::c_dailyevent_gift);
    ASSERT_TRUE(world.StepUntil([&] { return box->IsCollectButtonReady(); }, 600));
    world.StepFor(0.6);
    Check("gift-box", true);
}

INSTANTIATE_TEST_SUITE_P(FourShapes, LevelEndLayoutTest, ::testing::ValuesIn(kShapes),
                         CompositionTest::ShapeCaseName);

INSTANTIATE_TEST_SUITE_P(FourShapes, EveryScreenLayoutTest, ::testing::ValuesIn(kShapes),
                         CompositionTest::ShapeCaseName);

}  // namespace
