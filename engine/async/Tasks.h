#pragma once
// The task library's ways to wait and combine, as free functions in namespace Engine::Tasks
// (call them qualified, `Tasks::Delay(...)`: Engine already has Routine waits named NextFrame
// and WaitUntil). Everything returns a Task, so waits combine with WhenAll / WhenAny and can be
// forgotten like any task. Task bodies follow the g++ 12 rules in engine/async/Task.h.
//
//   Tasks::Delay(ms, DelayType::Scaled | DelayType::Realtime, token)
//       ends after that many milliseconds of scaled game time (stops while the time scale is 0)
//       or of real time. Checked once per frame after Update; it always lasts at least one
//       frame. A canceled token ends it as canceled at that check, and awaiting it throws
//       OperationCanceledException.
//   Tasks::NextFrame()     after the next frame's Update.
//   Tasks::Yield()         at the next check after Update (this frame's when not yet passed).
//   Tasks::EndOfFrame()    at the end of this frame (the next one's when this frame's has passed).
//   Tasks::WaitUntil(predicate, token)  tests now, then once per frame after Update.
//   Tasks::WhenAll(tasks...) / WhenAll(vector)
//       ends when all have ended: faulted with the first fault in argument order, else
//       canceled when one was, else succeeded (the vector form of Task<T> yields the results
//       in order).
//   Tasks::WhenAny(tasks...) / WhenAny(vector)
//       yields the index of the first task to end, however it ended (await that task to get
//       its result or error). With several already ended, the lowest index. An empty list
//       faults with std::invalid_argument.
//   Tasks::Forget(task)    fire-and-forget: an error that ends the task is logged once through
//       Log::Error (a cancellation is not an error).
//   Tasks::RunOnWorker(fn) runs a blocking callable on a background thread; its result (or
//       exception) completes the task, and the awaiter resumes on the main thread.
//   Tasks::FromResult(v), CompletedTask(), FromException<T>(e), FromCanceled<T>()
//       tasks that have already ended.
//
// In a frame-stepped Routine, `co_await WaitForTask(task);` waits (checked once per frame,
// after Update, at least one frame unless the task has already ended) without rethrowing;
// read task.Result() afterwards to get the result or the error.

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/WorkerPool.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

enum class DelayType { Scaled, Realtime };

namespace detail {

using CorePtr = std::shared_ptr<TaskCore>;

// Waits for a task to end without rethrowing its error.
// Awaiters here have constructors: g++ 12 destroys an aggregate temporary awaiter twice.
struct CompletionAwaiter {
    explicit CompletionAwaiter(CorePtr awaited) : core(std::move(awaited)) {}
    CorePtr core;
    bool await_ready() const noexcept { return !core || core->IsCompleted(); }
    bool await_suspend(std::coroutine_handle<> waiter) { return core->Await(waiter); }
    void await_resume() const noexcept {}
};

// Rethrows the first fault in order, else a cancellation; empty tasks count as faults.
void RethrowFirstFailure(const std::vector<CorePtr>& cores);
Task<void> WhenAllCores(std::vector<CorePtr> cores);
Task<int> WhenAnyCores(std::vector<CorePtr> cores);
void ForgetCore(CorePtr core);

struct RoutineTaskAwaiter {
    RoutineTaskAwaiter(CorePtr awaited, RoutineWaitAwaiter wait) : core(std::move(awaited)), inner(std::move(wait)) {}
    CorePtr core;
    RoutineWaitAwaiter inner;
    bool await_ready() const noexcept { return !core || core->IsCompleted(); }
    bool await_suspend(std::coroutine_handle<Routine::promise_type> routine) { return inner.await_suspend(routine); }
    void await_resume() const noexcept {}
};

}  // namespace detail

// Awaitable inside a Routine: resumes once the task has ended (see the header comment).
class WaitForTask {
public:
    template <typename T>
    explicit WaitForTask(const Task<T>& task) : core_(task.Core()) {}

    detail::RoutineTaskAwaiter operator co_await() const;

private:
    detail::CorePtr core_;
};

namespace Tasks {

Task<void> Delay(int milliseconds, DelayType type = DelayType::Scaled, CancellationToken token = {});
Task<void> Delay(int milliseconds, CancellationToken token);
Task<void> NextFrame();
Task<void> Yield();
Task<void> EndOfFrame();
Task<void> WaitUntil(std::function<bool()> predicate, CancellationToken token = {});

Task<void> CompletedTask();
template <typename T>
Task<std::decay_t<T>> FromResult(T&& value) {
    TaskCompletionSource<std::decay_t<T>> source;
    source.SetResult(std::forward<T>(value));
    return source.Task();
}
template <typename T = void>
Task<T> FromException(std::exception_ptr error) {
    TaskCompletionSource<T> source;
    source.SetException(std::move(error));
    return source.Task();
}
template <typename T = void>
Task<T> FromCanceled() {
    TaskCompletionSource<T> source;
    source.SetCanceled();
    return source.Task();
}

template <typename... Ts>
Task<void> WhenAll(const Task<Ts>&... tasks) {
    return detail::WhenAllCores({tasks.Core()...});
}
Task<void> WhenAll(std::vector<Task<void>> tasks);

template <typename T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<detail::CorePtr> cores;
    cores.reserve(tasks.size());
    for (const auto& task : tasks) cores.push_back(task.Core());
    for (const auto& core : cores) co_await detail::CompletionAwaiter(core);
    detail::RethrowFirstFailure(cores);
    std::vector<T> results;
    results.reserve(tasks.size());
    for (const auto& task : tasks) results.push_back(task.Result());
    co_return results;
}

template <typename... Ts>
Task<int> WhenAny(const Task<Ts>&... tasks) {
    return detail::WhenAnyCores({tasks.Core()...});
}
template <typename T>
Task<int> WhenAny(const std::vector<Task<T>>& tasks) {
    std::vector<detail::CorePtr> cores;
    cores.reserve(tasks.size());
    for (const auto& task : tasks) cores.push_back(task.Core());
    return detail::WhenAnyCores(std::move(cores));
}

template <typename T>
void Forget(const Task<T>& task) {
    detail::ForgetCore(task.Core());
}

template <typename F>
auto RunOnWorker(F work) -> Task<std::remove_cvref_t<std::invoke_result_t<F&>>> {
    using R = std::remove_cvref_t<std::invoke_result_t<F&>>;
    TaskCompletionSource<R> source;
    auto callable = std::make_shared<F>(std::move(work));
    WorkerPool::Shared().Enqueue([source, callable]() mutable {
        try {
            if constexpr (std::is_void_v<R>) {
                (*callable)();
                source.TrySetResult();
            } else {
                source.TrySetResult((*callable)());
            }
        } catch (const OperationCanceledException&) {
            source.TrySetCanceled();
        } catch (...) {
            source.TrySetException(std::current_exception());
        }
    });
    return source.Task();
}

// Blocks until the shared worker threads are idle (their results are then queued for the
// main thread). For tests and shutdown.
void WaitForWorkers();

}  // namespace Tasks
}  // namespace Engine
