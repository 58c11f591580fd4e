/*
 * Works out what the daily puzzle shows and offers from plain values: dates, stored counts per
 * day, totals and a diamond balance. Nothing here touches the preferences store or keeps state
 * between calls. GetRandomPuzzlePieces is the base of the page: LayOutMonth and CurrentMonthCovers
 * both set its pieces aside and hand the remaining ones to days 1, 2, 3 and so on, so a change to
 * how one of them skips pieces must be made in the other too.
 */
#include "game/progression/daily_puzzle/DailyPuzzleRules.h"

#include "engine/system/CultureDates.h"
#include "engine/core/Strings.h"
#include "engine/system/CultureInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace DailyPuzzle {
namespace {

// The extra pieces by month, in the order they are taken.
constexpr std::array<std::array<int, 7>, 12> kExtraPieces = {{
    {16, 27, 8, 13, 6, 21, 10},
    {21, 13, 1, 30, 24, 10, 14},
    {11, 27, 20, 9, 19, 23, 30},
    {33, 25, 34, 7, 24, 5, 18},
    {11, 8, 1, 31, 4, 3, 15},
    {8, 5, 1, 23, 20, 12, 31},
    {5, 14, 15, 33, 27, 8, 22},
    {17, 3, 12, 22, 4, 11, 21},
    {14, 7, 15, 4, 13, 26, 1},
    {12, 21, 27, 30, 3, 4, -1},
    {23, 6, 18, 30, 19, 25, 7},
    {18, 27, 1, 7, 24, 19, 32},
}};

}  // namespace

// A month needs one piece per day and the rest are extra: with 35 pieces, a 28-day February takes
// all 7 entries of its row, April takes 5 (33, 25, 34, 7, 24) and a 31-day month takes 4. The
// month must be 1 to 12, as it indexes the table directly.
std::vector<int> GetRandomPuzzlePieces(int year, int month, int pieceCount) {
    int extra = std::max(0, pieceCount - Engine::DateTime::DaysInMonth(year, month));
    std::vector<int> indexes;
    for (int i = 0; i < extra && i < 7; ++i) {
        int index = kExtraPieces[static_cast<size_t>(month - 1)][static_cast<size_t>(i)];
        // Callers index their lists with these values unchecked, so -1 entries and pieces beyond a
        // smaller pieceCount are dropped here.
        if (index >= 0 && index < pieceCount) indexes.push_back(index);
    }
    return indexes;
}

FramePuzzlePieceState DayPieceState(Engine::DateTime day, int collectedPuzzlePieces, Engine::DateTime today) {
    // Comparing dates without the time opens today's piece at any hour. A future day is disabled
    // whatever its count.
    if (day.Date() > today.Date()) return FramePuzzlePieceState::Disabled;
    return collectedPuzzlePieces > 0 ? FramePuzzlePieceState::Solved : FramePuzzlePieceState::NotSolved;
}

MonthLayout LayOutMonth(Engine::DateTime monthDateTime, const std::vector<int>& monthStates, Engine::DateTime today) {
    int year = monthDateTime.Year();
    int month = monthDateTime.Month();
    MonthLayout layout;
    layout.states.assign(kPuzzlePieceCount, FramePuzzlePieceState::NotSolved);
    layout.dates.assign(kPuzzlePieceCount, Engine::DateTime::MinValue());
    layout.collected.assign(kPuzzlePieceCount, 0);
    // The extras are marked before the days are dealt out, because the loop below knows them only
    // by this state.
    for (int index : GetRandomPuzzlePieces(year, month)) layout.states[static_cast<size_t>(index)] = FramePuzzlePieceState::RandomSolved;
    int days = Engine::DateTime::DaysInMonth(year, month);
    int day = 0;
    for (int i = 0; i < kPuzzlePieceCount && day < days; ++i) {
        // Skipping without advancing `day` keeps the days consecutive: in February piece 1 is
        // extra, so piece 0 is day 1 and piece 2 is day 2.
        if (layout.states[static_cast<size_t>(i)] == FramePuzzlePieceState::RandomSolved) continue;
        Engine::DateTime date(year, month, day + 1);
        // A stored list shorter than the month reads as 0 for the missing days; entries beyond the
        // month's length are ignored.
        int count = day < static_cast<int>(monthStates.size()) ? monthStates[static_cast<size_t>(day)] : 0;
        layout.dates[static_cast<size_t>(i)] = date;
        layout.collected[static_cast<size_t>(i)] = count;
        layout.states[static_cast<size_t>(i)] = DayPieceState(date, count, today);
        ++day;
    }
    auto first = [&](auto predicate) {
        for (int i = 0; i < kPuzzlePieceCount; ++i) {
            if (predicate(i)) return i;
        }
        return -1;
    };
    auto isDay = [&](int i) { return layout.states[static_cast<size_t>(i)] != FramePuzzlePieceState::RandomSolved; };
    if (today.Year() == year && today.Month() == month) {
        // An extra piece holds the MinValue placeholder, so isDay keeps that date's day number
        // from being matched against today's.
        layout.selected = first([&](int i) { return isDay(i) && layout.dates[static_cast<size_t>(i)].Day() == today.Day(); });
    } else {
        // Any other month selects its first unsolved day, or its first solved day when none is
        // left. A month wholly in the future has neither, and `selected` stays -1.
        layout.selected = first([&](int i) { return layout.states[static_cast<size_t>(i)] == FramePuzzlePieceState::NotSolved; });
        if (layout.selected < 0) {
            layout.selected = first([&](int i) { return layout.states[static_cast<size_t>(i)] == FramePuzzlePieceState::Solved; });
        }
    }
    return layout;
}

DayPanel DayPanelFor(FramePuzzlePieceState state, bool isFree) {
    switch (state) {
        // isFree matters only for an unsolved day, and a free day gets PlayToday even if its date
        // is past.
        case FramePuzzlePieceState::NotSolved: return isFree ? DayPanel::PlayToday : DayPanel::PlayPast;
        case FramePuzzlePieceState::Solved: return DayPanel::Completed;
        case FramePuzzlePieceState::Disabled: return DayPanel::Future;
        case FramePuzzlePieceState::RandomSolved: return DayPanel::Extra;
    }
    return DayPanel::Future;
}

PlayAction DecidePlay(bool isFree, int diamonds) {
    if (isFree) return PlayAction::Play;
    // Exactly 3 diamonds is enough to pay. This only decides; the balance is not changed here.
    return diamonds < kPastDayCostInDiamonds ? PlayAction::OpenShop : PlayAction::PayAndPlay;
}

int PageTotal(const std::vector<int>& monthStates) {
    // The 0LL start value makes the sum run in long long, so large stored counts cannot overflow
    // an int before the clamp.
    long long sum = std::accumulate(monthStates.begin(), monthStates.end(), 0LL);
    return static_cast<int>(std::clamp<long long>(sum, 0, kMaxPuzzlePieces));
}

bool IsMonthComplete(const std::vector<int>& monthStates) {
    // all_of is true for an empty list, so without the first test a month with no entries would
    // count as complete.
    return !monthStates.empty() && std::all_of(monthStates.begin(), monthStates.end(), [](int n) { return n > 0; });
}

SliderGiftBoxState GiftState(int total, int threshold, bool claimed) {
    if (total < threshold) return SliderGiftBoxState::NotReached;
    return claimed ? SliderGiftBoxState::Claimed : SliderGiftBoxState::ReadyToClaim;
}

float SegmentFill(int total, int start, int end) {
    if (total < start) return 0;
    if (total >= end) return 1;
    // Past the two tests above, start <= total < end holds, so the divisor is at least 1.
    return static_cast<float>(total - start) / static_cast<float>(end - start);
}

float TextWidthRatio(int total) {
    if (total < 0 || total > kMaxPuzzlePieces) return 1;
    for (size_t i = 1; i < kSliderBounds.size(); ++i) {
        if (total <= kSliderBounds[i]) {
            // Each segment covers a quarter of the bar whatever its length: a total of 60 lies
            // halfway between 40 and 80, in the third segment, giving (2 + 0.5) * 0.25 = 0.625.
            float within = static_cast<float>(total - kSliderBounds[i - 1]) / static_cast<float>(kSliderBounds[i] - kSliderBounds[i - 1]);
            return (static_cast<float>(i - 1) + within) * 0.25f;
        }
    }
    return 1;
}

PieceFlights SplitFlights(int totalBefore, int collected) {
    PieceFlights flights;
    for (int i = 0; i < collected; ++i) {
        // Each piece is judged by the total it would bring: with 158 before and 5 collected, two
        // reach 159 and 160 and three become coins.
        if (totalBefore + i + 1 > kMaxPuzzlePieces) {
            ++flights.toCoins;
        } else {
            ++flights.toSlider;
        }
    }
    return flights;
}

std::vector<Engine::DateTime> MonthPages(int minYear, int minMonth, Engine::DateTime today) {
    Engine::DateTime first(minYear, minMonth, 1);
    Engine::DateTime last(today.Year(), today.Month(), 1);
    std::vector<Engine::DateTime> pages;
    Engine::DateTime date = first;
    // Both ends are the first of their month, so the comparison goes by whole months. The body
    // runs before the test, which gives one page even when the first month lies after today's.
    do {
        pages.push_back(date);
        date = date.AddMonths(1);
    } while (!(date > last));
    return pages;
}

std::string MonthTitle(Engine::DateTime month, const Engine::CultureInfo& culture) {
    return culture.ToUpper(Engine::FormatYearMonth(culture, month.Year(), month.Month()));
}

std::string ShortMonthName(Engine::DateTime day, const Engine::CultureInfo& culture) {
    return culture.ToUpper(culture.AbbreviatedMonthName(day.Month()));
}

std::string ShortDayName(Engine::DateTime day, const Engine::CultureInfo& culture) {
    return culture.ToUpper(culture.AbbreviatedDayName(static_cast<int>(day.GetDayOfWeek())));
}

// Uses the year's parity, so May 2026 gives "Artwork_0_5", while ArtworkStateManager::ArtworkName
// writes the full year; the two names are not interchangeable. Adding 2 before the second modulo
// keeps the result 0 or 1 for negative years.
std::string ArtworkSpriteName(int year, int month) { return fmt::format("Artwork_{}_{}", ((year % 2) + 2) % 2, month); }

std::vector<bool> CurrentMonthCovers(int year, int month, const std::vector<int>& monthStates, bool isFullSolved,
                                     int pieceCount) {
    // Every cover starts closed unless the month is fully solved, so days beyond the stored list
    // stay covered without further work.
    std::vector<bool> covers(static_cast<size_t>(std::max(0, pieceCount)), !isFullSolved);
    if (isFullSolved) return covers;
    const std::vector<int> extras = GetRandomPuzzlePieces(year, month, pieceCount);
    for (int index : extras) covers[static_cast<size_t>(index)] = false;
    size_t day = 0;
    for (int i = 0; i < pieceCount && day < monthStates.size(); ++i) {
        if (std::find(extras.begin(), extras.end(), i) != extras.end()) continue;
        covers[static_cast<size_t>(i)] = monthStates[day] == 0;
        ++day;
    }
    return covers;
}

ArtworkText SplitArtworkInfo(std::string_view text) {
    std::vector<std::string_view> lines;
    // Splitting on both line break characters accepts either style of line ending. Blank lines are
    // dropped and do not count towards the three.
    for (std::string_view piece : Engine::Strings::SplitDroppingEmpty(text, "\n")) {
        for (std::string_view line : Engine::Strings::SplitDroppingEmpty(piece, "\r")) lines.push_back(line);
    }
    ArtworkText out;
    if (!lines.empty()) out.name = std::string(lines[0]);
    if (lines.size() >= 3) {
        out.info = std::string(lines[2]) + ", " + std::string(lines[1]);
        out.complete = true;
    }
    return out;
}

}  // namespace DailyPuzzle
