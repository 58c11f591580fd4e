// The extra-word jar in the whole game: a player swipes extra words on the plate until the
// jar's gift opens, collects it, and the coins and the level's extra words are still there
// after the game is started again.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/board/extras/ExtraWordButton.h"
#include "game/board/extras/ExtraWordsScreenManager.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/board/plate/CollectingManager.h"
#include "game/board/plate/PlateLetter.h"
#include "game/board/plate/PlateSystem.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/navigation/UIManager.h"
#include "game/puzzle/dictionary/DictionaryManager.h"
#include "game/screens/home/PlayButton.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/puzzle/dictionary/DictionaryScreenManager.h"
#include "engine/ui/text/Text.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/screens/tutorial/TutorialScreenManager.h"
#include "game/ads/core/MyAdManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/consent/ConsentService.h"
#include "platform/ui/PlaceholderPanel.h"

#include "tests/game/composition/PlateWords.h"
#include "tests/game/composition/RotationPopup.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Booster::ExtraWordButton;
using ScreenManager::ExtraWordsScreenManager;

constexpr int kCompletedLevels = 30;

Engine::Vector2 Centre(Engine::GameObject* object) {
    auto corners = static_cast<Engine::RectTransform*>(object->transform())->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

class ExtraWordJarTest : public CompositionTest::RestartableGameTest {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "en");
        Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, kCompletedLevels);
        // Past the weekly event's first-time tutorial, which a week's level would open first.
        Engine::PlayerPrefs::SetInt(Board::Extras::SpecialTiles::kWeeklyTutorialKey, 1);
        Engine::PlayerPrefs::Save();
    }
    void TearDown() override {
        RestartableGameTest::TearDown();
        Engine::PlayerPrefs::Save();
    }

    // Starts the game and plays from the home screen's play button into the level.
    void StartGameIntoLevel() {
        world = std::make_unique<Engine::World>();
        CompositionTest::InstallAWednesdayForTheLiveEvents();
        ASSERT_TRUE(CompositionTest::StartAtHome(*world));
        // The home screen's play button, once it takes taps.
        Engine::Button* play = nullptr;
        ASSERT_TRUE(world->StepUntil([&] {
            play = Board::AutoPlayer::PreferredButton() ? Board::AutoPlayer::PreferredButton()() : nullptr;
            return play && play->IsInteractable();
        }, 60 * 30));
        world->StepFor(1.0);
        Tap(Centre(play->gameObject()));
        // The level opens with the rotation's offer at this count; it is closed first.
        ASSERT_TRUE(CompositionTest::StepUntilPastTheRotation(*world, [&] { return PlateReady(); }, 60 * 10));
    }

    bool PlateReady() {
        auto* game = Manager::GameManager::instance().Get();
        auto* plate = PlateSystem::instance().Get();
        auto* swipe = CollectingManager::instance().Get();
        if (!game || !plate || !swipe || !game->IsLevelOpen() || plate->collectableLetters.empty()) return false;
        if (swipe->collectingState != CollectingState::Released) return false;
        return std::all_of(plate->collectableLetters.begin(), plate->collectableLetters.end(), [](const PlateLetter* l) {
            return l->firstScale.x > 0 && l->transform()->localScale.x >= l->firstScale.x * 0.99f;
        });
    }

    void Tap(Engine::Vector2 at) { CompositionTest::Tap(*world, at, 2); }

    void Swipe(const std::u16string& word) { CompositionTest::SwipeOnPlate(*world, word); }
    static std::vector<std::u16string> ExtraWordsOfLevel() { return CompositionTest::ExtraWordsOfLevel(); }

    Engine::ScopedLogCapture log;
};

TEST_F(ExtraWordJarTest, SwipedExtraWordsFillTheJarItsGiftPaysAndBothSurviveARestart) {
    ASSERT_NO_FATAL_FAILURE(StartGameIntoLevel());
    ExtraWordButton* jar = ExtraWordButton::instance().Get();
    ExtraWordsScreenManager* screen = ExtraWordsScreenManager::instance().Get();
    ASSERT_NE(jar, nullptr);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetExtraWordGiftWordCount(), 5);
    std::vector<std::u16string> extra = ExtraWordsOfLevel();
    ASSERT_GE(extra.size(), 5u) << "the level's plate spells too few extra words for a gift";
    extra.resize(5);
    const int coinsBefore = GameDataController::instance()->CoinCredit;

    for (size_t i = 0; i < extra.size(); ++i) {
        ASSERT_TRUE(world->StepUntil([&] { return PlateReady(); }, 600));
        Swipe(extra[i]);
        // The word reaches the jar at the end of its flight and is stored at once.
        ASSERT_TRUE(world->StepUntil([&] { return jar->FlightsInProgress() == 0; }, 120));
        EXPECT_EQ(jar->sliderValue, static_cast<int>(i + 1));
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(ExtraWordButton::EXTRA_WORD_SLIDER_VALUE_PLAYER_PREF_KEY, -1), static_cast<int>(i + 1));
        if (i + 1 < extra.size()) {
            EXPECT_FALSE(screen->IsOpen());
        }
        if (i == 0) {
            // The first extra word on the device points the tutorial at the jar; the player
            // closes it.
            auto* tutorial = ScreenManager::TutorialScreenManager::instance().Get();
            ASSERT_TRUE(tutorial);
            ASSERT_TRUE(world->StepUntil([&] { return tutorial->IsOpen(); }, 120));
            world->StepFor(1.0);
            Tap(Centre(tutorial->closeButton->gameObject()));
            ASSERT_TRUE(world->StepUntil([&] { return !tutorial->IsOpen(); }, 120));
        }
    }
    EXPECT_EQ(jar->extraWords, extra);

    // The full jar opens its gift by itself a second later, with both ways to collect.
    ASSERT_TRUE(world->StepUntil([&] { return screen->IsOpen(); }, 90));
    EXPECT_EQ(screen->openType, ExtraWordsScreenManager::OpenType::ByApplication);
    world->StepFor(0.8);
    ASSERT_TRUE(screen->AreCollectButtonsShown());
    EXPECT_EQ(CollectingManager::instance()->collectingState, CollectingState::Blocked);  // no swipe under the screen

    // A word of the list is a link to its meaning.
    auto corners = screen->extraWordText->GetCharacterWorldCorners(0);
    Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    auto* dictionary = ScreenManager::DictionaryScreenManager::instance().Get();
    ASSERT_TRUE(dictionary && dictionary->IsOpen());
    EXPECT_EQ(dictionary->currentDefinitionWord, extra[0]);
    dictionary->CloseScreen();
    world->StepFor(1.0);
    ASSERT_TRUE(screen->IsOpen());

    Tap(Centre(screen->collectButton->gameObject()));
    EXPECT_EQ(GameDataController::instance()->CoinCredit, coinsBefore + 5);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), coinsBefore + 5);
    EXPECT_EQ(jar->sliderValue, 0);
    EXPECT_EQ(screen->GetExtraWordGiftWordCount(), 10);
    // The screen closes by itself and gives the input back.
    world->StepFor(ExtraWordsScreenManager::kCloseAfterGrant + 1.0);
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_FALSE(Manager::UIManager::instance()->IsInputBlocked());

    // Quit without any further save, then start again on what the store holds.
    world.reset();
    Engine::PlayerPrefs::ReloadForTests();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), coinsBefore + 5);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(ExtraWordButton::EXTRA_WORD_SLIDER_VALUE_PLAYER_PREF_KEY, -1), 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(ExtraWordsScreenManager::EXTRA_WORD_GIFT_WORD_COUNT_PLAYER_PREF_KEY, 0), 10);
    ASSERT_NO_FATAL_FAILURE(StartGameIntoLevel());
    jar = ExtraWordButton::instance().Get();
    EXPECT_EQ(GameDataController::instance()->CoinCredit, coinsBefore + 5);
    EXPECT_EQ(jar->extraWords, extra);  // the level reopened with its extra words
    EXPECT_EQ(jar->sliderValue, 0);
    EXPECT_EQ(ExtraWordsScreenManager::instance()->GetExtraWordGiftWordCount(), 10);
}

// A full jar at the start of a level, tapped open: the rewarded collect pays three times the
// gift after the ad is watched, and nothing when the ad is closed early.
TEST_F(ExtraWordJarTest, TheRewardedCollectPaysThreeTimesOnlyForAWatchedAd) {
    Engine::PlayerPrefs::SetInt(ExtraWordButton::CLICK_EXTRA_TUTORIAL_SHOWED_PREF_KEY, 1);
    Engine::PlayerPrefs::SetInt(ExtraWordButton::EXTRA_WORD_SLIDER_VALUE_PLAYER_PREF_KEY, 5);
    Engine::PlayerPrefs::Save();
    ASSERT_NO_FATAL_FAILURE(StartGameIntoLevel());
    ExtraWordButton* jar = ExtraWordButton::instance().Get();
    ExtraWordsScreenManager* screen = ExtraWordsScreenManager::instance().Get();
    ASSERT_EQ(jar->sliderValue, 5);
    ASSERT_TRUE(world->StepUntil([] { return MyAdManager::IsRewardedAdReady(); }, 60 * 10));
    auto& admob = Platform::Ads::AdNetwork::Get("admob");
    // The ad plays; once it may close the player closes it (an ad closed early is gone by then).
    auto closeAd = [&] {
        ASSERT_NE(admob.CurrentAd(), nullptr);
        world->StepFor(admob.Script().adSeconds + 0.2);
        Engine::GameObject* ad = admob.CurrentAd();
        if (!ad) return;
        Engine::GameObject* close = Platform::PlaceholderPanel::FindButton(ad, Platform::Ads::AdNetwork::kCloseLabel);
        ASSERT_NE(close, nullptr);
        Tap(Centre(close));
    };
    const int coinsBefore = GameDataController::instance()->CoinCredit;

    // Closed early: nothing paid, the board's input back, the jar still full.
    admob.Script().showResults[Platform::Ads::AdFormat::Rewarded] = {Platform::Ads::ShowOutcome::ClosedEarly};
    Tap(Centre(jar->gameObject()));
    world->StepFor(0.8);
    ASSERT_TRUE(screen->IsOpen());
    EXPECT_EQ(screen->openType, ExtraWordsScreenManager::OpenType::ByUser);
    ASSERT_TRUE(screen->IsRewardedButtonOffered());
    Tap(Centre(screen->collectRewardedButton->gameObject()));
    ASSERT_NO_FATAL_FAILURE(closeAd());
    world->StepFor(0.5);
    EXPECT_EQ(GameDataController::instance()->CoinCredit, coinsBefore);
    EXPECT_EQ(jar->sliderValue, 5);
    EXPECT_FALSE(Manager::UIManager::instance()->IsInputBlocked());

    // The next ad loads after the answer: it is offered when the jar is opened again.
    Tap(Centre(screen->closeButton->gameObject()));
    world->StepFor(1.0);
    ASSERT_FALSE(screen->IsOpen());
    ASSERT_TRUE(world->StepUntil([] { return MyAdManager::IsRewardedAdReady(); }, 60 * 10));
    Tap(Centre(jar->gameObject()));
    world->StepFor(0.8);
    ASSERT_TRUE(screen->IsRewardedButtonOffered());

    // Watched to the end: three times the gift, stored.
    Tap(Centre(screen->collectRewardedButton->gameObject()));
    ASSERT_NO_FATAL_FAILURE(closeAd());
    world->StepFor(0.5);
    EXPECT_EQ(GameDataController::instance()->CoinCredit, coinsBefore + 15);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), coinsBefore + 15);
    EXPECT_EQ(jar->sliderValue, 0);
    world->StepFor(ExtraWordsScreenManager::kCloseAfterGrant + 1.0);
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_FALSE(Manager::UIManager::instance()->IsInputBlocked());
}

}  // namespace
