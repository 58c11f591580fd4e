#pragma once
// Waiting for a tween: from a frame-stepped routine (`co_await WaitForTween(tween)`) or from
// an asynchronous task (`co_await AwaitCompletion(tween)`). Both go on when the tween
// completes or is killed, whichever comes first, at once for a tween that has already ended
// (or an empty handle).

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace Engine {

// Routine awaitable: resumes in the first frame after the tween ended.
class WaitForTween {
public:
    explicit WaitForTween(Tween tween) : tween_(std::move(tween)) {}

    struct Awaiter {
        Tween tween;
        detail::RoutineWaitAwaiter wait;
        bool await_ready() const noexcept;
        bool await_suspend(std::coroutine_handle<Routine::promise_type> h) { return wait.await_suspend(h); }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const;

private:
    Tween tween_;
};

// A task that ends when the tween completes or is killed. Canceling the token kills the
// tween (without completing it) and cancels the task. When the world ends first the task is
// abandoned (it reads as canceled).
Task<void> AwaitCompletion(const Tween& tween, CancellationToken token = {});

}  // namespace Engine
