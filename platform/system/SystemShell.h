#pragma once
// The local stand-in of what the phone's system opens for the game: the app's notification
// settings and app-details pages, the notification-permission dialog, the mail composer, the
// share sheet and web addresses. Every request is recorded for the run and logged. A desktop has
// no system pages, so those are only recorded; a mail, a share (as a new mail) and an address go
// through the application's address opener, which the window build hands to the desktop's own
// handler (tests and headless runs open nothing). The notification state and the permission dialog's
// answer are scripted (LEXORA_NOTIFICATIONS=allowed|blocked, LEXORA_API_LEVEL=N,
// LEXORA_NOTIFICATION_ANSWER=allow|deny, LEXORA_NOTIFICATION_ANSWER_DELAY=S). One per world.

#include <string>
#include <vector>

namespace Platform {

class SystemShell {
public:
    enum class RequestKind { NotificationSettings, AppDetails, PermissionDialog, Mail, Share, Url };
    struct Request {
        RequestKind kind;
        std::string target;  // the address, the package page or the shared text
    };
    // The permission dialog's state as the system reports it.
    enum class PermissionStatus { Pending, Allowed, Denied };

    static constexpr const char* kPackageName = "com.lexora.wordgame";

    static SystemShell& Instance();

    // Whether the system lets the app post notifications.
    bool NotificationsAllowed() const { return notificationsAllowed_; }
    // The Android API level the game believes it runs on (0 on a desktop).
    int ApiLevel() const { return apiLevel_; }
    const char* PackageName() const { return kPackageName; }

    // The app's notification settings page; false when the system has none (the caller then
    // opens the app-details page).
    bool OpenNotificationSettings();
    void OpenAppDetails(const std::string& packageUri);
    // Shows the permission dialog; the answer arrives after the scripted delay of real time.
    void RequestNotificationPermission();
    PermissionStatus NotificationPermissionStatus();
    // Opens an address ("mailto:..." goes to the mail composer).
    void OpenUrl(const std::string& url);
    // The share sheet with a subject and a text.
    void ShareText(const std::string& subject, const std::string& text);

    const std::vector<Request>& Requests() const { return requests_; }

    // Scripts (tests; the environment sets the first values).
    void ScriptNotificationsAllowed(bool allowed) { notificationsAllowed_ = allowed; }
    void ScriptApiLevel(int level) { apiLevel_ = level; }
    void ScriptNotificationSettingsPage(bool exists) { hasNotificationSettingsPage_ = exists; }
    // The answer the dialog gives and how many real seconds the player takes.
    void ScriptPermissionAnswer(bool allow, double seconds) {
        answerAllow_ = allow;
        answerSeconds_ = seconds;
    }
    SystemShell();

private:
    void Record(RequestKind kind, std::string target);

    bool notificationsAllowed_ = true;
    int apiLevel_ = 0;
    bool hasNotificationSettingsPage_ = true;
    bool answerAllow_ = true;
    double answerSeconds_ = 1.0;
    PermissionStatus permission_ = PermissionStatus::Denied;
    // Real time at which a pending dialog answers.
    double permissionAnswerAt_ = -1;
    std::vector<Request> requests_;
};

}  // namespace Platform
