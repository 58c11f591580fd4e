#pragma once
// The countdown every live event runs: a routine on the event's controller that steps in real
// time, once a minute while more than an hour remains and once a second after that. The
// remaining time is fixed when the countdown starts and counted down by the steps, not read
// from the clock again; a new countdown (a new state, a resume) recomputes it.

#include "engine/core/Routine.h"
#include "engine/system/TimeSpan.h"

#include <functional>

namespace LiveEvents {

class LiveEventCountdown {
public:
    using StepHandler = std::function<void(Engine::TimeSpan remaining)>;
    using EndHandler = std::function<void()>;

    // How long the step at this remaining time waits (and how much it takes off): one minute
    // while more than an hour remains, else one second.
    static Engine::TimeSpan StepLength(Engine::TimeSpan remaining);

    // Each step: once the remaining time is zero or less, `finished` runs and the routine
    // ends; otherwise `step` runs with the remaining time, then the step's wait.
    static Engine::Routine Run(Engine::TimeSpan remaining, StepHandler step, EndHandler finished);
};

}  // namespace LiveEvents
