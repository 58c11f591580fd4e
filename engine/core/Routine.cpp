/*
 * Moves control through a chain of nested coroutines that share one RoutineState. Its leaf is the
 * innermost suspended frame: entering a nested routine points it at the child, and finishing one
 * points it back at the parent. A wait only records in the state what must come true before the
 * leaf goes on.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

RoutineState::~RoutineState() { DestroyFrames(); }

void RoutineState::DestroyFrames() {
    // The root frame owns the nested routines it awaits, so destroying it frees the chain.
    if (root) {
        // The handles are cleared first because destroy() runs the destructors of the frame's
        // locals; a call back into here then finds root empty and cannot destroy it twice.
        auto r = root;
        root = {};
        leaf = {};
        r.destroy();
    }
    condition = nullptr;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    RoutineState* state = p.state;
    // After a failure or a stop the parent is not resumed, so a nested routine's exception ends
    // the whole chain instead of reaching the awaiting code.
    if (p.continuation && state && !state->failed && !state->stopped) {
        state->leaf = p.continuation;
        return p.continuation;
    }
    if (state && !p.continuation) state->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::ErrorF("routine failed: {}", e.what());
    } catch (...) {
        Log::Error("routine failed");
    }
    if (state) {
        state->failed = true;
        state->finished = true;
    }
}

std::coroutine_handle<> Routine::NestedAwaiter::Enter(RoutineState* state, std::coroutine_handle<> parent) noexcept {
    child.promise().state = state;
    child.promise().continuation = parent;
    if (state) state->leaf = child;
    return child;
}

namespace detail {

bool RoutineWaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState* state = h.promise().state;
    // Returning false resumes the coroutine at once, so without a state the wait is skipped.
    if (!state) return false;
    World& world = World::Current();
    const TimeState& t = world.TimeValues();
    state->wait = kind;
    state->readyFrame = t.frameCount + 1;
    state->condition = nullptr;
    switch (kind) {
        case RoutineWait::ScaledUntil: state->until = t.time + seconds; break;
        case RoutineWait::RealUntil: state->until = t.unscaledTime + seconds; break;
        case RoutineWait::Condition: state->condition = std::move(condition); break;
        case RoutineWait::EndOfFrame: state->readyFrame = t.frameCount; break;
        // Counted in fixed steps, not frames: at step 7 this stores 8.
        case RoutineWait::FixedStep: state->readyFrame = t.fixedStepCount + 1; break;
        default: break;
    }
    state->leaf = h;
    return true;
}

}  // namespace detail
}  // namespace Engine
