// The offer-wall popup's cadence: the first show, the re-show days, the day's count and the
// level spacing, over stored state and a cadence clock moved by whole days.

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/online/offer_wall/AlmediaPopupScheduler.h"

#include <gtest/gtest.h>

namespace {

using Lexora::Almedia::AlmediaDebugClock;
using Lexora::Almedia::AlmediaPopupScheduler;
using Config = AlmediaPopupScheduler::Config;

// In order: start level 10, silent for 3 days, then a re-show day every 7 days, 2 shows a day, 3
// levels between shows.
const Config kDefaults{10, 3, 7, 2, 3};
// Late in the day on purpose. At(3) is noon, just 2 days and 17.5 hours later, yet it has to count
// as day 3, so days are told by the date and not by full 24 hours.
const Engine::DateTime kDayD(2026, 3, 2, 18, 30);

// The cadence state lives in the preferences, which are cleared on both sides of each test.
class Cadence : public ::testing::Test {
protected:
    void SetUp() override { Engine::PlayerPrefs::DeleteAll(); }
    void TearDown() override { Engine::PlayerPrefs::DeleteAll(); }

    // Loads the state anew on each call, so a test sees what RecordShow really stored. Asking
    // changes nothing; a show counts only once it is recorded.
    bool Allows(const Config& c, int day, int level, bool elapsed = true, int hour = 12) {
        return AlmediaPopupScheduler::ShouldAutoShow(c, AlmediaPopupScheduler::LoadState(), At(day, hour), level, elapsed);
    }
    static Engine::DateTime At(int day, int hour = 12) { return Engine::DateTime(2026, 3, 2, hour).AddDays(day); }

    Engine::World world;
};

TEST_F(Cadence, TheFirstShowIsStoredAndDoesNotCountAgainstTheDay) {
    // Level 9 is one short of the start level; level 10 itself is enough.
    EXPECT_FALSE(Allows(kDefaults, 0, 9));
    EXPECT_TRUE(Allows(kDefaults, 0, 10, /*elapsed*/ false)) << "the quiet period does not hold the first show";
    AlmediaPopupScheduler::RecordShow(kDayD, 10);
    const AlmediaPopupScheduler::State s = AlmediaPopupScheduler::LoadState();
    EXPECT_TRUE(s.FirstShowDone);
    EXPECT_EQ(s.FirstShowDate, kDayD);
    EXPECT_EQ(s.LastShowDate, kDayD);
    // The count stays 0, so if the first show's day is also a re-show day, the full daily number
    // is still available.
    EXPECT_EQ(s.ShowsToday, 0);
    EXPECT_EQ(s.LastShowLevel, 10);
    // The date is kept as its tick count in decimal text, the form that ParseTicks reads back.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AlmediaPopupScheduler::PREF_FIRST_SHOW_TICKS), std::to_string(kDayD.Ticks()));
}

TEST_F(Cadence, ReShowsComeOnlyOnTheReShowDaysWithEnoughLevelsBetween) {
    AlmediaPopupScheduler::RecordShow(kDayD, 10);
    struct Case {
        int day, level;
        bool allowed;
    };
    // Days 1 and 2 lie in the silent window. After it a day counts if its distance from day 3
    // divides by 7: 10, 17 and 24 do, while 4, 9 and 18 do not. The last show was at level 10, so
    // level 13 is just far enough and level 12 is not. Nothing is recorded in the loop, so every
    // row is measured from that same show.
    const Case cases[] = {{1, 20, false}, {2, 20, false}, {3, 13, true}, {3, 12, false}, {4, 20, false},
                          {9, 20, false}, {10, 13, true}, {17, 13, true}, {18, 13, false}, {24, 40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day D+" << c.day << " level " << c.level);
        EXPECT_EQ(Allows(kDefaults, c.day, c.level), c.allowed);
        EXPECT_FALSE(Allows(kDefaults, c.day, c.level, /*elapsed*/ false)) << "the quiet period holds every re-show";
    }
}

TEST_F(Cadence, TheDaysCountOfShowsStopsAtTheDailyNumberAndStartsAgainOnAnotherDay) {
    AlmediaPopupScheduler::RecordShow(kDayD, 10);
    ASSERT_TRUE(Allows(kDefaults, 3, 13));
    // First re-show of day 3, so the count goes from 0 to 1. The next one needs level 13 + 3 = 16.
    AlmediaPopupScheduler::RecordShow(At(3, 9), 13);
    EXPECT_EQ(AlmediaPopupScheduler::LoadState().ShowsToday, 1);
    ASSERT_TRUE(Allows(kDefaults, 3, 16, true, 20));
    AlmediaPopupScheduler::RecordShow(At(3, 20), 16);
    EXPECT_EQ(AlmediaPopupScheduler::LoadState().ShowsToday, 2);
    // Level 30 is far enough from 16 and the day is right, so the daily number of 2 is the only
    // thing that refuses.
    EXPECT_FALSE(Allows(kDefaults, 3, 30, true, 22)) << "a third show that day";
    EXPECT_TRUE(Allows(kDefaults, 10, 19)) << "the stored 2 belongs to another date";
    // The count starts again at 1 instead of going on from 2 to 3, because the last show was on
    // another date.
    AlmediaPopupScheduler::RecordShow(At(10), 19);
    EXPECT_EQ(AlmediaPopupScheduler::LoadState().ShowsToday, 1);
}

TEST_F(Cadence, EdgeSettingsOfTheReShowDays) {
    // Every day a re-show day, no spacing: the first show's day takes two more, three in all.
    const Config everyDay{0, 0, 1, 2, 0};
    int shows = 0;
    // Attempt 0 is the first show and leaves the count at 0, attempts 1 and 2 raise it to 1 and 2,
    // and attempts 3 and 4 are refused.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!Allows(everyDay, 0, 5, true, 10 + attempt)) continue;
        AlmediaPopupScheduler::RecordShow(At(0, 10 + attempt), 5);
        ++shows;
    }
    EXPECT_EQ(shows, 3);
    // A re-show interval of 0 never allows a re-show.
    Engine::PlayerPrefs::DeleteAll();
    const Config never{10, 3, 0, 2, 3};
    AlmediaPopupScheduler::RecordShow(kDayD, 10);
    // Level 100 and the passed quiet period rule out the other reasons for a refusal. The days
    // include 3 and 10, which the usual interval of 7 would allow.
    for (int day = 0; day < 30; ++day) EXPECT_FALSE(Allows(never, day, 100)) << "day " << day;
}

TEST_F(Cadence, StoredTicksAreReadStrictlyAndABadTextIsTheFirstDay) {
    struct Case {
        const char* text;
        int64_t ticks;
    };
    // Spaces around the number and a leading plus are accepted; a minus sign or trailing letters
    // are not. The twenty nines do not fit into 64 bits. The last pair marks the upper limit:
    // 3155378975999999999 is the last tick a date can hold, and one more is refused instead of
    // being cut down to it.
    const Case cases[] = {{" 639000000000000000 ", 639000000000000000}, {"+42", 42},        {"-5", 0},
                          {"12x", 0},                                  {"", 0},             {"99999999999999999999", 0},
                          {"3155378975999999999", 3155378975999999999}, {"3155378976000000000", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AlmediaPopupScheduler::ParseTicks(c.text).Ticks(), c.ticks);
    }
    // A damaged first-show date makes the days since it huge and never counts the last show as today's.
    Engine::PlayerPrefs::SetInt(AlmediaPopupScheduler::PREF_FIRST_SHOW_DONE, 1);
    // Written straight into the preferences, since RecordShow would store only well-formed dates.
    Engine::PlayerPrefs::SetString(AlmediaPopupScheduler::PREF_FIRST_SHOW_TICKS, "garbage");
    Engine::PlayerPrefs::SetString(AlmediaPopupScheduler::PREF_LAST_SHOW_TICKS, "garbage");
    Engine::PlayerPrefs::SetInt(AlmediaPopupScheduler::PREF_SHOWS_TODAY, 9);
    EXPECT_EQ(AlmediaPopupScheduler::LoadState().FirstShowDate, Engine::DateTime::MinValue());
    // With the interval at 1 and no silent window every day is a re-show day, so the stored 9
    // against a daily number of 2 would be the one reason to refuse.
    EXPECT_TRUE(AlmediaPopupScheduler::ShouldAutoShow({0, 0, 1, 2, 0}, AlmediaPopupScheduler::LoadState(), kDayD, 5, true))
        << "the stored 9 shows belong to day 0 of year 1, never today";
}

TEST_F(Cadence, ResetReplaysTheFirstShowAndTheDayOffsetMovesOnlyTheCadenceClock) {
    AlmediaPopupScheduler::RecordShow(kDayD, 10);
    AlmediaPopupScheduler::ResetState();
    EXPECT_FALSE(AlmediaPopupScheduler::LoadState().FirstShowDone);
    // The key is removed, not set to 0, so a reset leaves the same state as a new installation.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(AlmediaPopupScheduler::PREF_LAST_SHOW_LEVEL));

    // Recorded again after the reset, so that there is stored state which the moved clock could
    // disturb.
    AlmediaPopupScheduler::RecordShow(kDayD, 10);
    const Engine::DateTime before = Engine::DateTime::Now();
    AlmediaDebugClock::SetDayOffset(7);
    const Engine::DateTime shifted = AlmediaDebugClock::Now();
    EXPECT_EQ(AlmediaPopupScheduler::DaysBetween(before, shifted), 7);
    AlmediaDebugClock::SetDayOffset(0);
    // Allows 1 because midnight may pass between the two readings of the real clock.
    EXPECT_LE(AlmediaPopupScheduler::DaysBetween(before, AlmediaDebugClock::Now()), 1);
    EXPECT_EQ(AlmediaPopupScheduler::LoadState().FirstShowDate, kDayD) << "the stored state is untouched";
    // A removed key and a stored 0 both mean no offset, so either is accepted.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(AlmediaDebugClock::PREF_DAY_OFFSET) &&
                 Engine::PlayerPrefs::GetInt(AlmediaDebugClock::PREF_DAY_OFFSET) != 0);
}

}  // namespace
