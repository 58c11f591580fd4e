#pragma once
// Runs an action after a wait, on the given component: the routine dies with that component
// (there is no fallback host).

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>

class WaitAndDoUtil {
public:
    // Waits `waitTime` seconds of scaled time, then calls `action`. Returns the routine's handle
    // (empty, with an error logged, when there is no component).
    static Engine::Coroutine WaitAndDo(Engine::Behaviour* component, float waitTime, std::function<void()> action);
    // The same with a real-time wait that ignores the time scale.
    static Engine::Coroutine WaitAndDoRealtime(Engine::Behaviour* component, float waitTime,
                                               std::function<void()> action);
};

namespace Tarvo::Utilities {
// The utility namespace carries the same operations (nothing in the game calls this copy).
using WaitAndDoUtil = ::WaitAndDoUtil;
}  // namespace Tarvo::Utilities
