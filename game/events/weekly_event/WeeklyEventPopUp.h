#pragma once
// The weekly-event pop-up, as far as its controller follows it: the pop-up raises PopUpClosed
// when it has closed. The pop-up's screen itself is built with the event's views.

#include "engine/core/Event.h"

namespace WeeklyEvent {

class WeeklyEventPopUp {
public:
    static Engine::Event<>& PopUpClosed();
};

}  // namespace WeeklyEvent
