#pragma once
// The small picture that marks a gain on an event button: it pops up at its resting place,
// flies along an arc into the button's icon and makes the icon pulse. Every event button that
// shows gains (the weekly and daily events, the daily tasks, the tournament, the race) holds a
// few of them and resets them before it shows itself.
//
// It rests hidden (scale 0) at firstPositionTransform. A fly-in moves it onto the icon and
// hides it there; only a reset brings it back. At most one fly-in belongs to it: starting
// another kills the running one without its completion step.

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <optional>
#include <string>

namespace LiveEvents {

class EventButtonCollectable : public Engine::Behaviour {
public:
    static constexpr const char* kCanceledLog = "Animation was canceled : ";
    static constexpr const char* kFailedLog = "Animation failed: ";
    static constexpr const char* kFinishedLog = "AnimateSequence finished or canceled";
    static constexpr float kPopSeconds = 0.25f;
    static constexpr float kPauseSeconds = 0.2f;
    static constexpr float kCancellablePauseSeconds = 0.25f;
    static constexpr float kFlightSeconds = 0.3f;
    static constexpr float kPulseSeconds = 0.1f;
    static constexpr float kPulseScale = 0.8f;

    Engine::Ref<Engine::Image> image;  // the flying picture: the image of the collectable's own object
    Engine::Ref<Engine::Transform> firstPositionTransform;
    std::string showClip;   // sound names played through the sound manager ("" plays nothing)
    std::string placeClip;
    Engine::Ref<Engine::Transform> eventButtonIcon;  // the flight's target, which pulses on arrival

    // Stops any fly-in and hides the picture at its resting place.
    void ResetCollectableAnimationElement();
    void ResetElement() { ResetCollectableAnimationElement(); }
    void PlaySound(const std::string& clip) const;

    // The fly-in to a world position, for the caller to append to its own animation.
    Engine::Sequence AnimateSequence(float delay, Engine::Vector3 pos);
    // The cancellable fly-in to the icon: started at once; a cancellation resets the picture.
    Engine::Task<void> AnimateSequence(float delay, Engine::CancellationToken token);
    // The variant with the pause after the pop.
    void Animate(float delay);
    // Cancels the previous show, then starts a cancellable one after `delay` whole seconds.
    void ShowUniTask(int delay);
    void CancelShow();

    bool IsHidden() const;
    const Engine::Sequence& CurrentSequence() const { return _sequence; }

protected:
    void Awake() override;

private:
    static Engine::Task<void> RunCancellable(Engine::Ref<EventButtonCollectable> self, float delay,
                                             Engine::CancellationToken token);
    void KillSequence();
    // Hides the picture, stops the icon's tweens, sets it back to 1 and pulses it on its own.
    void Arrive();
    Engine::Tween IconPulse() const;

    std::optional<Engine::CancellationTokenSource> cts;
    Engine::Sequence _sequence;
};

}  // namespace LiveEvents
