#pragma once
// Starting and stopping a routine on a given owner or, when the owner is absent or already
// destroyed, on the shared routine host.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Tarvo::Utilities {

class CoroutineManagerExtensions {
public:
    // Returns the handle of the running routine (empty while the application is quitting and
    // no owner is given, or when the owner is inactive).
    static Engine::Coroutine StartCoroutine(Engine::Routine routine, Engine::Ref<Engine::Behaviour> owner = {});
    // With no live owner it does nothing while the application is shutting down; otherwise it
    // stops the routine on the shared host.
    static void StopCoroutine(const Engine::Coroutine& handle, Engine::Ref<Engine::Behaviour> owner = {});
};

}  // namespace Tarvo::Utilities
