/*
 * Turns a fixed table of nine reminders into notifications posted with the platform's notification
 * centre. Start runs a coroutine that polls the level gate, registers the channel, waits out the
 * permission prompt, reports a launch from a notification and then calls OnForegrounding, which
 * posts or cancels the set according to the player's toggle. Each handler passes its table row to
 * Handle, which localizes the texts, gets a fire time from NotificationSchedule and, unless the
 * rule yields none, ends in Post. The installed clock and the API level are held per world, and
 * the scheduling code reads time through UtcNow and Zone.
 */
#include "game/telemetry/notifications/NotificationManager.h"

#include "engine/core/Log.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/time/NtpDateTime.h"
#include "game/telemetry/analytics/FirebaseEventController.h"
#include "platform/system/SystemShell.h"

#include <fmt/format.h>

#include <exception>
#include <optional>

using Engine::DateTime;
using Engine::DayOfWeek;
using Platform::NotificationCenter;

namespace {

constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";

// An empty function and an empty zone mean that no clock is installed. UtcNow and Zone test the
// two separately, so either can fall back without the other.
struct ClockState {
    std::function<DateTime()> utcNow;
    std::optional<LocalTimeZone> zone;
};
Engine::WorldLocal<ClockState> s_clock;
// 0 until the system has been asked.
Engine::WorldLocal<int> s_apiLevel;

using Rule = NotificationManager::Reminder::Rule;

}  // namespace

const std::array<NotificationManager::Reminder, 9>& NotificationManager::Reminders() {
    // Row order matters: the handlers pick their rows by index 0 to 8, so a row inserted in the
    // middle would make the later handlers post the wrong reminder. For the Tournament1 and
    // Tournament3 rules the day, hour and minute do not decide the fire time, which comes from
    // constants in NotificationSchedule. Handle reads repeatDays only for those two rules, because
    // SetDailyNotification and SetWeeklyNotification pass 1 and 7 themselves.
    static const std::array<Reminder, 9> reminders = {{
        {dailyNestQuestNotificationId1, "HandleDailyNestQuestNotification1", Rule::Daily, DayOfWeek::Sunday, 20, 15,
         "nest_quest_noti_title1", "nest_quest_noti_text1", 1},
        {weeklyEventNotificationId1, "HandleWeeklyEventNotification1", Rule::Weekly, DayOfWeek::Monday, 18, 15,
         kGameNameKey, "noti_weekly_1", 7},
        {weeklyEventNotificationId2, "HandleWeeklyEventNotification2", Rule::Weekly, DayOfWeek::Tuesday, 20, 30,
         kGameNameKey, "noti_weekly_2", 7},
        {weeklyEventNotificationId3, "HandleWeeklyEventNotification3", Rule::Weekly, DayOfWeek::Wednesday, 13, 0,
         kGameNameKey, "noti_weekly_3", 7},
        {avatarEventNotificationId1, "HandleAvatarEventNotification1", Rule::Weekly, DayOfWeek::Thursday, 10, 0,
         kGameNameKey, "noti_avatar_1", 7},
        {avatarEventNotificationId2, "HandleAvatarEventNotification2", Rule::Weekly, DayOfWeek::Thursday, 20, 15,
         kGameNameKey, "noti_avatar_2", 7},
        {tournamentEventNotificationId1, "HandleTournamentNotification1", Rule::Tournament1, DayOfWeek::Friday, 17, 0,
         kGameNameKey, "noti_tournament_1", 7},
        {tournamentEventNotificationId2, "HandleTournamentNotification2", Rule::Weekly, DayOfWeek::Saturday, 20, 0,
         kGameNameKey, "noti_tournament_2", 7},
        {tournamentEventNotificationId3, "HandleTournamentNotification3", Rule::Tournament3, DayOfWeek::Sunday, 19, 0,
         kGameNameKey, "noti_tournament_3", 7},
    }};
    return reminders;
}

// Depends only on its arguments, not on UtcNow or Zone, so a time can be worked out for any
// instant without installing a clock. Of the four rules only Tournament3 can give nothing.
std::optional<FireTime> NotificationManager::FireTimeOf(const Reminder& reminder, DateTime utcNow,
                                                        const LocalTimeZone& zone) {
    switch (reminder.rule) {
        case Rule::Daily: return NotificationSchedule::Daily(utcNow, zone, reminder.hour, reminder.minute);
        case Rule::Weekly:
            return NotificationSchedule::Weekly(utcNow, zone, reminder.day, reminder.hour, reminder.minute);
        case Rule::Tournament1: return NotificationSchedule::Tournament1(utcNow, zone);
        case Rule::Tournament3: return NotificationSchedule::Tournament3(utcNow, zone);
    }
    // Reached only by a value outside the four enumerators. A new rule needs a case here and in
    // Handle.
    return std::nullopt;
}

// Passing an empty function leaves UtcNow on the game's own clock while the given zone still
// applies.
void NotificationManager::InstallClock(std::function<DateTime()> utcNow, LocalTimeZone zone) {
    s_clock->utcNow = std::move(utcNow);
    s_clock->zone = std::move(zone);
}

// Sources are tried in order: the installed clock, the network-corrected time, then the plain
// system clock when no NtpDateTime instance exists. An installed reading is marked as UTC, so its
// digits must already be UTC.
DateTime NotificationManager::UtcNow() {
    if (const auto& source = s_clock->utcNow) return source().SpecifyKind(Engine::DateTimeKind::Utc);
    if (auto ntp = NtpDateTime::instance()) return ntp->UtcNow();
    return DateTime::UtcNow();
}

const LocalTimeZone& NotificationManager::Zone() {
    // Queried on the first call and reused for the rest of the process by every world, whereas an
    // installed zone belongs to the current world and takes precedence.
    static const LocalTimeZone device = LocalTimeZone::System();
    return s_clock->zone ? *s_clock->zone : device;
}

int NotificationManager::ApiLevel() {
    if (*s_apiLevel == 0) *s_apiLevel = Platform::SystemShell::Instance().ApiLevel();
    return *s_apiLevel;
}

// These strings are sent as the kLaunchIdParameter value of the launch event, so renaming one
// splits its analytics between two names.
std::string NotificationManager::LaunchName(int id) {
    switch (id) {
        case dailyNotificationId: return "daily1";
        case weeklyEventNotificationId1: return "weekly1";
        case weeklyEventNotificationId2: return "weekly2";
        case weeklyEventNotificationId3: return "weekly3";
        case avatarEventNotificationId1: return "avatar1";
        case avatarEventNotificationId2: return "avatar2";
        case tournamentEventNotificationId1: return "tournament1";
        case tournamentEventNotificationId2: return "tournament2";
        case tournamentEventNotificationId3: return "tournament3";
        default: return "";
    }
}

// Post names this channel through kChannelId, so the two must agree. Android fixes a channel's
// importance, lights and vibration when it is first created, so edits to those values do not reach
// a device that has already registered this id.
Platform::NotificationChannel NotificationManager::Channel() {
    Platform::NotificationChannel channel;
    channel.id = kChannelId;
    channel.name = kChannelName;
    channel.description = kChannelDescription;
    channel.importance = kChannelImportanceHigh;
    channel.canBypassDoNotDisturb = false;
    channel.canShowBadge = true;
    channel.enableLights = true;
    channel.enableVibration = true;
    channel.vibrationPattern = {500, 500, 500};
    channel.lockScreenVisibility = kLockScreenPublic;
    return channel;
}

// The coroutine receives a Ref rather than a bare pointer because the manager may be destroyed
// during one of its waits. Code that touches the object after a wait has to go through Get() and
// check the result.
void NotificationManager::Start() { StartCoroutine(StartUp(Engine::Ref<NotificationManager>(this))); }

Engine::Routine NotificationManager::StartUp(Engine::Ref<NotificationManager> self) {
    // Both numbers are read again on each check, so a changed remote value takes effect while
    // waiting. Reaching the level is enough: with a gate of 5, a player with 4 completed levels
    // keeps waiting and one with 5 goes on.
    const auto belowGate = [] {
        return GameDataController::CompletedLevels() < Lexora::FirebaseRemoteConfigController::notification_permission_level().Value();
    };
    while (belowGate()) co_await Engine::WaitForSeconds{kLevelGateCheckSeconds};
    co_await InitializeNotifications(self);
}

Engine::Routine NotificationManager::InitializeNotifications(Engine::Ref<NotificationManager> self) {
    if (NotificationManager* manager = self.Get()) {
        if (manager->initialized_) Engine::Log::Info(kAlreadyInitializedLog);
        manager->initialized_ = true;
    }
    co_await Engine::WaitForSeconds{kChannelDelaySeconds};
    // Has to come before the scheduling below, since Android drops a notification whose channel is
    // not registered.
    NotificationCenter::Instance().RegisterChannel(Channel());
    // Holds back the launch report and the first scheduling until the player has answered the
    // prompt. Below API level 33 it costs a single frame.
    co_await RequestNotificationPermission();
    CheckIfAppStartedByApplication();
    co_await Engine::WaitForSeconds{kScheduleDelaySeconds};
    // Looked up afresh, because the pointer obtained at the top may have gone stale during the
    // waits.
    if (NotificationManager* manager = self.Get()) manager->OnForegrounding();
}

Engine::Routine NotificationManager::RequestNotificationPermission() {
    Engine::Log::Info(kPermissionLog);
    co_await Engine::NextFrame{};
    if (ApiLevel() < kPermissionApiLevel) co_return;
    auto& system = Platform::SystemShell::Instance();
    system.RequestNotificationPermission();
    // The answer is the settings screen's business; the reminders are posted either way.
    while (system.NotificationPermissionStatus() == Platform::SystemShell::PermissionStatus::Pending)
        co_await Engine::NextFrame{};
}

void NotificationManager::CheckIfAppStartedByApplication() {
    // A standard exception is logged and swallowed here, so that a failed launch report does not
    // stop InitializeNotifications from reaching the scheduling step.
    try {
        const std::optional<int> id = NotificationCenter::Instance().LaunchNotificationId();
        if (!id) return;
        auto localization = Manager::LocalizationManager::instance();
        // Without a localization manager the event is still sent, with an empty language.
        const std::string language = localization ? localization->language : std::string();
        FirebaseEventController::SendFirebaseEvent(
            kLaunchEvent, {{kLaunchIdParameter, LaunchName(*id)}, {kLaunchLanguageParameter, language}});
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format(kLaunchErrorLog, e.what()));
    }
}

void NotificationManager::OnForegrounding() {
    const auto& isOn = Services().isNotificationOn;
    // An unset callback counts as off, so Services() must be filled before this runs; otherwise
    // the call cancels the reminders instead of posting them.
    if (!isOn || !isOn()) {
        CancelReminders();
        Engine::Log::Info(kToggleOffLog);
        return;
    }
    HandleDailyNestQuestNotification1();
    SetWeeklyNotifications();
}

// Works from the ids in the table, so it needs no record of what was posted. A notification set
// through SetDailyNotification or SetWeeklyNotification under an id outside the table is not
// touched.
void NotificationManager::CancelReminders() {
    NotificationCenter& centre = NotificationCenter::Instance();
    for (const Reminder& reminder : Reminders()) centre.Cancel(reminder.id);
}

void NotificationManager::OnNotificationSwitched(bool on) {
    if (!on) {
        CancelReminders();
        return;
    }
    NotificationManager* manager = instance().Get();
    // OnForegrounding asks isNotificationOn again instead of trusting the argument, so the stored
    // toggle must already read on when this is called with true; otherwise the reminders are
    // cancelled.
    if (manager && manager->initialized_) manager->OnForegrounding();
}

void NotificationManager::SetWeeklyNotifications() {
    HandleWeeklyEventNotification1();
    HandleWeeklyEventNotification2();
    HandleWeeklyEventNotification3();
    HandleAvatarEventNotification1();
    HandleAvatarEventNotification2();
    HandleTournamentNotification1();
    HandleTournamentNotification2();
    HandleTournamentNotification3();
}

void NotificationManager::SetDailyNotifications() { HandleDailyNestQuestNotification1(); }

void NotificationManager::HandleDailyNestQuestNotification1() { Handle(Reminders()[0]); }
void NotificationManager::HandleWeeklyEventNotification1() { Handle(Reminders()[1]); }
void NotificationManager::HandleWeeklyEventNotification2() { Handle(Reminders()[2]); }
void NotificationManager::HandleWeeklyEventNotification3() { Handle(Reminders()[3]); }
void NotificationManager::HandleAvatarEventNotification1() { Handle(Reminders()[4]); }
void NotificationManager::HandleAvatarEventNotification2() { Handle(Reminders()[5]); }
void NotificationManager::HandleTournamentNotification1() { Handle(Reminders()[6]); }
void NotificationManager::HandleTournamentNotification2() { Handle(Reminders()[7]); }
void NotificationManager::HandleTournamentNotification3() { Handle(Reminders()[8]); }

// Daily and weekly rows go through the public setters, which work out the time themselves and log
// under their own names. Only the tournament rules continue below, where the row's operation name
// is logged.
void NotificationManager::Handle(const Reminder& reminder) {
    const std::string title = Localized(reminder.titleKey);
    const std::string text = Localized(reminder.textKey);
    switch (reminder.rule) {
        case Rule::Daily: SetDailyNotification(title, text, reminder.hour, reminder.minute, reminder.id); return;
        case Rule::Weekly:
            SetWeeklyNotification(title, text, reminder.day, reminder.hour, reminder.minute, reminder.id);
            return;
        case Rule::Tournament1:
        case Rule::Tournament3: break;
    }
    // Read once, so that the fire time and the base shown in the skip message come from the same
    // instant.
    const DateTime now = UtcNow();
    const std::optional<FireTime> time = FireTimeOf(reminder, now, Zone());
    if (!time) {
        // Left as it is: a reminder posted earlier stays pending.
        const DateTime base = NotificationSchedule::Tournament3Base(now);
        // The message shows the reading that ruled the reminder out. The base is Sunday 19:00 UTC,
        // so a device at UTC+9 logs Monday 04:00, which is outside the allowed hours.
        Engine::Log::Info(fmt::format(kSkippedLog, reminder.operation, reminder.id, Zone().ToLocal(base).ToString(kTimeFormat)));
        return;
    }
    Engine::Log::Info(fmt::format(kScheduledLog, reminder.operation, reminder.id, time->local.ToString(kTimeFormat),
                                  time->utc.ToString(kTimeFormat)));
    Post(reminder.id, title, text, *time, reminder.repeatDays);
}

// Takes an id of the caller's choice and replaces whatever is pending under it. The hour and
// minute are device-local.
void NotificationManager::SetDailyNotification(const std::string& title, const std::string& message, int hour,
                                               int minute, int id) {
    const FireTime time = NotificationSchedule::Daily(UtcNow(), Zone(), hour, minute);
    Engine::Log::Info(fmt::format(kScheduledLog, "SetDailyNotification", id, time.local.ToString(kTimeFormat),
                                  time.utc.ToString(kTimeFormat)));
    Post(id, title, message, time, 1);
}

void NotificationManager::SetWeeklyNotification(const std::string& title, const std::string& message,
                                                DayOfWeek dayOfWeek, int hour, int minute, int id) {
    const FireTime time = NotificationSchedule::Weekly(UtcNow(), Zone(), dayOfWeek, hour, minute);
    Engine::Log::Info(fmt::format(kScheduledLog, "SetWeeklyNotification", id, time.local.ToString(kTimeFormat),
                                  time.utc.ToString(kTimeFormat)));
    Post(id, title, message, time, 7);
}

void NotificationManager::Post(int id, const std::string& title, const std::string& text, const FireTime& time,
                               int repeatDays) {
    NotificationCenter& centre = NotificationCenter::Instance();
    // Clearing the id first lets every reminder be posted again on each OnForegrounding without
    // leaving two copies pending.
    centre.Cancel(id);
    Platform::LocalNotification notification;
    notification.id = id;
    notification.channelId = kChannelId;
    notification.title = title;
    notification.text = text;
    notification.smallIcon = kSmallIcon;
    notification.largeIcon = kLargeIcon;
    notification.fireTimeUtc = time.utc;
    notification.fireTimeLocal = time.local;
    // A fixed span rather than a calendar rule: 7 becomes 168 hours. The local clock time is
    // worked out anew only when the reminder is posted again.
    notification.repeatInterval = Engine::TimeSpan::FromDays(repeatDays);
    centre.Schedule(std::move(notification));
}

std::string NotificationManager::Localized(const char* key) {
    auto localization = Manager::LocalizationManager::instance();
    // With no manager the title or text becomes the kNotExist marker, and the reminder is still
    // posted.
    return localization ? localization->GetLocalizedValue(key) : std::string(Manager::LocalizationManager::kNotExist);
}

// Steps from local midnight one day at a time, at most six steps, until it meets a Saturday, so a
// Wednesday gives the Saturday three days later. The result is a device-clock reading, not UTC,
// and it does not pass through the 15-minute lead rule.
DateTime NotificationManager::GetWeeklyNotificationFireTime() {
    DateTime day = Zone().ToLocal(UtcNow());
    if (day.Hour() > 18) day = day.AddDays(1);
    day = day.Date();
    while (day.GetDayOfWeek() != DayOfWeek::Saturday) day = day.AddDays(1);
    return day.AddHours(18).AddMinutes(55);
}
