/*
 * Wraps a wait and a call in a small coroutine and starts it on the component, which is checked
 * before the routine is made.
 */
#include "game/core/routines/WaitAndDoUtil.h"

#include "engine/core/Log.h"

namespace {

// The action is taken by value so that the coroutine frame owns it across the wait; a reference
// would dangle once WaitAndDo returned. It must hold a callable, since calling an empty
// std::function throws.
Engine::Routine WaitScaledAndCall(float seconds, std::function<void()> action) {
    co_await Engine::WaitForSeconds{seconds};
    action();
}

Engine::Routine WaitRealAndCall(float seconds, std::function<void()> action) {
    co_await Engine::WaitForSecondsRealtime{seconds};
    action();
}

}  // namespace

Engine::Coroutine WaitAndDoUtil::WaitAndDo(Engine::Behaviour* component, float waitTime, std::function<void()> action) {
    if (!component) {
        Engine::Log::Error("WaitAndDo --> component cannot be null!");
        return {};
    }
    return component->StartCoroutine(WaitScaledAndCall(waitTime, std::move(action)));
}

Engine::Coroutine WaitAndDoUtil::WaitAndDoRealtime(Engine::Behaviour* component, float waitTime,
                                                   std::function<void()> action) {
    if (!component) {
        Engine::Log::Error("WaitAndDoRealtime --> component cannot be null!");
        return {};
    }
    return component->StartCoroutine(WaitRealAndCall(waitTime, std::move(action)));
}
