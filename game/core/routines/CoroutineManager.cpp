/*
 * Runs delays, interpolations and repeated actions as coroutines that advance by frame, or by
 * fixed update for an interpolation that asks for it. The timed loops add a time step, yield, and
 * then compare the sum with the duration. Longer routines await the shorter ones. Callables are
 * taken by value, so they live in the coroutine frame across suspensions. Whether an interrupt
 * still runs the completion action differs between routines.
 */
#include "game/core/routines/CoroutineManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/routines/CoroutineManagerExtensions.h"
#include "game/core/startup/SoleInstance.h"

namespace Tarvo::Utilities {

using Engine::NextFrame;
using Engine::Routine;

// Creates the manager on first use. Once quitting has begun no new one is made, so the result can
// be null; an existing instance is still returned.
CoroutineManager* CoroutineManager::Instance() {
    if (!s_instance && !*s_isQuitting) {
        Engine::GameObject::Create(kObjectName)->AddComponent<CoroutineManager>();
    }
    return s_instance.Get();
}

void CoroutineManager::Awake() { ClaimSoleInstance(s_instance, this); }

void CoroutineManager::OnApplicationQuit() { *s_isQuitting = true; }

// The first step is added before the first yield, so even a zero duration takes one frame unless
// interrupted. With duration 0.25 and steps of 0.1, t reaches 0.3 and the wait ends after three
// frames.
Routine CoroutineManager::WaitForSecondsCoroutine(float duration, DeltaTimeFunction deltaTimeFunction,
                                                  InterruptCondition interruptCondition) {
    const DeltaTimeFunction& provider = deltaTimeFunction ? deltaTimeFunction : TimeHelper::DeltaTimeFunc();
    float t = 0;
    for (;;) {
        t += provider();
        if (interruptCondition && interruptCondition()) co_return;
        co_await NextFrame{};
        if (t >= duration) co_return;
    }
}

// Zero or a negative count finishes without yielding.
Routine CoroutineManager::WaitForFramesCoroutine(int delayInFrames) {
    for (int i = 0; i < delayInFrames; ++i) co_await NextFrame{};
}

Routine CoroutineManager::RunDelayedCoroutine(float delayInSeconds, Action action, InterruptCondition interruptCondition,
                                              DeltaTimeFunction deltaTimeFunction) {
    // An interrupt only cuts the wait short: the routine returns normally and the action below
    // still runs.
    co_await WaitForSecondsCoroutine(delayInSeconds, std::move(deltaTimeFunction), std::move(interruptCondition));
    if (action) action();
}

Routine CoroutineManager::RunDelayedInFramesCoroutine(Action action, int delayInFrames) {
    co_await WaitForFramesCoroutine(delayInFrames);
    if (action) action();
}

Routine CoroutineManager::LerpCoroutine(FloatAction lerpAction, Action completedAction,
                                        InterruptCondition interruptCondition, DeltaTimeFunction deltaTimeFunction,
                                        float durationInSeconds, bool useFixedUpdate) {
    if (!lerpAction) {
        Engine::Log::Error(kLerpWithoutActionError);
        co_return;
    }
    float v = 0;
    // Written as a negation so that NaN is caught along with zero and negative durations, before
    // the division below.
    if (!(durationInSeconds > 0)) {
        lerpAction(1);
        if (completedAction) completedAction();
        co_return;
    }
    const DeltaTimeFunction& provider =
        deltaTimeFunction ? deltaTimeFunction
                          : (useFixedUpdate ? TimeHelper::FixedDeltaTimeFunc() : TimeHelper::DeltaTimeFunc());
    for (;;) {
        if (interruptCondition && interruptCondition()) {
            // An interrupt leaves the value where it was, without a jump to 1, but still reports
            // completion.
            if (completedAction) completedAction();
            co_return;
        }
        lerpAction(v);
        v += provider() / durationInSeconds;
        if (useFixedUpdate) {
            co_await s_waitForFixedUpdate;
        } else {
            co_await NextFrame{};
        }
        // Tested before the next lerpAction, so an overshoot is never passed on. With duration 1
        // and steps of 0.4 the action gets 0, 0.4, 0.8 and then exactly 1.
        if (v >= 1) {
            lerpAction(1);
            if (completedAction) completedAction();
            co_return;
        }
    }
}

// Unless interrupted first, the action runs at least once. With duration 0.5 and steps of 0.25 it
// runs twice, and completedAction follows a frame after the second call.
Routine CoroutineManager::RunInEveryUpdateForAWhileCoroutine(float duration, Action actionToRepeat,
                                                             Action completedAction,
                                                             InterruptCondition interruptCondition,
                                                             DeltaTimeFunction deltaTimeFunction) {
    const DeltaTimeFunction& provider = deltaTimeFunction ? deltaTimeFunction : TimeHelper::DeltaTimeFunc();
    float t = 0;
    for (;;) {
        t += provider();
        if (interruptCondition && interruptCondition()) co_return;  // no completion action
        actionToRepeat();
        co_await NextFrame{};
        if (t >= duration) {
            if (completedAction) completedAction();
            co_return;
        }
    }
}

Routine CoroutineManager::RunPeriodicallyForAWhileCoroutine(float duration, float period, Action actionToRepeat,
                                                            float firstTimeDelay, Action completedAction,
                                                            InterruptCondition interruptCondition,
                                                            DeltaTimeFunction deltaTimeFunction) {
    const DeltaTimeFunction& provider = deltaTimeFunction ? deltaTimeFunction : TimeHelper::DeltaTimeFunc();
    // The first delay lasts one period: the routine only tests that a delay was asked for.
    if (firstTimeDelay > 0) co_await WaitForSecondsCoroutine(period, deltaTimeFunction, interruptCondition);
    float total = 0;  // time since the first call of actionToRepeat
    for (;;) {
        actionToRepeat();
        // Tested after the call, so the action runs once even when the condition already holds at
        // the start.
        if (interruptCondition && interruptCondition()) co_return;
        // The callables are made before the co_await statement (see the coroutine rules).
        Action addFrameToTotal = [&total, &provider] { total += provider(); };
        InterruptCondition periodOver = [&total, duration, &interruptCondition] {
            return total >= duration || (interruptCondition && interruptCondition());
        };
        // The provider is read twice a frame, by the inner routine for the period and by
        // addFrameToTotal for the total, so reading it must not change it. With duration 1, period
        // 0.5 and steps of 0.25, the action runs at 0 and 0.5, then completion follows at 1.
        co_await RunInEveryUpdateForAWhileCoroutine(period, std::move(addFrameToTotal), {}, std::move(periodOver),
                                                    deltaTimeFunction);
        if (total >= duration) {
            if (completedAction) completedAction();
            co_return;
        }
    }
}

Routine CoroutineManager::RunForeverInEveryUpdateCoroutine(Action actionToRepeat, Action completedAction,
                                                           InterruptCondition interruptCondition) {
    for (;;) {
        // Tested before the action, so a condition that already holds completes without a single
        // call.
        if (interruptCondition && interruptCondition()) {
            if (completedAction) completedAction();
            co_return;
        }
        actionToRepeat();
        co_await NextFrame{};
    }
}

Routine CoroutineManager::WaitAndDoRoutine(float time, Action call) {
    co_await Engine::WaitForSeconds{time};
    call();
}

// The callable moves into the routine's own parameter, so it outlives this call.
Engine::Coroutine CoroutineManager::WaitAndDo(float time, Action call) {
    return CoroutineManagerExtensions::StartCoroutine(WaitAndDoRoutine(time, std::move(call)));
}

}  // namespace Tarvo::Utilities
