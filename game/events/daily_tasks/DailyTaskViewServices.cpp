/*
 * Holds the shared view services and formats the local day as an id.
 */
#include "game/events/daily_tasks/DailyTaskViewServices.h"

#include "engine/core/WorldLocal.h"
#include "game/events/common/LiveEventClock.h"

#include <fmt/format.h>

namespace DailyTask {
namespace {
Engine::WorldLocal<DailyTaskViewServices> s_services;
}  // namespace

DailyTaskViewServices& DailyTaskViewServices::Services() { return *s_services; }

// Zero padding fixes the width: month 3 and day 7 end the id as "0307".
std::string LocalDayId() {
    const Engine::DateTime now = LiveEvents::LiveEventClock::LocalNow();
    return fmt::format("{:04}{:02}{:02}", now.Year(), now.Month(), now.Day());
}

}  // namespace DailyTask
