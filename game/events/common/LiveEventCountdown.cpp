/*
 * Paces a countdown by taking off and waiting the same step length, without reading a clock
 * between steps.
 */
#include "game/events/common/LiveEventCountdown.h"

namespace LiveEvents {

Engine::TimeSpan LiveEventCountdown::StepLength(Engine::TimeSpan remaining) {
    // Exactly one hour already steps by seconds: 1:00:30 loses a minute and goes on from 59:30.
    return remaining > Engine::TimeSpan::FromHours(1) ? Engine::TimeSpan::FromMinutes(1) : Engine::TimeSpan::FromSeconds(1);
}

Engine::Routine LiveEventCountdown::Run(Engine::TimeSpan remaining, StepHandler step, EndHandler finished) {
    while (remaining > Engine::TimeSpan::Zero()) {
        if (step) step(remaining);
        const Engine::TimeSpan length = StepLength(remaining);
        remaining = remaining - length;
        co_await Engine::WaitForSecondsRealtime{static_cast<float>(length.TotalSeconds())};
    }
    if (finished) finished();
}

}  // namespace LiveEvents
