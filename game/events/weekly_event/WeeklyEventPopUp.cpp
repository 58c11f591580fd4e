#include "game/events/weekly_event/WeeklyEventPopUp.h"

#include "engine/core/WorldLocal.h"

namespace WeeklyEvent {
namespace {
Engine::WorldLocal<Engine::Event<>> s_popUpClosed;
}  // namespace

Engine::Event<>& WeeklyEventPopUp::PopUpClosed() { return *s_popUpClosed; }

}  // namespace WeeklyEvent
