/*
 * These tests check the date and time types against known calendar facts: span arithmetic and
 * text, calendar fields, month steps, ISO weeks, formatting, parsing and zone conversion. Most
 * build a value, read it back through its accessors or its text, and compare it with a table row.
 * Conversions to local time depend on the TZ variable of the process, so they use a fixture that
 * sets a fixed zone and puts the old one back afterwards.
 */
#include "engine/system/CultureInfo.h"
#include "engine/system/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {
using namespace Engine;

// Totals cover the whole span while components hold what is left after the larger units: 2 days, 3
// hours, 5 minutes and 7 seconds are 48 + 3 + 5/60 + 7/3600 = 51.0853 hours.
TEST(TimeSpan, ComponentsTotalsAndText) {
    TimeSpan s(2, 3, 5, 7);
    EXPECT_EQ(s.Days(), 2);
    EXPECT_EQ(s.Hours(), 3);
    EXPECT_EQ(s.Minutes(), 5);
    EXPECT_EQ(s.Seconds(), 7);
    EXPECT_NEAR(s.TotalHours(), 51.0852777, 1e-6);
    EXPECT_EQ(s.ToString(), "2.03:05:07");
    // Each component of a negative span carries the sign, so -65 seconds is -1 minute and -5
    // seconds, while the text has a single minus in front.
    TimeSpan neg = TimeSpan::FromSeconds(-65);
    EXPECT_EQ(neg.Minutes(), -1);
    EXPECT_EQ(neg.Seconds(), -5);
    EXPECT_EQ(neg.ToString(), "-00:01:05");
    EXPECT_EQ(TimeSpan::FromSeconds(1.0004).Ticks(), TimeSpan::TicksPerSecond) << "rounded to the millisecond";
    // Half a millisecond rounds up, so 1.5 ms becomes 2 ms.
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 2 * TimeSpan::TicksPerMillisecond);
}

// The spans cover zero, days with milliseconds, a negative value and the last second of a day;
// each must survive the trip through its own text.
TEST(TimeSpan, ParsesItsOwnTextAndRejectsGarbage) {
    TimeSpan out;
    for (TimeSpan s : {TimeSpan(0), TimeSpan(1, 2, 3, 4, 5), -TimeSpan(0, 0, 1, 5), TimeSpan(0, 23, 59, 59)}) {
        ASSERT_TRUE(TimeSpan::TryParse(s.ToString(), out)) << s.ToString();
        EXPECT_EQ(out, s);
    }
    // A bare number counts as days.
    EXPECT_TRUE(TimeSpan::TryParse("3", out));
    EXPECT_EQ(out, TimeSpan(3, 0, 0, 0));
    // Hours above 23 and minutes above 59 are refused instead of carried over, and a day with a
    // dot needs a full time after it.
    for (const char* bad : {"", "abc", "1:", "25:00", "1:60", "1:2:3:4", "1.2"}) EXPECT_FALSE(TimeSpan::TryParse(bad, out)) << bad;
}

// The table holds the first and last dates of the range, the Unix epoch and two leap years: 29
// February 2000 is day 31 + 29 = 60, and 31 December 2024 is day 366.
TEST(DateTime, CalendarFieldsRoundTrip) {
    struct Case {
        int y, m, d;
        DayOfWeek dow;
        int dayOfYear;
    };
    const Case cases[] = {
        {1, 1, 1, DayOfWeek::Monday, 1},          {1970, 1, 1, DayOfWeek::Thursday, 1},
        {2000, 2, 29, DayOfWeek::Tuesday, 60},    {2024, 12, 31, DayOfWeek::Tuesday, 366},
        {2026, 12, 27, DayOfWeek::Sunday, 361},   {9999, 12, 31, DayOfWeek::Friday, 365},
    };
    for (const auto& c : cases) {
        DateTime d(c.y, c.m, c.d, 13, 14, 15, 16);
        EXPECT_EQ(d.Year(), c.y);
        EXPECT_EQ(d.Month(), c.m);
        EXPECT_EQ(d.Day(), c.d);
        EXPECT_EQ(d.Hour(), 13);
        EXPECT_EQ(d.Millisecond(), 16);
        EXPECT_EQ(d.GetDayOfWeek(), c.dow) << c.y;
        EXPECT_EQ(d.DayOfYear(), c.dayOfYear) << c.y;
    }
    // The constructor does not throw for an impossible date. Callers have to compare with MinValue
    // to notice, and cannot tell it from a real 1 January of year 1.
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue()) << "an impossible date reads as unset";
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
}

// When the target month is shorter, the day drops to its last one and the time of day stays: 31
// January 2024 plus one month is 29 February, and minus two is 30 November 2023.
TEST(DateTime, MonthArithmeticClampsTheDay) {
    DateTime jan31(2024, 1, 31, 8, 0, 0);
    EXPECT_EQ(jan31.AddMonths(1), DateTime(2024, 2, 29, 8, 0, 0));
    EXPECT_EQ(jan31.AddMonths(-2), DateTime(2023, 11, 30, 8, 0, 0));
    EXPECT_EQ(jan31.AddYears(1).Year(), 2025);
    // Stepping below the first date stays at the first date.
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ((DateTime(2024, 3, 1) - DateTime(2024, 2, 1)).Days(), 29);
}

// ISO weeks start on Monday and belong to the year that holds their Thursday, so the ISO year can
// differ from the calendar year on both sides. Monday 30 December 2024 has its Thursday on 2
// January, which makes it week 1 of 2025. 2026 starts on a Thursday and has 53 weeks, which run to
// 3 January 2027.
TEST(ISOWeek, WeeksAroundTheTurnOfTheYear) {
    struct Case {
        int y, m, d, week, isoYear;
    };
    const Case cases[] = {
        {2021, 1, 3, 53, 2020}, {2021, 1, 4, 1, 2021},  {2024, 12, 30, 1, 2025},
        {2026, 12, 27, 52, 2026}, {2026, 12, 28, 53, 2026}, {2027, 1, 3, 53, 2026}, {2027, 1, 4, 1, 2027},
    };
    for (const auto& c : cases) {
        DateTime d(c.y, c.m, c.d);
        EXPECT_EQ(ISOWeek::GetWeekOfYear(d), c.week) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(ISOWeek::GetYear(d), c.isoYear) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(DateTime, FormatsAndParses) {
    DateTime d(2026, 3, 7, 9, 5, 3, 250);
    EXPECT_EQ(d.ToString("yyyy-MM-dd HH:mm:ss"), "2026-03-07 09:05:03");
    EXPECT_EQ(d.ToString(), "03/07/2026 09:05:03");
    // The round-trip form prints seven decimals, one per digit down to the 100 ns tick, so 250 ms
    // becomes .2500000.
    EXPECT_EQ(d.ToString("o"), "2026-03-07T09:05:03.2500000");
    EXPECT_EQ(d.ToString("d MMMM yyyy, dddd", CultureInfo::Get("tr-TR")), "7 Mart 2026, Cumartesi");
    EXPECT_EQ(d.ToString("G", CultureInfo::Get("en-US")), "3/7/2026 9:05:03 AM");

    // With slashes the month comes first, with dots the day does. Just the date and the hour are
    // compared, since three of the texts carry no milliseconds.
    for (const char* text : {"2026-03-07T09:05:03.2500000", "03/07/2026 09:05:03", "3/7/2026 9:05:03 AM",
                             "07.03.2026 09:05:03"}) {
        auto parsed = DateTime::TryParse(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->Date(), d.Date()) << text;
        EXPECT_EQ(parsed->Hour(), 9) << text;
    }
    // A trailing Z marks the result as UTC.
    auto utc = DateTime::TryParse("2026-03-07T09:05:03Z");
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->Kind(), DateTimeKind::Utc);
    for (const char* bad : {"", "yesterday", "2026-13-01", "2026-02-30", "31/31/2026", "2026-03-07T25:00:00"})
        EXPECT_FALSE(DateTime::TryParse(bad)) << bad;
    EXPECT_EQ(DateTime::ParseExact("2026-03-07", "yyyy-MM-dd"), DateTime(2026, 3, 7));
    // ParseExact must use up the whole text; one extra character makes it fail.
    EXPECT_FALSE(DateTime::ParseExact("2026-03-07x", "yyyy-MM-dd"));
}

// Runs a test in Berlin time. TZ belongs to the whole process, so the old value is saved first and
// restored even when the test fails.
class LocalTimeZone : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // The value is copied before setenv runs, because the pointer from getenv may no longer be
        // valid after the variable changes.
        saved_ = tz ? tz : "";
        had_ = tz != nullptr;
        setenv("TZ", "Europe/Berlin", 1);
        // Makes the C library read TZ again; both SetUp and TearDown need it after their change.
        tzset();
    }
    void TearDown() override {
        if (had_) setenv("TZ", saved_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    std::string saved_;
    // Tells an unset TZ from one set to an empty string, which saved_ alone cannot.
    bool had_ = false;
};

// Berlin is one hour ahead of UTC in winter and two in summer, so the same 12:00 UTC reads 13 and
// 14. Going back must pick the offset of that date to return the same instant.
TEST_F(LocalTimeZone, ConversionsFollowDaylightSaving) {
    DateTime winterUtc(2026, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc);
    DateTime summerUtc(2026, 7, 15, 12, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(winterUtc.ToLocalTime().Hour(), 13);
    EXPECT_EQ(summerUtc.ToLocalTime().Hour(), 14);
    EXPECT_EQ(summerUtc.ToLocalTime().ToUniversalTime(), summerUtc);
    // The night of the change: 01:30 UTC on 29 March 2026 is 03:30 summer time.
    DateTime change(2026, 3, 29, 1, 30, 0, 0, DateTimeKind::Utc);
    // Clocks jump from 02:00 to 03:00 local at 01:00 UTC, so 01:30 UTC already uses the two-hour
    // offset.
    EXPECT_EQ(change.ToLocalTime().Hour(), 3);
    EXPECT_EQ(change.ToLocalTime().ToUniversalTime(), change);
}

}  // namespace
