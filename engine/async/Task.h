#pragma once
// Asynchronous tasks: the game's awaitable operations (popups that open, fetches, delays).
//
//   Task<int> CountCoins(CancellationToken token) {
//       co_await Tasks::Delay(50, DelayType::Scaled, token);
//       int coins = co_await LoadCoins();        // an error inside LoadCoins rethrows here
//       co_return coins;
//   }
//
// A task starts running when it is called, up to its first wait, and finishes on its own
// whether or not anyone awaits it. Awaiting a task suspends until it ends and then yields its
// result or rethrows its error (OperationCanceledException when it was canceled). Awaiting
// continues on the main thread: a task completed on the main thread resumes its awaiters at
// once, inside the completing call; one completed on another thread (a TaskCompletionSource
// set by a network callback, Tasks::RunOnWorker) hands them to the main-thread queue, which
// runs them in the next frame. Tasks are started and awaited on the main thread; only their
// completion may happen elsewhere.
//
// Task is [[nodiscard]]: a task dropped unawaited must be meant, so pass it to Tasks::Forget
// (which also logs its error) or cast it to void.
//
// A task that cannot finish any more (its body was freed with its world, or every copy of
// its TaskCompletionSource is gone unset) is abandoned: it reads as canceled, and the tasks
// that were waiting for it are freed without being resumed.
//
// Rules for writing task bodies on g++ 12 (it miscompiles the other forms):
//   - a task body is a plain function or member function, never a lambda that captures;
//   - no co_await in the same full expression as a capturing lambda: build the callable on
//     its own line first;
//   - parameters by value (the body outlives the caller's arguments; no references, no
//     string_view, no pointers to the caller's locals unless they outlive the task);
//   - an awaiter of your own needs a constructor: `co_await Waiter{member}` on an aggregate
//     whose members have destructors destroys that temporary twice (`co_await Waiter(x)`
//     with a constructor, a named local, or one returned by a function are all fine).
// Inside a frame-stepped Routine, await a task with `co_await WaitForTask(task)`
// (engine/async/Tasks.h); awaiting it directly there does not compile.

#include "engine/async/CancellationToken.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Routine.h"

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

template <typename T = void>
class Task;

// A failure's message, for logs: what() of a standard exception, "unknown error" for anything
// else, "no error" for none.
std::string DescribeError(const std::exception_ptr& error);

namespace detail {

bool IsCancellation(const std::exception_ptr& error);

// The shared heart of a task: status, error, and what waits for it. Thread-safe.
class TaskCore : public std::enable_shared_from_this<TaskCore> {
public:
    using Callback = std::function<void(const TaskCore&)>;

    TaskCore() = default;
    TaskCore(const TaskCore&) = delete;
    TaskCore& operator=(const TaskCore&) = delete;
    virtual ~TaskCore() = default;

    TaskStatus Status() const noexcept { return status_.load(std::memory_order_acquire); }
    bool IsCompleted() const noexcept { return Status() != TaskStatus::Pending; }
    bool IsAbandoned() const noexcept { return IsCompleted() && abandoned_; }
    // The error of a faulted or canceled task; null otherwise.
    std::exception_ptr Error() const noexcept { return IsCompleted() ? error_ : nullptr; }
    // Throws std::logic_error when pending, the error when faulted or canceled.
    void RethrowIfFailed() const;

    // Registers a suspended coroutine to resume when the task ends. False when the task has
    // already ended (the caller goes on at once). Main thread.
    bool Await(std::coroutine_handle<> waiter);
    // Runs `callback` on the main thread when the task ends, or now when it has ended.
    // An abandoned task drops its callbacks without running them.
    void OnCompleted(Callback callback);

    // Ends the task; false when it had already ended. `store` runs under the lock first.
    template <typename Store>
    bool TryComplete(TaskStatus status, std::exception_ptr error, Store&& store) {
        std::vector<Continuation> waiting;
        {
            std::lock_guard lock(mutex_);
            if (IsCompleted()) return false;
            store();
            error_ = std::move(error);
            status_.store(status, std::memory_order_release);
            waiting.swap(continuations_);
        }
        Dispatch(std::move(waiting), false);
        return true;
    }
    bool TryComplete(TaskStatus status, std::exception_ptr error) {
        return TryComplete(status, std::move(error), [] {});
    }
    // Marks a task that can no longer finish (see the header comment). No-op once ended.
    void Abandon() noexcept;

private:
    struct Continuation {
        OwnedHandle coroutine;
        Callback callback;
        std::shared_ptr<TaskScheduler> scheduler;  // where to resume when completed off-thread
    };
    void Dispatch(std::vector<Continuation> waiting, bool abandoned);
    static void Run(Continuation& continuation, const TaskCore& core);

    mutable std::mutex mutex_;
    std::atomic<TaskStatus> status_{TaskStatus::Pending};
    bool abandoned_ = false;
    std::exception_ptr error_;
    std::vector<Continuation> continuations_;
};

template <typename T>
class TaskState final : public TaskCore {
public:
    template <typename U>
    bool TrySetValue(U&& value) {
        return TryComplete(TaskStatus::Succeeded, nullptr, [&] { value_.emplace(std::forward<U>(value)); });
    }
    // Used by a task body just before it ends; only that body produces the value.
    void StoreValue(T value) { value_.emplace(std::move(value)); }
    const T& Value() const { return *value_; }
    T& Value() { return *value_; }

private:
    std::optional<T> value_;
};

template <>
class TaskState<void> final : public TaskCore {
public:
    bool TrySetValue() { return TryComplete(TaskStatus::Succeeded, nullptr); }
};

template <typename T>
struct TaskAwaiter {
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> awaited) : state(std::move(awaited)) {}
    std::shared_ptr<TaskState<T>> state;

    bool await_ready() const noexcept { return !state || state->IsCompleted(); }
    template <typename P>
    bool await_suspend(std::coroutine_handle<P> waiter) {
        static_assert(!std::is_same_v<P, Routine::promise_type>,
                      "inside a Routine, await a task with co_await WaitForTask(task)");
        return state->Await(waiter);
    }
    decltype(auto) await_resume() {
        if (!state) throw std::logic_error("awaiting an empty task");
        state->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) {
            if constexpr (std::is_copy_constructible_v<T>) {
                return T(state->Value());
            } else {
                return T(std::move(state->Value()));  // a move-only result goes to one awaiter
            }
        }
    }
};

template <typename T>
class TaskPromiseBase {
public:
    TaskPromiseBase() = default;
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    // A body destroyed before it ended (its world went) abandons its task.
    ~TaskPromiseBase() {
        if (state_) state_->Abandon();
    }

    Task<T> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> self) noexcept {
            auto& promise = self.promise();
            auto state = std::move(promise.state_);
            TaskStatus outcome = promise.outcome_;
            std::exception_ptr error = std::move(promise.error_);
            // The frame goes before the awaiters resume, so they never see it half-finished.
            self.destroy();
            state->TryComplete(outcome, std::move(error));
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept {
        error_ = std::current_exception();
        outcome_ = IsCancellation(error_) ? TaskStatus::Canceled : TaskStatus::Faulted;
    }

protected:
    std::shared_ptr<TaskState<T>> state_ = std::make_shared<TaskState<T>>();
    TaskStatus outcome_ = TaskStatus::Succeeded;
    std::exception_ptr error_;
};

template <typename T>
class TaskPromise final : public TaskPromiseBase<T> {
public:
    void return_value(T value) { this->state_->StoreValue(std::move(value)); }
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
public:
    void return_void() noexcept {}
};

}  // namespace detail

// A running or finished asynchronous operation with a result of type T (void: none).
// Copies share the operation. A default-constructed task is empty: awaiting it throws.
template <typename T>
class [[nodiscard]] Task {
    static_assert(!std::is_reference_v<T>, "a task's result is a value");

public:
    using promise_type = detail::TaskPromise<T>;
    using ValueType = T;

    Task() = default;
    // Internal: tasks are made by task bodies, TaskCompletionSource and Tasks:: functions.
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr; }
    TaskStatus Status() const { return state_ ? state_->Status() : TaskStatus::Pending; }
    // Ended in any way: succeeded, faulted or canceled.
    bool IsCompleted() const { return state_ && state_->IsCompleted(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The error of a faulted or canceled task; null otherwise.
    std::exception_ptr Exception() const { return state_ ? state_->Error() : nullptr; }

    // The result of a succeeded task. Rethrows the error of a faulted or canceled one; throws
    // std::logic_error for a task that is empty or still running.
    decltype(auto) Result() const {
        if (!state_) throw std::logic_error("empty task has no result");
        state_->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(state_->Value());
    }

    detail::TaskAwaiter<T> operator co_await() const noexcept { return detail::TaskAwaiter<T>(state_); }

    // Internal: the shared state, for Tasks:: helpers.
    std::shared_ptr<detail::TaskCore> Core() const { return state_; }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <typename T>
Task<T> detail::TaskPromiseBase<T>::get_return_object() {
    return Task<T>(state_);
}

// A task completed by hand, from any thread: a callback-based operation (a network answer, a
// finished tween) turned into something to await. Copies share the task. The first Set wins;
// Set* on an ended task throws std::logic_error, TrySet* returns false. When the last copy
// goes while the task is still pending, the task is abandoned (see the header comment).
template <typename T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : producer_(std::make_shared<Producer>()) {}
    // Copying shares the task; a moved-from source stays usable (moves copy).
    TaskCompletionSource(const TaskCompletionSource&) = default;
    TaskCompletionSource& operator=(const TaskCompletionSource&) = default;

    Engine::Task<T> Task() const { return Engine::Task<T>(producer_->state); }

    template <typename... V>
        requires(sizeof...(V) == (std::is_void_v<T> ? 0 : 1))
    bool TrySetResult(V&&... value) {
        return producer_->state->TrySetValue(std::forward<V>(value)...);
    }
    template <typename... V>
        requires(sizeof...(V) == (std::is_void_v<T> ? 0 : 1))
    void SetResult(V&&... value) {
        Check(TrySetResult(std::forward<V>(value)...));
    }
    bool TrySetException(std::exception_ptr error) {
        if (!error) error = std::make_exception_ptr(std::logic_error("task failed without an error"));
        return producer_->state->TryComplete(TaskStatus::Faulted, std::move(error));
    }
    void SetException(std::exception_ptr error) { Check(TrySetException(std::move(error))); }
    bool TrySetCanceled() {
        return producer_->state->TryComplete(TaskStatus::Canceled,
                                             std::make_exception_ptr(OperationCanceledException()));
    }
    void SetCanceled() { Check(TrySetCanceled()); }

private:
    struct Producer {
        std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
        Producer() = default;
        Producer(const Producer&) = delete;
        Producer& operator=(const Producer&) = delete;
        ~Producer() { state->Abandon(); }
    };
    static void Check(bool set) {
        if (!set) throw std::logic_error("the task has already completed");
    }

    std::shared_ptr<Producer> producer_;
};

}  // namespace Engine
