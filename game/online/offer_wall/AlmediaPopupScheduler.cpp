/*
 * Decides when the offer-wall popup may show itself again, and keeps the record that decision
 * needs in the preferences. The decision itself reads no stored data: callers pass in the
 * settings, the loaded state, the time and the level. Recording a show updates the state that the
 * next decision loads.
 */
#include "game/online/offer_wall/AlmediaPopupScheduler.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/TimeSpan.h"

#include <cctype>
#include <charconv>

namespace Lexora::Almedia {

using Engine::PlayerPrefs;

AlmediaPopupScheduler::Config AlmediaPopupScheduler::FromRemoteConfig(const AlmediaConfig& config) {
    return Config{config.StartLevel, config.ReshowAfterDays, config.ReshowIntervalDays, config.DailyShowCount,
                  config.LevelInterval};
}

long long AlmediaPopupScheduler::DaysBetween(Engine::DateTime a, Engine::DateTime b) {
    // Counts calendar dates, not spans of 24 hours: from 23:50 to 00:10 the next day is 1. The
    // result is negative when b falls on an earlier date.
    return (b.Date().Ticks() - a.Date().Ticks()) / Engine::TimeSpan::TicksPerDay;
}

bool AlmediaPopupScheduler::ShouldAutoShow(const Config& c, const State& s, Engine::DateTime now, int level,
                                           bool sessionDelayElapsed) {
    // The first show waits only for the level; the quiet period, days and counts come later.
    if (!s.FirstShowDone) return level >= c.StartLevel;
    if (!sessionDelayElapsed) return false;
    const long long days = DaysBetween(s.FirstShowDate, now);
    if (days < c.ReshowAfterDays) return false;
    // Has to precede the remainder below, which would otherwise divide by zero for an interval of
    // 0.
    if (c.ReshowIntervalDays < 1) return false;
    // With a silent window of 3 days and an interval of 2, shows fall on days 3, 5, 7 and so on
    // after the first.
    if ((days - c.ReshowAfterDays) % c.ReshowIntervalDays != 0) return false;
    const int showsToday = s.LastShowDate.Date() == now.Date() ? s.ShowsToday : 0;
    if (showsToday >= c.DailyShowCount) return false;
    // Widened so that the subtraction cannot overflow an int. After a show at level 10 with an
    // interval of 5, level 15 is the first to pass.
    return static_cast<long long>(level) - s.LastShowLevel >= c.LevelInterval;
}

Engine::DateTime AlmediaPopupScheduler::ParseTicks(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    // std::from_chars does not accept a leading plus sign, so one is skipped by hand.
    if (begin < end && text[begin] == '+') ++begin;
    long long ticks = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    auto [ptr, ec] = std::from_chars(first, last, ticks);
    // Empty text, trailing characters and numbers too large for 64 bits all give the minimum date
    // instead of an error.
    if (first == last || ec != std::errc{} || ptr != last) return Engine::DateTime::MinValue();
    if (ticks < 0 || ticks > Engine::DateTime::MaxValue().Ticks()) return Engine::DateTime::MinValue();
    return Engine::DateTime(ticks);
}

AlmediaPopupScheduler::State AlmediaPopupScheduler::LoadState() {
    State s;
    s.FirstShowDone = PlayerPrefs::GetInt(PREF_FIRST_SHOW_DONE, 0) == 1;
    s.FirstShowDate = ParseTicks(PlayerPrefs::GetString(PREF_FIRST_SHOW_TICKS));
    s.LastShowDate = ParseTicks(PlayerPrefs::GetString(PREF_LAST_SHOW_TICKS));
    s.ShowsToday = PlayerPrefs::GetInt(PREF_SHOWS_TODAY, 0);
    s.LastShowLevel = PlayerPrefs::GetInt(PREF_LAST_SHOW_LEVEL, 0);
    return s;
}

void AlmediaPopupScheduler::RecordShow(Engine::DateTime now, int level) {
    // Loaded before anything is written, since the old state tells whether this is the first show.
    const State s = LoadState();
    int showsToday = 0;  // the first show does not count against the day's number
    if (s.FirstShowDone) {
        showsToday = s.LastShowDate.Date() == now.Date() ? s.ShowsToday + 1 : 1;
    } else {
        PlayerPrefs::SetInt(PREF_FIRST_SHOW_DONE, 1);
        // Written only for the first show, because all later day counts start from this date.
        PlayerPrefs::SetString(PREF_FIRST_SHOW_TICKS, std::to_string(now.Ticks()));
    }
    PlayerPrefs::SetInt(PREF_SHOWS_TODAY, showsToday);
    PlayerPrefs::SetString(PREF_LAST_SHOW_TICKS, std::to_string(now.Ticks()));
    PlayerPrefs::SetInt(PREF_LAST_SHOW_LEVEL, level);
    PlayerPrefs::Save();
}

void AlmediaPopupScheduler::ResetState() {
    for (const char* key : {PREF_FIRST_SHOW_DONE, PREF_FIRST_SHOW_TICKS, PREF_LAST_SHOW_TICKS, PREF_SHOWS_TODAY,
                            PREF_LAST_SHOW_LEVEL})
        PlayerPrefs::DeleteKey(key);
    PlayerPrefs::Save();
}

int AlmediaDebugClock::DayOffset() { return PlayerPrefs::GetInt(PREF_DAY_OFFSET, 0); }

void AlmediaDebugClock::SetDayOffset(int days) {
    PlayerPrefs::SetInt(PREF_DAY_OFFSET, days);
    PlayerPrefs::Save();
}

Engine::DateTime AlmediaDebugClock::Now() { return Engine::DateTime::Now().AddDays(DayOffset()); }

}  // namespace Lexora::Almedia
