#pragma once
// The shared host of frame-stepped routines that belong to no screen (ad managers, analytics
// and other owner-less code), made on demand, and the ready-made routines: delayed action,
// waits, interpolation and repeats. A factory returns a routine that does nothing until it is
// started on a host (CoroutineManagerExtensions::StartCoroutine).
//
// The host is not kept across scene loads: it goes with the scene it was made in, its routines
// stop with it, and the next Instance() request makes a new one. A duplicate host removes its
// whole object.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldLocal.h"
#include "game/core/routines/TimeHelper.h"

#include <functional>

namespace Tarvo::Utilities {

using Action = std::function<void()>;
using FloatAction = std::function<void(float)>;
// A function without arguments that tells whether a routine should stop early.
using InterruptCondition = std::function<bool()>;

class CoroutineManager : public Engine::Behaviour {
public:
    static constexpr const char* kObjectName = "CoroutineManager";
    static constexpr const char* kLerpWithoutActionError = "LerpCoroutine --> lerpAction cannot be null!";

    // The shared host, made when there is none; null once the application is quitting.
    static CoroutineManager* Instance();

    // Empty optional parameters: no interrupt, no completion action, the scaled frame time.
    static Engine::Routine WaitForSecondsCoroutine(float duration, DeltaTimeFunction deltaTimeFunction = {},
                                                   InterruptCondition interruptCondition = {});
    static Engine::Routine WaitForFramesCoroutine(int delayInFrames);
    // An interrupt only shortens the wait: the action is still called.
    static Engine::Routine RunDelayedCoroutine(float delayInSeconds, Action action,
                                               InterruptCondition interruptCondition = {},
                                               DeltaTimeFunction deltaTimeFunction = {});
    static Engine::Routine RunDelayedInFramesCoroutine(Action action, int delayInFrames);
    // Calls lerpAction with 0 up to 1 over the duration; with useFixedUpdate it steps on the
    // fixed step (and, without a provider, counts the fixed step interval).
    static Engine::Routine LerpCoroutine(FloatAction lerpAction, Action completedAction,
                                         InterruptCondition interruptCondition, DeltaTimeFunction deltaTimeFunction,
                                         float durationInSeconds, bool useFixedUpdate);
    static Engine::Routine RunInEveryUpdateForAWhileCoroutine(float duration, Action actionToRepeat,
                                                              Action completedAction = {},
                                                              InterruptCondition interruptCondition = {},
                                                              DeltaTimeFunction deltaTimeFunction = {});
    // Calls actionToRepeat every `period` for `duration` seconds; a positive firstTimeDelay
    // first waits one period.
    static Engine::Routine RunPeriodicallyForAWhileCoroutine(float duration, float period, Action actionToRepeat,
                                                             float firstTimeDelay, Action completedAction = {},
                                                             InterruptCondition interruptCondition = {},
                                                             DeltaTimeFunction deltaTimeFunction = {});
    static Engine::Routine RunForeverInEveryUpdateCoroutine(Action actionToRepeat, Action completedAction = {},
                                                            InterruptCondition interruptCondition = {});
    static Engine::Routine WaitAndDoRoutine(float time, Action call);

    // Starts WaitAndDoRoutine(time, call) on the shared host.
    static Engine::Coroutine WaitAndDo(float time, Action call);

    static bool IsQuitting() { return *s_isQuitting; }

protected:
    void Awake() override;
    void OnApplicationQuit() override;

private:
    static inline Engine::Ref<CoroutineManager> s_instance;
    static inline Engine::WorldLocal<bool> s_isQuitting;
    // The one fixed-step wait that every interpolation shares.
    static inline const Engine::WaitForFixedUpdate s_waitForFixedUpdate{};
};

}  // namespace Tarvo::Utilities
