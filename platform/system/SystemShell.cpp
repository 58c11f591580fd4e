/*
 * Records what the game asks of the system in requests_ and the log, and passes addresses and
 * shared text on to Application::OpenURL. The notification permission is settled by polling: a
 * request sets the time of the answer, and NotificationPermissionStatus applies it once that time
 * has come. The constructor reads the environment variables that choose this behaviour.
 */
#include "platform/system/SystemShell.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorldLocal.h"

#include <cstdlib>
#include <string_view>

namespace Platform {
namespace {

Engine::WorldLocal<SystemShell>& Shells() {
    static Engine::WorldLocal<SystemShell> shells;
    return shells;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

const char* KindName(SystemShell::RequestKind kind) {
    switch (kind) {
        case SystemShell::RequestKind::NotificationSettings: return "notification settings";
        case SystemShell::RequestKind::AppDetails: return "app details";
        case SystemShell::RequestKind::PermissionDialog: return "notification permission";
        case SystemShell::RequestKind::Mail: return "mail";
        case SystemShell::RequestKind::Share: return "share";
        case SystemShell::RequestKind::Url: return "address";
    }
    return "?";
}

}  // namespace

SystemShell& SystemShell::Instance() { return Shells().Get(); }

// Unset or empty variables keep the defaults. atoi and atof give 0 for text that is no number, so
// such a delay lets the first status query answer.
SystemShell::SystemShell() {
    if (Env("LEXORA_NOTIFICATIONS") == "blocked") notificationsAllowed_ = false;
    if (const std::string level = Env("LEXORA_API_LEVEL"); !level.empty()) apiLevel_ = std::atoi(level.c_str());
    if (Env("LEXORA_NOTIFICATION_ANSWER") == "deny") answerAllow_ = false;
    if (const std::string delay = Env("LEXORA_NOTIFICATION_ANSWER_DELAY"); !delay.empty())
        answerSeconds_ = std::atof(delay.c_str());
}

bool SystemShell::OpenNotificationSettings() {
    // On false nothing was recorded, so a caller can turn to OpenAppDetails instead.
    if (!hasNotificationSettingsPage_) return false;
    Record(RequestKind::NotificationSettings, kPackageName);
    return true;
}

void SystemShell::OpenAppDetails(const std::string& packageUri) { Record(RequestKind::AppDetails, packageUri); }

void SystemShell::RequestNotificationPermission() {
    Record(RequestKind::PermissionDialog, kPackageName);
    if (notificationsAllowed_) {
        permission_ = PermissionStatus::Allowed;
        return;
    }
    // A repeated request while one is pending starts the wait anew.
    permission_ = PermissionStatus::Pending;
    permissionAnswerAt_ = Engine::Time::realtimeSinceStartup() + answerSeconds_;
}

SystemShell::PermissionStatus SystemShell::NotificationPermissionStatus() {
    // Once settled, the answer stays until the next request. Allowing also sets
    // notificationsAllowed_, so a later request is granted without a wait.
    if (permission_ == PermissionStatus::Pending && Engine::Time::realtimeSinceStartup() >= permissionAnswerAt_) {
        permission_ = answerAllow_ ? PermissionStatus::Allowed : PermissionStatus::Denied;
        if (answerAllow_) notificationsAllowed_ = true;
    }
    return permission_;
}

void SystemShell::OpenUrl(const std::string& url) {
    Record(std::string_view(url).starts_with("mailto:") ? RequestKind::Mail : RequestKind::Url, url);
    Engine::Application::OpenURL(url);
}

void SystemShell::ShareText(const std::string& subject, const std::string& text) {
    Record(RequestKind::Share, text);
    // A desktop has no share sheet: the text goes into a new mail.
    Engine::Application::OpenURL("mailto:?subject=" + subject + "&body=" + text);
}

// `shown` must be built before `target` is moved into requests_, which keeps the full text.
// "mailto:NAME?subject=x" is logged as "mailto:NAME"; without a question mark the whole target is
// shown.
void SystemShell::Record(RequestKind kind, std::string target) {
    // A mail's subject and body carry the player's ids: the log names only the address.
    const std::string shown = kind == RequestKind::Mail ? target.substr(0, target.find('?'))
                              : kind == RequestKind::Share ? std::string("text")
                                                           : target;
    Engine::Log::Info(std::string("[System] open ") + KindName(kind) + ": " + shown);
    requests_.push_back({kind, std::move(target)});
}

}  // namespace Platform
