#pragma once
// The daily puzzle's rules, apart from its screens: which of a month page's 35 pieces belong
// to which day and which are extra, what state a piece is in and what its day panel offers,
// the frame gifts' thresholds and the slider's fill, where the pieces of a finished puzzle go
// (into the slider, or into coins once the month's 160 are full), when a month is complete,
// the month pages from the first month to today, and the texts built from dates and
// artworks.

#include "engine/core/EngineFwd.h"
#include "engine/system/DateTime.h"
#include "game/progression/daily_puzzle/SliderGiftBoxState.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace DailyPuzzle {

enum class FramePuzzlePieceState : int { NotSolved = 0, Solved = 1, Disabled = 2, RandomSolved = 3 };

inline constexpr int kPuzzlePieceCount = 35;
inline constexpr std::array<int, 4> kGiftCounts = {20, 40, 80, 160};
inline constexpr std::array<int, 5> kSliderBounds = {0, 20, 40, 80, 160};
inline constexpr int kMaxPuzzlePieces = 160;
inline constexpr int kPastDayCostInDiamonds = 3;
inline constexpr int kCoinsPerPiece = 5;

// The month's extra pieces: the first (pieceCount - days) entries of its row.
std::vector<int> GetRandomPuzzlePieces(int year, int month, int pieceCount = kPuzzlePieceCount);

// A day's piece: a future day is disabled, a day with pieces solved, else not solved.
FramePuzzlePieceState DayPieceState(Engine::DateTime day, int collectedPuzzlePieces, Engine::DateTime today);

// A month page's pieces in template order.
struct MonthLayout {
    std::vector<FramePuzzlePieceState> states;
    std::vector<Engine::DateTime> dates;  // MinValue for an extra piece
    std::vector<int> collected;
    int selected = -1;                    // the piece chosen when the page is first laid out
};
MonthLayout LayOutMonth(Engine::DateTime monthDateTime, const std::vector<int>& monthStates, Engine::DateTime today);

// What the day panel offers for the selected piece.
enum class DayPanel { PlayToday, PlayPast, Completed, Future, Extra };
DayPanel DayPanelFor(FramePuzzlePieceState state, bool isFree);

// What a tap on play does: play a free day, open the shop for want of diamonds, or pay for
// a past day and play it.
enum class PlayAction { Play, OpenShop, PayAndPlay };
PlayAction DecidePlay(bool isFree, int diamonds);

// The month's total as a page shows it: the sum, held between 0 and 160.
int PageTotal(const std::vector<int>& monthStates);
// Every stored day has pieces (a list of 29 on a 28-day February needs all 29).
bool IsMonthComplete(const std::vector<int>& monthStates);

SliderGiftBoxState GiftState(int total, int threshold, bool claimed);
// A slider segment's fill for a total: 0 below its start, 1 from its end on, linear between.
float SegmentFill(int total, int start, int end);
// Where the count text sits along the bar: the four segments are four equal quarters.
float TextWidthRatio(int total);

// The pieces of a finished puzzle: those that still fit under 160 fly into the slider, the
// rest turn into coins.
struct PieceFlights {
    int toSlider = 0;
    int toCoins = 0;
};
PieceFlights SplitFlights(int totalBefore, int collected);

// The first day of every month from (minYear, minMonth) to today's month; at least one.
std::vector<Engine::DateTime> MonthPages(int minYear, int minMonth, Engine::DateTime today);

// The month and year as the culture writes them ("MAY 2026", "MAI 2026", "2026年5月"), upper-cased
// in it: the month page, the profile's frame and its artwork rows.
std::string MonthTitle(Engine::DateTime month, const Engine::CultureInfo& culture);
// The day badge's short month ("MAY") and weekday ("WED") in the culture, upper-cased.
std::string ShortMonthName(Engine::DateTime day, const Engine::CultureInfo& culture);
std::string ShortDayName(Engine::DateTime day, const Engine::CultureInfo& culture);

// The current month's frame outside the month pages, its covers in template order (true: the
// cover hides that part of the artwork). A collected month shows the whole artwork; otherwise
// the extra pieces are open and each day's cover stays until that day has pieces, for the
// days the stored list holds (later ones keep their cover).
std::vector<bool> CurrentMonthCovers(int year, int month, const std::vector<int>& monthStates, bool isFullSolved,
                                     int pieceCount = kPuzzlePieceCount);

// The artwork picture's name: "Artwork_{year modulo 2}_{month}".
std::string ArtworkSpriteName(int year, int month);

// An artwork's text of three lines: the name, then the description as line 3, ", ", line 2.
// A shorter text gives what comes before the missing line; `complete` says whether all three
// were there.
struct ArtworkText {
    std::string name;
    std::string info;
    bool complete = false;
};
ArtworkText SplitArtworkInfo(std::string_view text);

}  // namespace DailyPuzzle
