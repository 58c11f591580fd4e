/*
 * Ends tasks and passes control to whatever waits on them. A waiter is listed under the core's
 * mutex in the same step that checks the status, so a completion cannot slip in between and miss
 * it. The ending call swaps the list out under that lock but dispatches it after unlocking,
 * because resumed code may use the same task again. The error helpers classify or describe an
 * exception_ptr by rethrowing it.
 */
#include "engine/async/Task.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace Engine::detail {
namespace {
constexpr const char* kAbandoned = "The task was abandoned before it could finish.";
constexpr const char* kNoWorldToResume = "a task ended off the main thread with no world to resume its awaiter in";
}  // namespace

// Catching by reference also matches classes derived from OperationCanceledException, so a body
// that throws one of those ends as Canceled, not Faulted.
bool IsCancellation(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace Engine::detail

namespace Engine {

std::string DescribeError(const std::exception_ptr& error) {
    if (!error) return "no error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace Engine

namespace Engine::detail {

void TaskCore::RethrowIfFailed() const {
    switch (Status()) {
        case TaskStatus::Pending: throw std::logic_error("the task has not completed yet");
        case TaskStatus::Succeeded: return;
        case TaskStatus::Faulted:
        // error_ is read without the lock: it was written before the release store that Status()
        // pairs with, and it does not change once the task has ended.
        case TaskStatus::Canceled: std::rethrow_exception(error_);
    }
}

bool TaskCore::Await(std::coroutine_handle<> waiter) {
    // Looked up now, because the completion may come on another thread, where the main-thread-only
    // registry cannot be read.
    auto scheduler = TaskScheduler::Current();
    std::lock_guard lock(mutex_);
    if (IsCompleted()) return false;
    continuations_.push_back({OwnedHandle(waiter), nullptr, std::move(scheduler)});
    return true;
}

void TaskCore::OnCompleted(Callback callback) {
    if (!callback) return;
    auto scheduler = TaskScheduler::Current();
    {
        std::lock_guard lock(mutex_);
        if (!IsCompleted()) {
            continuations_.push_back({OwnedHandle(), std::move(callback), std::move(scheduler)});
            return;
        }
    }
    // The task has ended, so abandoned_ is final. Its late callbacks are dropped just as Dispatch
    // drops the listed ones; otherwise the callback runs here, before OnCompleted returns.
    if (abandoned_) return;
    Continuation now{OwnedHandle(), std::move(callback), nullptr};
    Run(now, *this);
}

void TaskCore::Abandon() noexcept {
    std::vector<Continuation> waiting;
    {
        std::lock_guard lock(mutex_);
        if (IsCompleted()) return;
        abandoned_ = true;
        error_ = std::make_exception_ptr(OperationCanceledException(kAbandoned));
        // Stored after abandoned_ and error_, so a thread that reads Canceled without the lock
        // also sees both of them.
        status_.store(TaskStatus::Canceled, std::memory_order_release);
        waiting.swap(continuations_);
    }
    Dispatch(std::move(waiting), true);
}

void TaskCore::Dispatch(std::vector<Continuation> waiting, bool abandoned) {
    if (waiting.empty()) return;
    const bool onMain = MainThread::IsCurrent();
    for (auto& c : waiting) {
        if (!onMain) {
            // Never resume or free a waiter here: hand it to its world's main thread. When
            // that world is gone the waiter is freed on this thread, as nothing else can run it.
            if (!c.scheduler) {
                if (!abandoned) Log::Error(kNoWorldToResume);
                continue;
            }
            // std::function needs a copyable callable and a Continuation can only be moved, so a
            // shared_ptr carries it.
            auto moved = std::make_shared<Continuation>(std::move(c));
            auto scheduler = moved->scheduler;
            if (abandoned) {
                scheduler->Post([moved] {});  // freed on the main thread when the action goes
            } else {
                // self keeps this core alive until the queued action has run, since the callback
                // receives a reference to it.
                scheduler->Post([moved, self = shared_from_this()] { Run(*moved, *self); });
            }
            continue;
        }
        // A waiter whose world has gone is freed, not resumed.
        if (abandoned || (c.scheduler && !c.scheduler->IsAlive())) continue;
        Run(c, *this);
    }
}

void TaskCore::Run(Continuation& continuation, const TaskCore& core) {
    if (continuation.coroutine) {
        // Resume empties the handle first: a body that runs to its end destroys its own frame, and
        // a handle still held here would destroy it a second time.
        continuation.coroutine.Resume();
        return;
    }
    if (!continuation.callback) return;
    try {
        continuation.callback(core);
    } catch (const std::exception& e) {
        Log::ErrorF("task continuation failed: {}", e.what());
    } catch (...) {
        Log::Error("task continuation failed");
    }
}

}  // namespace Engine::detail
