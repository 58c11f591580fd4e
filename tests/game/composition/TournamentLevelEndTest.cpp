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
#include "game/screens/tournament/TournamentScreen.h"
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

TEST(TournamentLevelEndTest, FinishedLevelsJoinThenPostTheirWordsAndTheCollectedResultIsPaidOnce) {
    // The connectivity probe finds the network, and the game connects to its server.
    CompositionTest::PointTheGameAtTheFakeServer();
    TestSupport::FakeGameServer& fake = TestSupport::ProcessGameServer();
    TestSupport::SeasonOnServer season(fake);
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 40);
    Engine::PlayerPrefs::Save();

    Engine::World world;
    Platform::ConsentService::Instance().SetScript(Platform::ConsentScript::Obtained);
    Board::AutoPlayer::Request(3);
    Game::RegisterScenes();
    world.LoadScene(Game::kStartupSceneIndex);
    ASSERT_TRUE(world.StepUntil([&] { return world.ActiveScene().Name() == "Main"; }, 600));
    world.Step();
    auto* player = Engine::GameObject::Find(Board::AutoPlayer::kObjectName)->GetComponent<Board::AutoPlayer>();
    player->quitWhenDone = false;
    // The player starts once the connection has told the tournament it may be joined.
    player->SetEnabled(false);
    ASSERT_TRUE(StepUntil(world, [] {
        auto tournament = TournamentController::instance();
        return tournament && tournament->TournamentInfo.TournamentStatus == TournamentStatus::New;
    }, 30));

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
    auto tap = [&](Engine::Button* button) {
        auto corners = static_cast<Engine::RectTransform*>(button->transform())->GetWorldCorners();
        const float x = (corners[0].x + corners[2].x) / 2, y = (corners[0].y + corners[2].y) / 2;
        Engine::Input::SimulatePointerDown(x, y);
        world.Step();
        Engine::Input::SimulatePointerUp(x, y);
        world.Step();
    };
    Engine::Button* collect = screen->tournamentPrizePopupController->collectButton.Get();
    ASSERT_TRUE(world.StepUntil([&] { return shown(collect); }, 900));
    tap(collect);
    EXPECT_EQ(data->CoinCredit, coins + 500);
    Engine::Button* next = screen->tournamentListController->continueButton.Get();
    ASSERT_TRUE(world.StepUntil([&] { return shown(next); }, 900));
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

}  // namespace
