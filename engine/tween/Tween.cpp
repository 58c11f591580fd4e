/*
 * Drives a tween's life from settings to final callback. Handles share a TweenCore: setters write
 * straight into it, while control commands go through its runtime, which ends up moving the core's
 * position. That position counts from the start of the delay, so the first Move past the delay
 * calls Startup to fix the values, then ApplyAt for the look and Call for the user callbacks. User
 * code may kill or move the tween at nearly every step, so Move checks after each one whether it
 * is still the current move.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRuntime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace detail {
namespace {

// Frame times add up in floats; a tween within this of a loop end has reached it.
constexpr double kTimeEpsilon = 1e-6;

// A tween that changes nothing: delayed calls.
class EmptyTweenCore final : public TweenCore {
public:
    // With a duration of 0, the first Move past the delay starts and completes the tween in one
    // go, and onComplete does the work.
    void ApplyAt(double, int, bool) override {}
};

}  // namespace

TweenCore::TweenCore() = default;
TweenCore::~TweenCore() = default;

// The delay is not counted: 0.5 s with 4 loops gives 2. Endless loops of no length give 0 instead
// of infinity.
double TweenCore::LoopsDuration() const {
    if (loops < 0) return duration > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return static_cast<double>(duration) * loops;
}

// Whole changes to add on top of the eased share. With 3 loops and an incrementBase of 2, loop 1
// adds 2 * 3 + 1 = 7. Endless loops count as one here.
int TweenCore::IncrementsFor(int loopIndex) const {
    if (loopType != LoopType::Incremental) return incrementBase;
    return incrementBase * std::max(loops, 1) + loopIndex;
}

// Yoyo mirrors the time before easing, so the way back retraces the same curve: a quarter into an
// odd loop evaluates the ease at 0.75. A tween without length is taken at its end.
float TweenCore::EasedShare(double t, int loopIndex) const {
    double n = duration > 0 ? t / duration : 1.0;
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) n = 1 - n;
    return ease.Evaluate(static_cast<float>(n));
}

// Exceptions stop here, so a throwing callback does not cut short the Move that called it. All
// callbacks share callbackFailed, so while it is set further failures stay silent instead of
// filling the log every frame.
void TweenCore::Call(const std::function<void()>& callback, const char* what) {
    if (!callback) return;
    auto f = callback;  // the callback may replace itself while it runs
    try {
        f();
    } catch (const std::exception& e) {
        if (!callbackFailed) Log::ErrorF("{} {} failed: {}", Describe(), what, e.what());
        callbackFailed = true;
    } catch (...) {
        if (!callbackFailed) Log::ErrorF("{} {} failed", Describe(), what);
        callbackFailed = true;
    }
}

std::string TweenCore::Describe() const {
    std::string text = IsSequence() ? "Sequence" : "Tween";
    if (!id.IsEmpty()) text += " '" + id.ToString() + "'";
    return text;
}

// Null once the runtime is gone, so callers check it. The raw pointer does not keep the runtime
// alive; don't store it.
TweenRuntime* TweenCore::Runtime() const { return runtime.lock().get(); }

// Drops whatever the callbacks captured, which also breaks the cycle of a callback holding a
// handle to its own tween. Waiters left here are dropped uncalled, so NotifyEnd has to come first.
void TweenCore::Release() {
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    endWaiters.clear();
}

// Only marks and collects. Clearing active makes a Move in progress stop at its next check, the
// early return keeps a core from being listed twice, and the shared pointer keeps it alive for the
// caller.
void TweenCore::MarkKilledTree(std::vector<std::shared_ptr<TweenCore>>& killed) {
    if (!active) return;
    active = false;
    playing = false;
    killed.push_back(shared_from_this());
}

// The list is moved out first, so a waiter is called once and may add new waiters while this runs.
void TweenCore::NotifyEnd(bool wasCompleted) {
    if (endWaiters.empty()) return;
    auto waiters = std::move(endWaiters);
    endWaiters.clear();
    for (auto& w : waiters) {
        try {
            w(wasCompleted);
        } catch (const std::exception& e) {
            Log::ErrorF("{} awaiter failed: {}", Describe(), e.what());
        }
    }
}

// Called from inside a Move, this only leaves a request that the outermost Goto carries out.
// Otherwise the loops are ended first, because an endless tween has no finite end to go to.
void TweenCore::RequestComplete(bool withCallbacks) {
    if (running > 0) {
        completeRequested = true;
        completeWithCallbacks = withCallbacks;
        return;
    }
    EndLoopsHere();
    Goto(FullDuration(), withCallbacks);
}

// Makes the current loop of an endless tween its last: with 3 loops completed, loops becomes 4.
// Still in the delay, it becomes 1.
void TweenCore::EndLoopsHere() {
    if (loops >= 0) return;
    loops = position <= delay ? 1 : completedLoops + 1;
}

void TweenCore::Goto(double to, bool fire) {
    struct Running {
        int& depth;
        explicit Running(int& d) : depth(d) { ++depth; }
        ~Running() { --depth; }
    };
    {
        // The guard also counts down when a setter throws out of Move; otherwise the tween would
        // seem to be running for ever and a later Complete would only be postponed.
        Running guard(running);
        Move(to, fire);
    }
    // A Complete asked for by a callback of this tween is carried out once the move is over.
    if (running == 0 && completeRequested && active) {
        // Cleared before the nested Goto, which would otherwise find the request again and
        // recurse.
        completeRequested = false;
        EndLoopsHere();
        Goto(FullDuration(), completeWithCallbacks);
        if (killAfterComplete && active && !parent) {
            killAfterComplete = false;
            if (auto* r = Runtime()) r->KillNow(*this);
        }
    }
}

void TweenCore::Move(double to, bool fire) {
    // A callback that moves this tween again raises serial, and one that kills it clears active.
    // Either way the outer Move must stop, or it would overwrite the newer state with its old
    // values.
    const uint64_t mine = ++serial;
    auto alive = [this, mine] { return active && serial == mine; };
    const double prev = position;
    position = std::clamp(to, 0.0, FullDuration());
    const bool forward = position >= prev;

    if (position < delay - kTimeEpsilon) {
        // Rewound into the delay: back to the look it started from.
        if (started && !forward) {
            // started stays set, so playing forward from here runs neither Startup nor OnStart
            // again.
            completed = false;
            completedLoops = 0;
            ApplyAt(0, 0, fire);
        }
        return;
    }
    if (!started) {
        started = true;
        // Completion needs loops >= 0, so an endless tween without length would never finish. It
        // plays once instead.
        if (loops < 0 && duration <= 0) loops = 1;
        Startup();
        position = std::min(position, FullDuration());  // a speed-based duration is known now
        if (fire) {
            Call(onStart, "OnStart");
            if (!alive()) return;
        }
    }

    const double local = std::max(0.0, position - delay);
    const bool complete = loops >= 0 && local >= LoopsDuration() - kTimeEpsilon;
    int loopIndex = 0;
    double t = 0;
    int reached = 0;  // loops completed at the new position
    // The end is the last loop at full time, not the next loop at 0: with 2 loops of 1 s, local 2
    // gives loop 1 at t 1. Dividing would give loop 2 at t 0, which shows the start value under
    // Restart.
    if (complete) {
        loopIndex = std::max(loops - 1, 0);
        t = duration;
        reached = loops;
    } else if (duration > 0) {
        // The epsilon counts a loop end just missed as reached: with 0.5 s loops, local 0.9999995
        // gives loop 2. The remainder is then slightly negative, hence the clamp to 0.
        loopIndex = static_cast<int>(std::floor((local + kTimeEpsilon) / duration));
        t = std::max(0.0, local - static_cast<double>(loopIndex) * duration);
        reached = loopIndex;
    }

    // Going backwards calls no loop or update callbacks. The counters are set back, so playing
    // forward crosses those loop ends again.
    if (!forward) {
        completed = complete;
        completedLoops = reached;
        ApplyAt(t, loopIndex, fire);
        return;
    }

    // Every loop end passed on the way gets its end look and its callback, in order.
    const int lastCrossed = complete ? loops - 1 : reached;
    // Jumping from 0.5 to 3 in three 1 s loops ends loops 0 and 1 here; the last one is left to
    // the completion step below. ApplyAt runs the user's setter, so it needs the check too.
    while (completedLoops < lastCrossed) {
        ApplyAt(duration, completedLoops, fire);
        if (!alive()) return;
        // Counted before the callback, so CompletedLoops read inside OnStepComplete includes the
        // loop that just ended.
        ++completedLoops;
        if (fire) {
            Call(onStepComplete, "OnStepComplete");
            if (!alive()) return;
        }
    }
    ApplyAt(t, loopIndex, fire);
    if (!alive()) return;
    if (fire) {
        Call(onUpdate, "OnUpdate");
        if (!alive()) return;
    }
    // Testing completed keeps a further move to the end from firing these again. It is set before
    // the callbacks, so they already see a complete tween.
    if (complete && !completed) {
        completed = true;
        completedLoops = loops;
        if (fire) {
            Call(onStepComplete, "OnStepComplete");
            if (!alive()) return;
            Call(onComplete, "OnComplete");
            if (!alive()) return;
        }
        // Waiters are told even when fire is false: a silent jump to the end still ends the wait.
        NotifyEnd(true);
    }
}

// Value tweens.

int TweenValueTraits<int>::Scale(int a, float s) {
    // Computed in double because a float cannot hold every large int. Halves round away from zero:
    // 5 * 0.5 gives 3.
    return static_cast<int>(std::lround(static_cast<double>(a) * static_cast<double>(s)));
}

// The order matters: the end value needs the start, and the change needs both. When speed-based,
// duration holds the speed until here: from 0 to 6 at 2 units per second becomes 3 s. A second run
// would add the start value or divide by the duration again.
template <typename T>
void ValueTweenCore<T>::Startup() {
    if (!fromSet && getter) startValue = getter();
    if (relative && !fromSet) endValue = Traits::Add(startValue, endValue);
    change = Traits::Sub(endValue, startValue);
    if (speedBased) {
        float speed = duration;
        duration = speed > 0 ? Traits::Magnitude(change) / speed : 0;
    }
}

// The share is not clamped, so eases may overshoot and increments pile up: start 0, change 10,
// loop 2 and an eased 0.5 give a share of 2.5 and a value of 25.
template <typename T>
void ValueTweenCore<T>::ApplyAt(double t, int loopIndex, bool) {
    if (!setter) return;
    float share = EasedShare(t, loopIndex) + static_cast<float>(IncrementsFor(loopIndex));
    setter(Traits::Add(startValue, Traits::Scale(change, share)));
}

// With a current value of 5 and an end value of 2, this plays 2 to 5, or 7 to 5 when relative.
// fromSet then makes Startup keep both ends instead of reading the getter.
template <typename T>
bool ValueTweenCore<T>::MakeFrom(bool isRelative) {
    if (started || !getter) return false;
    T current = getter();
    T from = isRelative ? Traits::Add(current, endValue) : endValue;
    endValue = current;
    startValue = from;
    fromSet = true;
    relative = false;
    if (setter) setter(from);
    return true;
}

// With the setter gone, a late ApplyAt does nothing.
template <typename T>
void ValueTweenCore<T>::Release() {
    TweenCore::Release();
    getter = nullptr;
    setter = nullptr;
}

// The template bodies live in this file, so a new value type needs a line here and one under
// MakeValueTween, besides its traits and kTweenableValue.
template class ValueTweenCore<float>;
template class ValueTweenCore<int>;
template class ValueTweenCore<Vector2>;
template class ValueTweenCore<Vector3>;
template class ValueTweenCore<Color>;

// Overwrites the ease with the runtime's default, so a tween's own ease must be set after this.
std::shared_ptr<TweenCore> Register(std::shared_ptr<TweenCore> core) {
    TweenRuntime& runtime = TweenManager::Instance().Runtime();
    core->ease = EaseSettings{runtime.defaultEase};
    runtime.Add(core);
    return core;
}

// The getter is only stored; the start value is read when the tween starts or From is called.
template <typename T>
std::shared_ptr<TweenCore> MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                                          float duration) {
    auto core = MakeTween<ValueTweenCore<T>>(duration);
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = endValue;
    return core;
}

template std::shared_ptr<TweenCore> MakeValueTween<float>(std::function<float()>, std::function<void(float)>, float,
                                                          float);
template std::shared_ptr<TweenCore> MakeValueTween<int>(std::function<int()>, std::function<void(int)>, int, float);
template std::shared_ptr<TweenCore> MakeValueTween<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>,
                                                            Vector2, float);
template std::shared_ptr<TweenCore> MakeValueTween<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>,
                                                            Vector3, float);
template std::shared_ptr<TweenCore> MakeValueTween<Color>(std::function<Color()>, std::function<void(Color)>, Color,
                                                          float);

}  // namespace detail

// Handles.

using detail::TweenCore;
using detail::TweenRuntime;

namespace {

// Nested tweens are driven by their sequence: a command on one is a mistake, and is logged.
bool Controllable(const std::shared_ptr<TweenCore>& core, const char* what) {
    // Empty and killed handles are refused without a log entry.
    if (!core || !core->active) return false;
    if (core->parent) {
        Log::WarningF("{}: {} is part of a sequence; control the sequence instead", what, core->Describe());
        return false;
    }
    return true;
}

}  // namespace

// The getter always answers `from`, so a relative tween from 2 to 3 ends at 5.
Tween Tween::Virtual(float from, float to, float duration, std::function<void(float)> onUpdate) {
    auto core = detail::MakeTween<detail::ValueTweenCore<float>>(duration);
    core->getter = [from] { return from; };
    core->setter = std::move(onUpdate);
    core->endValue = to;
    return Tween(core);
}

// The callback takes the onComplete slot, so calling OnComplete on the returned handle replaces
// it.
Tween Tween::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    auto core = detail::MakeTween<detail::EmptyTweenCore>(0);
    core->delay = std::max(0.0f, delay);
    core->unscaled = unscaled;
    core->onComplete = std::move(callback);
    return Tween(core);
}

// Replaces all ease settings, including an earlier overshoot, period or curve. Like the other
// setters, it skips an empty handle but still chains.
Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = EaseSettings{ease};
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (core_) core_->ease = EaseSettings{ease, overshootOrAmplitude, period};
    return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
    // An empty curve falls back to Linear. Braces evaluate left to right, so the test sees the
    // curve before it is moved from.
    if (core_) core_->ease = EaseSettings{curve ? Ease::Custom : Ease::Linear, 0, 0, std::move(curve)};
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Any negative count becomes -1 and 0 becomes 1, so loops is never 0 from here.
        core_->loops = loops < 0 ? -1 : std::max(loops, 1);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool unscaledTime) {
    if (core_) {
        core_->updateType = type;
        core_->unscaled = unscaledTime;
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    // Ignored once started, because Startup has already turned the speed into a duration.
    if (core_ && !core_->started) core_->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (core_ && !core_->started) core_->relative = relative;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    // A negative scale becomes 0; it does not play backwards.
    if (core_) core_->timeScale = std::max(0.0f, scale);
    return *this;
}

Tween& Tween::SetId(TweenId id) {
    if (core_) core_->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(TweenId target) {
    if (core_) core_->target = std::move(target);
    return *this;
}

// Passing null removes the link. hasLink records that an owner was given, separately from what the
// reference holds.
Tween& Tween::SetLink(const Object* owner) {
    if (core_) {
        core_->link = Ref<Object>(const_cast<Object*>(owner));
        core_->hasLink = owner != nullptr;
    }
    return *this;
}

// Call it before the tween starts. SetRelative has no effect after a successful From; use the
// argument here instead.
Tween& Tween::From(bool relative) {
    if (core_ && !core_->MakeFrom(relative))
        Log::WarningF("From: {} has no start value to swap (not a value tween, or already started)",
                      core_->Describe());
    return *this;
}

// Each event holds one callback: setting another replaces it, and an empty one clears it.
Tween& Tween::OnStart(std::function<void()> callback) {
    if (core_) core_->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (core_) core_->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (core_) core_->onKill = std::move(callback);
    return *this;
}

void Tween::Play() {
    if (Controllable(core_, "Play")) core_->playing = true;
}

void Tween::Pause() {
    if (Controllable(core_, "Pause")) core_->playing = false;
}

void Tween::TogglePause() {
    if (Controllable(core_, "TogglePause")) core_->playing = !core_->playing;
}

void Tween::Restart(bool includeDelay) {
    if (!Controllable(core_, "Restart")) return;
    if (auto* runtime = core_->Runtime()) runtime->Restart(*core_, includeDelay);
}

// Position 0 lies before the delay, so a later Play waits through the delay again.
void Tween::Rewind() {
    if (!Controllable(core_, "Rewind")) return;
    if (auto* runtime = core_->Runtime()) runtime->Goto(*core_, 0, false);
    core_->playing = false;
}

void Tween::Goto(float seconds, bool andPlay) {
    if (!Controllable(core_, "Goto")) return;
    // The move runs user code that may kill the tween or reassign this handle, so the core is kept
    // alive and checked before playing is set.
    auto keep = core_;
    // Positions include the delay: with a delay of 1, Goto(2) moves to 3.
    if (auto* runtime = core_->Runtime()) runtime->Goto(*core_, core_->delay + std::max(0.0f, seconds), false);
    if (keep->active) keep->playing = andPlay;
}

void Tween::Kill(bool complete) {
    if (!Controllable(core_, "Kill")) return;
    if (auto* runtime = core_->Runtime()) runtime->Kill(*core_, complete);
}

void Tween::Complete(bool withCallbacks) {
    if (!Controllable(core_, "Complete")) return;
    if (auto* runtime = core_->Runtime()) runtime->Complete(*core_, withCallbacks);
}

bool Tween::IsActive() const { return core_ && core_->active; }
// Also true while the delay is still running.
bool Tween::IsPlaying() const { return core_ && core_->active && core_->playing && !core_->completed; }
bool Tween::IsComplete() const { return core_ && core_->completed; }
bool Tween::IsNested() const { return core_ && core_->parent; }
bool Tween::HasStarted() const { return core_ && core_->started; }

// For a speed-based tween this is in seconds only once it has started.
float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    if (!includeLoops) return core_->duration;
    if (core_->loops < 0) return -1;
    return static_cast<float>(core_->LoopsDuration());
}

float Tween::Elapsed(bool includeLoops) const {
    if (!core_) return 0;
    double local = std::max(0.0, core_->position - core_->delay);
    if (includeLoops || core_->duration <= 0) return static_cast<float>(local);
    // All loops are counted by now, so the subtraction below would give 0 instead of a full loop.
    // Before that, 5 s into 2 s loops gives 5 - 2 * 2 = 1.
    if (core_->completed) return core_->duration;
    return static_cast<float>(local - static_cast<double>(core_->completedLoops) * core_->duration);
}

int Tween::CompletedLoops() const { return core_ ? core_->completedLoops : 0; }
int Tween::Loops() const { return core_ ? core_->loops : 0; }
float Tween::Delay() const { return core_ ? core_->delay : 0; }
TweenId Tween::Id() const { return core_ ? core_->id : TweenId(); }
TweenId Tween::Target() const { return core_ ? core_->target : TweenId(); }

}  // namespace Engine
