#pragma once
// Schedules the game's local reminders: a daily one for the nest-quest race and eight weekly
// ones for the weekly event, the avatar event and the tournaments. It waits until the player
// has completed the remote-configured number of levels, then registers the one notification
// channel, asks for the notification permission where the system requires it (API level 33
// and up), reports whether this launch came from a tapped reminder, and (re)schedules every
// reminder while the player's notifications toggle is on. One instance in the main scene.

#include "engine/core/Routine.h"
#include "engine/core/WorldLocal.h"
#include "engine/system/DateTime.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/core/time/LocalTimeZone.h"
#include "game/telemetry/notifications/NotificationSchedule.h"
#include "platform/notifications/NotificationCenter.h"

#include <array>
#include <functional>
#include <string>

class NotificationManager : public SingletonBehaviour<NotificationManager> {
public:
    static constexpr int dailyNotificationId = 1;
    static constexpr int weeklyNotificationId = 2;
    static constexpr int weeklyEventNotificationId1 = 11;
    static constexpr int weeklyEventNotificationId2 = 12;
    static constexpr int weeklyEventNotificationId3 = 13;
    static constexpr int avatarEventNotificationId1 = 21;
    static constexpr int avatarEventNotificationId2 = 22;
    static constexpr int tournamentEventNotificationId1 = 31;
    static constexpr int tournamentEventNotificationId2 = 32;
    static constexpr int tournamentEventNotificationId3 = 33;
    static constexpr int dailyNestQuestNotificationId1 = 41;

    static constexpr const char* kChannelId = "channel_id";
    static constexpr const char* kChannelName = "Default Channel";
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr int kChannelImportanceHigh = 4;
    static constexpr int kLockScreenPublic = 1;
    static constexpr const char* kSmallIcon = "icon_small";
    static constexpr const char* kLargeIcon = "icon_large";
    static constexpr int kPermissionApiLevel = 33;
    static constexpr float kLevelGateCheckSeconds = 3.0f;
    static constexpr float kChannelDelaySeconds = 0.1f;
    static constexpr float kScheduleDelaySeconds = 2.0f;

    static constexpr const char* kLaunchEvent = "c_app_started_by_noti";
    static constexpr const char* kLaunchIdParameter = "notiId";
    static constexpr const char* kLaunchLanguageParameter = "language";
    static constexpr const char* kAlreadyInitializedLog = "NotificationsManager already initialized.";
    static constexpr const char* kPermissionLog = "RequestNotificationPermission";
    static constexpr const char* kLaunchErrorLog = "CheckIfAppStartedByApplication()-----{}";
    static constexpr const char* kScheduledLog = "{} : notification {} set for {} (UTC {})";
    static constexpr const char* kSkippedLog = "{} : notification {} not set, it would read {} on the device";
    static constexpr const char* kToggleOffLog = "OnForegrounding : notifications are switched off, every reminder cancelled";
    static constexpr const char* kGameNameKey = "game_name";

    // One reminder of the schedule, in the order the game posts them.
    struct Reminder {
        enum class Rule { Daily, Weekly, Tournament1, Tournament3 };
        int id;
        const char* operation;
        Rule rule;
        Engine::DayOfWeek day;
        int hour, minute;
        const char* titleKey;
        const char* textKey;
        int repeatDays;
    };
    static const std::array<Reminder, 9>& Reminders();
    // When a reminder fires, at the given instant in the given zone; nothing when it is not
    // posted at all (tournament 3 outside the day on the device).
    static std::optional<FireTime> FireTimeOf(const Reminder& reminder, Engine::DateTime utcNow, const LocalTimeZone& zone);

    // What the telemetry layer asks of the screens above it.
    struct Neighbours {
        // The player's notifications toggle on the settings screen; off while unset.
        std::function<bool()> isNotificationOn;
    };
    static Neighbours& Services() { return *s_services; }

    // The clock the reminders read: the game's network-corrected instant in the device's zone
    // unless a test installs its own, for the current world.
    static void InstallClock(std::function<Engine::DateTime()> utcNow, LocalTimeZone zone);
    static Engine::DateTime UtcNow();
    static const LocalTimeZone& Zone();

    // The Android API level, read once from the system and kept.
    static int ApiLevel();
    bool Initialized() const { return initialized_; }

    // The analytics name of a launching notification; "" for ids without one (41 included).
    static std::string LaunchName(int id);

    // The daily reminder, then the weekly ones, while the toggle is on; with it off, every
    // reminder posted earlier is cancelled.
    void OnForegrounding();
    // Cancels every reminder the game posts, pending from this run or an earlier one.
    static void CancelReminders();
    // The player's toggle switched: off cancels every reminder at once; on posts them again
    // where the reminders are set up already (past the level gate).
    static void OnNotificationSwitched(bool on);
    void SetWeeklyNotifications();
    void SetDailyNotifications();
    void SetDailyNotification(const std::string& title, const std::string& message, int hour, int minute, int id);
    void SetWeeklyNotification(const std::string& title, const std::string& message, Engine::DayOfWeek dayOfWeek,
                               int hour, int minute, int id);
    void HandleDailyNestQuestNotification1();
    void HandleWeeklyEventNotification1();
    void HandleWeeklyEventNotification2();
    void HandleWeeklyEventNotification3();
    void HandleAvatarEventNotification1();
    void HandleAvatarEventNotification2();
    void HandleTournamentNotification1();
    void HandleTournamentNotification2();
    void HandleTournamentNotification3();
    // The next Saturday 18:55 on the device clock (from tomorrow once the hour is past 18).
    static Engine::DateTime GetWeeklyNotificationFireTime();

    static Platform::NotificationChannel Channel();

protected:
    void Start() override;

private:
    static Engine::Routine StartUp(Engine::Ref<NotificationManager> self);
    static Engine::Routine InitializeNotifications(Engine::Ref<NotificationManager> self);
    static Engine::Routine RequestNotificationPermission();
    static void CheckIfAppStartedByApplication();
    void Handle(const Reminder& reminder);
    // Cancels the pending one under the id and posts the new one.
    static void Post(int id, const std::string& title, const std::string& text, const FireTime& time, int repeatDays);
    static std::string Localized(const char* key);

    bool initialized_ = false;

    static inline Engine::WorldLocal<Neighbours> s_services;
};
