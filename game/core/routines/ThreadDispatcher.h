#pragma once
// The queue through which code on other threads (network and SDK callbacks) hands work to the
// main thread. Any thread adds; the dispatcher object drains the queue once per frame, in the
// order the actions were added. The queue exists from the first use of the class, so actions
// added before the dispatcher object is made wait in it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>

namespace Tarvo::Utilities {

class ThreadDispatcher : public Engine::Behaviour {
public:
    static constexpr const char* kObjectName = "ThreadDispatcher";

    // Made once at start-up, after the first scene has loaded: the dispatcher object, kept
    // across scene loads. A second dispatcher removes its whole object.
    static void Init();
    // Any thread; never blocks.
    static void AddAction(std::function<void()> action);

    static ThreadDispatcher* Instance() { return s_instance.Get(); }

protected:
    void Awake() override;
    // Runs every queued action, also those added while it drains. An action that throws ends
    // this frame's draining (the engine logs it); the actions behind it run next frame.
    void Update() override;

private:
    static inline Engine::Ref<ThreadDispatcher> s_instance;
};

}  // namespace Tarvo::Utilities
