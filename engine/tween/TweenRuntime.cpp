/*
 * Owns the top-level tweens and runs each operation on them inside a Scope, which counts nesting
 * in depth_. Killing marks a tween inactive and calls its end callbacks at once, but only queues
 * it in released_. When the outermost scope closes, Flush releases the queue and drops dead or
 * adopted tweens from the list. Until then the list can hold such entries, so loops over it must
 * check active and parent.
 */
#include "engine/tween/TweenRuntime.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Engine::detail {

TweenRuntime::~TweenRuntime() { Shutdown(); }

TweenRuntime::Scope::~Scope() {
    if (--runtime_->depth_ == 0 && !runtime_->shutDown_) runtime_->Flush();
}

// The tween points back weakly, so the runtime and its tweens don't keep each other alive.
void TweenRuntime::Add(std::shared_ptr<TweenCore> core) {
    core->runtime = weak_from_this();
    tweens_.push_back(std::move(core));
}

// Erasing during an operation would shift the entries under Update's index loop.
void TweenRuntime::Adopt(TweenCore& core) {
    // Leaves the list at the next flush; the update already skips tweens with a parent.
    if (depth_ == 0) std::erase_if(tweens_, [&core](const auto& c) { return c.get() == &core; });
}

void TweenRuntime::Update(UpdateType type, float scaledDelta, float unscaledDelta) {
    if (shutDown_) return;
    Scope scope(*this);
    // Tweens made while this runs wait for the next frame.
    const size_t count = tweens_.size();
    // Goes by index, because a callback may add a tween and make the vector reallocate, which
    // would invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> core = tweens_[i];
        if (!core->active || core->parent || core->updateType != type) continue;
        // Tested before the playing check, so a paused or completed tween whose linked object is
        // gone is killed too.
        if (core->LinkLost()) {
            KillNow(*core);
            continue;
        }
        if (!core->playing || core->completed) continue;
        // A scaled frame of 0.016 s at timeScale 2 moves the tween by 0.032 s. When scaled time
        // stands still, delta is 0 and the tween isn't moved at all, while unscaled tweens go on.
        double delta = static_cast<double>(core->unscaled ? unscaledDelta : scaledDelta) * core->timeScale;
        if (delta <= 0) continue;
        try {
            core->Goto(core->position + delta, true);
            AfterMove(*core);
        } catch (const std::exception& e) {
            Log::ErrorF("{} failed and was killed: {}", core->Describe(), e.what());
            // The tween may already have been killed before the exception arrived; a second
            // KillNow would call OnKill again. The loop then carries on with the other tweens.
            if (core->active) KillNow(*core);
        } catch (...) {
            Log::ErrorF("{} failed and was killed", core->Describe());
            if (core->active) KillNow(*core);
        }
    }
}

void TweenRuntime::Kill(TweenCore& core, bool complete) {
    if (!core.active || core.parent) return;
    Scope scope(*this);
    auto keep = core.shared_from_this();
    if (complete && core.running > 0) {
        // Inside one of its own callbacks: completed, then killed, once the move is over.
        core.killAfterComplete = true;
        core.RequestComplete(true);
        return;
    }
    if (complete) {
        Complete(core, true);
        // With autoKill set, Complete has already killed the tween through AfterMove.
        if (!core.active) return;
    }
    KillNow(core);
}

void TweenRuntime::Complete(TweenCore& core, bool withCallbacks) {
    if (!core.active || core.parent) return;
    Scope scope(*this);
    auto keep = core.shared_from_this();
    try {
        core.RequestComplete(withCallbacks);
        AfterMove(core);
    } catch (const std::exception& e) {
        Log::ErrorF("{} failed to complete and was killed: {}", core.Describe(), e.what());
        if (core.active) KillNow(core);
    }
}

void TweenRuntime::Goto(TweenCore& core, double to, bool fire) {
    if (!core.active || core.parent) return;
    Scope scope(*this);
    auto keep = core.shared_from_this();
    try {
        core.Goto(to, fire);
        AfterMove(core);
    } catch (const std::exception& e) {
        Log::ErrorF("{} failed and was killed: {}", core.Describe(), e.what());
        if (core.active) KillNow(core);
    }
}

void TweenRuntime::Restart(TweenCore& core, bool includeDelay) {
    if (!core.active || core.parent) return;
    Scope scope(*this);
    // A tween that has started moves back silently. One that hasn't is moved with callbacks on, so
    // reaching its delay can still call OnStart. With delay 0.5 the target is 0 or, without the
    // delay, 0.5.
    Goto(core, includeDelay ? 0.0 : core.delay, !core.started);
    if (core.active) core.playing = true;
}

void TweenRuntime::KillNow(TweenCore& core) {
    std::vector<std::shared_ptr<TweenCore>> killed;
    // The whole tree is marked before any callback runs, so an OnKill that kills another member of
    // it finds that member inactive and does nothing.
    core.MarkKilledTree(killed);
    for (auto& k : killed) {
        k->Call(k->onKill, "OnKill");
        k->NotifyEnd(false);
    }
    released_.insert(released_.end(), killed.begin(), killed.end());
    if (depth_ == 0) Flush();
}

void TweenRuntime::AfterMove(TweenCore& core) {
    // Inside the tween's own move, the outer caller kills it once the move is over.
    if (core.running > 0) return;
    // With autoKill off, a completed tween stays in the list and can be restarted.
    if (core.active && core.completed && core.autoKill && !core.parent) KillNow(core);
}

void TweenRuntime::Flush() {
    // Releasing can destroy captured objects whose destructors kill more tweens. Moving the queue
    // out first lets those join a fresh one, and the loop repeats until none are left.
    while (!released_.empty()) {
        auto released = std::move(released_);
        released_.clear();
        for (auto& core : released) core->Release();
    }
    std::erase_if(tweens_, [](const auto& c) { return !c->active || c->parent; });
}

size_t TweenRuntime::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& c) { return c->active && !c->parent; }));
}

void TweenRuntime::Shutdown() {
    if (shutDown_) return;
    // Set before anything is released, so a nested Shutdown returns at once and closing scopes
    // don't flush.
    shutDown_ = true;
    std::vector<std::shared_ptr<TweenCore>> killed;
    for (auto& core : tweens_) {
        // Children are collected through their sequence, so they are skipped here.
        if (!core->parent) core->MarkKilledTree(killed);
    }
    killed.insert(killed.end(), released_.begin(), released_.end());
    // Both lists are emptied before the releases, so code run by a destructor finds no tweens
    // here.
    tweens_.clear();
    released_.clear();
    for (auto& core : killed) core->Release();
}

}  // namespace Engine::detail
