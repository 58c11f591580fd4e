/*
 * Checks the calendar, piece, gift and text rules of the daily puzzle as plain calls: each test
 * passes in its dates, states and totals and compares what comes back, with no fixture and no
 * stored preferences. The piece tests go from the extra cells of a month to the laid-out page,
 * then to the panel and button that follow from one piece. The gift tests share a frame that is
 * full at 160 pieces. The calendar and artwork tests cover page order, month titles by culture and
 * the splitting of artwork text.
 */
#include "engine/system/CultureInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/progression/daily_puzzle/DailyPuzzleRules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace DailyPuzzle;
using Engine::DateTime;
using S = FramePuzzlePieceState;

// A page has 35 cells, and those that no day needs are extras: 35 - 28 = 7 in February 2026, 35 -
// 31 = 4 in October. A leap February uses the same row cut one short, so 2024 gives the first six
// of the seven numbers and cell 14 becomes a day again.
TEST(DailyPuzzlePiecesTest, ExtraPiecesComeFromTheMonthsRowByItsLength) {
    EXPECT_EQ(GetRandomPuzzlePieces(2026, 2), (std::vector<int>{21, 13, 1, 30, 24, 10, 14}));
    EXPECT_EQ(GetRandomPuzzlePieces(2024, 2), (std::vector<int>{21, 13, 1, 30, 24, 10}));
    EXPECT_EQ(GetRandomPuzzlePieces(2026, 10), (std::vector<int>{12, 21, 27, 30}));
    EXPECT_EQ(GetRandomPuzzlePieces(2026, 4), (std::vector<int>{33, 25, 34, 7, 24}));
    for (int month = 1; month <= 12; ++month) {
        auto extra = GetRandomPuzzlePieces(2026, month);
        EXPECT_EQ(std::count(extra.begin(), extra.end(), 0), 0) << month;  // the first piece is always day 1
    }
}

TEST(DailyPuzzlePiecesTest, AMonthPageGivesEveryDayItsPieceAndChoosesWhichIsSelected) {
    // February 2026 seen on 10 February: extra pieces, days 1 to 28 in order elsewhere.
    std::vector<int> states(28, 0);
    // Day 1 holds a non-zero count, which is what makes it Solved below; the other days stay at 0.
    states[0] = 4;
    MonthLayout feb = LayOutMonth(DateTime(2026, 2, 1), states, DateTime(2026, 2, 10, 15, 0));
    for (int index : {21, 13, 1, 30, 24, 10, 14}) EXPECT_EQ(feb.states[index], S::RandomSolved) << index;
    EXPECT_EQ(feb.dates[0], DateTime(2026, 2, 1));
    EXPECT_EQ(feb.states[0], S::Solved);
    EXPECT_EQ(feb.dates[2], DateTime(2026, 2, 2));  // piece 1 is extra
    EXPECT_EQ(feb.states[2], S::NotSolved);
    // A day cell's date is its index less the extras before it, plus one. All seven extras lie
    // below 34, so 34 - 7 + 1 = 28. The day is later than 10 February and therefore Disabled,
    // although its count is 0 like that of day 2.
    EXPECT_EQ(feb.dates[34], DateTime(2026, 2, 28));
    EXPECT_EQ(feb.states[34], S::Disabled);
    // Cells 1 and 10 are extras, so day 10 sits in cell 11. Comparing the date rather than the
    // index keeps this check independent of the row.
    EXPECT_EQ(feb.dates[feb.selected].Day(), 10);  // today's piece, whatever its state

    // A past month: the first unsolved day; all solved: day 1. A short list reads missing days as 0.
    MonthLayout past = LayOutMonth(DateTime(2026, 1, 1), std::vector<int>(31, 2), DateTime(2026, 2, 10));
    EXPECT_EQ(past.selected, 0);
    // Days 1 and 2 are solved and day 3 is the first zero. Days 4 to 31 are absent and count as
    // unsolved too, so the earliest one has to win.
    MonthLayout partly = LayOutMonth(DateTime(2026, 1, 1), {1, 1, 0}, DateTime(2026, 2, 10));
    EXPECT_EQ(partly.dates[partly.selected].Day(), 3);
    EXPECT_EQ(partly.collected[partly.selected], 0);
}

TEST(DailyPuzzlePiecesTest, TheDayPanelAndThePlayButtonFollowThePiece) {
    struct Case {
        S state;
        bool free;
        DayPanel panel;
    } cases[] = {
        {S::NotSolved, true, DayPanel::PlayToday}, {S::NotSolved, false, DayPanel::PlayPast},
        {S::Solved, false, DayPanel::Completed},    {S::Disabled, false, DayPanel::Future},
        {S::RandomSolved, true, DayPanel::Extra},
    };
    // The flag matters for an unsolved piece, where it separates PlayToday from PlayPast. An extra
    // piece keeps its own panel even with the flag set.
    for (const Case& c : cases) EXPECT_EQ(DayPanelFor(c.state, c.free), c.panel);
    // With the flag true the amount is not looked at, so 0 still plays. With it false, 2 is one
    // short and leads to the shop, while exactly 3 is enough to pay.
    EXPECT_EQ(DecidePlay(true, 0), PlayAction::Play);
    EXPECT_EQ(DecidePlay(false, 2), PlayAction::OpenShop);
    EXPECT_EQ(DecidePlay(false, 3), PlayAction::PayAndPlay);
    // Days are compared by calendar date, not by elapsed time: one minute before midnight the 21st
    // is still Disabled, and the 20th stays playable to its last minute.
    EXPECT_EQ(DayPieceState(DateTime(2026, 5, 21), 0, DateTime(2026, 5, 20, 23, 59)), S::Disabled);
    EXPECT_EQ(DayPieceState(DateTime(2026, 5, 20), 0, DateTime(2026, 5, 20, 23, 59)), S::NotSolved);
}

TEST(DailyPuzzleGiftsTest, GiftsOpenAtTheirThresholdsAndTheSliderFillsByQuarters) {
    struct GiftCase {
        int total, threshold;
        bool claimed;
        SliderGiftBoxState state;
    } gifts[] = {
        {19, 20, false, SliderGiftBoxState::NotReached}, {20, 20, false, SliderGiftBoxState::ReadyToClaim},
        {100, 80, true, SliderGiftBoxState::Claimed},    {159, 160, true, SliderGiftBoxState::NotReached},
    };
    // Reaching the threshold exactly opens a gift. The total is judged before the claimed flag: at
    // 159 of 160 a gift marked as claimed still shows NotReached.
    for (const GiftCase& g : gifts) EXPECT_EQ(GiftState(g.total, g.threshold, g.claimed), g.state) << g.total;

    // Total 100: segments 1 to 3 full, segment 4 at a quarter; the count sits at 0.8125.
    std::vector<float> fills;
    // Each pair of neighbouring bounds makes one segment, hence the i + 1 in the condition. The
    // last segment runs from 80 to 160, so a total of 100 fills (100 - 80) / 80 = 0.25 of it.
    for (size_t i = 0; i + 1 < kSliderBounds.size(); ++i) fills.push_back(SegmentFill(100, kSliderBounds[i], kSliderBounds[i + 1]));
    EXPECT_EQ(fills, (std::vector<float>{1, 1, 1, 0.25f}));
    struct RatioCase {
        int total;
        float ratio;
    } ratios[] = {{0, 0}, {20, 0.25f}, {30, 0.375f}, {40, 0.5f}, {100, 0.8125f}, {160, 1}, {161, 1}, {-1, 1}};
    // The four segments are equally wide on screen although they span different counts. 30 lies
    // halfway between 20 and 40, giving 0.25 + 0.5 * 0.25 = 0.375; 100 gives 0.75 + 0.25 * 0.25 =
    // 0.8125. Totals outside 0 to 160 give 1, the negative one included.
    for (const RatioCase& r : ratios) EXPECT_FLOAT_EQ(TextWidthRatio(r.total), r.ratio) << r.total;
}

TEST(DailyPuzzleGiftsTest, PiecesBeyondTheFullFrameTurnIntoCoins) {
    // The sum is held within 0 and 160: 100 + 70 = 170 becomes 160, and -5 becomes 0.
    EXPECT_EQ(PageTotal({100, 70}), 160);
    EXPECT_EQ(PageTotal({-5}), 0);
    // The first argument is the total before the pieces fly. From 158 there is room for 160 - 158
    // = 2, and the other 3 of the 5 become coins. From 10 all 4 fit, so no coins result.
    PieceFlights flights = SplitFlights(158, 5);
    EXPECT_EQ(flights.toSlider, 2);
    EXPECT_EQ(flights.toCoins, 3);
    EXPECT_EQ(SplitFlights(10, 4).toCoins, 0);
    EXPECT_TRUE(IsMonthComplete(std::vector<int>(29, 1)));
    std::vector<int> oneMissing(29, 1);
    oneMissing[28] = 0;  // a 29-entry February counts its 29th day too
    EXPECT_FALSE(IsMonthComplete(oneMissing));
}

TEST(DailyPuzzleCalendarTest, MonthPagesRunFromTheFirstMonthToTodaysAcrossYears) {
    auto pages = MonthPages(2022, 1, DateTime(2026, 5, 20));
    // Four full years from 2022 to 2025 give 48 pages and January to May 2026 add 5. Both end
    // months are included.
    ASSERT_EQ(pages.size(), 53u);
    EXPECT_EQ(pages.front(), DateTime(2022, 1, 1));
    EXPECT_EQ(pages[12], DateTime(2023, 1, 1));
    EXPECT_EQ(pages.back(), DateTime(2026, 5, 1));
    EXPECT_EQ(MonthPages(2025, 12, DateTime(2026, 1, 3)), (std::vector<DateTime>{DateTime(2025, 12, 1), DateTime(2026, 1, 1)}));
    // A first month later than today still yields its own page, so the list is not empty here.
    EXPECT_EQ(MonthPages(2027, 3, DateTime(2026, 1, 3)), (std::vector<DateTime>{DateTime(2027, 3, 1)}));
}

TEST(DailyPuzzleCalendarTest, DatesAreNamedInTheLanguagesCulture) {
    const auto& en = Engine::CultureInfo::Get("en-US");
    // The month and the year in the language's own order and form, never "MAY,2026".
    EXPECT_EQ(MonthTitle(DateTime(2026, 5, 1), en), "MAY 2026");
    EXPECT_EQ(ShortDayName(DateTime(2026, 5, 20), en), "WED");
    EXPECT_EQ(ShortMonthName(DateTime(2026, 5, 20), en), "MAY");
    EXPECT_EQ(MonthTitle(DateTime(2026, 8, 1), Engine::CultureInfo::Get("tr-TR")), "AĞUSTOS 2026");
    EXPECT_EQ(MonthTitle(DateTime(2026, 12, 1), Engine::CultureInfo::Get("de-DE")), "DEZEMBER 2026");
    EXPECT_EQ(MonthTitle(DateTime(2026, 12, 1), Engine::CultureInfo::Get("ja-JP")), "2026年12月");
    // Hungarian puts the year first and follows it with a full stop, so a title cannot be built by
    // joining month and year in a fixed order.
    EXPECT_EQ(MonthTitle(DateTime(2026, 12, 1), Engine::CultureInfo::Get("hu-HU")), "2026. DECEMBER");
    EXPECT_EQ(MonthTitle(DateTime(2026, 12, 1), Engine::CultureInfo::Invariant()), "DECEMBER 2026");
    // The first number is the year's parity, not the year: 2026 gives 0 and 2025 gives 1. The same
    // month two years apart therefore shares a sprite name.
    EXPECT_EQ(ArtworkSpriteName(2026, 5), "Artwork_0_5");
    EXPECT_EQ(ArtworkSpriteName(2025, 12), "Artwork_1_12");
}

TEST(DailyPuzzleCalendarTest, EveryInterfaceLanguageNamesItsMonthsAndWeekdays) {
    for (const Manager::LanguageInfo& language : Manager::LocalizationManager::Languages()) {
        const auto& culture = Engine::CultureInfo::Get(language.culture);
        std::string title = MonthTitle(DateTime(2026, 3, 1), culture);
        // The year must appear as the four Western digits in every language, whatever surrounds
        // it.
        EXPECT_NE(title.find("2026"), std::string::npos) << language.code << ": " << title;
        EXPECT_EQ(title.find(",2026"), std::string::npos) << language.code << ": " << title;
        // The size is in bytes. The year takes four, so more than six means that a month name is
        // really there.
        EXPECT_GT(title.size(), 6u) << language.code;
        // Upper-casing again by the same culture must change nothing; scripts without letter case
        // pass unchanged.
        EXPECT_EQ(culture.ToUpper(title), title) << language.code;
        EXPECT_FALSE(ShortDayName(DateTime(2026, 3, 2), culture).empty()) << language.code;
        // Shortened names must still tell neighbouring months apart.
        EXPECT_NE(ShortMonthName(DateTime(2026, 3, 2), culture), ShortMonthName(DateTime(2026, 4, 2), culture)) << language.code;
    }
}

TEST(DailyPuzzleArtworkTest, AnArtworksTextSplitsIntoItsNameAndDescription) {
    struct Case {
        const char* text;
        const char* name;
        const char* info;
        bool complete;
    } cases[] = {
        {"Snowy Village\nBy the lake\nOil on canvas", "Snowy Village", "Oil on canvas, By the lake", true},
        {"Snowy Village\r\n\r\nBy the lake\r\nOil", "Snowy Village", "Oil, By the lake", true},
        {"Snowy Village\nBy the lake", "Snowy Village", "", false},
        {"", "", "", false},
    };
    // Blank lines and carriage returns are dropped before the lines are counted. The first line is
    // the name; the third then the second form the info, joined by a comma. With two lines the
    // name is kept, but the info stays empty and complete is false.
    for (const Case& c : cases) {
        ArtworkText text = SplitArtworkInfo(c.text);
        EXPECT_EQ(text.name, c.name) << c.text;
        EXPECT_EQ(text.info, c.info) << c.text;
        EXPECT_EQ(text.complete, c.complete) << c.text;
    }
}

}  // namespace
