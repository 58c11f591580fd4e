#pragma once
// The offer-wall popup's level-end cadence: the first show at the first eligible level end
// with enough completed levels, then re-shows only on the re-show days counted from the first
// show's date, a few a day, with enough levels between two. Its state lives in the
// preferences store and is read afresh for each decision; dates are stored as tick counts.
// The cadence clock (AlmediaDebugClock) is the device's local now plus a debug day offset.

#include "engine/system/DateTime.h"
#include "game/online/offer_wall/AlmediaRemoteConfig.h"

#include <optional>
#include <string>

namespace Lexora::Almedia {

class AlmediaPopupScheduler {
public:
    static constexpr const char* PREF_FIRST_SHOW_DONE = "almedia_first_show_done";
    static constexpr const char* PREF_FIRST_SHOW_TICKS = "almedia_first_show_ticks";
    static constexpr const char* PREF_LAST_SHOW_TICKS = "almedia_last_show_ticks";
    static constexpr const char* PREF_SHOWS_TODAY = "almedia_shows_today";
    static constexpr const char* PREF_LAST_SHOW_LEVEL = "almedia_last_show_level";

    struct Config {
        int StartLevel = 0;
        int ReshowAfterDays = 0;
        int ReshowIntervalDays = 0;
        int DailyShowCount = 0;
        int LevelInterval = 0;
    };
    struct State {
        bool FirstShowDone = false;
        Engine::DateTime FirstShowDate;
        Engine::DateTime LastShowDate;
        int ShowsToday = 0;
        int LastShowLevel = 0;
    };

    static Config FromRemoteConfig(const AlmediaConfig& config);
    static bool ShouldAutoShow(const Config& c, const State& s, Engine::DateTime now, int level, bool sessionDelayElapsed);
    static State LoadState();
    static void RecordShow(Engine::DateTime now, int level);
    static void ResetState();

    // Whole calendar days from a's date to b's date (negative when b is earlier).
    static long long DaysBetween(Engine::DateTime a, Engine::DateTime b);
    // A stored tick text: decimal, blanks and a sign allowed; unreadable or out of the date
    // range gives tick 0.
    static Engine::DateTime ParseTicks(const std::string& text);
};

class AlmediaDebugClock {
public:
    static constexpr const char* PREF_DAY_OFFSET = "almedia_debug_day_offset";
    static int DayOffset();
    // Stores the offset and saves at once.
    static void SetDayOffset(int days);
    // The device's local now plus DayOffset days.
    static Engine::DateTime Now();
};

}  // namespace Lexora::Almedia
