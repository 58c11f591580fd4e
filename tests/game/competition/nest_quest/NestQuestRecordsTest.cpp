// The race's stored keys and its rank map, without a server.

#include "game/competition/nest_quest/NestQuestRecords.h"

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/core/config/RemoteConfigRig.h"

#include <gtest/gtest.h>

using NestQuest::NestQuestLocalDataController;
using NestQuest::SerializableDictionary;

namespace {

// Preferences are wiped on both sides of each test because the controller is called through static
// methods and keeps its values in PlayerPrefs, where leftovers would reach the next test. As a
// member, the world exists before SetUp runs and outlives TearDown.
class RaceStore : public ::testing::Test {
protected:
    void SetUp() override { Engine::PlayerPrefs::DeleteAll(); }
    void TearDown() override { Engine::PlayerPrefs::DeleteAll(); }
    Engine::World world;
};

TarvoApiClient::ScoreInfo Score(const std::string& user, int64_t score, int rank) {
    TarvoApiClient::ScoreInfo info;
    info.UserId = user;
    info.Score = score;
    info.Rank = rank;
    return info;
}

}  // namespace

TEST_F(RaceStore, NextMatchLevelAddsTheJoinIntervalAndFiveAndSurvivesTheReset) {
    RemoteConfigRig rig;
    // Before any config is activated the join interval counts as 9, so 20 + 9 + 5 gives 34. With
    // the interval at 0 only the fixed five remains: 20 + 0 + 5 = 25.
    NestQuestLocalDataController::SetNextMatchLevel(20);
    EXPECT_EQ(NestQuestLocalDataController::GetNextMatchLevel(), 34);
    rig.Activate(R"({"nest_quest_event_join_interval_level": 0})");
    NestQuestLocalDataController::SetNextMatchLevel(20);
    EXPECT_EQ(NestQuestLocalDataController::GetNextMatchLevel(), 25);

    NestQuestLocalDataController::SetMatchId("m");
    NestQuestLocalDataController::SetPlayerId("p");
    NestQuestLocalDataController::SetShowedPopupLevel(17);
    NestQuestLocalDataController::SetMatchUserInfo({{"a", MatchUserInfo("a", 2, 1)}});
    // The reset drops both ids, the popup level and the scores; a cleared popup level reads as -1,
    // not 0. The next match level is still the 25 set above.
    NestQuestLocalDataController::ResetAllMatchInfos();
    EXPECT_EQ(NestQuestLocalDataController::GetMatchId(), "");
    EXPECT_EQ(NestQuestLocalDataController::GetPlayerId(), "");
    EXPECT_EQ(NestQuestLocalDataController::GetShowedPopupLevel(), -1);
    EXPECT_TRUE(NestQuestLocalDataController::GetMatchUserInfo().empty());
    EXPECT_EQ(NestQuestLocalDataController::GetNextMatchLevel(), 25);
}

TEST_F(RaceStore, PreScoresRoundTripAndADamagedTextReadsAsNone) {
    // Only scores are stored: the ranks 1 and 2 given here appear nowhere in the text. Keys and
    // values are parallel arrays, so a score belongs to the id at the same index.
    NestQuestLocalDataController::SetMatchUserInfo({{"id-1", MatchUserInfo("id-1", 3, 1)}, {"id-2", MatchUserInfo("id-2", 1, 2)}});
    EXPECT_EQ(Engine::PlayerPrefs::GetString(NestQuestLocalDataController::NEST_QUEST_EVENT_MATCH_PRE_SCORES),
              R"({"keys":["id-1","id-2"],"values":[3,1]})");
    auto scores = NestQuestLocalDataController::GetMatchUserInfo();
    EXPECT_EQ(scores, (std::map<std::string, int32_t>{{"id-1", 3}, {"id-2", 1}}));

    for (const char* stored : {"", "not json", R"({"keys":"x"})", "[1,2]"}) {
        Engine::PlayerPrefs::SetString(NestQuestLocalDataController::NEST_QUEST_EVENT_MATCH_PRE_SCORES, stored);
        EXPECT_TRUE(NestQuestLocalDataController::GetMatchUserInfo().empty()) << stored;
    }
    // A later repeat overwrites, and keys without values are dropped.
    auto map = SerializableDictionary::FromJson(R"({"keys":["a","b","a","c"],"values":[1,2,3]})").ToMap();
    // Index 0 gives "a" a 1, index 2 replaces it with 3, and "c" at index 3 has no fourth value to
    // pair with.
    EXPECT_EQ(map, (std::map<std::string, int32_t>{{"a", 3}, {"b", 2}}));
}

TEST(RaceRankMap, AFirstFillRefusesARepeatedPlayerLaterMergesUpdateOrInsertAndKeepNames) {
    Engine::World world;
    MatchRankStatus ranks;
    EXPECT_THROW(ranks.Update(std::vector{Score("a", 1, 2), Score("b", 2, 1), Score("a", 3, 1)}), std::runtime_error);
    EXPECT_EQ(ranks.MatchUserInfos.size(), 2u) << "entries added before the repeat stay";

    ranks.MatchUserInfos["a"].DisplayName = "Ann";
    ranks.Update(std::vector{Score("a", 4, 1), Score("c", 0, 3)});
    EXPECT_EQ(ranks.MatchUserInfos.size(), 3u);
    EXPECT_EQ(ranks.MatchUserInfos["a"].Score, 4);
    EXPECT_EQ(ranks.MatchUserInfos["a"].DisplayName, "Ann");
    EXPECT_EQ(ranks.MatchUserInfos["b"].Score, 2) << "a player missing from the list keeps the entry";
    EXPECT_EQ(ranks.MatchUserInfos["b"].Rank, 1);
    // Nobody is signed in: the player's own rank and score stay as they were.
    EXPECT_EQ(ranks.Rank, 0);
    EXPECT_EQ(ranks.Score, 0);
    // Two lines start with 1 because "b", missing from the last list, keeps its old rank while "a"
    // moved up to 1.
    EXPECT_EQ(ranks.Listing(), "1.\tAnn\t4\ta\n1.\t\t2\tb\n3.\t\t0\tc\n");

    // After a reset emptied the map, a repeat is no longer refused.
    ranks.Clear();
    // The map is empty again, yet the strict rule of the first fill does not come back, so
    // emptiness alone does not decide it.
    ranks.Update(std::vector{Score("a", 1, 1), Score("a", 2, 1)});
    EXPECT_EQ(ranks.MatchUserInfos["a"].Score, 2);
}
