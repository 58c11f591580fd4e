#pragma once
// Frame-stepped routines as C++20 coroutines. A routine is started on a behaviour (its host);
// its first step runs inside the start call, and each `co_await` of a wait ends a step:
//
//   Routine Blink(Image* image) {
//       co_await WaitForSeconds{0.5f};
//       image->SetEnabled(false);
//       co_await NextFrame{};
//   }
//
// Awaiting another routine runs it nested: its first step runs at once and the outer routine
// resumes as soon as it ends. Every routine of a host ends when the host is destroyed or
// disabled. Routine functions take their parameters by value (the frame outlives the caller).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class Behaviour;

enum class RoutineWait {
    None,          // running, or ready to run
    NextFrame,     // resume on the next frame, after Update
    ScaledUntil,   // resume once scaled time reaches `until`
    RealUntil,     // resume once real time reaches `until`
    FixedStep,     // resume after the next fixed step
    EndOfFrame,    // resume at the end of this frame
    Condition,     // resume after Update once the predicate holds
};

struct RoutineState {
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;
    Behaviour* host = nullptr;
    RoutineWait wait = RoutineWait::None;
    double until = 0;
    uint64_t readyFrame = 0;  // first frame (fixed step, for fixed waits) it may resume in
    uint64_t order = 0;       // start order: routines due in the same pass resume in it
    std::function<bool()> condition;
    bool running = false;
    bool finished = false;
    bool stopped = false;
    bool failed = false;

    ~RoutineState();
    void DestroyFrames();
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it nested.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            return Enter(parent.promise().state, parent);
        }
        void await_resume() const noexcept {}
        std::coroutine_handle<> Enter(RoutineState* state, std::coroutine_handle<> parent) noexcept;
    };
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

private:
    Handle handle_;
};

// A handle to a running routine, for stopping it.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->finished && !s->stopped;
    }
    std::shared_ptr<RoutineState> State() const { return state_.lock(); }
    explicit operator bool() const { return !state_.expired(); }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
// Awaiters and wait objects that hold anything with a destructor have constructors: g++ 12
// destroys an aggregate temporary in a co_await expression twice.
struct RoutineWaitAwaiter {
    RoutineWaitAwaiter(RoutineWait k, double s = 0, std::function<bool()> c = nullptr)
        : kind(k), seconds(s), condition(std::move(c)) {}
    RoutineWait kind;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits for the next frame (the step after this frame's Update).
struct NextFrame {
    detail::RoutineWaitAwaiter operator co_await() const { return {RoutineWait::NextFrame}; }
};
// Waits the given scaled seconds; at least one frame, even for 0.
struct WaitForSeconds {
    float seconds;
    detail::RoutineWaitAwaiter operator co_await() const { return {RoutineWait::ScaledUntil, seconds}; }
};
// Waits the given real seconds, ignoring the time scale; at least one frame.
struct WaitForSecondsRealtime {
    float seconds;
    detail::RoutineWaitAwaiter operator co_await() const { return {RoutineWait::RealUntil, seconds}; }
};
struct WaitForFixedUpdate {
    detail::RoutineWaitAwaiter operator co_await() const { return {RoutineWait::FixedStep}; }
};
struct WaitForEndOfFrame {
    detail::RoutineWaitAwaiter operator co_await() const { return {RoutineWait::EndOfFrame}; }
};
// Resumes after Update in the first frame (not the current one) in which the predicate holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    detail::RoutineWaitAwaiter operator co_await() const { return {RoutineWait::Condition, 0, predicate}; }
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    detail::RoutineWaitAwaiter operator co_await() const {
        auto p = predicate;
        return {RoutineWait::Condition, 0, [p] { return !p(); }};
    }
};

}  // namespace Engine
