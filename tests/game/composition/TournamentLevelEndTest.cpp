// The tournament in the whole game against the fake game server: the finished levels of the
// automated player reach it through the level driver's broadcasts, with the level's words as
// the score, and the season's result, collected on the tournament screen, is paid once.

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/world2d/ParticleSystem.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/competition/TournamentController.h"
#include "game/competition/TournamentPrizeController.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/online/connection/NakamaManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/screens/tournament/TournamentListController.h"
#include "game/screens/tournament/TournamentPrizePopupController.h"
#include "game/screens/tournament/TournamentButton.h"
#include "game/screens/tournament/TournamentScreen.h"
#include "game/screens/tournament/TournamentStartPopup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/competition/TournamentLocalInfoController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/screens/home/MainScreenManager.h"
#include "tests/game/composition/StartGame.h"
#include "tests/support/LayoutCheck.h"
#include "platform/consent/ConsentService.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/FakeTournamentSeason.h"
#include "tests/game/composition/OnlineGame.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Tournament::TournamentController;
using Tournament::TournamentStatus;
using TestSupport::AwaitTask;
using TestSupport::StepUntil;

// Starts the game with an automated player for `levels` levels, held until the connection has
// told the tournament it may be joined.
::testing::AssertionResult StartWithThePlayerHeld(Engine::World& world, int levels, Board::AutoPlayer*& player) {
    Platform::ConsentService::Instance().SetScript(Platform::ConsentScript::Obtained);
    Board::AutoPlayer::Request(levels);
    Game::RegisterScenes();
    world.LoadScene(Game::kStartupSceneIndex);
    if (!StepUntil(world, [&] { return world.ActiveScene().Name() == "Main"; })) return ::testing::AssertionFailure() << "no main scene";
    player = CompositionTest::TheAutomatedPlayer(world, false);
    player->SetEnabled(false);
    if (!StepUntil(world, [] {
            auto tournament = TournamentController::instance();
            return tournament && tournament->TournamentInfo.TournamentStatus == TournamentStatus::New;
        }, 30))
        return ::testing::AssertionFailure() << "no new tournament";
    return ::testing::AssertionSuccess();
}

TEST(TournamentLevelEndTest, FinishedLevelsJoinThenPostTheirWordsAndTheCollectedResultIsPaidOnce) {
    // The connectivity probe finds the network, and the game connects to its server.
    CompositionTest::PointTheGameAtTheFakeServer();
    TestSupport::FakeGameServer& fake = TestSupport::ProcessGameServer();
    TestSupport::SeasonOnServer season(fake);
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 40);
    Engine::PlayerPrefs::Save();

    Engine::World world;
    // The player starts once the connection has told the tournament it may be joined.
    Board::AutoPlayer* player = nullptr;
    ASSERT_TRUE(StartWithThePlayerHeld(world, 3, player));

    // The words of each finished level, as the level driver announces it.
    std::vector<int> words;
    auto token = Manager::GameManager::LevelCompleted().Subscribe([&](int, PuzzleType) {
        words.push_back(static_cast<int>(PuzzleMetaData::instance()->currentPuzzle->puzzleWords.size()));
    });
    player->SetEnabled(true);
    ASSERT_TRUE(StepUntil(world, [&] { return player->IsDone() && season.Posts().size() == 2; }, 120));

    auto joins = season.Joins();
    auto posts = season.Posts();
    ASSERT_EQ(words.size(), 3u);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0]["tournamentScore"], words[0]);  // the automated player finds no extra words
    EXPECT_EQ(posts[0]["tournamentScore"], words[1]);
    EXPECT_EQ(posts[1]["tournamentScore"], words[2]);
    TournamentController* tournament = TournamentController::instance().Get();
    EXPECT_EQ(tournament->TournamentInfo.TournamentStatus, TournamentStatus::Playing);
    ASSERT_TRUE(StepUntil(world, [&] { return tournament->TournamentInfo.Details.Rank == 2; }));

    // The season ends; the running game waits for the player, who opens the tournament screen
    // and collects the prize through the pointer: paid once, then the result is marked seen.
    GameDataController* data = GameDataController::instance().Get();
    const int coins = data->CoinCredit;
    auto nakama = TarvoStudio::Auth::NakamaManager::instance();
    const std::string user = nakama->Session()->UserId();
    season.End(user);
    auto check = tournament->CheckAndSetTournamentEventAsync();
    ASSERT_TRUE(AwaitTask(world, check));
    ASSERT_EQ(tournament->TournamentInfo.TournamentStatus, TournamentStatus::Played);
    world.StepFor(2.0);
    EXPECT_EQ(data->CoinCredit, coins) << "nothing paid before the collect";
    // The player's own hand from here (the automated one may have left its finger down).
    player->SetEnabled(false);
    Engine::Input::SimulatePointerUp(0, 0);
    world.Step();
    Engine::Tasks::Forget(LayoutScreenManager::instance()->OpenScreen(tournament->GetActiveTournamentScreen()));
    auto* screen = Engine::GameObject::Find(Manager::MenuTypeName(tournament->GetActiveTournamentScreen()))
                       ->GetComponent<Tournament::TournamentScreen>();
    auto shown = [](Engine::Button* button) {
        return button && button->IsActiveAndEnabled() && button->IsInteractable() &&
               Engine::CanvasGroup::EffectiveAlpha(button->gameObject()) > 0.95f && button->transform()->localScale.x > 0.99f;
    };
    auto tap = [&](Engine::Button* button) { CompositionTest::Tap(world, button); };
    Engine::Button* collect = screen->tournamentPrizePopupController->collectButton.Get();
    ASSERT_TRUE(StepUntil(world, [&] { return shown(collect); }));
    tap(collect);
    EXPECT_EQ(data->CoinCredit, coins + 500);
    Engine::Button* next = screen->tournamentListController->continueButton.Get();
    ASSERT_TRUE(StepUntil(world, [&] { return shown(next); }));
    tap(next);
    ASSERT_TRUE(StepUntil(world, [&] {
        return !fake.StorageValue("tournament", "played_tournament_result_info", user) &&
               tournament->TournamentInfo.TournamentStatus == TournamentStatus::None;
    }));
    // A collect asked for later pays nothing more.
    auto late = tournament->CollectPlayedTournamentResult();
    ASSERT_TRUE(AwaitTask(world, late));
    EXPECT_EQ(late.Result().Coin, 0);
    world.StepFrames(30);
    EXPECT_EQ(data->CoinCredit, coins + 500);
    Engine::PlayerPrefs::DeleteAll();
}

// A level whose join the server turns down ends with the tournament still new: the level end
// shows the start popup on its queue, and the player's tap on its button lets the level end go on.
TEST(TournamentLevelEndTest, ALevelEndInANewTournamentShowsTheStartPopupWhichThePlayerPasses) {
    CompositionTest::PointTheGameAtTheFakeServer();
    TestSupport::FakeGameServer& fake = TestSupport::ProcessGameServer();
    TestSupport::SeasonOnServer season(fake);
    fake.SetProcedure("run_tournament_join_logic", [](const std::string&, const std::string&) {
        return TestSupport::FakeGameServer::Reply{500, "", "join refused"};
    });
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 40);
    Engine::PlayerPrefs::Save();
    Engine::World world;
    Board::AutoPlayer* player = nullptr;
    ASSERT_TRUE(StartWithThePlayerHeld(world, 1, player));
    auto startPopup = [] {
        auto* object = Engine::GameObject::Find(Manager::MenuTypeName(Manager::MenuType::TournamentStartPopUp));
        auto* popup = object ? object->GetComponent<Tournament::TournamentStartPopup>() : nullptr;
        return popup && popup->IsShown();
    };
    bool shown = false;
    player->SetEnabled(true);
    ASSERT_TRUE(StepUntil(world, [&] {
        shown = shown || startPopup();
        return player->IsDone();
    }, 300));
    EXPECT_TRUE(shown);
    EXPECT_EQ(TournamentController::instance()->TournamentInfo.TournamentStatus, TournamentStatus::New);
    EXPECT_EQ(player->PassedLevelEnds(), 1);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Tournament::TournamentLocalInfoController::TOURNAMENT_FIRST_TIME_JOIN_POPUP_LEVEL));
}

// The level end shows the tournament button's part in a phone and a tablet shape, upright and
// sideways: the level that joins flies its collectables into the button with their count,
// then the season's screen opens over the level end once (the automated player closes it), and
// the next level's reveal shows its own count and the new rank.
using CompositionTest::Shape;
class TournamentButtonAtTheLevelEnd : public ::testing::TestWithParam<Shape> {
protected:
    void TearDown() override {
        Engine::PlayerPrefs::DeleteAll();
        Engine::Screen::SetSize(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
    }
};

TEST_P(TournamentButtonAtTheLevelEnd, EachLevelFliesItsCollectablesInAndTheSeasonShowsOnceAfterTheFirst) {
    CompositionTest::PointTheGameAtTheFakeServer();
    TestSupport::FakeGameServer& fake = TestSupport::ProcessGameServer();
    TestSupport::SeasonOnServer season(fake);
    season.AddRival("rival-top", "Player 1", 400);
    season.AddRival("rival-low", "Player 2", 1);
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 40);
    Engine::PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "en");
    Engine::PlayerPrefs::SetInt(Manager::MainScreenManager::DAILY_PUZZLE_TUTORIAL_SHOWED_PREF_KEY, 1);
    Engine::PlayerPrefs::SetInt(Manager::MainScreenManager::PROFILE_BUTTON_TUTORIAL_SHOWED_PREF_KEY, 1);
    Engine::PlayerPrefs::Save();
    const Shape shape = GetParam();
    const std::string suffix = CompositionTest::ShapeName(shape);

    Engine::World world;
    Engine::Screen::SetSize(shape.width, shape.height);
    Board::AutoPlayer* player = nullptr;
    ASSERT_TRUE(StartWithThePlayerHeld(world, 2, player));
    TournamentController* tournament = TournamentController::instance().Get();
    Tournament::TournamentButton* button = Tournament::TournamentButton::AtLevelEnd();
    ASSERT_NE(button, nullptr);

    // What each level end showed: the "+n" while it is up, the words the level had, the
    // season's screen over the level end and the rank the button ends the reveal with.
    std::vector<std::string> counts;
    std::vector<int> words;
    std::vector<std::string> ranks;
    int seasonShown = 0;
    bool looked = false, seasonLooked = false, seasonUp = false, burstLooked = false;
    auto token = Manager::GameManager::LevelCompleted().Subscribe([&](int, PuzzleType) {
        words.push_back(static_cast<int>(PuzzleMetaData::instance()->currentPuzzle->puzzleWords.size()));
    });
    auto screenUp = [&] {
        auto* object = Engine::GameObject::Find(Manager::MenuTypeName(tournament->GetActiveTournamentScreen()));
        auto* screen = object ? object->GetComponent<Tournament::TournamentScreen>() : nullptr;
        return screen && screen->IsShown();
    };
    // The tournament's status, the level's collectable count and the reveal, at each change:
    // a level end that showed no reveal says which of them it lacked.
    std::string timeline;
    int lastStatus = -1, lastCount = -1;
    bool lastArmed = false;
    player->SetEnabled(true);
    ASSERT_TRUE(StepUntil(world, [&] {
        // The first level's end shows what the join's answer made of the tournament: the
        // game's time stands still from that level's completion until the server has answered
        // (its answer is taken on the world's steps, which go on).
        const bool joinPending = words.size() == 1 && tournament->TournamentInfo.TournamentStatus == TournamentStatus::New;
        world.TimeValues().timeScale = joinPending ? 0.0f : 1.0f;
        const int status = static_cast<int>(tournament->TournamentInfo.TournamentStatus);
        const int count = tournament->collectableCountForInLevel;
        if (status != lastStatus || count != lastCount || button->IsRevealArmed() != lastArmed) {
            timeline += " [levels " + std::to_string(words.size()) + " status " + std::to_string(status) + " count " +
                        std::to_string(count) + (button->IsRevealArmed() ? " armed" : "") +
                        (button->IsActiveAndEnabled() ? "" : " inactive") + "]";
            lastStatus = status;
            lastCount = count;
            lastArmed = button->IsRevealArmed();
        }
        // A found word's tile bursts as its collectable appears: kept once for a look.
        if (!burstLooked)
            if (auto* o = Engine::GameObject::Find(Board::Extras::SpecialTiles::kTournamentBurstName))
                if (auto* burst = o->GetComponentInChildren<Engine::ParticleSystem>(); burst && burst->particleCount() > 6) {
                    (void)TestSupport::KeepFrame(world, "tournament-tile-burst-" + suffix);
                    burstLooked = true;
                }
        Engine::Text* plus = button->plusText.Get();
        if (button->IsRevealArmed() && counts.size() < words.size()) {
            counts.push_back(plus->GetText());
            if (!looked) {
                // The player's tap-to-continue would cut the reveal short: a look first.
                player->SetEnabled(false);
                StepUntil(world, [&] { return plus->color.a > 0.9f; });
                TestSupport::CheckLayoutAndKeepFrame(world, "tournament-level-end-" + suffix);
                player->SetEnabled(true);
                looked = true;
            }
        }
        if (button->IsShownInColumn() && !button->IsRevealArmed() && ranks.size() < counts.size() && plus->color.a == 0)
            ranks.push_back(button->rankText->GetText());
        const bool up = screenUp();
        if (up && !seasonUp) ++seasonShown;
        seasonUp = up;
        if (up && !seasonLooked) {
            player->SetEnabled(false);
            world.StepFor(2.0);
            TestSupport::CheckLayoutAndKeepFrame(world, "tournament-level-end-season-" + suffix);
            player->SetEnabled(true);
            seasonLooked = true;
        }
        return player->IsDone();
    }, 300)) << "levels " << player->CompletedLevels();

    EXPECT_TRUE(burstLooked) << "no tile burst seen";
    ASSERT_EQ(words.size(), 2u);
    ASSERT_EQ(counts.size(), 2u) << timeline;
    EXPECT_EQ(counts[0], "+" + std::to_string(words[0])) << "every word of the level won one";
    EXPECT_EQ(counts[1], "+" + std::to_string(words[1]));
    EXPECT_EQ(seasonShown, 1) << "the season's screen after the first level only";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Tournament::TournamentLocalInfoController::TOURNAMENT_FIRST_TIME_JOIN_POPUP_LEVEL), 1);
    ASSERT_FALSE(ranks.empty());
    EXPECT_EQ(ranks.back(), std::to_string(tournament->TournamentInfo.Details.Rank));
    EXPECT_EQ(player->PassedLevelEnds(), 2);
}

INSTANTIATE_TEST_SUITE_P(FourShapes, TournamentButtonAtTheLevelEnd,
                         CompositionTest::PhoneAndTabletShapes(),
                         CompositionTest::ShapeCaseName);

}  // namespace
