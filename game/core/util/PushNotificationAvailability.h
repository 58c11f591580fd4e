#pragma once
// Whether the platform lets the game post notifications (the settings screen's notification
// switch). The answer comes from the platform's notification service; the notifications
// stand-in installs its query, and a failure of the query reaches the caller as an error.

#include <functional>

class PushNotificationAvailability {
public:
    static bool ArePushNotificationsAvailable();

    // The platform's "are notifications enabled" query. Without one (the desktop build, whose
    // local notifications are always allowed) the answer is true.
    using Query = std::function<bool()>;
    static void SetPlatformQuery(Query query);
};
