/*
 * Keeps the query in a function-local static, so it can be installed or asked for during static
 * initialisation; installing an empty query restores the default answer.
 */
#include "game/core/util/PushNotificationAvailability.h"

#include <utility>

namespace {
PushNotificationAvailability::Query& PlatformQuery() {
    static PushNotificationAvailability::Query query;
    return query;
}
}  // namespace

bool PushNotificationAvailability::ArePushNotificationsAvailable() {
    const Query& query = PlatformQuery();
    return query ? query() : true;
}

void PushNotificationAvailability::SetPlatformQuery(Query query) { PlatformQuery() = std::move(query); }
