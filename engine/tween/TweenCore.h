#pragma once
// The inside of a tween, shared by the handles: its settings, where it is on its timeline,
// and how it reaches a point of it. Shortcut files and sequences build on it; game code uses
// the handles of Tween.h.
//
// A tween's timeline runs from 0 to delay + duration x loops. Goto moves it to a point of
// that timeline: the first time it passes the delay the tween starts (captures its start
// values, calls OnStart), every loop end it passes calls OnStepComplete, and the end of the
// last loop completes it. Moving backwards (a sequence rewinding, Restart) calls nothing.

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::detail {

class TweenRuntime;
class SequenceCore;

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    TweenCore();
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    float duration = 0;  // one loop, in seconds (a speed while speedBased and not started)
    int loops = 1;       // -1: endless
    LoopType loopType = LoopType::Restart;
    float delay = 0;
    EaseSettings ease;
    bool unscaled = false;
    UpdateType updateType = UpdateType::Normal;
    float timeScale = 1;
    bool autoKill = true;
    bool speedBased = false;
    bool relative = false;
    TweenId id;
    TweenId target;
    Ref<Object> link;
    bool hasLink = false;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    // Called once when the tween completes or is killed, whichever comes first (awaiters).
    std::vector<std::function<void(bool completed)>> endWaiters;

    // State.
    bool active = true;
    bool playing = true;
    bool started = false;
    bool completed = false;
    double position = 0;  // on the timeline, delay included
    int completedLoops = 0;
    SequenceCore* parent = nullptr;
    std::weak_ptr<TweenRuntime> runtime;
    // Loops' worth of change a parent sequence adds (incremental sequences).
    int incrementBase = 0;
    uint64_t serial = 0;  // counts Goto calls, so a callback that moves the tween is noticed
    bool callbackFailed = false;  // a failing callback is logged once, not every frame
    int running = 0;              // Goto calls on the stack
    bool completeRequested = false;
    bool completeWithCallbacks = true;
    bool killAfterComplete = false;

    double LoopsDuration() const;  // duration x loops; infinity for endless loops
    double FullDuration() const { return delay + LoopsDuration(); }
    // The loops' worth of change applied in loop `loopIndex`.
    int IncrementsFor(int loopIndex) const;
    bool LinkLost() const { return hasLink && !link; }

    // Moves to `to` on the timeline (clamped), calling callbacks when `fire` is set.
    void Goto(double to, bool fire);
    // Asks for completion; inside the tween's own move it waits until the move is over.
    void RequestComplete(bool withCallbacks);
    // Ends an endless tween at the end of its current loop (before completing it).
    void EndLoopsHere();

    // Captures what the tween starts from; called once, when it first passes its delay.
    virtual void Startup() {}
    // Puts the target where it is `t` seconds into loop `loopIndex`.
    virtual void ApplyAt(double t, int loopIndex, bool fire) = 0;
    // Turns the tween into a from-tween; false when it has no start value to swap.
    virtual bool MakeFrom(bool isRelative) {
        (void)isRelative;
        return false;
    }
    // Drops everything that may hold on to other objects (callbacks, getters, children).
    virtual void Release();
    virtual bool IsSequence() const { return false; }
    // Marks the tween killed and collects it (a sequence adds its children after it).
    virtual void MarkKilledTree(std::vector<std::shared_ptr<TweenCore>>& killed);

    // The eased share of the change `t` seconds into loop `loopIndex` (yoyo loops reversed).
    float EasedShare(double t, int loopIndex) const;
    // Calls the end waiters once (completed: true, killed: false).
    void NotifyEnd(bool wasCompleted);
    // Calls a callback, logging (not passing on) what it throws, the first time.
    void Call(const std::function<void()>& callback, const char* what);
    std::string Describe() const;

    TweenRuntime* Runtime() const;

private:
    void Move(double to, bool fire);
};

// The arithmetic a value tween needs from its type.
template <typename T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static float Add(float a, float b) { return a + b; }
    static float Sub(float a, float b) { return a - b; }
    static float Scale(float a, float s) { return a * s; }
    static float Magnitude(float a) { return a < 0 ? -a : a; }
};
template <>
struct TweenValueTraits<int> {
    static int Add(int a, int b) { return a + b; }
    static int Sub(int a, int b) { return a - b; }
    static int Scale(int a, float s);  // rounded to the nearest whole step
    static float Magnitude(int a) { return static_cast<float>(a < 0 ? -a : a); }
};
template <>
struct TweenValueTraits<Vector2> {
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
    static Vector2 Scale(Vector2 a, float s) { return a * s; }
    static float Magnitude(Vector2 a) { return a.Length(); }
};
template <>
struct TweenValueTraits<Vector3> {
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
    static Vector3 Scale(Vector3 a, float s) { return a * s; }
    static float Magnitude(Vector3 a) { return a.Length(); }
};
template <>
struct TweenValueTraits<Color> {
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
    static float Magnitude(Color a) { return std::sqrt(a.r * a.r + a.g * a.g + a.b * a.b + a.a * a.a); }
};

// A tween of one value from its start to an end value.
template <typename T>
class ValueTweenCore : public TweenCore {
public:
    using Traits = TweenValueTraits<T>;
    std::function<T()> getter;
    std::function<void(T)> setter;
    T startValue{};
    T endValue{};
    T change{};
    bool fromSet = false;  // the start value was given by From

    void Startup() override;
    void ApplyAt(double t, int loopIndex, bool fire) override;
    bool MakeFrom(bool isRelative) override;
    void Release() override;
};

// Registers a new top-level tween with the current world's tween manager.
std::shared_ptr<TweenCore> Register(std::shared_ptr<TweenCore> core);

// Makes and registers a tween of type C (a TweenCore) with the given duration.
template <typename C>
std::shared_ptr<C> MakeTween(float duration) {
    auto core = std::make_shared<C>();
    core->duration = duration < 0 ? 0 : duration;
    Register(core);
    return core;
}

}  // namespace Engine::detail
