#pragma once
// The part of the task library that lives in a World: the delays, the frame waits and the
// road back to the main thread. One scheduler is made per world the first time a task waits
// in it; it joins the frame through two hooks (AfterUpdate: delays, next-frame and yield
// waits; EndOfFrame: end-of-frame waits) and goes when the world goes. Game code never uses
// it directly: Tasks::Delay and friends do.
//
// Ownership: a suspended task body belongs to whatever will resume it (a delay here, a task it
// awaits, a queued main-thread action). When that owner is dropped without resuming it, the
// body is destroyed instead, so a world torn down with pending waits frees every frame and
// resumes none.

#include "engine/async/CancellationToken.h"

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

class World;

namespace detail {

// Sole owner of a suspended coroutine: destroys it unless it was released to be resumed.
class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(std::coroutine_handle<> handle) : handle_(handle) {}
    OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    ~OwnedHandle() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    std::coroutine_handle<> Release() { return std::exchange(handle_, {}); }
    void Resume() { Release().resume(); }
    void Reset() {
        if (auto h = std::exchange(handle_, {})) h.destroy();
    }

private:
    std::coroutine_handle<> handle_;
};

// One pending delay. A cancel callback (any thread) only raises the flag; the frame hook
// sees it and resumes the waiter, which then throws OperationCanceledException.
struct TimerEntry {
    double due = 0;
    bool realTime = false;
    uint64_t frame = 0;                    // frame it was made in; it fires in a later one
    std::atomic<bool> cancelRequested{false};
    bool* canceledOut = nullptr;           // lives in the waiting frame, written before resuming
    CancellationRegistration registration;
    OwnedHandle handle;

    ~TimerEntry() { registration.Dispose(); }
};

class TaskScheduler {
public:
    explicit TaskScheduler(World& world) : world_(&world) {}
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The current world's scheduler, made on first use; null when no world exists.
    // Main thread only.
    static std::shared_ptr<TaskScheduler> Current();
    // As Current, but throws std::logic_error when no world exists.
    static std::shared_ptr<TaskScheduler> Require();

    World& GetWorld() const { return *world_; }

    // Any thread. Queues the action on the world's main-thread queue; false (and the action is
    // dropped by the caller) once the world is gone.
    bool Post(std::function<void()> action);
    bool IsAlive() const;

    // Main thread.
    void AddTimer(std::shared_ptr<TimerEntry> entry);
    // Resumes after the next frame's Update.
    void WaitNextFrame(std::coroutine_handle<> handle);
    // Resumes at the next task check after Update: this frame's when it has not run yet.
    void WaitYield(std::coroutine_handle<> handle);
    // Resumes at the end of this frame (of the next one when this frame's has passed).
    void WaitEndOfFrame(std::coroutine_handle<> handle);

    // Delays and frame waits not yet resumed.
    size_t PendingCount() const;

private:
    struct Guard;
    struct Parked {
        OwnedHandle handle;
        uint64_t mark = 0;
    };

    void RunAfterUpdate();
    void RunEndOfFrame();
    void Shutdown();

    World* world_;
    mutable std::mutex mutex_;  // guards alive_ for posting threads
    bool alive_ = true;
    uint64_t passes_ = 0;       // AfterUpdate checks run so far
    std::vector<std::shared_ptr<TimerEntry>> timers_;
    std::vector<Parked> nextFrame_;
    std::vector<Parked> yields_;
    std::vector<Parked> endOfFrame_;
};

}  // namespace detail
}  // namespace Engine
