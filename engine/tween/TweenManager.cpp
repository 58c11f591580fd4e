/*
 * Connects the world's frame to a shared TweenRuntime and offers static operations on the current
 * world's tweens. Normal tweens advance from OnFrame, late ones from a frame hook set up in the
 * constructor. The static operations look the manager up without going through Instance, and
 * report 0, false or an empty list when there is none. Those that may run tween code hold one
 * runtime scope around the whole loop, so killed tweens are released after the last match.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/WorldService.h"
#include "engine/tween/TweenRuntime.h"

namespace Engine {

using detail::TweenCore;
using detail::TweenRuntime;

namespace {

TweenRuntime* CurrentRuntime() {
    TweenManager* manager = WorldService<TweenManager>::Find();
    return manager ? &manager->Runtime() : nullptr;
}

}  // namespace

TweenManager::TweenManager() : runtime_(std::make_shared<TweenRuntime>()) {
    // Late tweens get a hook of their own; it outlives the manager harmlessly.
    if (World::HasCurrent()) {
        // The hook holds only a weak pointer, so it doesn't prolong the runtime's life; once the
        // runtime is gone, lock gives null and the hook does nothing.
        std::weak_ptr<TweenRuntime> weak = runtime_;
        World::Current().AddFrameHook(FramePhase::AfterLateUpdate, [weak] {
            if (auto runtime = weak.lock()) {
                const TimeState& t = World::Current().TimeValues();
                runtime->Update(UpdateType::Late, t.deltaTime, t.unscaledDeltaTime);
            }
        });
    }
}

// Shut down explicitly, because a running Scope or OnFrame may still share the runtime, which
// would delay its destructor.
TweenManager::~TweenManager() { runtime_->Shutdown(); }

TweenManager& TweenManager::Instance() { return WorldService<TweenManager>::Get(); }

void TweenManager::OnFrame() {
    auto keep = runtime_;
    const TimeState& t = World::Current().TimeValues();
    keep->Update(UpdateType::Normal, t.deltaTime, t.unscaledDeltaTime);
}

// Matches are checked one by one as their turn comes. If the first of two matching tweens kills
// the second from its OnKill, the second is skipped and the result is 1.
int TweenManager::Kill(const TweenId& idOrTarget, bool complete) {
    TweenRuntime* runtime = CurrentRuntime();
    if (!runtime) return 0;
    TweenRuntime::Scope scope(*runtime);
    return runtime->ForEachMatching(idOrTarget, [&](TweenCore& core) { runtime->Kill(core, complete); });
}

int TweenManager::Complete(const TweenId& idOrTarget, bool withCallbacks) {
    TweenRuntime* runtime = CurrentRuntime();
    if (!runtime) return 0;
    TweenRuntime::Scope scope(*runtime);
    return runtime->ForEachMatching(idOrTarget, [&](TweenCore& core) { runtime->Complete(core, withCallbacks); });
}

// Only a flag changes here and no tween code runs, so no scope is needed.
int TweenManager::Pause(const TweenId& idOrTarget) {
    TweenRuntime* runtime = CurrentRuntime();
    if (!runtime) return 0;
    return runtime->ForEachMatching(idOrTarget, [](TweenCore& core) { core.playing = false; });
}

int TweenManager::Play(const TweenId& idOrTarget) {
    TweenRuntime* runtime = CurrentRuntime();
    if (!runtime) return 0;
    return runtime->ForEachMatching(idOrTarget, [](TweenCore& core) { core.playing = true; });
}

int TweenManager::Restart(const TweenId& idOrTarget) {
    TweenRuntime* runtime = CurrentRuntime();
    if (!runtime) return 0;
    TweenRuntime::Scope scope(*runtime);
    return runtime->ForEachMatching(idOrTarget, [&](TweenCore& core) { runtime->Restart(core, true); });
}

bool TweenManager::IsTweening(const TweenId& idOrTarget, bool alsoCheckIfPlaying) {
    TweenRuntime* runtime = CurrentRuntime();
    if (!runtime) return false;
    bool found = false;
    // Without the playing check, a paused tween counts too, and so does a completed one that
    // autoKill left in place. The loop can't stop early, so it visits the remaining matches as
    // well.
    runtime->ForEachMatching(idOrTarget, [&](TweenCore& core) {
        if (!alsoCheckIfPlaying || (core.playing && !core.completed)) found = true;
    });
    return found;
}

std::vector<Tween> TweenManager::TweensOf(const TweenId& idOrTarget) {
    std::vector<Tween> out;
    if (TweenRuntime* runtime = CurrentRuntime())
        runtime->ForEachMatching(idOrTarget, [&](TweenCore& core) { out.emplace_back(core.shared_from_this()); });
    return out;
}

int TweenManager::KillAll(bool complete) {
    TweenRuntime* runtime = CurrentRuntime();
    if (!runtime) return 0;
    TweenRuntime::Scope scope(*runtime);
    int count = 0;
    // A copy, because Tweens() returns the live list and a callback may add to it while the loop
    // runs. Tweens added that way are not killed by this call.
    auto snapshot = runtime->Tweens();
    for (auto& core : snapshot) {
        if (!core->active || core->parent) continue;
        runtime->Kill(*core, complete);
        ++count;
    }
    return count;
}

size_t TweenManager::ActiveCount() {
    TweenRuntime* runtime = CurrentRuntime();
    return runtime ? runtime->ActiveCount() : 0;
}

void TweenManager::SetDefaultEase(Ease ease) { runtime_->defaultEase = ease; }
Ease TweenManager::DefaultEase() const { return runtime_->defaultEase; }
// Restarts the shared sequence, so unseeded shakes made in the same order afterwards get the same
// seeds again.
void TweenManager::SetRandomSeed(uint32_t seed) { runtime_->random.seed(seed); }

}  // namespace Engine
