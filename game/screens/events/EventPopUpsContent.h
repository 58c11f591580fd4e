#pragma once
// Registers the weekly and the daily event's pop-ups as content under their screen ids.

namespace LiveEvents {

void RegisterEventPopUps();

}  // namespace LiveEvents
