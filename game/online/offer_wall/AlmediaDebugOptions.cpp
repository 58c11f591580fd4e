/*
 * Builds the developer page for the offer wall and carries out its switches and buttons. The panel
 * asks for a list of options whose callbacks lead back into this object, which changes the debug
 * clock, the scheduler's stored state, the remote configuration override or the service's debug
 * flags. Changes to the configuration or to forced eligibility are followed by a gate refresh. The
 * two reports read the same sources afresh on each call, so they show the effect of a change at
 * once.
 */
#include "game/online/offer_wall/AlmediaDebugOptions.h"

#if LEXORA_DEVELOPER

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/system/DateTime.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/online/offer_wall/AlmediaKeys.h"
#include "game/online/offer_wall/AlmediaPopupScheduler.h"
#include "game/online/offer_wall/AlmediaRemoteConfig.h"
#include "game/online/offer_wall/AlmediaService.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Lexora::Almedia {
namespace {

using Platform::DevPanel::Option;
using Platform::DevPanel::OptionKind;

// For logs and reports only. The boolean options exchange lower-case "true" and "false" with the
// panel instead.
const char* YesNo(bool value) { return value ? "True" : "False"; }

std::string Stamp(Engine::DateTime at) { return at.ToString("yyyy-MM-dd HH:mm"); }

// Fills the fields common to all kinds of option; the caller still has to add the press, read and
// write callbacks and any bounds.
Option Make(const char* name, OptionKind kind, const char* help, int sort) {
    Option option;
    option.category = AlmediaDebugOptions::kCategory;
    option.name = name;
    option.kind = kind;
    option.help = help;
    option.sort = sort;
    return option;
}

Option Button(const char* name, std::function<void()> press, int sort, const char* help = "") {
    Option option = Make(name, OptionKind::Button, help, sort);
    option.press = std::move(press);
    return option;
}

}  // namespace

// Later calls in the same run return early, so the page is registered once. The shared pointer
// kept here also keeps the page alive for the option callbacks, which hold a plain pointer to it.
void AlmediaDebugOptions::OnStartup() {
    if (*s_current) return;
    *s_current = std::make_shared<AlmediaDebugOptions>();
    Platform::DevPanel::OptionsPanel::Instance().AddOptionContainer(*s_current);
}

int AlmediaDebugOptions::DayOffset() const { return AlmediaDebugClock::DayOffset(); }

// Replaces the offset rather than adding to it. The value is stored in the preferences, so it is
// still in force after a restart until it is set back to 0.
void AlmediaDebugOptions::SetDayOffset(int days) {
    AlmediaDebugClock::SetDayOffset(days);
    Engine::Log::Info(fmt::format("[Almedia] Day offset = {} \xE2\x86\x92 effective now {}", days, Stamp(AlmediaDebugClock::Now())));
}

// Adds to the stored offset: with 3 already set, a skip of 7 gives 10. The log line reads the
// offset and the clock back after the change.
void AlmediaDebugOptions::SkipDays(int days) {
    AlmediaDebugClock::SetDayOffset(DayOffset() + days);
    Engine::Log::Info(
        fmt::format("[Almedia] Day offset now {} \xE2\x86\x92 effective now {}", DayOffset(), Stamp(AlmediaDebugClock::Now())));
}

void AlmediaDebugOptions::ClearDayOffset() {
    AlmediaDebugClock::SetDayOffset(0);
    Engine::Log::Info("[Almedia] Day offset cleared; the cadence is back on the real clock.");
}

bool AlmediaDebugOptions::SkipSessionDelay() const { return AlmediaService::DebugSkipSessionDelay(); }

// Sets the flag only; unlike the eligibility switch, it asks for no gate refresh.
void AlmediaDebugOptions::SetSkipSessionDelay(bool skip) {
    AlmediaService::DebugSkipSessionDelay() = skip;
    Engine::Log::Info(fmt::format("[Almedia] Skip session delay = {}", YesNo(skip)));
}

// Clears the scheduler's record and the overlay's seen flag, but not the day offset. A first show
// replayed after this is therefore dated by the shifted clock.
void AlmediaDebugOptions::ResetShowState() {
    AlmediaPopupScheduler::ResetState();
    AlmediaInfoShown::Reset();
    Engine::Log::Info("[Almedia] Show state reset \xE2\x80\x94 the next eligible level end replays the first show.");
}

// The text the panel's field starts from: the override while there is one, otherwise the raw
// remote document.
std::string AlmediaDebugOptions::ConfigJson() const {
    if (const auto& debug = AlmediaRemoteConfig::DebugConfigJsonOverride()) return *debug;
    return AlmediaRemoteConfig::RawJson();
}

void AlmediaDebugOptions::SetConfigJson(const std::string& json) {
    std::string error;
    // On a rejection the reason comes back in error and the method stops here, without a gate
    // refresh or a report.
    if (!AlmediaRemoteConfig::TrySetDebugConfigOverride(json, error)) {
        Engine::Log::Error("[Almedia] Config override REJECTED: " + error + " The previous config is still live.");
        return;
    }
    // The refresh comes before the report, so the gates have already been updated for the new
    // configuration when it is logged.
    AlmediaService::DebugRefreshGates();
    Engine::Log::Info(ConfigReport());
}

// The override has to go before the refresh and the report, because both are meant to reflect the
// remote values again.
void AlmediaDebugOptions::ClearConfigOverride() {
    AlmediaRemoteConfig::ClearDebugConfigOverride();
    AlmediaService::DebugRefreshGates();
    Engine::Log::Info("[Almedia] Config override cleared; back on Remote Config.");
    Engine::Log::Info(ConfigReport());
}

bool AlmediaDebugOptions::ForceEligible() const { return AlmediaService::DebugForceEligible(); }

void AlmediaDebugOptions::SetForceEligible(bool force) {
    // The service hands out its flag by reference, so this assignment changes it in place; the
    // refresh must follow to take the new value into account.
    AlmediaService::DebugForceEligible() = force;
    AlmediaService::DebugRefreshGates();
}

// Asks for the popup directly, without testing the gate or the cadence, and records no show. The
// surface is set first so that it is in place when the popup opens. The task is not awaited, so
// its result is not reported here.
void AlmediaDebugOptions::OpenPopup() {
    AlmediaService::NextImpressionSurface() = kDebugSurface;
    if (PopupScreenManager* popups = PopupScreenManager::instance().Get())
        Engine::Tasks::Forget(popups->OpenPopup(Manager::MenuType::AlmediaPopUp));
}

void AlmediaDebugOptions::OpenInfoPopup() {
    // Calling an empty std::function throws, so the button does nothing until the hook has been
    // supplied.
    if (Services().showInfoOverlay) Services().showInfoOverlay();
}

// Prints the parsed values rather than the raw document, with their source in the heading, so a
// developer can see what the cadence works with.
std::string AlmediaDebugOptions::ConfigReport() {
    const AlmediaConfig c = AlmediaRemoteConfig::Current();
    const bool overridden = AlmediaRemoteConfig::DebugConfigJsonOverride().has_value();
    std::string out = fmt::format("=== Almedia Config (source: {}) ===\n", overridden ? "DEBUG OVERRIDE" : "Remote Config");
    out += fmt::format("unlinked_active:       {}\n", YesNo(c.UnlinkedActive));
    out += fmt::format("linked_active:         {}\n", YesNo(c.LinkedActive));
    out += fmt::format("start_level:           {}\n", c.StartLevel);
    out += fmt::format("show_info_first:       {}\n", YesNo(c.ShowInfoFirst));
    out += fmt::format("link_reward:           {}\n", c.LinkReward);
    // The cash reward is optional; "(null)" marks one that is absent, as opposed to one that is
    // present but empty.
    out += "cash_reward:           " + c.CashReward.value_or("(null)") + "\n";
    out += fmt::format("reshow_after_days:     {}\n", c.ReshowAfterDays);
    out += fmt::format("reshow_interval_days:  {}\n", c.ReshowIntervalDays);
    out += fmt::format("daily_show_count:      {}\n", c.DailyShowCount);
    out += fmt::format("level_interval:        {}\n", c.LevelInterval);
    out += fmt::format("session_delay_minutes: {}\n", c.SessionDelayMinutes);
    out += std::string(42, '=');
    return out;
}

// Explains step by step why an automatic show would or would not come now. Configuration, state,
// time and level are each read once at the top, so the detailed lines and the cadence verdict rest
// on the same values. Nothing is changed by asking for the report.
std::string AlmediaDebugOptions::CadenceReport() {
    const AlmediaConfig c = AlmediaRemoteConfig::Current();
    const AlmediaPopupScheduler::State s = AlmediaPopupScheduler::LoadState();
    const Engine::DateTime now = AlmediaDebugClock::Now();
    const int level = AlmediaLevel::Completed();
    std::string out = "=== Almedia Cadence ===\n";
    if (AlmediaRemoteConfig::DebugConfigJsonOverride())
        out += "!! CONFIG OVERRIDDEN \xE2\x80\x94 every value below comes from the debug payload, not Remote Config.\n";
    out += "Real now:      " + Stamp(Engine::DateTime::Now()) + "\n";
    out += fmt::format("Day offset:    {}\n", AlmediaDebugClock::DayOffset());
    out += "Effective now: " + Stamp(now) + "\n";
    out += fmt::format("Completed levels: {} (start_level {})\n\n", level, c.StartLevel);
    // The day, count and spacing rules apply only after the first show, so before it the report
    // gives just the level condition.
    if (s.FirstShowDone) {
        const long long days = AlmediaPopupScheduler::DaysBetween(s.FirstShowDate, now);
        out += fmt::format("First show: {} ({} days ago)\n", s.FirstShowDate.ToString("yyyy-MM-dd"), days);
        out += fmt::format("Silent window (reshow_after_days {}): ", c.ReshowAfterDays);
        // With reshow_after_days 3, one day after the first show prints "BLOCKED for 2 more
        // day(s)", and from day 3 on it prints "passed".
        out += days < c.ReshowAfterDays ? fmt::format("BLOCKED for {} more day(s)\n", c.ReshowAfterDays - days) : "passed\n";
        // This case must be taken out first, because the interval is the divisor of the remainder
        // below.
        if (c.ReshowIntervalDays < 1) {
            out += "Active day: NEVER \xE2\x80\x94 reshow_interval_days is 0 (misconfigured)\n";
        } else {
            // Days since the silent window ended. With a window of 3 and an interval of 2, day 5
            // gives d = 2 and remainder 0, a re-show day; day 6 gives d = 3 and remainder 1, so
            // the next one is in 1 day.
            const long long d = days - c.ReshowAfterDays;
            if (d < 0) out += "Active day: n/a \xE2\x80\x94 still inside the silent window\n";
            else if (d % c.ReshowIntervalDays == 0) out += "Active day: YES \xE2\x80\x94 today is a re-show day\n";
            else out += fmt::format("Active day: no \xE2\x80\x94 next one in {} day(s)\n", c.ReshowIntervalDays - d % c.ReshowIntervalDays);
        }
        // The stored count belongs to the date of the last show, so on another date it is reported
        // as 0.
        const int today = s.LastShowDate.Date() == now.Date() ? s.ShowsToday : 0;
        out += fmt::format("Shows today: {}/{}\n", today, c.DailyShowCount);
        out += fmt::format("Level spacing: {} since last show (needs {})\n", level - s.LastShowLevel, c.LevelInterval);
    } else {
        out += fmt::format("First show: NOT DONE \xE2\x86\x92 fires at a level end with completed levels >= {} ({})\n",
                           c.StartLevel, level >= c.StartLevel ? "READY" : "waiting");
    }
    out += fmt::format("Last show: {} at completed level {}\n", s.FirstShowDone ? s.LastShowDate.ToString("yyyy-MM-dd") : "never",
                       s.LastShowLevel);
    const bool elapsed = AlmediaService::SessionDelayElapsed();
    out += fmt::format("Session delay elapsed: {} (session_delay_minutes {}, skip={})\n", YesNo(elapsed),
                       c.SessionDelayMinutes, YesNo(AlmediaService::DebugSkipSessionDelay()));
    out += fmt::format("Info popup seen: {} (show_info_first {})\n\n", YesNo(AlmediaInfoShown::HasBeenShown()),
                       YesNo(c.ShowInfoFirst));
    // Uses the scheduler's own decision instead of joining the lines above, so the verdict follows
    // the real rule even if the explanation and the rule drift apart.
    const bool cadence =
        AlmediaPopupScheduler::ShouldAutoShow(AlmediaPopupScheduler::FromRemoteConfig(c), s, now, level, elapsed);
    out += fmt::format("Cadence says show: {}\n", YesNo(cadence));
    // The level-end show asks for both the gate and the cadence, so a single True among these two
    // lines is not enough.
    out += fmt::format("Gate says show:    {} (SDK status {}, unlinked_active {}, force eligible {})\n",
                       YesNo(AlmediaService::CanShowUnlinkedEntry()), AlmediaService::StatusName(AlmediaService::Status()),
                       YesNo(c.UnlinkedActive), YesNo(AlmediaService::DebugForceEligible()));
    out += "Level-end rule: skipped on a level end with a rate ask, StartAds, ParachuteGift or another queued popup.\n";
    out += "=======================";
    return out;
}

// Builds a fresh list on each call, with sort numbers 0 to 12 in the order of the page. The
// callbacks read and write live state, so the list itself holds no current values.
std::vector<Option> AlmediaDebugOptions::Options() {
    std::vector<Option> options;
    Option day = Make("Almedia_DayOffset", OptionKind::Int,
                      "Days added to \"now\" for the Almedia cadence only. Reversible \xE2\x80\x94 set it back to 0 and the "
                      "real show state is untouched.",
                      0);
    day.minimum = -3650;
    day.maximum = 3650;
    day.read = [this] { return std::to_string(DayOffset()); };
    day.write = [this](const std::string& text) {
        // Text that cannot be parsed counts as 0 and so clears the offset. Numbers outside the
        // bounds are pulled in: 5000 becomes 3650.
        SetDayOffset(std::clamp(Engine::Strings::ParseInt(Engine::Strings::Trim(text)).value_or(0), -3650, 3650));
    };
    // push_back copies the option, so its bounds and callbacks have to be set before this line.
    options.push_back(day);
    options.push_back(Button("Almedia_SkipOneDay", [this] { SkipDays(1); }, 1));
    options.push_back(Button("Almedia_SkipSevenDays", [this] { SkipDays(7); }, 2));
    options.push_back(Button("Almedia_ClearDayOffset", [this] { ClearDayOffset(); }, 3));
    Option skip = Make("Almedia_SkipSessionDelay", OptionKind::Bool,
                       "Bypass session_delay_minutes, so re-shows are not held back by the post-launch quiet period.", 4);
    skip.read = [this] { return std::string(SkipSessionDelay() ? "true" : "false"); };
    // Only the exact text "true" switches the flag on; any other text, "True" included, switches
    // it off.
    skip.write = [this](const std::string& text) { SetSkipSessionDelay(text == "true"); };
    options.push_back(skip);
    options.push_back(Button("Almedia_ResetShowState", [this] { ResetShowState(); }, 5,
                             "Clear the popup cadence and the info-popup seen flag, so the first-show path replays."));
    options.push_back(Button("Almedia_LogCadenceState", [] { Engine::Log::Info(CadenceReport()); }, 6));
    Option json = Make("Almedia_ConfigJson", OptionKind::Text,
                       "The whole almedia_config payload. Pre-filled with the live one \xE2\x80\x94 edit it. Clear the field to "
                       "go back to Remote Config. Invalid JSON is rejected and the previous config stays live.",
                       7);
    // Reads the live document each time, so the field shows the override after one is accepted and
    // the remote document after it is cleared.
    json.read = [this] { return ConfigJson(); };
    json.write = [this](const std::string& text) { SetConfigJson(text); };
    options.push_back(json);
    options.push_back(Button("Almedia_ClearConfigOverride", [this] { ClearConfigOverride(); }, 8,
                             "Drop the config override and go back to whatever Remote Config serves."));
    options.push_back(Button("Almedia_LogConfig", [] { Engine::Log::Info(ConfigReport()); }, 9));
    Option force = Make("Almedia_ForceEligible", OptionKind::Bool,
                        "Treat the SDK as Eligible without a key/native init (UI testing only). Cleared on domain reload.", 10);
    force.read = [this] { return std::string(ForceEligible() ? "true" : "false"); };
    force.write = [this](const std::string& text) { SetForceEligible(text == "true"); };
    options.push_back(force);
    options.push_back(Button("Almedia_OpenPopup", [this] { OpenPopup(); }, 11));
    options.push_back(Button("Almedia_OpenInfoPopup", [this] { OpenInfoPopup(); }, 12));
    return options;
}

}  // namespace Lexora::Almedia

#endif  // LEXORA_DEVELOPER
