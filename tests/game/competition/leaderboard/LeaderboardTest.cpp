// The leaderboards against the fake game server with 300 other players: the scores a level
// end and a connection post, the region guard, the two read windows (ranked within the first
// 100, and below them) and the rules shared with the screen (badges, the duplicate rule, the
// board ids).

#include "game/competition/leaderboard/LeaderboardController.h"
#include "game/competition/leaderboard/LeaderboardDataController.h"
#include "game/competition/leaderboard/LeaderboardRules.h"
#include "game/core/data/GameDataController.h"
#include "game/online/connection/NakamaManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FakeGameServer.h"
#include "tests/platform/net/LoopbackHttp.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include <set>

using namespace Leaderboard;
using TarvoStudio::Auth::NakamaLeaderboardData;
using TarvoStudio::Auth::NakamaManager;
using TestSupport::AwaitTask;
using TestSupport::FakeGameServer;
using TestSupport::StepUntil;

namespace {

constexpr const char* kRegion = "TR";

// One start of the game with the counters, the connection and the score post, for a player
// whose account (name, avatar, location) the fake holds before the first sign-in.
struct Game {
    explicit Game(FakeGameServer& fake, int completedLevels, const std::string& location = kRegion) : server(fake) {
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        nakama = Engine::GameObject::Create("NakamaManager")->AddComponent<NakamaManager>();
        Platform::GameServer::ClientConfig config;
        config.baseUrl = fake.Url();
        config.serverKey = fake.ServerKey();
        config.unixNow = [&fake] { return fake.Now(); };
        nakama->SetClient(Platform::GameServer::GameServerClient::Create(config));
        user = fake.AddAccount(nakama->DeviceId(), "Mira").userId;
        fake.EditAccount(user, [&](FakeGameServer::Account& a) {
            a.location = location;
            a.avatarUrl = "4";
            a.metadata = R"({"crownPoint":140,"levelIndex":40,"collectedAvatars":[],"crownPoints":[0,0,0,140]})";
        });
        world.Step();
        data->HighestPuzzleIndex = completedLevels;
        posts = Engine::GameObject::Create("LeaderboardDataController")->AddComponent<LeaderboardDataController>();
        world.Step();  // the post decides at its start
    }
    void Connect() {
        auto connect = nakama->ConnectAsync();
        ASSERT_TRUE(AwaitTask(world, connect));
    }
    // Steps until the fake has taken `count` score posts.
    bool PostsReach(size_t count) {
        return StepUntil(world, [&] { return server.ScorePosts().size() >= count; });
    }
    std::optional<std::vector<CustomLeaderboardRecord>> Read(LeaderboardNames board) {
        LeaderboardController controller(BoardId(board, nakama->Account()->user.location));
        auto read = controller.GetLeaderboardRecords();
        EXPECT_TRUE(AwaitTask(world, read));
        return read.IsCompleted() ? read.Result() : std::nullopt;
    }

    FakeGameServer& server;
    Engine::World world;
    GameDataController* data = nullptr;
    NakamaManager* nakama = nullptr;
    LeaderboardDataController* posts = nullptr;
    std::string user;
};

class LeaderboardTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::PlayerPrefs::DeleteAll(); }
    void TearDown() override { Engine::PlayerPrefs::DeleteAll(); }
    FakeGameServer fake_{"mosprigent"};
};

TEST(LeaderboardRules, RankBadges) {
    struct Case {
        int rank, sprite;
        const char* text;
    };
    for (const Case& c : {Case{1, 0, ""}, Case{2, 1, ""}, Case{3, 2, ""}, Case{4, 3, "4"}, Case{101, 3, "101"},
                          Case{0, 3, ""}, Case{-7, 3, ""}}) {
        RankBadge badge = RankBadgeFor(c.rank, 4);
        EXPECT_EQ(badge.sprite, c.sprite) << c.rank;
        EXPECT_EQ(badge.text, c.text) << c.rank;
    }
    EXPECT_EQ(RankBadgeFor(1, 0).sprite, -1) << "no badges: no picture at all";
}

TEST(LeaderboardRules, BoardIdsTakeOnlyATwoLetterRegion) {
    struct Case {
        LeaderboardNames board;
        const char* location;
        const char* id;
    };
    for (const Case& c : {Case{LeaderboardNames::WorldAllTimeLeaderboard, "TR", "global_lifetime_leaderboard"},
                          Case{LeaderboardNames::GlobalPeriodicLeaderboard, "", "global_periodic_leaderboard"},
                          Case{LeaderboardNames::RegionalAllTimeLeaderboard, "TR", "regional_lifetime_leaderboard_TR"},
                          Case{LeaderboardNames::RegionalPeriodicLeaderboard, "US", "regional_periodic_leaderboard_US"},
                          Case{LeaderboardNames::RegionalAllTimeLeaderboard, "", "regional_lifetime_leaderboard_"},
                          Case{LeaderboardNames::RegionalAllTimeLeaderboard, "OTHERS_FAIL", "regional_lifetime_leaderboard_"},
                          Case{LeaderboardNames::RegionalPeriodicLeaderboard, "tr", "regional_periodic_leaderboard_"},
                          Case{LeaderboardNames::RegionalPeriodicLeaderboard, "TUR", "regional_periodic_leaderboard_"},
                          Case{LeaderboardNames::RegionalPeriodicLeaderboard, "T1", "regional_periodic_leaderboard_"}}) {
        EXPECT_EQ(BoardId(c.board, c.location), c.id) << c.location;
    }
    EXPECT_EQ(BoardFor(LeaderBoardTab::AllTime, LeaderBoardButton::World), LeaderboardNames::WorldAllTimeLeaderboard);
    EXPECT_EQ(BoardFor(LeaderBoardTab::AllTime, LeaderBoardButton::Region), LeaderboardNames::RegionalAllTimeLeaderboard);
    EXPECT_EQ(BoardFor(LeaderBoardTab::ThisMonth, LeaderBoardButton::World), LeaderboardNames::GlobalPeriodicLeaderboard);
    EXPECT_EQ(BoardFor(LeaderBoardTab::ThisMonth, LeaderBoardButton::Region), LeaderboardNames::RegionalPeriodicLeaderboard);
}

TEST(LeaderboardRules, TheTopReadIsNeededBelowTheFirstHundredAndJoinedWithoutRepeats) {
    auto row = [](const char* owner, int rank) {
        CustomLeaderboardRecord r;
        r.OwnerId = owner;
        r.Rank = rank;
        return r;
    };
    EXPECT_FALSE(NeedsTopRead({row("a", 99), row("me", 100)}, "me"));
    EXPECT_TRUE(NeedsTopRead({row("me", 101)}, "me"));
    EXPECT_TRUE(NeedsTopRead({row("a", 3)}, "me")) << "the player is not in the answer";
    EXPECT_TRUE(NeedsTopRead({row("me", 0)}, "me")) << "a rank that could not be read";
    std::vector<CustomLeaderboardRecord> joined = JoinReads({row("a", 1), row("b", 2), row("c", 3)},
                                                            {row("b", 2), row("c", 3), row("me", 4), row("d", 5)});
    std::vector<std::string> owners;
    for (const auto& r : joined) owners.push_back(r.OwnerId);
    EXPECT_EQ(owners, (std::vector<std::string>{"a", "b", "c", "me", "d"}));
    EXPECT_EQ(OwnRowIndex(joined, "me"), 3);
    EXPECT_EQ(OwnRowIndex(joined, ""), -1);
}

// Each level end posts the total in memory plus the level's score, and the level's score alone.
TEST_F(LeaderboardTest, LevelEndsPostTheNewTotalAndTheLevelScoreToTheFourBoards) {
    Game game(fake_, 40);
    game.Connect();
    ASSERT_TRUE(game.PostsReach(1)) << "the connection post";
    struct Level {
        int totalInMemory, levelScore, lifetime;
    };
    size_t posted = fake_.ScorePosts().size();
    int periodic = 0;
    for (const Level& level : {Level{1200, 18, 1218}, Level{1218, 7, 1225}, Level{0, 12, 12}}) {
        game.data->Score = level.totalInMemory;
        LeaderboardDataController::SendLeaderboardScoreAfterLevelFinish(level.levelScore);
        ASSERT_TRUE(game.PostsReach(++posted));
        const nlohmann::json post = fake_.ScorePosts().back();
        EXPECT_EQ(post["lifetimeScore"], level.lifetime);
        EXPECT_EQ(post["periodicScore"], level.levelScore);
        EXPECT_EQ(post["regionSuffix"], kRegion);
        EXPECT_EQ(post["leaderboardRecordMetadata"],
                  nlohmann::json::parse(R"({"displayName":"Mira","avatarIndex":4,"crownPoint":140})"));
        periodic += level.levelScore;
    }
    // The server keeps the best lifetime score and adds up the periodic ones.
    auto scoreOn = [&](const std::string& board) {
        for (const auto& row : fake_.Board(board))
            if (row.ownerId == game.user) return row.score;
        return int64_t{-1};
    };
    EXPECT_EQ(scoreOn("global_lifetime_leaderboard"), 1225);
    EXPECT_EQ(scoreOn("regional_lifetime_leaderboard_TR"), 1225);
    EXPECT_EQ(scoreOn("global_periodic_leaderboard"), periodic);
    EXPECT_EQ(scoreOn("regional_periodic_leaderboard_TR"), periodic);
}

// The connection post carries zeros whatever the player's scores, and only once the player
// had unlocked the leaderboards when the run started.
TEST_F(LeaderboardTest, TheConnectionPostSendsZerosOnlyWhenUnlockedAtTheStart) {
    const int unlock = 34;  // leaderboard_feature_start_level's default
    {
        Game below(fake_, unlock - 1);
        EXPECT_FALSE(below.posts->PostsOnConnection());
        below.Connect();
        below.world.StepFor(2.0);
        EXPECT_TRUE(fake_.ScorePosts().empty());
    }
    FakeGameServer other("mosprigent");
    Game game(other, unlock);
    game.data->Score = 5000;
    EXPECT_TRUE(game.posts->PostsOnConnection());
    Engine::ScopedLogCapture log;
    game.Connect();
    ASSERT_TRUE(game.PostsReach(1));
    const nlohmann::json post = other.ScorePosts().front();
    EXPECT_EQ(post["lifetimeScore"], 0);
    EXPECT_EQ(post["periodicScore"], 0);
    EXPECT_EQ(post["leaderboardRecordMetadata"]["crownPoint"], 0);
    EXPECT_EQ(post["leaderboardRecordMetadata"]["displayName"], "Mira");
    ASSERT_TRUE(StepUntil(game.world, [&] { return log.Contains(LeaderboardDataController::kResultLog); }));
    EXPECT_FALSE(log.Contains(LeaderboardDataController::kParseError)) << "the reply reads as the four results";
}

// A location that is not a two-letter code is no region: nothing is posted and the location
// is looked up again, once per attempt.
TEST_F(LeaderboardTest, APostWithoutARegionIsDroppedAndAsksForALookUp) {
    for (const char* location : {"", "OTHERS_FAIL", "tr"}) {
        FakeGameServer fake("mosprigent");
        Game game(fake, 10, location);
        game.Connect();
        game.world.StepFor(1.0);
        Engine::ScopedLogCapture log;
        auto post = LeaderboardDataController::SendLeaderboardScore(LeaderboardDataController::LevelEndPayload(9));
        ASSERT_TRUE(AwaitTask(game.world, post));
        EXPECT_FALSE(post.Result().has_value()) << location;
        EXPECT_TRUE(log.Contains(LeaderboardDataController::kNoLocationLog));
        // The look-up goes to the geo address of the test settings, which does not answer.
        EXPECT_TRUE(StepUntil(game.world, [&] { return log.Contains(NakamaManager::kRefreshLocationError); }));
        EXPECT_TRUE(fake.ScorePosts().empty()) << location;
    }
}

// The location look-up writes a region only when the answer is a two-letter code; any other
// answer counts as a failed look-up and leaves the account as it was.
TEST_F(LeaderboardTest, TheLocationLookUpTakesOnlyATwoLetterRegion) {
    // The connection's own look-ups (the account has no location yet) go to the test settings'
    // geo address, which refuses; each case then asks a geo server of its own, so an answer
    // still on its way from an earlier look-up can neither settle nor change a later case.
    Game game(fake_, 10, "");
    {
        Engine::ScopedLogCapture log;
        game.Connect();
        ASSERT_TRUE(StepUntil(game.world, [&] { return log.Contains(NakamaManager::kRefreshLocationError); }));
    }
    struct Case {
        const char* answer;
        const char* stored;
    };
    for (const Case& c : {Case{R"({"country_code":"Turkey"})", ""}, Case{R"({"country_code":"de"})", ""},
                          Case{R"({"country_code":""})", ""}, Case{R"({"country_code":7})", ""},
                          Case{R"({"country_code":"DE"})", "DE"}}) {
        TestNet::LoopbackHttpServer geo;
        ::setenv("LEXORA_GEO_IP_URL", geo.Url().c_str(), 1);
        geo.Answer(200, c.answer, "application/json");
        Engine::ScopedLogCapture log;
        game.nakama->RefreshUserLocation();
        const bool wantsRegion = *c.stored != '\0';
        const bool settled = StepUntil(game.world, [&] {
            if (geo.RequestCount() < 1) return false;
            return wantsRegion ? fake_.AccountOfUser(game.user)->location == c.stored
                               : log.Contains(NakamaManager::kRefreshLocationError);
        });
        EXPECT_TRUE(settled) << c.answer;
        EXPECT_EQ(fake_.AccountOfUser(game.user)->location, c.stored) << c.answer;
        ::setenv("LEXORA_GEO_IP_URL", "http://127.0.0.1:9/", 1);
    }
}

// A failed call gives the empty text and nothing else happens.
TEST_F(LeaderboardTest, AFailedPostGivesTheEmptyText) {
    Game game(fake_, 10);
    game.Connect();
    fake_.FailNext("/v2/rpc/submit_score_rpc", 400);
    Engine::ScopedLogCapture log;
    auto post = LeaderboardDataController::SendLeaderboardScore(LeaderboardDataController::LevelEndPayload(9));
    ASSERT_TRUE(AwaitTask(game.world, post));
    ASSERT_TRUE(post.Result().has_value());
    EXPECT_EQ(*post.Result(), "");
    EXPECT_TRUE(log.Contains("Error: ", Engine::LogLevel::Error));
}

// Ranked within the first 100 the read is the window around the player alone; below them it
// is the top 100 and then the window, each player once, in rank order.
TEST_F(LeaderboardTest, TheReadWindowsAboveAndBelowTheHundredthRank) {
    fake_.SeedLeaderboardPlayers(300, kRegion, 30000, 97);
    Game game(fake_, 40);
    game.Connect();
    ASSERT_TRUE(game.PostsReach(1)) << "the connection post";
    struct Case {
        int lifetime;        // the player's score, placing them among the others
        int64_t rank;        // the player's rank then
        size_t rows;         // rows shown
        bool topRead;
    };
    // Player k (1-based) has 30000 - 97 (k - 1); a tie ranks the player after the others.
    for (const Case& c : {Case{30000 - 97 * 49, 51, 100, false}, Case{30000 - 97 * 99, 101, 151, true},
                          Case{30000 - 97 * 119, 121, 171, true}, Case{30000 - 97 * 249, 251, 200, true}}) {
        game.data->Score = 0;
        const size_t before = fake_.ScorePosts().size();
        LeaderboardDataController::SendLeaderboardScoreAfterLevelFinish(c.lifetime);
        ASSERT_TRUE(game.PostsReach(before + 1));
        ASSERT_EQ(fake_.RankOnBoard("global_lifetime_leaderboard", game.user), c.rank);
        const int tops = fake_.Count("GET", "/v2/leaderboard/global_lifetime_leaderboard") -
                         fake_.Count("GET", "/v2/leaderboard/global_lifetime_leaderboard/owner/");
        auto rows = game.Read(LeaderboardNames::WorldAllTimeLeaderboard);
        ASSERT_TRUE(rows.has_value());
        EXPECT_EQ(rows->size(), c.rows) << "rank " << c.rank;
        const int topsAfter = fake_.Count("GET", "/v2/leaderboard/global_lifetime_leaderboard") -
                              fake_.Count("GET", "/v2/leaderboard/global_lifetime_leaderboard/owner/");
        EXPECT_EQ(topsAfter - tops, c.topRead ? 1 : 0) << "rank " << c.rank;
        std::set<std::string> owners;
        int lastRank = 0;
        for (const auto& row : *rows) {
            EXPECT_TRUE(owners.insert(row.OwnerId).second) << "shown twice: " << row.OwnerId;
            EXPECT_GT(row.Rank, lastRank);
            lastRank = row.Rank;
        }
        const int own = OwnRowIndex(*rows, game.user);
        ASSERT_GE(own, 0);
        EXPECT_EQ((*rows)[own].Rank, c.rank);
        EXPECT_EQ((*rows)[own].DisplayName, "Mira");
        // The lifetime board keeps the best score: start the next case afresh.
        fake_.SetBoardRow("global_lifetime_leaderboard", {game.user, game.user, 0, "{}"});
    }
}

// A board without the player's record, or a failed read around the player, gives null (the
// screen's error); unreadable metadata ends the rows at that record.
TEST_F(LeaderboardTest, ABoardWithoutThePlayerOrAFailedReadIsNullAndBadMetadataCutsTheRows) {
    fake_.SeedLeaderboardPlayers(300, kRegion);
    Game game(fake_, 10);
    game.Connect();
    EXPECT_FALSE(game.Read(LeaderboardNames::RegionalPeriodicLeaderboard).has_value());
    fake_.SetBoardRow("regional_lifetime_leaderboard_TR", {game.user, game.user, 5, R"({"displayName":"Mira"})"});
    fake_.FailNext("/v2/leaderboard/regional_lifetime_leaderboard_TR", 400);
    // The failure hits the around read first: null.
    EXPECT_FALSE(game.Read(LeaderboardNames::RegionalAllTimeLeaderboard).has_value());
    auto rows = game.Read(LeaderboardNames::RegionalAllTimeLeaderboard);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->size(), 200u) << "the top 100 and the last 100";
    EXPECT_EQ(rows->back().OwnerId, game.user);
    EXPECT_EQ(rows->back().Rank, 301);
    // An unreadable metadata ends the list there.
    fake_.SetBoardRow("regional_lifetime_leaderboard_TR", {"lb-broken", "lb-broken", 100000, "not json"});
    auto cut = game.Read(LeaderboardNames::RegionalAllTimeLeaderboard);
    ASSERT_TRUE(cut.has_value());
    EXPECT_LT(cut->size(), 200u);
}

}  // namespace
