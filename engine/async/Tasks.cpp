/*
 * Builds the public waits and combinators on top of TaskScheduler and TaskCore. Delay and the
 * frame waits are short coroutines around an awaiter that hands its own handle to the current
 * world's scheduler, while WaitUntil polls once a frame through the same path. The combinators
 * work on untyped cores: WhenAll waits for its tasks in turn and then looks for failures, and
 * WhenAny races callbacks to set one shared source.
 */
#include "engine/async/Tasks.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {
namespace {

constexpr const char* kForgottenTaskFailed = "fire-and-forget task failed: {}";
constexpr const char* kEmptyTask = "an empty task was given";
constexpr const char* kWhenAnyOfNothing = "WhenAny needs at least one task";

// Awaiters have constructors: g++ 12 destroys an aggregate temporary awaiter twice.
struct DelayAwaiter {
    DelayAwaiter(double delaySeconds, DelayType delayType, CancellationToken cancel)
        : seconds(delaySeconds), type(delayType), token(std::move(cancel)) {}
    double seconds;
    DelayType type;
    CancellationToken token;
    bool canceled = false;

    bool await_ready() {
        // An already canceled token skips the suspension, so await_resume throws at once and no
        // timer is made.
        canceled = token.IsCancellationRequested();
        return canceled;
    }
    void await_suspend(std::coroutine_handle<> waiter) {
        // Throws when there is no world. An exception leaving await_suspend is rethrown inside the
        // awaiting body, so the delay's task ends as Faulted.
        auto scheduler = detail::TaskScheduler::Require();
        const TimeState& t = scheduler->GetWorld().TimeValues();
        auto entry = std::make_shared<detail::TimerEntry>();
        entry->realTime = type == DelayType::Realtime;
        // A 50 ms scaled delay made at time 2.0 is due at 2.05 on the scaled clock; a realtime one
        // is measured on unscaledTime.
        entry->due = (entry->realTime ? t.unscaledTime : t.time) + seconds;
        entry->frame = t.frameCount;
        // Points into the awaiter, which stays in place in the coroutine frame for as long as the
        // body is suspended.
        entry->canceledOut = &canceled;
        if (token.CanBeCanceled()) {
            // The callback holds the entry weakly, so a long-lived token does not keep a finished
            // delay, or the frame it owns, in memory.
            std::weak_ptr<detail::TimerEntry> weak = entry;
            entry->registration = token.Register([weak] {
                if (auto e = weak.lock()) e->cancelRequested.store(true, std::memory_order_release);
            });
        }
        // Ownership is taken after Register: if that threw, the body would be resumed with the
        // exception, and an entry already owning the handle would destroy the running frame.
        entry->handle = detail::OwnedHandle(waiter);
        scheduler->AddTimer(std::move(entry));
    }
    void await_resume() const {
        if (canceled) throw OperationCanceledException();
    }
};

enum class FrameWait { NextFrame, Yield, EndOfFrame };

struct FrameAwaiter {
    explicit FrameAwaiter(FrameWait wait) : kind(wait) {}
    FrameWait kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) {
        auto scheduler = detail::TaskScheduler::Require();
        switch (kind) {
            case FrameWait::NextFrame: scheduler->WaitNextFrame(waiter); break;
            case FrameWait::Yield: scheduler->WaitYield(waiter); break;
            case FrameWait::EndOfFrame: scheduler->WaitEndOfFrame(waiter); break;
        }
    }
    void await_resume() const noexcept {}
};

}  // namespace

namespace detail {

// A fault beats a cancellation wherever it stands, and the lowest index wins among faults: for
// canceled, fault A, fault B the caller gets A. Cancellation is thrown only when the whole list
// has no fault.
void RethrowFirstFailure(const std::vector<CorePtr>& cores) {
    bool canceled = false;
    for (const auto& core : cores) {
        if (!core) throw std::invalid_argument(kEmptyTask);
        if (core->Status() == TaskStatus::Faulted) std::rethrow_exception(core->Error());
        canceled = canceled || core->Status() == TaskStatus::Canceled;
    }
    if (canceled) throw OperationCanceledException();
}

Task<void> WhenAllCores(std::vector<CorePtr> cores) {
    // Waiting in turn costs no extra time, as the tasks are already running. Errors are examined
    // after the loop, so an early failure does not cut the wait short; an empty list succeeds at
    // once.
    for (const auto& core : cores) co_await CompletionAwaiter(core);
    RethrowFirstFailure(cores);
}

Task<int> WhenAnyCores(std::vector<CorePtr> cores) {
    if (cores.empty()) return Tasks::FromException<int>(std::make_exception_ptr(std::invalid_argument(kWhenAnyOfNothing)));
    if (std::find(cores.begin(), cores.end(), nullptr) != cores.end())
        return Tasks::FromException<int>(std::make_exception_ptr(std::invalid_argument(kEmptyTask)));
    // When several tasks have already ended, the lowest index wins, whether that task succeeded or
    // failed.
    for (size_t i = 0; i < cores.size(); ++i) {
        if (cores[i]->IsCompleted()) return Tasks::FromResult(static_cast<int>(i));
    }
    TaskCompletionSource<int> source;
    for (size_t i = 0; i < cores.size(); ++i) {
        int index = static_cast<int>(i);
        // The first callback sets the index and later ones get false from TrySetResult. After the
        // return only these callbacks hold the source, so if every task is abandoned the last
        // dropped callback abandons the result too.
        cores[i]->OnCompleted([source, index](const TaskCore&) mutable { source.TrySetResult(index); });
    }
    return source.Task();
}

void ForgetCore(CorePtr core) {
    if (!core) return;
    core->OnCompleted([](const TaskCore& ended) {
        // Cancellation is left unlogged, as it is an expected way for a task to end.
        if (ended.Status() == TaskStatus::Faulted) Log::ErrorF(kForgottenTaskFailed, DescribeError(ended.Error()));
    });
}

}  // namespace detail

detail::RoutineTaskAwaiter WaitForTask::operator co_await() const {
    // The condition gets its own reference to the core, so it does not depend on this WaitForTask
    // object outliving the wait.
    auto core = core_;
    return detail::RoutineTaskAwaiter(core_, {RoutineWait::Condition, 0, [core] { return core && core->IsCompleted(); }});
}

namespace Tasks {

Task<void> Delay(int milliseconds, DelayType type, CancellationToken token) {
    // Negative times count as zero: -20 gives 0 s, and 250 gives 0.25 s. A zero delay still lasts
    // until a later frame, because the scheduler tests the frame number too.
    co_await DelayAwaiter(std::max(milliseconds, 0) / 1000.0, type, std::move(token));
}

Task<void> Delay(int milliseconds, CancellationToken token) {
    return Delay(milliseconds, DelayType::Scaled, std::move(token));
}

Task<void> NextFrame() { co_await FrameAwaiter(FrameWait::NextFrame); }

Task<void> Yield() { co_await FrameAwaiter(FrameWait::Yield); }

Task<void> EndOfFrame() { co_await FrameAwaiter(FrameWait::EndOfFrame); }

Task<void> WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    for (;;) {
        // Tested before the predicate, so a canceled token wins even when the condition already
        // holds. The cancel is noticed at the next frame's check, not at the moment Cancel is
        // called.
        token.ThrowIfCancellationRequested();
        // The first test runs inside the call itself, so a condition that already holds, or an
        // empty predicate, returns a completed task without waiting a frame.
        if (!predicate || predicate()) co_return;
        co_await FrameAwaiter(FrameWait::NextFrame);
    }
}

Task<void> CompletedTask() {
    TaskCompletionSource<void> source;
    // Must come before the source goes out of scope: dropping the last source abandons a pending
    // task, but does nothing to one that has ended.
    source.SetResult();
    return source.Task();
}

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::vector<detail::CorePtr> cores;
    cores.reserve(tasks.size());
    for (const auto& task : tasks) cores.push_back(task.Core());
    return detail::WhenAllCores(std::move(cores));
}

void WaitForWorkers() { WorkerPool::Shared().WaitIdle(); }

}  // namespace Tasks
}  // namespace Engine
