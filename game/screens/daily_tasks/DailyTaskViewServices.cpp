/*
 * Hands out the current world's single table of hooks, and the stored day id that becomes part of
 * the step grant ids.
 */
#include "game/screens/daily_tasks/DailyTaskViewServices.h"

#include "engine/core/WorldLocal.h"
#include "game/events/daily_tasks/DailyTaskLocalInfoController.h"

namespace DailyTask {
namespace {
Engine::WorldLocal<DailyTaskViewServices> s_services;
}  // namespace

DailyTaskViewServices& DailyTaskViewServices::Services() { return *s_services; }

std::string TaskDayId() { return DailyTaskLocalInfoController::GetDailyTaskSavedDayId(); }

}  // namespace DailyTask
