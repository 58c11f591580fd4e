/*
 * Delivers enable and disable calls to behaviours and ties coroutines to them. A new coroutine's
 * state goes to its host's list, the world and the caller's handle, so ending one marks it stopped
 * and tells the world as well as dropping it from the list. Paths that can run during teardown
 * check that a world exists first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

namespace Engine {

// Relaxed order is enough, as only distinct indices matter: the first call returns 1, the 64th the
// top bit and the 65th returns 0.
uint64_t NextComponentKindBit() {
    static std::atomic<int> next{0};
    const int index = next.fetch_add(1, std::memory_order_relaxed);
    return index < 64 ? uint64_t{1} << index : 0;
}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::Name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->Name() : empty;
}

Behaviour::~Behaviour() {
    // The states may outlive the behaviour, so their link back to it is cut.
    for (auto& r : routines_) {
        r->stopped = true;
        r->host = nullptr;
    }
    if (World::HasCurrent()) {
        if (!routines_.empty()) World::Current().NoteRoutinesEnded();
        World::Current().UnregisterBehaviour(this);
    }
}

void Behaviour::RefreshLiveFlag() const {
    if (World::HasCurrent()) World::Current().RefreshBehaviour(this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->ActiveInHierarchy() && !pendingRemoval_;
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshLiveFlag();
    if (!gameObject() || !gameObject()->ActiveInHierarchy() || !awoken_) return;
    if (enabled && !enableCalled_) {
        // Set before the call, so a handler that toggles the behaviour again still gets paired
        // enable and disable calls.
        enableCalled_ = true;
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        StopAllCoroutines();
        OnDisable();
    }
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!routine) return {};
    if (!IsActiveAndEnabled()) {
        Log::WarningF("Coroutine couldn't be started because the game object '{}' is inactive", Name());
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    auto handle = routine.Release();
    handle.promise().state = state.get();
    state->root = handle;
    state->leaf = handle;
    state->host = this;
    // Registered before the first step, so the routine can be stopped from within that step.
    routines_.push_back(state);
    World::Current().AddRoutine(state);
    World::Current().ResumeRoutine(*state);
    return Coroutine(state);
}

void Behaviour::StopCoroutine(const Coroutine& handle) {
    auto state = handle.State();
    if (!state || state->host != this) return;
    state->stopped = true;
    // A routine that stops itself is still executing, so its frames cannot be destroyed under it.
    if (!state->running) state->DestroyFrames();
    std::erase(routines_, state);
    if (World::HasCurrent()) World::Current().NoteRoutinesEnded();
}

void Behaviour::StopAllCoroutines() {
    if (routines_.empty()) return;
    // Moved out first, as destroying frames runs destructors that could reach routines_.
    auto list = std::move(routines_);
    routines_.clear();
    if (World::HasCurrent()) World::Current().NoteRoutinesEnded();
    for (auto& r : list) {
        r->stopped = true;
        if (!r->running) r->DestroyFrames();
    }
}

size_t Behaviour::RunningCoroutineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const auto& r) { return !r->finished && !r->stopped; }));
}

}  // namespace Engine
