// The race views' rules: the button's ring and texts by status, the rank screen's rows, the
// prize of a finished match and its once-only grant.

#include "game/competition/nest_quest/NestQuestRules.h"

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/GameDataController.h"
#include "tests/game/core/config/RemoteConfigRig.h"

#include <gtest/gtest.h>

namespace {

using NestQuest::NestQuestRules;

TEST(NestQuestRules, TheRingStretchesProgressBetweenATenthAndNineTenths) {
    // Between the ends the fill is 0.1 + 0.8 * score / 5, so 2 points give 0.1 + 0.32 = 0.42. The
    // ends break the formula on purpose: 0 is fully empty and 5 fully full, and scores outside 0
    // to 5 are held at those ends.
    const float fills[] = {0.0f, 0.26f, 0.42f, 0.58f, 0.74f, 1.0f};
    for (int score = 0; score <= 5; ++score) EXPECT_NEAR(NestQuestRules::SliderFill(score), fills[score], 1e-6) << score;
    EXPECT_EQ(NestQuestRules::SliderFill(-1), 0.0f);
    EXPECT_EQ(NestQuestRules::SliderFill(7), 1.0f);
}

TEST(NestQuestRules, TheButtonShowsByStatus) {
    using Time = NestQuestRules::ButtonView::TimeText;
    struct Case {
        NestQuestStatus status;
        bool placed, rank;
        int slider;
        bool glow, result;
        Time time;
        bool home, levelEnd;
    };
    const Case cases[] = {
        {NestQuestStatus::None, false, false, -1, false, false, Time::Unchanged, false, false},
        {NestQuestStatus::Locked, true, false, 0, false, false, Time::StartLevel, false, false},
        {NestQuestStatus::Played, true, true, 3, false, true, Time::Unchanged, true, false},
        {NestQuestStatus::Playing, true, true, 3, false, false, Time::Remaining, true, true},
        {NestQuestStatus::WillPlay, true, false, 0, false, false, Time::StartDate, false, false},
        {NestQuestStatus::New, true, false, 0, true, false, Time::Unchanged, true, true},
    };
    for (const Case& c : cases) {
        // The same score of 3 goes in for each status, so a slider of 0 in the table means the
        // status ignores the score. Only Played and Playing pass it on, and None, which places no
        // button, gives -1.
        const auto view = NestQuestRules::ViewFor(c.status, 3);
        const int s = static_cast<int>(c.status);
        EXPECT_EQ(view.placed, c.placed) << s;
        EXPECT_EQ(view.rankShown, c.rank) << s;
        EXPECT_EQ(view.sliderScore, c.slider) << s;
        EXPECT_EQ(view.highLight, c.glow) << s;
        EXPECT_EQ(view.resultHighLight, c.result) << s;
        EXPECT_EQ(view.timeText, c.time) << s;
        EXPECT_EQ(NestQuestRules::ShownAtHome(c.status), c.home) << s;
        EXPECT_EQ(NestQuestRules::ShownAtLevelEnd(c.status), c.levelEnd) << s;
    }
}

// Fills the map and the report order side by side. The map sorts by id and so loses the order of
// the list; the rows below depend on ReportOrder to put "zed" before "amy".
MatchRankStatus Ranks(std::vector<std::tuple<std::string, int, int>> players) {
    MatchRankStatus ranks;
    for (const auto& [id, score, rank] : players) {
        ranks.MatchUserInfos[id] = MatchUserInfo(id, score, rank);
        ranks.ReportOrder.push_back(id);
    }
    return ranks;
}

TEST(NestQuestRules, RowsPutThePlayerFirstThenOthersInReportOrderThenPlaceholders) {
    // Reported out of key and rank order: "zed" first, then "amy".
    MatchRankStatus ranks = Ranks({{"zed", 4, 2}, {"me", 5, 1}, {"amy", 1, 7}});
    ranks.MatchUserInfos["amy"].DisplayName = "<color=red>Amy</color>";
    // The last argument holds the scores from before. "amy" is not in it, so her earlier score
    // counts as 0.
    const auto rows = NestQuestRules::RankRows(ranks, "me", {{"me", 3}, {"zed", 4}});
    // Three players are filled up with two placeholders to make five rows. A wrong count has to
    // stop the test here, since the checks below index up to row 4.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_TRUE(rows[0].you);
    EXPECT_EQ(rows[0].info.Score, 5);
    EXPECT_EQ(rows[0].preScore, 3);
    EXPECT_EQ(rows[1].userId, "zed");
    EXPECT_EQ(rows[1].preScore, 4);
    EXPECT_EQ(rows[2].userId, "amy");
    EXPECT_EQ(rows[2].info.Rank, 5) << "a rank above 5 is shown as 5";
    EXPECT_EQ(rows[2].preScore, 0);
    EXPECT_EQ(rows[2].info.DisplayName, "<color=red>Amy</color>") << "names are kept as written";
    // A placeholder takes its zero-based row index as its user id and the place after it as its
    // rank: row 3 has id "3" and rank 4.
    for (int i = 3; i < 5; ++i) {
        EXPECT_TRUE(rows[i].placeholder);
        EXPECT_EQ(rows[i].userId, std::to_string(i));
        EXPECT_EQ(rows[i].info.Rank, i + 1);
        EXPECT_EQ(rows[i].info.Score, 0);
        EXPECT_TRUE(rows[i].info.DisplayName.empty());
    }
    // A player not yet reported keeps a first row of its own.
    const auto early = NestQuestRules::RankRows(Ranks({{"zed", 1, 1}}), "me", {});
    EXPECT_TRUE(early[0].you);
    EXPECT_EQ(early[1].userId, "zed");
}

TEST(NestQuestRules, OnlyAFinishWithFivePointsWinsAndTheTopThreePayThreeTwoAndOnePrices) {
    struct Case {
        int rank, score, prizeRank, coins;
    };
    // Prize rank 4 stands for no prize, whether the player came fourth or finished high with fewer
    // than five points. Coins follow as (4 - prize rank) * price, so rank 2 at a price of 100 pays
    // 200.
    const Case cases[] = {{1, 5, 1, 300}, {2, 5, 2, 200}, {3, 5, 3, 100}, {4, 5, 4, 0}, {1, 4, 4, 0}, {2, 3, 4, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(NestQuestRules::PrizeRank(c.rank, c.score), c.prizeRank) << c.rank << "/" << c.score;
        // The coins are worked out from the prize rank, not the raw rank; otherwise rank 1 with
        // only 4 points would pay 300.
        EXPECT_EQ(NestQuestRules::CoinsForRank(NestQuestRules::PrizeRank(c.rank, c.score), 100), c.coins) << c.rank;
    }
}

TEST(NestQuestRules, APrizeIsPaidOncePerMatchWithItsFlagAndTheRecordItIsShownFrom) {
    Engine::World world;
    RemoteConfigRig rig;
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::SetInt(GameDataController::kCoinCreditKey, 200);
    Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
    EXPECT_EQ(NestQuestRules::PrizePrice(), 100) << "without the economy: the remote initial price";
    const int before = 200;
    EXPECT_FALSE(NestQuestRules::IsPaid("m-1"));
    EXPECT_FALSE(NestQuestRules::UnshownPrize());
    const NestQuestRules::Prize won{"m-1", 1, 300};
    // One grant adds the coins, sets the match's paid flag and leaves the pending record that
    // UnshownPrize reads back.
    EXPECT_EQ(Lexora::Grants::Give(NestQuestRules::PrizeGrant(won)), Lexora::GrantResult::Granted);
    EXPECT_TRUE(NestQuestRules::IsPaid("m-1"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(NestQuestRules::PaidKey("m-1"), 0), 1);
    EXPECT_EQ(NestQuestRules::UnshownPrize(), won);
    // Clearing the record leaves the paid flag in place, and the second grant is refused. With the
    // slot empty beforehand, the next check can tell that the refused grant did not write the
    // record again.
    Lexora::Grants::ClearPending(NestQuestRules::kPrizeSlot);
    EXPECT_EQ(Lexora::Grants::Give(NestQuestRules::PrizeGrant(won)), Lexora::GrantResult::AlreadyGranted);
    EXPECT_FALSE(NestQuestRules::UnshownPrize()) << "a repeat writes nothing";
    // 200 + 300 = 500; a second payment would have made it 800.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), before + 300);
    EXPECT_FALSE(NestQuestRules::IsPaid("m-2"));
    // A damaged record shows nothing.
    for (const char* damaged : {"m-1", "m-1:1", ":1:300", "m-1:x:300", "m-1:1:-5", "m-1:1:300 "}) {
        // A readable record has a match id, a rank and a coin amount, split by colons. These lack
        // fields, have an empty id, a rank that is no number, a negative amount or a trailing
        // space after the amount.
        Lexora::Grants::SetPending(NestQuestRules::kPrizeSlot, damaged);
        EXPECT_FALSE(NestQuestRules::UnshownPrize()) << damaged;
    }
    // This test has no fixture to wipe the preferences, so it must remove its own coins, flag and
    // record.
    Engine::PlayerPrefs::DeleteAll();
}

}  // namespace
