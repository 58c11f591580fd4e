// The tournament in the whole game against the fake game server: the finished levels of the
// automated player reach it through the level driver's broadcasts, with the level's words as
// the score, and the season's result is paid once.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/competition/TournamentController.h"
#include "game/competition/TournamentPrizeController.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/online/connection/NakamaManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "platform/consent/ConsentService.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/FakeTournamentSeason.h"
#include "tests/platform/net/LoopbackHttp.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Tournament::TournamentController;
using Tournament::TournamentStatus;
using TestSupport::AwaitTask;
using TestSupport::StepUntil;

TEST(TournamentLevelEndTest, FinishedLevelsJoinThenPostTheirWordsAndTheResultIsPaidOnce) {
    TestSupport::FakeGameServer fake("mosprigent");
    TestSupport::SeasonOnServer season(fake);
    // The connectivity probe finds the network, and the game connects to its server.
    TestNet::LoopbackHttpServer probe;
    probe.Answer(200);
    for (auto [name, value] : {std::pair{"LEXORA_NTP_SERVER", "127.0.0.1"}, std::pair{"LEXORA_NTP_PORT", "9"},
                               std::pair{"LEXORA_IP_INFO_URL", "http://127.0.0.1:9/"}}) {
        ::setenv(name, value, 1);
    }
    ::setenv("LEXORA_CONNECTIVITY_URL", probe.Url().c_str(), 1);
    ::setenv("LEXORA_GAME_SERVER_URL", fake.Url().c_str(), 1);
    ::setenv("LEXORA_GAME_SERVER_KEY", fake.ServerKey().c_str(), 1);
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

    // The season ends; the running game reads the result and pays its prize, once.
    GameDataController* data = GameDataController::instance().Get();
    const int coins = data->CoinCredit;
    auto nakama = TarvoStudio::Auth::NakamaManager::instance();
    season.End(nakama->Session()->UserId());
    auto check = tournament->CheckAndSetTournamentEventAsync();
    ASSERT_TRUE(AwaitTask(world, check));
    ASSERT_TRUE(StepUntil(world, [&] { return data->CoinCredit == coins + 500; }));
    // A collect asked for meanwhile (the tournament screen's) pays nothing more.
    auto again = tournament->CollectPlayedTournamentResult();
    ASSERT_TRUE(AwaitTask(world, again));
    auto late = tournament->CollectPlayedTournamentResult();
    ASSERT_TRUE(AwaitTask(world, late));
    EXPECT_EQ(late.Result().Coin, 0);
    world.StepFrames(30);
    EXPECT_EQ(data->CoinCredit, coins + 500);
    Engine::PlayerPrefs::DeleteAll();
}

}  // namespace
