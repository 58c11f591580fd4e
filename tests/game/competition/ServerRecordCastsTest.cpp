/*
 * Pins how rows of server text become typed tournament and leaderboard records when some of the
 * text is bad. Both converters are fed the same three rows, which shows where they differ: the
 * tournament one gives up at an unreadable number, the leaderboard one puts zero there and gives
 * up only at unreadable metadata. The records made before the stop are kept.
 */
#include "engine/core/Log.h"
#include "game/competition/ServerRecordCasts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Util::ServerRecordCasts;

TEST(ServerRecordCastsTest, ALeaderboardNumberThatIsNotOneReadsAsZero) {
    Engine::ScopedLogCapture log;
    EXPECT_EQ(ServerRecordCasts::ParseForCustomLeaderboardRecord("120"), 120);
    // Trailing text spoils the whole number: "12a" gives 0, not 12.
    EXPECT_EQ(ServerRecordCasts::ParseForCustomLeaderboardRecord("12a"), 0);
    EXPECT_TRUE(log.Contains("ParseForCustomLeaderboardRecord()-->value was \"12a\" Exception: ", Engine::LogLevel::Error));
}

std::vector<Util::GameServerRecord> Rows() {
    return {{"100", "1", "u1", R"({"avatarIndex":3,"crownPoint":7,"displayName":"Ada"})"},
            {"x", "2", "u2", R"({"displayName":"Bo"})"},
            {"80", "3", "u3", "{}"}};
}

TEST(ServerRecordCastsTest, TournamentConversionStopsAtTheFirstBadRow) {
    Engine::ScopedLogCapture log;
    std::vector<CustomTournamentRecord> out = ServerRecordCasts::CastToCustomTournamentRecords(Rows());
    // Row 0 converts and row 1 fails on its score "x". Row 2 is well formed but does not come out
    // either, so one record is left.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Score, 100);
    EXPECT_EQ(out[0].Rank, 1);
    EXPECT_EQ(out[0].OwnerId, "u1");
    EXPECT_EQ(out[0].DisplayName, "Ada");
    EXPECT_EQ(out[0].AvatarIndex, 3);
    EXPECT_EQ(out[0].CrownPoint, 7);
    EXPECT_TRUE(log.Contains("CastToCustomTournamentRecords()-->Exception: ", Engine::LogLevel::Error));
}

TEST(ServerRecordCastsTest, LeaderboardConversionZeroesBadNumbersAndStopsAtBadMetadata) {
    Engine::ScopedLogCapture log;
    std::vector<Util::GameServerRecord> rows = Rows();
    rows.push_back({"5", "4", "u4", "not json"});
    rows.push_back({"6", "5", "u5", "{}"});
    std::vector<CustomLeaderboardRecord> out = ServerRecordCasts::CastToCustomLeaderboardRecords(rows);
    // Five rows go in. "x" costs row 1 only its score, "{}" leaves row 2 with an empty name, and
    // "not json" in row 3 ends the run, so the good row 4 is missing too.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].Score, 0);
    EXPECT_EQ(out[1].Rank, 2);
    EXPECT_EQ(out[1].DisplayName, "Bo");
    EXPECT_EQ(out[1].AvatarIndex, 0);
    EXPECT_EQ(out[2].Score, 80);
    EXPECT_EQ(out[2].DisplayName, "");
    EXPECT_TRUE(log.Contains("value was \"x\"", Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("CastToCustomLeaderboardRecords()-->Exception: ", Engine::LogLevel::Error));

    // Any row type with the four texts converts the same way.
    struct ServerRow {
        std::string Score, Rank, OwnerId, Metadata;
    };
    std::vector<ServerRow> typed = {{"9", "1", "z", R"({"crownPoint":2})"}};
    EXPECT_EQ(ServerRecordCasts::CastToCustomLeaderboardRecords(typed).at(0).CrownPoint, 2);
}

}  // namespace
