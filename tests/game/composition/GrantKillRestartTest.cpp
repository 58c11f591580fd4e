// The whole game ended by a kill in the middle of a payment a player earned in play (the
// extra-word jar's gift, the boosters' coins for a video, the coins-for-video popup) and
// started again on the same data: the coins are there exactly once, never lost once paid,
// never paid twice.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/core/MyAdManager.h"
#include "game/board/boosters/MultipleRandomBooster.h"
#include "game/board/boosters/PickupBooster.h"
#include "game/board/boosters/RewardedVideoButton.h"
#include "game/board/extras/ExtraWordButton.h"
#include "game/board/extras/ExtraWordsScreenManager.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/grid/PuzzleTile2D.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/board/plate/PlateSystem.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/puzzle/progress/PuzzleStateManager.h"
#include "game/rewards/video/RewardedVideoScreenManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/consent/ConsentService.h"
#include "platform/ui/PlaceholderPanel.h"
#include "tests/game/composition/PlateWords.h"
#include "tests/game/composition/SeenScreens.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/support/KillRestart.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Booster::ExtraWordButton;
using Booster::PickupBooster;
using Booster::RewardedVideoButton;
using Engine::PlayerPrefs;
using ScreenManager::ExtraWordsScreenManager;
using ScreenManager::RewardedVideoScreenManager;

constexpr int kCoins = 500;
// A rewarded ad's coins have no id: their credit's kill points are those of a grant without one.
constexpr const char* kCreditSaved = "grant::saved";

Engine::Vector2 Centre(Engine::GameObject* object) {
    auto corners = static_cast<Engine::RectTransform*>(object->transform())->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

class GrantKillRestartTest : public TestSupport::KillRestartTest {
protected:
    void SetUp() override {
        KillRestartTest::SetUp();
        TestSupport::KeepNetworkServicesOnTheMachine();
        ::setenv("LEXORA_AD_LENGTH", "2", 1);
    }
    void TearDown() override {
        ::unsetenv("LEXORA_AD_LENGTH");
        KillRestartTest::TearDown();
    }

    // A player of level 8 with coins, past the tutorials and one-time screens of those levels.
    void FreshPlayer(int jarWords = 0) {
        World();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "en");
        PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 7);
        PlayerPrefs::SetInt(GameDataController::kCoinCreditKey, kCoins);
        PlayerPrefs::SetInt(ExtraWordButton::CLICK_EXTRA_TUTORIAL_SHOWED_PREF_KEY, 1);
        PlayerPrefs::SetInt(ExtraWordButton::EXTRA_WORD_SLIDER_VALUE_PLAYER_PREF_KEY, jarWords);
        CompositionTest::StoreOneTimeScreensSeen();
        PlayerPrefs::SaveAndWait();
    }
    // The game started on the shared folder, up to its home screen.
    void StartGame() {
        World();
        ASSERT_TRUE(CompositionTest::StartAtHome(*world_));
    }
    // ... and from the home screen's play button into the level.
    void StartGameIntoLevel() {
        ASSERT_NO_FATAL_FAILURE(StartGame());
        Engine::Button* play = nullptr;
        ASSERT_TRUE(world_->StepUntil([&] {
            play = Board::AutoPlayer::PreferredButton() ? Board::AutoPlayer::PreferredButton()() : nullptr;
            return play && play->IsInteractable();
        }, 60 * 30));
        world_->StepFor(1.0);
        Tap(Centre(play->gameObject()));
        ASSERT_TRUE(world_->StepUntil([] {
            auto* game = Manager::GameManager::instance().Get();
            auto* plate = PlateSystem::instance().Get();
            return game && plate && game->IsLevelOpen() && !plate->collectableLetters.empty();
        }, 60 * 10));
        world_->StepFor(1.0);
    }
    void Tap(Engine::Vector2 at) { CompositionTest::Tap(*world_, at, 2); }
    // Plays the rewarded ad that is showing to its end and closes it as a player would.
    void WatchTheAd() {
        auto& admob = Platform::Ads::AdNetwork::Get("admob");
        ASSERT_NE(admob.CurrentAd(), nullptr) << "no rewarded ad is showing";
        world_->StepFor(admob.Script().adSeconds + 0.2);
        Engine::GameObject* ad = admob.CurrentAd();
        if (!ad) return;
        Engine::GameObject* close = Platform::PlaceholderPanel::FindButton(ad, Platform::Ads::AdNetwork::kCloseLabel);
        ASSERT_NE(close, nullptr);
        Tap(Centre(close));
    }
    void WaitForAnAd() { ASSERT_TRUE(world_->StepUntil([] { return MyAdManager::IsRewardedAdReady(); }, 60 * 10)); }

    // What a start on the shared folder reads.
    int StoredCoins() {
        World();
        return PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0);
    }
    int StoredJarWords() {
        World();
        return PlayerPrefs::GetInt(ExtraWordButton::EXTRA_WORD_SLIDER_VALUE_PLAYER_PREF_KEY, -1);
    }

    // The full jar tapped open on the board and its gift collected; the coins start flying.
    void CollectTheJarGift() {
        ExtraWordButton* jar = ExtraWordButton::instance().Get();
        ExtraWordsScreenManager* screen = ExtraWordsScreenManager::instance().Get();
        ASSERT_TRUE(jar && screen);
        ASSERT_EQ(jar->sliderValue, 5);
        Tap(Centre(jar->gameObject()));
        ASSERT_TRUE(world_->StepUntil([&] { return screen->AreCollectButtonsShown(); }, 60 * 5));
        world_->StepFor(0.8);  // slid in
        Tap(Centre(screen->collectButton->gameObject()));
        world_->StepFor(0.3);
    }
    // The boosters' coin button: it comes 20 s into the level; its ad watched to the end.
    void WatchTheCoinButtonsAd(const char* armAt) {
        RewardedVideoButton* button = RewardedVideoButton::instance().Get();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(world_->StepUntil([&] { return button->enableCounting; }, 60 * 30));
        ASSERT_NO_FATAL_FAILURE(WaitForAnAd());
        Tap(Centre(button->parts.rectTransform->gameObject()));
        world_->StepFor(0.2);
        Lexora::KillPoints::Arm(armAt);
        ASSERT_NO_FATAL_FAILURE(WatchTheAd());
        world_->StepFor(1.5);  // the coin gift shows over the button
    }
    // The coins-for-video popup at home, its video watched to the end.
    void WatchThePopupsVideo(const char* armAt) {
        auto* popup = RewardedVideoScreenManager::instance().Get();
        ASSERT_NE(popup, nullptr);
        ASSERT_NO_FATAL_FAILURE(WaitForAnAd());
        popup->OpenScreen();
        ASSERT_TRUE(world_->StepUntil([&] { return popup->State() == RewardedVideoScreenManager::VideoButtonState::Ready; },
                                      60 * 10));
        world_->StepFor(1.0);  // slid in
        price = popup->RewardedVideoPrice();
        Tap(Centre(popup->watchVideoButton->gameObject()));
        world_->StepFor(0.2);
        Lexora::KillPoints::Arm(armAt);
        ASSERT_NO_FATAL_FAILURE(WatchTheAd());
        world_->StepFor(0.3);  // the coin shows half a second after the pay
    }

    // The hammer's mode opened and a hidden tile tapped; the hammer swings at it.
    void HitAHiddenTileWithTheHammer() {
        PickupBooster* hammer = PickupBooster::instance().Get();
        ASSERT_NE(hammer, nullptr);
        Tap(Centre(hammer->parts.rectTransform->gameObject()));
        world_->StepFor(1.0);
        ASSERT_TRUE(hammer->IsPanelOpen());
        PuzzleTile2D* target = nullptr;
        for (PuzzleTile2D* t : GridSystem::instance()->DistinctTiles()) {
            if (t->state == PuzzleTileState::SelectForHammer) target = t;
        }
        ASSERT_NE(target, nullptr);
        Tap(Board::AutoPlayer::ScreenPointOf(target->transform()->Position()));
        world_->StepFor(3);
    }
    // Letters the stored progress of the regular level holds as revealed or found.
    int StoredLetters() {
        World();
        const std::string stored = PlayerPrefs::GetString(PuzzleStateManager::PUZZLE_STATE_PREF_KEY, "");
        const PuzzleStateMap progress = PuzzleStateManager::ParseProgressText(Engine::Strings::ToUtf16(stored));
        int letters = 0;
        for (const auto& [word, revealed] : progress.Entries()) {
            letters += revealed ? static_cast<int>(revealed->size()) : static_cast<int>(word.size());
        }
        return letters;
    }
    static int FoundTiles() {
        int found = 0;
        for (PuzzleTile2D* t : GridSystem::instance()->DistinctTiles()) found += t->state == PuzzleTileState::Found;
        return found;
    }

    int price = 0;
};

// Killed with the gift credited but not on disk, the jar is still full and its gift is
// collected again, once; killed after the save, while its coins fly, the coins and the emptied
// jar are both kept.
TEST_F(GrantKillRestartTest, TheJarGiftKilledBeforeOrAfterItsSaveIsPaidOnce) {
    const int gift = 5;
    if (!InKilledChild()) FreshPlayer(gift);
    EXPECT_KILLED_AT(ExtraWordsScreenManager::kGrantKillPoint, {
        StartGameIntoLevel();
        CollectTheJarGift();
    });
    if (!InKilledChild()) {
        EXPECT_EQ(StoredCoins(), kCoins) << "nothing of the gift reached the disk";
        EXPECT_EQ(StoredJarWords(), gift) << "the jar is still full";
    }

    EXPECT_KILLED_AT(ExtraWordsScreenManager::kSavedKillPoint, {
        StartGameIntoLevel();
        CollectTheJarGift();
    });
    EXPECT_EQ(StoredCoins(), kCoins + gift);
    EXPECT_EQ(StoredJarWords(), 0);

    // Started again: nothing pays a second time, and the jar begins again from empty.
    ASSERT_NO_FATAL_FAILURE(StartGameIntoLevel());
    world_->StepFor(3);
    EXPECT_EQ(ExtraWordButton::instance()->sliderValue, 0);
    EXPECT_EQ(GameDataController::instance()->CoinCredit, kCoins + gift);
    EXPECT_EQ(StoredCoins(), kCoins + gift);
}

// The boosters' coin button: paid the moment its ad pays, so a kill right after that (before
// the coin gift even shows) or an end while the gift shows keeps the coins, and the next start
// pays nothing more.
TEST_F(GrantKillRestartTest, TheCoinButtonsRewardKilledAfterItsPayIsKeptOnce) {
    int reward = 0;
    if (!InKilledChild()) {
        FreshPlayer();
        ASSERT_NO_FATAL_FAILURE(StartGameIntoLevel());
        reward = RewardedVideoButton::instance()->RewardAmount;
        ASSERT_GT(reward, 0);
        FreshPlayer();
    }
    EXPECT_KILLED_AT(kCreditSaved, {
        Lexora::KillPoints::Arm("");  // armed at the ad's end: the level's start pays nothing
        StartGameIntoLevel();
        WatchTheCoinButtonsAd(kCreditSaved);
    });
    EXPECT_EQ(StoredCoins(), kCoins + reward);
    ASSERT_NO_FATAL_FAILURE(StartGameIntoLevel());
    world_->StepFor(5);
    EXPECT_EQ(GameDataController::instance()->CoinCredit, kCoins + reward);
    EXPECT_EQ(StoredCoins(), kCoins + reward);

    // Ended while the coin gift shows over the button: the next payment is kept, once.
    ASSERT_NO_FATAL_FAILURE(StartGameIntoLevel());
    ASSERT_NO_FATAL_FAILURE(WatchTheCoinButtonsAd(""));
    world_.reset();
    EXPECT_EQ(StoredCoins(), kCoins + 2 * reward);
    ASSERT_NO_FATAL_FAILURE(StartGameIntoLevel());
    world_->StepFor(3);
    EXPECT_EQ(GameDataController::instance()->CoinCredit, kCoins + 2 * reward);
}

// The popup's video: the same, killed after the pay and while the coin shows.
TEST_F(GrantKillRestartTest, ThePopupsVideoRewardKilledAfterItsPayIsKeptOnce) {
    if (!InKilledChild()) {
        FreshPlayer();
        ASSERT_NO_FATAL_FAILURE(StartGame());
        price = RewardedVideoScreenManager::instance()->RewardedVideoPrice();
        ASSERT_GT(price, 0);
        FreshPlayer();
    }
    const int expected = kCoins + price;
    EXPECT_KILLED_AT(kCreditSaved, {
        Lexora::KillPoints::Arm("");
        StartGame();
        WatchThePopupsVideo(kCreditSaved);
    });
    EXPECT_EQ(StoredCoins(), expected);

    // Ended while the coin shows: the same one payment.
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(WatchThePopupsVideo(""));
    world_.reset();
    EXPECT_EQ(StoredCoins(), expected + price);
    ASSERT_NO_FATAL_FAILURE(StartGame());
    world_->StepFor(3);
    EXPECT_EQ(GameDataController::instance()->CoinCredit, expected + price);
}

// A hammer's hit killed while its animation plays: the coins it cost and the letter it revealed
// were stored together at the blow, so the next start has both, and charges nothing again.
TEST_F(GrantKillRestartTest, AHammerHitKilledInItsAnimationKeepsBothTheSpendAndTheLetter) {
    if (!InKilledChild()) {
        FreshPlayer();
        // Paid in coins, and no parachute drops a letter of its own at the start.
        PlayerPrefs::SetInt(PickupBooster::kFreeCountKey, 0);
        PlayerPrefs::SetInt(Booster::MultipleRandomBooster::kFreeCountKey, 0);
        PlayerPrefs::SaveAndWait();
    }
    EXPECT_KILLED_AT(PickupBooster::kHitSavedKillPoint, {
        StartGameIntoLevel();
        HitAHiddenTileWithTheHammer();
    });
    const int storedCoins = StoredCoins();
    EXPECT_LT(storedCoins, kCoins) << "the hit was charged";
    EXPECT_EQ(StoredLetters(), 1) << "the letter the charge bought is stored";

    ASSERT_NO_FATAL_FAILURE(StartGameIntoLevel());
    world_->StepFor(3);
    EXPECT_EQ(kCoins - storedCoins, PickupBooster::instance()->BoosterCost);
    EXPECT_EQ(FoundTiles(), 1);
    EXPECT_EQ(GameDataController::instance()->CoinCredit, storedCoins);
    EXPECT_EQ(StoredCoins(), storedCoins);
}

// An extra word killed in its flight to the jar: the word and its ring step were stored the
// moment it was found, so the level reopens with both.
TEST_F(GrantKillRestartTest, AnExtraWordKilledInItsFlightKeepsTheWordAndItsRingStep) {
    const int jarWords = 2;
    if (!InKilledChild()) FreshPlayer(jarWords);
    EXPECT_KILLED_AT(ExtraWordButton::kWordSavedKillPoint, {
        StartGameIntoLevel();
        const std::vector<std::u16string> words = CompositionTest::ExtraWordsOfLevel();
        ASSERT_FALSE(words.empty());
        CompositionTest::SwipeOnPlate(*world_, words.front());
        world_->StepFor(0.3);
    });
    EXPECT_EQ(StoredJarWords(), jarWords + 1);

    ASSERT_NO_FATAL_FAILURE(StartGameIntoLevel());
    ExtraWordButton* jar = ExtraWordButton::instance().Get();
    EXPECT_EQ(jar->sliderValue, jarWords + 1);
    EXPECT_EQ(jar->extraWords, std::vector<std::u16string>{CompositionTest::ExtraWordsOfLevel().front()});
}

}  // namespace
