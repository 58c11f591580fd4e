// A whole season against the fake game server: the status check on connecting, the join with
// the first finished level, the scores of the next ones, and the result collected after the
// end with its prize paid once, across a restart too.

#include "game/competition/TournamentController.h"
#include "game/competition/TournamentPrizeController.h"
#include "game/competition/TournamentRPCManager.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/online/connection/NakamaManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/FakeTournamentSeason.h"
#include "tests/support/KillRestart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Tournament;
using TarvoStudio::Auth::NakamaManager;
using TestSupport::AwaitTask;
using TestSupport::FakeGameServer;
using TestSupport::SeasonOnServer;
using TestSupport::StepUntil;

namespace {

// One start of the game with the connection, the counters and the tournament.
struct Game {
    // `dataFolder`: the world's data folder (empty: the test process's own).
    explicit Game(FakeGameServer& fake, const std::string& dataFolder = {}) {
        if (!dataFolder.empty()) {
            world.App().persistentDataPath = dataFolder;
            Engine::PlayerPrefs::ReloadForTests();
        }
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        nakama = Engine::GameObject::Create("NakamaManager")->AddComponent<NakamaManager>();
        tournament = Engine::GameObject::Create("TournamentController")->AddComponent<TournamentController>();
        prizes = Engine::GameObject::Create("TournamentPrizeController")->AddComponent<TournamentPrizeController>();
        Platform::GameServer::ClientConfig config;
        config.baseUrl = fake.Url();
        config.serverKey = fake.ServerKey();
        config.unixNow = [&fake] { return fake.Now(); };
        nakama->SetClient(Platform::GameServer::GameServerClient::Create(config));
        NakamaManager::Hooks().checkAndSetTournamentEvent = [this] { tournament->CheckAndSetTournamentEvent(); };
        NakamaManager::Hooks().initPrizes = [this] { prizes->InitPrizes(); };
        auto& level = TournamentController::Services();
        level.puzzleWordCount = [] { return 9; };
        level.extraWordCount = [] { return 2; };
        world.Step();
        data->HighestPuzzleIndex = 40;
    }

    // Joins with a level and lets the season end with the player second.
    void PlayTheSeason(SeasonOnServer& season, std::optional<std::string> stored = std::nullopt) {
        ConnectAndSee(TournamentStatus::New);
        tournament->OnLevelCompleted(40, PuzzleType::RegularPuzzle);
        ASSERT_TRUE(StepUntil(world, [&] { return tournament->TournamentInfo.TournamentStatus == TournamentStatus::Playing; }));
        season.End(nakama->Session()->UserId(), std::move(stored));
        auto check = tournament->CheckAndSetTournamentEventAsync();
        ASSERT_TRUE(AwaitTask(world, check));
        ASSERT_EQ(tournament->TournamentInfo.TournamentStatus, TournamentStatus::Played);
    }
    Prize Collect() {
        auto collect = tournament->CollectPlayedTournamentResult();
        EXPECT_TRUE(AwaitTask(world, collect));
        return collect.IsCompleted() ? collect.Result() : Prize{};
    }

    void ConnectAndSee(TournamentStatus status) {
        auto connect = nakama->ConnectAsync();
        ASSERT_TRUE(AwaitTask(world, connect));
        ASSERT_TRUE(StepUntil(world, [&] { return tournament->TournamentInfo.TournamentStatus == status && prizes->ready; }))
            << ToString(tournament->TournamentInfo.TournamentStatus);
    }

    Engine::World world;
    GameDataController* data = nullptr;
    NakamaManager* nakama = nullptr;
    TournamentController* tournament = nullptr;
    TournamentPrizeController* prizes = nullptr;
};

class TournamentSeasonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Save();
    }
    void TearDown() override {
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Save();
    }
    FakeGameServer fake_{"mosprigent"};
    SeasonOnServer season_{fake_};
};

}  // namespace

TEST_F(TournamentSeasonTest, JoinsWithTheFirstLevelPostsTheNextAndPaysTheResultOnceAcrossARestart) {
    std::string user;
    {
        Game game(fake_);
        game.ConnectAndSee(TournamentStatus::New);
        user = game.nakama->Session()->UserId();

        game.tournament->OnLevelCompleted(40, PuzzleType::RegularPuzzle);
        ASSERT_TRUE(StepUntil(game.world, [&] { return game.tournament->TournamentInfo.TournamentStatus == TournamentStatus::Playing; }));
        for (int level : {41, 42}) {
            size_t before = season_.posts.size();
            game.tournament->OnLevelCompleted(level, PuzzleType::RegularPuzzle);
            ASSERT_TRUE(StepUntil(game.world, [&] { return season_.posts.size() == before + 1; }));
        }
        // A daily puzzle is no tournament level.
        game.tournament->OnLevelCompleted(43, PuzzleType::DailyPuzzle);
        game.world.StepFrames(30);
        ASSERT_EQ(season_.joins.size(), 1u);
        ASSERT_EQ(season_.posts.size(), 2u);
        EXPECT_EQ(season_.joins[0]["tournamentScore"], 11);  // 9 words and 2 extra words
        EXPECT_EQ(season_.joins[0]["metadata"]["displayName"], game.nakama->Account()->user.displayName);
        ASSERT_TRUE(StepUntil(game.world, [&] { return game.tournament->TournamentInfo.Details.Rank == 2; }));

        // The season ends; the result-seen call keeps failing, so the result stays on the server.
        season_.End(user);
        fake_.FailNext("/v2/storage/delete", 400, 3);
        auto check = game.tournament->CheckAndSetTournamentEventAsync();
        ASSERT_TRUE(AwaitTask(game.world, check));
        ASSERT_EQ(game.tournament->TournamentInfo.TournamentStatus, TournamentStatus::Played);
        int coins = game.data->CoinCredit;
        auto collect = game.tournament->CollectPlayedTournamentResult();
        ASSERT_TRUE(AwaitTask(game.world, collect));
        EXPECT_EQ(collect.Result().CrownPoint, 80);
        EXPECT_EQ(collect.Result().Coin, 500);
        EXPECT_EQ(game.data->CoinCredit, coins + 500);
        EXPECT_EQ(game.tournament->CrownPoint, 80);
        EXPECT_EQ(fake_.Count("PUT", "/v2/storage/delete"), 3);
        EXPECT_TRUE(fake_.StorageValue("tournament", "played_tournament_result_info", user));
        // The crown points went into the whole current metadata document.
        auto metadata = nlohmann::json::parse(fake_.AccountOfUser(user)->metadata);
        EXPECT_EQ(metadata["crownPoint"], 80);
        EXPECT_EQ(metadata["crownPoints"].size(), 4u);
    }
    int coinsAfterFirstRun = Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey);

    // The restart finds the season played and closes it by itself, paying nothing again: the
    // played status may be gone again before a frame looks, so what was heard is checked, and
    // the result left on the server going.
    Game restarted(fake_);
    std::vector<TournamentStatus> heard;
    auto token = TournamentController::StatusChanged().Subscribe([&](TournamentStatus s) { heard.push_back(s); });
    auto connect = restarted.nakama->ConnectAsync();
    ASSERT_TRUE(AwaitTask(restarted.world, connect));
    ASSERT_TRUE(StepUntil(restarted.world, [&] {
        return restarted.prizes->ready && !fake_.StorageValue("tournament", "played_tournament_result_info", user) &&
               restarted.tournament->TournamentInfo.TournamentStatus != TournamentStatus::Played;
    }));
    EXPECT_NE(std::find(heard.begin(), heard.end(), TournamentStatus::Played), heard.end());
    auto collect = restarted.tournament->CollectPlayedTournamentResult();
    ASSERT_TRUE(AwaitTask(restarted.world, collect));
    EXPECT_EQ(collect.Result().Coin, 0);  // already paid
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey), coinsAfterFirstRun);
    EXPECT_EQ(restarted.tournament->CrownPoint, 80);  // read back from the server's metadata
}

TEST_F(TournamentSeasonTest, BelowTheShowLevelNoServerCallAndANewSeasonBelowTheStartLevelIsLocked) {
    Game game(fake_);
    std::vector<TournamentStatus> heard;
    auto token = TournamentController::StatusChanged().Subscribe([&](TournamentStatus s) { heard.push_back(s); });
    game.data->HighestPuzzleIndex = 13;
    auto hidden = game.tournament->CheckAndSetTournamentEventAsync();
    ASSERT_TRUE(AwaitTask(game.world, hidden));
    EXPECT_EQ(game.tournament->TournamentInfo.TournamentStatus, TournamentStatus::DontShow);
    EXPECT_EQ(fake_.Count("POST", "/v2/rpc/get_tournament_status"), 0);
    EXPECT_TRUE(heard.empty());

    auto connect = game.nakama->ConnectAsync();
    ASSERT_TRUE(AwaitTask(game.world, connect));
    game.data->HighestPuzzleIndex = 31;
    auto locked = game.tournament->CheckAndSetTournamentEventAsync();
    ASSERT_TRUE(AwaitTask(game.world, locked));
    EXPECT_EQ(game.tournament->TournamentInfo.TournamentStatus, TournamentStatus::Locked);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), TournamentStatus::Locked);

    // Finishing the start level (its number is the count before it) checks again: now New.
    game.data->HighestPuzzleIndex = 32;
    game.tournament->OnLevelCompleted(32, PuzzleType::RegularPuzzle);
    ASSERT_TRUE(StepUntil(game.world, [&] { return game.tournament->TournamentInfo.TournamentStatus == TournamentStatus::New; }));
}

TEST_F(TournamentSeasonTest, ThePlayingCountdownEndsInTallyingAndChecksAgainTenSecondsLater) {
    Game game(fake_);
    game.ConnectAndSee(TournamentStatus::New);
    game.tournament->OnLevelCompleted(40, PuzzleType::RegularPuzzle);
    ASSERT_TRUE(StepUntil(game.world, [&] { return game.tournament->TournamentInfo.TournamentStatus == TournamentStatus::Playing; }));
    std::vector<std::string> texts;
    auto token = TournamentController::CountdownUpdate().Subscribe([&](const std::string& t) { texts.push_back(t); });
    // End the running tournament 3 s from now and restart the timer against it.
    game.tournament->TournamentInfo.Details.Tournament.EndActive = static_cast<int>(Engine::DateTime::UtcNow().ToUnixSeconds() + 3);
    game.world.SendApplicationPause(true);
    game.world.SendApplicationPause(false);
    ASSERT_TRUE(StepUntil(game.world, [&] { return game.tournament->TournamentInfo.TournamentStatus == TournamentStatus::Tallying; }));
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.front().substr(0, 3), "00:");
    int checks = fake_.Count("POST", "/v2/rpc/get_tournament_status");
    game.world.StepFor(9.5);
    EXPECT_EQ(fake_.Count("POST", "/v2/rpc/get_tournament_status"), checks);
    ASSERT_TRUE(StepUntil(game.world, [&] { return fake_.Count("POST", "/v2/rpc/get_tournament_status") == checks + 1; }));
}

TEST_F(TournamentSeasonTest, CrownPointsAPrizeRaisedAreWrittenAgainAfterEveryWriteFailed) {
    std::string user;
    {
        Game game(fake_);
        game.ConnectAndSee(TournamentStatus::New);
        user = game.nakama->Session()->UserId();
        game.tournament->OnLevelCompleted(40, PuzzleType::RegularPuzzle);
        ASSERT_TRUE(StepUntil(game.world, [&] { return game.tournament->TournamentInfo.TournamentStatus == TournamentStatus::Playing; }));
        season_.End(user);
        auto check = game.tournament->CheckAndSetTournamentEventAsync();
        ASSERT_TRUE(AwaitTask(game.world, check));
        // No metadata write gets through in this run.
        fake_.FailNext("/v2/rpc/update_user_metadata", 400, 1000);
        auto collect = game.tournament->CollectPlayedTournamentResult();
        ASSERT_TRUE(AwaitTask(game.world, collect));
        EXPECT_EQ(collect.Result().CrownPoint, 80);
        EXPECT_EQ(nlohmann::json::parse(fake_.AccountOfUser(user)->metadata).value("crownPoint", 0), 0);
    }
    fake_.ClearFaults();
    // The next start reads 0 from the server, keeps the 80 it paid and writes them. The
    // result was closed (deleted) in the first run, so the season is over.
    Game restarted(fake_);
    restarted.ConnectAndSee(TournamentStatus::None);
    // Once the write is answered, nothing is left to write.
    ASSERT_TRUE(StepUntil(restarted.world, [&] {
        return nlohmann::json::parse(fake_.AccountOfUser(user)->metadata).value("crownPoint", 0) == 80 &&
               !Engine::PlayerPrefs::HasKey(TournamentController::kUnsyncedCrownPointKey);
    }));
    EXPECT_EQ(restarted.tournament->CrownPoint, 80);
}

// The same tournament (same id, same storage key) two seasons in a row: each season pays its
// prize once.
TEST_F(TournamentSeasonTest, TwoSeasonsInARowEachPayTheirPrizeOnce) {
    Game game(fake_);
    game.PlayTheSeason(season_);
    const int start = game.data->CoinCredit;
    EXPECT_EQ(game.Collect().Coin, 500);
    EXPECT_EQ(game.Collect().Coin, 0) << "a second collect of the same season";
    EXPECT_EQ(game.data->CoinCredit, start + 500);

    season_.NewSeason(season_.startTime + 91 * 24 * 3600);  // the next quarter
    game.PlayTheSeason(season_);
    EXPECT_EQ(game.Collect().Coin, 500);
    EXPECT_EQ(game.Collect().Coin, 0);
    EXPECT_EQ(game.data->CoinCredit, start + 1000);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey), start + 1000);
    EXPECT_TRUE(Lexora::Grants::IsGranted("tournament:season-1:2026-Q2"));
    EXPECT_TRUE(Lexora::Grants::IsGranted("tournament:season-1:2026-Q3"));
}

// Standings the server holds but nobody can read pay nothing and close the result (it is
// marked seen), instead of leaving it played for ever.
TEST_F(TournamentSeasonTest, APlayedResultWithoutReadableStandingsPaysNothingAndIsClosed) {
    Game game(fake_);
    game.PlayTheSeason(season_, std::string("{\"Result\": 12}"));
    const std::string user = game.nakama->Session()->UserId();
    const int start = game.data->CoinCredit;
    EXPECT_EQ(game.Collect().Coin, 0);
    EXPECT_EQ(game.data->CoinCredit, start);
    EXPECT_FALSE(fake_.StorageValue("tournament", "played_tournament_result_info", user)) << "marked seen";
    EXPECT_TRUE(Lexora::Grants::IsGranted("tournament:season-1:2026-Q2"));
}

// Killed between the prize's credit and its save, or right after the save: the next start
// pays it exactly once.
class TournamentKillTest : public TestSupport::KillRestartTest {};

TEST_F(TournamentKillTest, APrizeKilledMidGrantIsPaidOnceAfterTheRestart) {
    for (const char* point : {"grant:tournament:written", "grant:tournament:saved"}) {
        SCOPED_TRACE(point);
        World();
        FreshStore({});
        world_.reset();
        EXPECT_KILLED_AT(point, {
            FakeGameServer fake("mosprigent");
            SeasonOnServer season(fake);
            Game game(fake, folder_);
            game.PlayTheSeason(season);
            game.Collect();
        });
        FakeGameServer fake("mosprigent");
        SeasonOnServer season(fake);
        Game game(fake, folder_);
        const int start = game.data->CoinCredit;
        game.PlayTheSeason(season);
        const bool savedBefore = std::string(point) == "grant:tournament:saved";
        EXPECT_EQ(game.Collect().Coin, savedBefore ? 0 : 500);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey), savedBefore ? start : start + 500);
        EXPECT_EQ(game.Collect().Coin, 0);
    }
}

#if LEXORA_DEVELOPER
TEST_F(TournamentSeasonTest, TheTestJoinSendsRandomPlayerDataWithinItsRanges) {
    Game game(fake_);
    game.ConnectAndSee(TournamentStatus::New);
    for (int i = 0; i < 3; ++i) {
        auto join = TournamentRPCManager::JoinTournamentTest();
        ASSERT_TRUE(AwaitTask(game.world, join));
    }
    auto joins = season_.Joins();
    ASSERT_EQ(joins.size(), 3u);
    for (const auto& data : joins) {
        int score = data["tournamentScore"];
        int avatar = data["metadata"]["avatarIndex"];
        int crowns = data["metadata"]["crownPoint"];
        EXPECT_TRUE(score >= 10 && score <= 999) << score;
        EXPECT_TRUE(avatar >= 0 && avatar <= 13) << avatar;
        EXPECT_TRUE(crowns >= 0 && crowns <= 690 && crowns % 10 == 0) << crowns;
        EXPECT_FALSE(data["metadata"]["displayName"].get<std::string>().empty());
    }
}
#endif  // LEXORA_DEVELOPER

// The running game closes each finished season by itself: two seasons end in turn, each
// result is collected once (checks while it is being closed pay nothing more), and the
// player joins the season after it with the next finished level.
TEST_F(TournamentSeasonTest, TheRunningGameClosesEachFinishedSeasonOnceAndJoinsTheNext) {
    Game game(fake_);
    game.ConnectAndSee(TournamentStatus::New);
    const std::string user = game.nakama->Session()->UserId();
    const int coins = game.data->CoinCredit;
    auto status = [&] { return game.tournament->TournamentInfo.TournamentStatus; };
    for (int season = 1; season <= 2; ++season) {
        SCOPED_TRACE("season " + std::to_string(season));
        game.tournament->OnLevelCompleted(40 + season, PuzzleType::RegularPuzzle);
        ASSERT_TRUE(StepUntil(game.world, [&] { return status() == TournamentStatus::Playing; })) << ToString(status());
        EXPECT_EQ(season_.Joins().size(), static_cast<size_t>(season));

        season_.End(user);
        game.tournament->CheckAndSetTournamentEvent();
        game.tournament->CheckAndSetTournamentEvent();  // a second check while the first runs
        ASSERT_TRUE(StepUntil(game.world, [&] {
            return !fake_.StorageValue("tournament", "played_tournament_result_info", user) && status() == TournamentStatus::None;
        })) << ToString(status());
        EXPECT_EQ(game.data->CoinCredit, coins + 500 * season) << "paid once";
        auto again = game.tournament->CheckAndSetTournamentEventAsync();
        ASSERT_TRUE(AwaitTask(game.world, again));
        game.world.StepFrames(30);
        EXPECT_EQ(game.data->CoinCredit, coins + 500 * season);

        season_.NextSeason();
        game.tournament->CheckAndSetTournamentEvent();
        ASSERT_TRUE(StepUntil(game.world, [&] { return status() == TournamentStatus::New; })) << ToString(status());
    }
    EXPECT_EQ(fake_.Count("PUT", "/v2/storage/delete"), 2);
    game.tournament->OnLevelCompleted(43, PuzzleType::RegularPuzzle);
    ASSERT_TRUE(StepUntil(game.world, [&] { return season_.Joins().size() == 3u; })) << "the third season is joined too";
}
