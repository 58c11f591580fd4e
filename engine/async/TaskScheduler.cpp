/*
 * Parks suspended task bodies per world and resumes them from the world's frame hooks. Current
 * finds or makes the scheduler, the Wait methods and AddTimer store a handle with the frame or
 * pass it was parked in, and the two Run methods compare that mark with the present one. Resumed
 * code may park again in the list being walked, so each pass fixes its count first, empties slots
 * as it goes and erases them at the end. Only Post and IsAlive are for other threads; the lists
 * have no lock.
 */
#include "engine/async/TaskScheduler.h"

#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace Engine::detail {
namespace {

// Absorbs rounding in summed frame times: a delay due at 0.15 fires when the clock reads
// 0.1499999995 instead of waiting one more frame.
constexpr double kTimeEpsilon = 1e-9;
constexpr const char* kNoWorld = "tasks need an engine world to wait in";

// Schedulers by world. Main thread only.
std::vector<std::pair<World*, std::shared_ptr<TaskScheduler>>>& Registry() {
    static std::vector<std::pair<World*, std::shared_ptr<TaskScheduler>>> registry;
    return registry;
}

}  // namespace

// Held by the world's two frame hooks: the world destroys its hooks when it goes, and with
// them the last guard, which shuts the scheduler down.
struct TaskScheduler::Guard {
    std::shared_ptr<TaskScheduler> scheduler;
    ~Guard() {
        auto& registry = Registry();
        // The registry compares worlds by address only, so the entry must go with its world; a
        // later world at the same address would otherwise be given this dead scheduler.
        std::erase_if(registry, [this](const auto& e) { return e.second == scheduler; });
        scheduler->Shutdown();
    }
};

std::shared_ptr<TaskScheduler> TaskScheduler::Current() {
    if (!World::HasCurrent()) return nullptr;
    World& world = World::Current();
    for (const auto& [w, scheduler] : Registry()) {
        if (w == &world) return scheduler;
    }
    auto scheduler = std::make_shared<TaskScheduler>(world);
    Registry().emplace_back(&world, scheduler);
    auto guard = std::make_shared<Guard>();
    guard->scheduler = scheduler;
    // Both hooks share one guard, so Shutdown runs once, when the second of them is destroyed.
    world.AddFrameHook(FramePhase::AfterUpdate, [guard] { guard->scheduler->RunAfterUpdate(); });
    world.AddFrameHook(FramePhase::EndOfFrame, [guard] { guard->scheduler->RunEndOfFrame(); });
    return scheduler;
}

std::shared_ptr<TaskScheduler> TaskScheduler::Require() {
    auto scheduler = Current();
    if (!scheduler) throw std::logic_error(kNoWorld);
    return scheduler;
}

bool TaskScheduler::Post(std::function<void()> action) {
    // Held through the queue call as well: Shutdown needs this mutex to clear alive_, so the world
    // cannot finish going away while its queue is in use.
    std::lock_guard lock(mutex_);
    if (!alive_) return false;
    world_->MainQueue().Post(std::move(action));
    return true;
}

bool TaskScheduler::IsAlive() const {
    std::lock_guard lock(mutex_);
    return alive_;
}

void TaskScheduler::AddTimer(std::shared_ptr<TimerEntry> entry) { timers_.push_back(std::move(entry)); }

void TaskScheduler::WaitNextFrame(std::coroutine_handle<> handle) {
    nextFrame_.push_back({OwnedHandle(handle), world_->TimeValues().frameCount});
}

// The mark is the pass count. Parked at 7, the wait ends in the next pass, which raises the count
// to 8; parked by a task resumed during pass 8, it waits for pass 9.
void TaskScheduler::WaitYield(std::coroutine_handle<> handle) { yields_.push_back({OwnedHandle(handle), passes_}); }

void TaskScheduler::WaitEndOfFrame(std::coroutine_handle<> handle) {
    endOfFrame_.push_back({OwnedHandle(handle), world_->TimeValues().frameCount});
}

size_t TaskScheduler::PendingCount() const {
    return timers_.size() + nextFrame_.size() + yields_.size() + endOfFrame_.size();
}

void TaskScheduler::RunAfterUpdate() {
    ++passes_;
    const TimeState& t = world_->TimeValues();

    size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        // The reference is to the heap entry, not the slot, and a cancel request skips both the
        // time and the frame test. Without the frame test, a zero delay made in frame 10 could end
        // in frame 10.
        TimerEntry& e = *timers_[i];
        bool due = e.cancelRequested.load(std::memory_order_acquire) ||
                   (t.frameCount > e.frame && (e.realTime ? t.unscaledTime : t.time) + kTimeEpsilon >= e.due);
        if (!due) continue;
        // Moved out before resuming, since the resumed body may add timers and reallocate the
        // vector. The cancel flag is read again after the move, so a cancel that arrives after the
        // due test still makes the delay throw.
        auto entry = std::move(timers_[i]);
        *entry->canceledOut = entry->cancelRequested.load(std::memory_order_acquire);
        entry->registration.Dispose();
        entry->handle.Resume();
    }
    std::erase(timers_, nullptr);

    // Only the waits present when the pass began are looked at, so a wait made by a resumed
    // task lasts until a later pass; resumed tasks may park more (slots are re-read by index).
    auto resumeParked = [](std::vector<Parked>& list, auto ready) {
        size_t count = list.size();
        for (size_t i = 0; i < count; ++i) {
            if (!list[i].handle || !ready(list[i].mark)) continue;
            auto handle = list[i].handle.Release();
            handle.resume();
        }
        std::erase_if(list, [](const Parked& p) { return !p.handle; });
    };
    const uint64_t frame = t.frameCount;
    const uint64_t pass = passes_;
    // A body resumed here, or by a timer above, may yield before the next line takes its count.
    // Its mark then equals this pass, which keeps it parked until the following one.
    resumeParked(nextFrame_, [frame](uint64_t mark) { return frame > mark; });
    resumeParked(yields_, [pass](uint64_t mark) { return pass > mark; });
}

void TaskScheduler::RunEndOfFrame() {
    const uint64_t frame = world_->TimeValues().frameCount;
    size_t count = endOfFrame_.size();
    for (size_t i = 0; i < count; ++i) {
        // The same frame is enough here, unlike the next-frame wait: a body parked in frame 10
        // before this hook resumes in frame 10. One parked by a body resumed in this loop lies
        // past count and waits for frame 11.
        if (!endOfFrame_[i].handle || frame < endOfFrame_[i].mark) continue;
        auto handle = endOfFrame_[i].handle.Release();
        handle.resume();
    }
    std::erase_if(endOfFrame_, [](const Parked& p) { return !p.handle; });
}

void TaskScheduler::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        // Cleared before any frame is destroyed, so from here on Post refuses actions and Dispatch
        // frees waiters instead of resuming them.
        alive_ = false;
    }
    // Destroying a waiting frame frees the tasks that await it in turn; none is resumed.
    while (PendingCount() > 0) {
        // The frames are destroyed as these locals leave scope. Destructors that park something
        // new then write to the emptied members, not to a list being destroyed, and the loop goes
        // round again for them.
        auto timers = std::move(timers_);
        auto nextFrame = std::move(nextFrame_);
        auto yields = std::move(yields_);
        auto endOfFrame = std::move(endOfFrame_);
        timers_.clear();
        nextFrame_.clear();
        yields_.clear();
        endOfFrame_.clear();
    }
}

}  // namespace Engine::detail
