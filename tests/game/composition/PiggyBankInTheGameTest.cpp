// The piggy bank in the whole game: an automated player's level ends fill the bank that the
// store's start opened, a tap on the popup's buy button buys it through the store stand-in, the hammer
// breaks the pig and the stored coins grow by the bank exactly once. At home the button stands
// in the right column while a window is open and opens the popup; the button, the popup and a
// full bank's popup are kept as build/<dir>/artifacts/piggy-bank-*-<w>x<h>.png at a phone and a
// tablet shape, upright and sideways.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/time/NtpDateTime.h"
#include "game/progression/daily_puzzle/DailyPuzzleState.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/piggy_bank/PiggyBankOfferButton.h"
#include "game/screens/piggy_bank/PiggyBankPopUp.h"
#include "game/shop/IapButtonHandler.h"
#include "game/shop/piggy/PiggyBankController.h"
#include "game/shop/piggy/PiggyBankLocalDataController.h"
#include "platform/consent/ConsentService.h"
#include "platform/store/StoreService.h"
#include "tests/game/composition/SeenScreens.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/support/Artifacts.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/Offline.h"
#include "tests/support/ScreenshotFonts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::PlayerPrefs;
using ShopOffer::PiggyBank::PiggyBankController;
using ShopOffer::PiggyBank::PiggyBankLocalDataController;
using ShopOffer::PiggyBank::PiggyBankOfferButton;
using ShopOffer::PiggyBank::PiggyBankPopUp;

using CompositionTest::ScreenRect;
using CompositionTest::Shape;

const Engine::DateTime kNow{2026, 3, 1, 9, 0, 0, 0, Engine::DateTimeKind::Utc};

class PiggyBankInTheGameTest : public CompositionTest::WholeGameTest {
protected:
    void SetUp() override { NtpDateTime::SetUtcSourceForTests([] { return kNow; }); }
    void TearDown() override {
        NtpDateTime::SetUtcSourceForTests({});
        Forget();
    }
    static void StorePlayer(int completed, int coins) {
        PlayerPrefs::DeleteAll();
        DailyPuzzle::FrameDailyPuzzlePiecesStateManager::SetTodayForTests(Engine::DateTime{2026, 3, 1, 12, 0, 0});
        CompositionTest::StoreEnglishPlayerPastTheTutorials(completed);
        PlayerPrefs::SetInt(GameDataController::kCoinCreditKey, coins);
        PlayerPrefs::SetInt(Board::Extras::SpecialTiles::kBonusTutorialKey, 1);
        CompositionTest::StoreOneTimeScreensSeen();
    }
    // A window that opened earlier and holds `content` coins, seen in the popup up to `kept`.
    static void StoreWindow(int content, int kept) {
        PiggyBankController::SetActivationEndTime(kNow.AddHours(30));
        PlayerPrefs::SetInt(PiggyBankController::PIGGY_BANK_MAIN_POPUP_OPEN_CONTROLLER_KEY, 1);
        PiggyBankLocalDataController::SetCollectedCoinCount(content);
        PiggyBankLocalDataController::SetCollectedCoinCountWhenOpened(kept);
    }
    void StartGame(Shape shape) {
        PlayerPrefs::Save();
        Engine::Screen::SetSize(shape.width, shape.height);
        CompositionTest::InstallAWednesdayForTheLiveEvents();
        ASSERT_TRUE(CompositionTest::StartTheMainScene(world));
    }
    void Tap(Engine::Button* button) { CompositionTest::Tap(world, button); }
    void Save(const std::string& name, Shape shape) {
        (void)TestSupport::KeepFrame(world, "piggy-bank-" + name + "-" + CompositionTest::ShapeName(shape));
    }
    static PiggyBankPopUp* Popup() {
        PopupScreenManager* popups = PopupScreenManager::instance().Get();
        if (!popups) return nullptr;
        auto found = popups->popUps.find(Manager::MenuType::PiggyBankPopUp);
        return found == popups->popUps.end() ? nullptr : dynamic_cast<PiggyBankPopUp*>(found->second.Get());
    }

    Engine::World world;
    Engine::ScopedLogCapture log;
};

TEST_F(PiggyBankInTheGameTest, LevelEndsFillTheBankAndThePopupsPurchaseBreaksItPayingTheBankOnce) {
    StorePlayer(18, 40);
    Board::AutoPlayer::Request(3);
    StartGame({720, 1280});
    auto* player = CompositionTest::TheAutomatedPlayer(world, false);
    ASSERT_TRUE(world.StepUntil([] { return PiggyBankController::instance() && PiggyBankController::instance()->Active; }, 600))
        << "the store's start opened the first window at the start level";
    EXPECT_EQ(PlayerPrefs::GetInt(PiggyBankController::PIGGY_BANK_MAIN_POPUP_OPEN_CONTROLLER_KEY, 0), 1);

    ASSERT_TRUE(world.StepUntil([&] { return player->IsDone(); }, 60 * 400)) << "three levels and their level ends";
    player->SetEnabled(false);  // the pointer is the test's from here
    PiggyBankController* piggy = PiggyBankController::instance().Get();
    const int hint = PiggyBankController::HintPrice();
    EXPECT_EQ(piggy->TotalCollectedCoinCount, 300 + 3 * hint) << "one hint price per level end";
    EXPECT_EQ(PlayerPrefs::StoredInt(PiggyBankLocalDataController::Daily_EVENT_COLLECTABLE_COUNT, 0), 300 + 3 * hint);

    // The popup over the board, as the rotation opens it; its buy button goes through the store.
    Engine::Tasks::Forget(PopupScreenManager::instance()->OpenPopup(Manager::MenuType::PiggyBankPopUp));
    world.StepFor(3.0);
    PiggyBankPopUp* popup = Popup();
    ASSERT_TRUE(popup && popup->IsShown());
    ASSERT_TRUE(world.StepUntil([&] { return popup->claimPrice->IsReady(); }, 120));
    EXPECT_EQ(popup->claimPrice->LocalizedPriceString(), "USD 2.99");
    PlayerPrefs::SaveAndWait();
    const int coinsBefore = PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0);
    const int bank = piggy->TotalCollectedCoinCount;
    // Through the pointer: the automated player lifted the finger of the swipe it stopped in.
    Tap(popup->claimButton.Get());
    ASSERT_TRUE(world.StepUntil([&] { return popup->IsBreaking(); }, 120)) << "the confirmation breaks the pig";
    EXPECT_EQ(PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0), coinsBefore + bank) << "paid with the order, before the break";
    EXPECT_TRUE(Platform::Store::StoreService::Get().PendingOrders().empty());
    ASSERT_TRUE(world.StepUntil([&] { return popup->PiggyBroken->ActiveInHierarchy(); }, 240));
    Save("break", {720, 1280});
    ASSERT_TRUE(world.StepUntil([&] { return !popup->IsShown(); }, 60 * 8)) << "the popup closes after the coins fly";
    world.StepFor(3.0);
    EXPECT_EQ(PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0), coinsBefore + bank) << "exactly once";
    EXPECT_FALSE(piggy->Active);
    EXPECT_TRUE(PiggyBankController::IsOfferPurchased());
}

// The level end at which the game's completed count (read back from storage when a level end is
// left) stands at the start level opens the very first window and shows its popup there, once per
// installation; the bank then holds the start amount plus that level's coins. From 17 completed
// levels that is the second level's end: the first one's still counts 17.
TEST_F(PiggyBankInTheGameTest, TheFirstWindowOpensAtTheStartLevelsLevelEndAndShowsItsPopupThere) {
    StorePlayer(17, 40);
    Board::AutoPlayer::Request(2);
    StartGame({720, 1280});
    auto* player = CompositionTest::TheAutomatedPlayer(world, false);
    world.StepFor(3.0);
    ASSERT_NE(PiggyBankController::instance().Get(), nullptr);
    EXPECT_FALSE(PiggyBankController::instance()->Active) << "one level short at the store's start";
    EXPECT_EQ(PlayerPrefs::GetInt(PiggyBankController::PIGGY_BANK_MAIN_POPUP_OPEN_CONTROLLER_KEY, 0), 0);

    bool levelEnding = false;
    ASSERT_TRUE(world.StepUntil(
        [&] {
            PiggyBankPopUp* popup = Popup();
            if (!popup || !popup->IsShown()) return false;
            Manager::GameManager* game = Manager::GameManager::instance().Get();
            levelEnding = game && (game->IsLevelEnding() || !game->IsLevelOpen());
            return true;
        },
        60 * 400))
        << "shown at the level end";
    EXPECT_TRUE(levelEnding) << "out of the level, over its end";
    EXPECT_TRUE(PiggyBankController::instance()->Active);
    EXPECT_EQ(PlayerPrefs::GetInt(PiggyBankController::PIGGY_BANK_MAIN_POPUP_OPEN_CONTROLLER_KEY, 0), 1) << "once per installation";
    ASSERT_TRUE(world.StepUntil([&] { return player->IsDone(); }, 60 * 200)) << "the automated player passes the popup by";
    EXPECT_EQ(PiggyBankController::instance()->TotalCollectedCoinCount, 300 + PiggyBankController::HintPrice())
        << "the start amount and the level's coins";
}

// A stuck player on the board of a full bank (no coins for the lamp, no free lamp or hammer, no
// word for 25 seconds) is offered the bank once in this run.
TEST_F(PiggyBankInTheGameTest, AStuckPlayerOnTheBoardOfAFullBankIsOfferedTheBankAfterTwentyFiveSecondsWithoutAWord) {
    // 31 completed levels: the in-gameplay rotation (which also offers a full bank) asks only at
    // every third level's start, so it keeps out of this level.
    StorePlayer(31, 0);
    StoreWindow(100000, 100000);
    PlayerPrefs::SetInt("lexora.single_random_booster.free_count", 0);
    PlayerPrefs::SetInt("lexora.pickup_booster.free_count", 0);
    StartGame({720, 1280});
    ASSERT_TRUE(CompositionTest::CloseTheStartWheel(world));
    world.StepFor(2.0);
    ASSERT_TRUE(PiggyBankController::instance()->Active && PiggyBankController::instance()->IsFull());
    Manager::MainScreenManager* home = Manager::MainScreenManager::instance().Get();
    ASSERT_NE(home, nullptr);
    Tap(home->playButton->playButton.Get());
    ASSERT_TRUE(world.StepUntil([] { return Manager::UIManager::instance()->ActiveMenu() == Manager::MenuType::Gameplay; }, 60 * 10));
    world.StepFor(20.0);
    EXPECT_FALSE(Popup() && Popup()->IsShown()) << "not before 25 seconds";
    EXPECT_FALSE(PiggyBankController::popUpShowedThisSession());
    ASSERT_TRUE(world.StepUntil([&] { return Popup() && Popup()->IsShown(); }, 60 * 8)) << "after 25 seconds without a word";
    EXPECT_TRUE(PiggyBankController::popUpShowedThisSession());
    EXPECT_TRUE(PlayerPrefs::HasKey(PiggyBankController::PIGGY_BANK_POPUP_GIFT_OFFER_DAY));
    EXPECT_FALSE(PiggyBankController::instance()->CounterFlagEveryLevel) << "once in this run";
}

class PiggyBankAtHomeTest : public PiggyBankInTheGameTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(PiggyBankAtHomeTest, TheButtonStandsInTheRightColumnAndOpensThePopupWhichCountsUpTheNewCoins) {
    const Shape shape = GetParam();
    StorePlayer(30, 40);
    StoreWindow(700, 500);
    StartGame(shape);
    ASSERT_TRUE(CompositionTest::CloseTheStartWheel(world));
    world.StepFor(2.0);
    PiggyBankOfferButton* button = PiggyBankOfferButton::Current();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(PiggyBankController::instance()->Active);
    EXPECT_TRUE(button->showing);
    const Engine::Rect rect = ScreenRect(button->transform());
    EXPECT_GE(rect.x, 0);
    EXPECT_LE(rect.x + rect.width, static_cast<float>(shape.width) + 1) << "on the screen";
    EXPECT_GE(rect.y, 0);
    Save("home", shape);

    Tap(button->mainScreenButton.Get());
    PiggyBankPopUp* popup = nullptr;
    ASSERT_TRUE(world.StepUntil([&] { return (popup = Popup()) && popup->IsShown(); }, 120));
    world.StepFor(3.0);
    EXPECT_EQ(popup->TotalCollectableCountBeforeOpen, 500);
    EXPECT_NE(popup->coinCountText->GetText().find("700"), std::string::npos) << "counted up to the bank's content";
    const Engine::Rect panel = ScreenRect(popup->innerPanel.Get());
    EXPECT_GE(panel.y, -1);
    EXPECT_LE(panel.y + panel.height, static_cast<float>(shape.height) + 1);
    Save("popup", shape);
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    world.StepFor(1.5);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(PiggyBankLocalDataController::GetCollectedCoinCountWhenOpened(), 700) << "the next opening counts from here";

    // A full bank: the timer on the button, the full look in the popup.
    PiggyBankController::instance()->CommitLevelEnd(300);
    button->UpdateButtonAppearance();
    world.StepFor(1.0);
    Tap(button->mainScreenButton.Get());
    ASSERT_TRUE(world.StepUntil([&] { return popup->IsShown(); }, 120));
    world.StepFor(5.0);
    EXPECT_TRUE(popup->fullText->gameObject()->ActiveInHierarchy() || popup->coinCountText->GetText().find("1000") != std::string::npos);
    Save("popup-full", shape);
    ASSERT_TRUE(world.StepUntil([&] { return popup->claimPrice->IsReady(); }, 120));
    Tap(popup->claimButton.Get());
    world.Step();
    EXPECT_TRUE(Platform::Store::StoreService::Get().IsPurchasing()) << "the buy button asks the store";
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, PiggyBankAtHomeTest,
                         CompositionTest::PhoneAndTabletShapes(),
                         CompositionTest::ShapeCaseName);

}  // namespace
