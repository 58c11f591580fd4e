/*
 * Checks how daily puzzle progress is kept in the preferences: the key of each record, the
 * comma-separated list of a month's days, and the separate records of free days, claimed gifts and
 * artworks. Tests write through the managers or put raw text under a key, then read back through
 * the other side, so that both the stored form and its meaning are fixed. They run with today set
 * to 20 May 2026, which decides which year may take over a state stored under a parity key.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "game/progression/daily_puzzle/DailyPuzzleState.h"
#include "tests/game/progression/ProgressionRig.h"

#include <gtest/gtest.h>

namespace {

using namespace ProgressionTest;
using namespace DailyPuzzle;
using Engine::DateTime;
using Engine::PlayerPrefs;
using States = FrameDailyPuzzlePiecesStateManager;

class DailyPuzzleStateTest : public ProgressionRig {
protected:
    void SetUp() override {
        ProgressionRig::SetUp();
        States::SetTodayForTests(DateTime(2026, 5, 20));
    }
    void TearDown() override {
        // The chosen day is static and would outlast the fixture, so it is withdrawn before the
        // rig goes down.
        States::SetTodayForTests(std::nullopt);
        ProgressionRig::TearDown();
    }
};

TEST_F(DailyPuzzleStateTest, KeysAreWrittenAndReadInTheirFormats) {
    EXPECT_EQ(States::GetDailyPuzzlePrefKey(2026, 5), "DailyPuzzleStatePrefKeyOf_2026_5");
    // Month, day and year with zero padding: 8 December becomes 12/08. A change of this format
    // would orphan the free days already stored.
    EXPECT_EQ(States::FreeDayKey(DateTime(2026, 12, 8)), "Daily_Puzzle_State_IsFree_Pref_Key_12/08/2026");
    EXPECT_EQ(FrameGiftStateManager::GetDailyPuzzlePrefKey(2024, 1, 2), "DailyPuzzleGiftStatePrefKeyOf_2024_1_2");
    EXPECT_EQ(ArtworkStateManager::ArtworkName(2026, 5), "Artwork_2026_5");
    struct Case {
        const char* text;
        std::optional<std::vector<int>> states;
    } cases[] = {
        {"0,0,7,0", std::vector<int>{0, 0, 7, 0}},
        {"3,,4,", std::vector<int>{3, 4}},  // empty pieces dropped
        {"", std::vector<int>{}},
        {"1,x,2", std::nullopt},
    };
    // One unreadable piece, the x, rejects the whole list with nullopt instead of being skipped;
    // skipping it would move the later days forward by one.
    for (const Case& c : cases) EXPECT_EQ(States::ParseState(c.text), c.states) << c.text;
}

TEST_F(DailyPuzzleStateTest, AMonthReadsItsOwnYearsStateOnly) {
    // Never played: one zero per day, and nothing written.
    EXPECT_EQ(States::GetState(DateTime(2024, 2, 1)), std::vector<int>(29, 0));
    EXPECT_FALSE(PlayerPrefs::HasKey(States::GetDailyPuzzlePrefKey(2024, 2)));

    // The pair is a date and the count collected on it. Any non-zero count makes the day solved.
    States::SetState({DateTime(2024, 1, 15), 6});
    // Despite its name, the query answers for the date passed in, not for the day set in SetUp.
    EXPECT_TRUE(States::IsTodaysDailyPuzzleSolved(DateTime(2024, 1, 15)));
    EXPECT_FALSE(States::IsTodaysDailyPuzzleSolved(DateTime(2026, 1, 15)));  // two years later: another month
    EXPECT_FALSE(States::IsTodaysDailyPuzzleSolved(DateTime(2024, 1, 14)));

    // A short stored list is returned as stored; a day past its end is not solved, and
    // writing there pads the list to the month's length.
    PlayerPrefs::SetString(States::GetDailyPuzzlePrefKey(2026, 4), "0,0,7,0");
    EXPECT_EQ(States::GetState(DateTime(2026, 4, 1)), (std::vector<int>{0, 0, 7, 0}));
    EXPECT_FALSE(States::IsTodaysDailyPuzzleSolved(DateTime(2026, 4, 20)));
    // Day 20 goes to index 19, so the four stored entries grow to April's 30. The 7 of day 3 must
    // survive the padding, and the returned list is the one now stored.
    std::vector<int> stored = States::SetState({DateTime(2026, 4, 20), 3});
    ASSERT_EQ(stored.size(), 30u);
    EXPECT_EQ(stored[2], 7);
    EXPECT_EQ(stored[19], 3);
    EXPECT_TRUE(States::IsTodaysDailyPuzzleSolved(DateTime(2026, 4, 20)));

    // A garbled state reads as not played and stays as it was.
    PlayerPrefs::SetString(States::GetDailyPuzzlePrefKey(2026, 3), "1,two");
    EXPECT_EQ(States::GetState(DateTime(2026, 3, 1)), std::vector<int>(31, 0));
    EXPECT_EQ(PlayerPrefs::GetString(States::GetDailyPuzzlePrefKey(2026, 3)), "1,two");
}

TEST_F(DailyPuzzleStateTest, AStateUnderTheOlderParityKeyIsTakenOverByTheLatestMonthOfItsParity) {
    // Today is May 2026. The even-year January state belongs to January 2026, the odd-year
    // June state to June 2025 (June 2027 lies ahead).
    PlayerPrefs::SetString("DailyPuzzleStatePrefKeyOf_0_1", "1,2,3");
    PlayerPrefs::SetString("DailyPuzzleStatePrefKeyOf_1_6", "4");
    // The wrong year is asked first on purpose: reading January 2024 must neither take the parity
    // state nor delete it, or January 2026 would find nothing afterwards.
    EXPECT_EQ(States::GetState(DateTime(2024, 1, 1)), std::vector<int>(31, 0));  // not 2024's
    EXPECT_TRUE(PlayerPrefs::HasKey("DailyPuzzleStatePrefKeyOf_0_1"));
    // The read itself does the takeover: the text moves unchanged to the key with the full year
    // and the parity key is removed, so it cannot be taken twice.
    EXPECT_EQ(States::GetState(DateTime(2026, 1, 1)), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(PlayerPrefs::HasKey("DailyPuzzleStatePrefKeyOf_0_1"));
    EXPECT_EQ(PlayerPrefs::GetString("DailyPuzzleStatePrefKeyOf_2026_1"), "1,2,3");
    EXPECT_EQ(States::GetState(DateTime(2025, 6, 1)), (std::vector<int>{4}));
    EXPECT_EQ(States::GetState(DateTime(2024, 1, 1)), std::vector<int>(31, 0));
}

TEST_F(DailyPuzzleStateTest, FreeDaysGiftsAndArtworksKeepTheirOwnRecords) {
    PieceDay day{DateTime(2026, 5, 3), 0};
    EXPECT_FALSE(States::IsFree(day));
    // Freedom is recorded for a single date, so the day after stays paid.
    States::MakeFree(day);
    EXPECT_TRUE(States::IsFree(day));
    EXPECT_FALSE(States::IsFree({DateTime(2026, 5, 4), 0}));

    // 2024 and 2026 share a parity, so a claim leaking between them would show here. The claim can
    // also be withdrawn again.
    FrameGiftStateManager::SetClaimed(2024, 1, 2, true);
    EXPECT_TRUE(FrameGiftStateManager::IsClaimed(2024, 1, 2));
    EXPECT_FALSE(FrameGiftStateManager::IsClaimed(2026, 1, 2));
    FrameGiftStateManager::SetClaimed(2024, 1, 2, false);
    EXPECT_FALSE(FrameGiftStateManager::IsClaimed(2024, 1, 2));

    PlayerPrefs::SetString(ArtworkStateManager::ARTWORK_STATE_PREF_KEY, "Artwork_2025_3#Artwork_2026_1");
    EXPECT_EQ(ArtworkStateManager::GetArtworkState(), (std::vector<std::string>{"Artwork_2025_3", "Artwork_2026_1"}));
    // This name is already in the list and must not be added twice; the next one is new and goes
    // to the end after a #.
    ArtworkStateManager::SetArtworkState("Artwork_2025_3");
    ArtworkStateManager::SetArtworkState("Artwork_2026_5");
    EXPECT_EQ(PlayerPrefs::GetString(ArtworkStateManager::ARTWORK_STATE_PREF_KEY), "Artwork_2025_3#Artwork_2026_1#Artwork_2026_5");
    PlayerPrefs::SetString(ArtworkStateManager::ARTWORK_STATE_PREF_KEY, "");
    EXPECT_TRUE(ArtworkStateManager::GetArtworkState().empty());
}

}  // namespace
