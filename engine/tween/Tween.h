#pragma once
// Tweens: one engine for every animation of the game. A tween moves a value from where it is
// when the tween starts to an end value over a duration, through an ease, after an optional
// delay, for a number of loops; a sequence lays tweens, intervals and callbacks out on one
// timeline and controls them as one. Tweens play on their own: the tween manager advances
// them once per frame (after Update, or after LateUpdate) by scaled or real time.
//
//   Tween::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.5f)
//       .SetEase(Ease::InQuad)
//       .OnComplete([] { Log::Info("faded"); });
//
// `Tween` and `Sequence` are handles: copies refer to the same tween, and an empty or killed
// handle answers queries with defaults and ignores commands. A tween is killed when it
// completes (unless SetAutoKill(false)), when Kill is called, or when the object it is
// linked to is destroyed; shortcuts on components link to their component by themselves.
// Settings are read when the tween starts (its first frame after the delay); set them right
// after making it, and before adding it to a sequence. Tweens belong to the main thread.

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

namespace Engine {

class GameObject;
class Object;

namespace detail {
class TweenCore;
}

enum class LoopType {
    Restart,      // every loop plays from the start again
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop continues from where the last one ended
};

enum class UpdateType {
    Normal,  // after Update
    Late,    // after LateUpdate
};

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // A tween of any value through a getter and a setter; the value's type is the getter's:
    // float, int (counts in whole steps), Vector2, Vector3 or Color.
    template <typename Getter, typename Setter>
        requires std::invocable<Getter&>
    static Tween To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> endValue,
                    float duration);
    // The same with the type named: Tween::To<float>(getter, setter, 1, 0.5f).
    template <typename T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, std::type_identity_t<T> endValue,
                    float duration);
    // A float that lives only in the tween: `onUpdate` receives it every frame.
    static Tween Virtual(float from, float to, float duration, std::function<void(float)> onUpdate);
    // Calls `callback` once after `delay` seconds (scaled, unless `unscaled`).
    static Tween DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);

    // Settings.
    Tween& SetEase(Ease ease);
    // With the overshoot (Back), amplitude (Elastic) or blink count (Flash), and period (Elastic).
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    Tween& SetEase(EaseCurve curve);
    Tween& SetDelay(float seconds);
    // loops: 1 plays once, -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real time (true) ignores the time scale, so the tween plays on while the game is paused.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetUpdate(UpdateType type, bool unscaledTime = false);
    // The duration is then a speed: units per second (degrees, for rotations).
    Tween& SetSpeedBased(bool speedBased = true);
    // The end value is then added to the start value.
    Tween& SetRelative(bool relative = true);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTimeScale(float scale);
    Tween& SetId(TweenId id);
    Tween& SetTarget(TweenId target);
    // The tween is killed when this object (or component) is destroyed.
    Tween& SetLink(const Object* owner);
    // Plays from the given end value back to the current one (a relative `from` is added to
    // the current value); the target jumps to the from-value at once.
    Tween& From(bool relative = false);

    // Callbacks. OnStart: the first frame after the delay; OnUpdate: every frame it moves;
    // OnStepComplete: at the end of every loop; OnComplete: at the end of the last loop;
    // OnKill: when it is killed, whatever the reason.
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Control. Nested tweens are driven by their sequence and ignore these.
    void Play();
    void Pause();
    void TogglePause();
    // From the start again (after the delay too, unless includeDelay is false).
    void Restart(bool includeDelay = true);
    // Back to the start and paused.
    void Rewind();
    // To a time in seconds after the delay (loops included); no callbacks are called.
    void Goto(float seconds, bool andPlay = false);
    // Ends it at once, first completing it when asked.
    void Kill(bool complete = false);
    // Jumps to the end (the end of the current loop for endless loops), then, unless
    // SetAutoKill(false), is killed.
    void Complete(bool withCallbacks = true);

    // Queries.
    bool IsActive() const;   // not killed
    bool IsPlaying() const;  // active, not paused and not complete
    bool IsComplete() const;
    bool IsNested() const;   // part of a sequence
    bool HasStarted() const;
    // One loop's duration, or all loops' (-1 for endless loops); the delay is not included.
    float Duration(bool includeLoops = true) const;
    // Seconds played after the delay, in this loop or in all.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;
    float Delay() const;
    TweenId Id() const;
    TweenId Target() const;

    explicit operator bool() const { return core_ != nullptr; }
    friend bool operator==(const Tween& a, const Tween& b) { return a.core_ == b.core_; }
    detail::TweenCore* Core() const { return core_.get(); }
    const std::shared_ptr<detail::TweenCore>& CorePtr() const { return core_; }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens, intervals and callbacks, played as one tween: it can be delayed,
// looped (yoyo plays the whole timeline backwards), paused, killed and completed. Its items
// are laid out when added: Append puts an item at the current end, Join at the start of the
// item added last, Insert at a time, Prepend at the front (moving everything else later).
// A sequence cannot be changed once it has started.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);

    // The settings of Tween, answering the sequence for chaining.
    Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
    Sequence& SetEase(Ease ease, float overshootOrAmplitude, float period = 0) {
        Tween::SetEase(ease, overshootOrAmplitude, period);
        return *this;
    }
    Sequence& SetEase(EaseCurve curve) { Tween::SetEase(std::move(curve)); return *this; }
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& SetUpdate(bool unscaledTime) { Tween::SetUpdate(unscaledTime); return *this; }
    Sequence& SetUpdate(UpdateType type, bool unscaledTime = false) {
        Tween::SetUpdate(type, unscaledTime);
        return *this;
    }
    Sequence& SetAutoKill(bool autoKill) { Tween::SetAutoKill(autoKill); return *this; }
    Sequence& SetTimeScale(float scale) { Tween::SetTimeScale(scale); return *this; }
    Sequence& SetId(TweenId id) { Tween::SetId(std::move(id)); return *this; }
    Sequence& SetTarget(TweenId target) { Tween::SetTarget(std::move(target)); return *this; }
    Sequence& SetLink(const Object* owner) { Tween::SetLink(owner); return *this; }
    Sequence& OnStart(std::function<void()> f) { Tween::OnStart(std::move(f)); return *this; }
    Sequence& OnUpdate(std::function<void()> f) { Tween::OnUpdate(std::move(f)); return *this; }
    Sequence& OnStepComplete(std::function<void()> f) { Tween::OnStepComplete(std::move(f)); return *this; }
    Sequence& OnComplete(std::function<void()> f) { Tween::OnComplete(std::move(f)); return *this; }
    Sequence& OnKill(std::function<void()> f) { Tween::OnKill(std::move(f)); return *this; }

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

namespace detail {
template <typename T>
std::shared_ptr<TweenCore> MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                                          float duration);
}  // namespace detail

template <typename T>
inline constexpr bool kTweenableValue = std::is_same_v<T, float> || std::is_same_v<T, int> ||
                                        std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                                        std::is_same_v<T, Color>;

template <typename T>
Tween Tween::To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                std::type_identity_t<T> endValue, float duration) {
    static_assert(kTweenableValue<T>, "tweens move float, int, Vector2, Vector3 or Color values");
    return Tween(detail::MakeValueTween<T>(std::move(getter), std::move(setter), endValue, duration));
}

template <typename Getter, typename Setter>
    requires std::invocable<Getter&>
Tween Tween::To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> endValue, float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    return To<T>(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), endValue,
                 duration);
}

}  // namespace Engine
