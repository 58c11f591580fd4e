#pragma once
// The local stand-in of the phone's notification centre: the channels the game registers, the
// local notifications it has scheduled, and the notification whose tap opened the app. The
// pending notifications are kept in "notifications.txt" in the data folder, a text a person
// can read (each one's id, fire time, repeat, channel, title and text), rewritten whenever the
// game cancels or posts one; the next run starts from that file, as a phone keeps what was
// scheduled across launches. Nothing is shown on a desktop. The tapped notification is scripted
// (LEXORA_LAUNCH_NOTIFICATION=id). One per world.

#include "engine/system/DateTime.h"
#include "engine/system/TimeSpan.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    std::string group;
    int importance = 3;
    bool canBypassDoNotDisturb = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int> vibrationPattern;  // milliseconds
    int lockScreenVisibility = 0;
};

struct LocalNotification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    // The moment it fires, as a UTC instant, and as the device's clock reads it then.
    Engine::DateTime fireTimeUtc;
    Engine::DateTime fireTimeLocal;
    Engine::TimeSpan repeatInterval;
};

class NotificationCenter {
public:
    static constexpr const char* kScheduleFile = "notifications.txt";
    static constexpr const char* kLaunchVariable = "LEXORA_LAUNCH_NOTIFICATION";

    static NotificationCenter& Instance();
    NotificationCenter();

    // Registering a channel again replaces it.
    void RegisterChannel(NotificationChannel channel);
    const std::vector<NotificationChannel>& Channels() const { return channels_; }

    // Removes the pending notification with that id, if any.
    void Cancel(int id);
    // Posts a notification; one already pending under its id is replaced.
    void Schedule(LocalNotification notification);
    // The pending notifications, ordered by fire time.
    const std::vector<LocalNotification>& Pending() const { return pending_; }
    const LocalNotification* Find(int id) const;

    // The id of the notification whose tap launched the app, if it was launched that way.
    std::optional<int> LaunchNotificationId() const { return launchId_; }
    void ScriptLaunchNotification(std::optional<int> id) { launchId_ = id; }

    static std::string SchedulePath();
    // The file's text for a list of notifications, and the list read back from such a text
    // (blocks that do not read whole are left out).
    static std::string FormatSchedule(const std::vector<LocalNotification>& notifications);
    static std::vector<LocalNotification> ParseSchedule(const std::string& text);

private:
    void Save() const;

    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> pending_;
    std::optional<int> launchId_;
};

}  // namespace Platform
