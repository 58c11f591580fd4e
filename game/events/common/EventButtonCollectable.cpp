/*
 * Runs the fly-in of a collectable picture: a pop to full size, a pause, a curved flight to the
 * button and a pulse of its icon. Three entry points build it as a tween sequence held in
 * _sequence, and each one kills the previous sequence first. One returns the sequence to its
 * caller, one plays it at once, and one is a coroutine that a token can cancel. Callbacks and the
 * coroutine hold a checked reference to the component, because it may be destroyed while they
 * wait.
 */
#include "game/events/common/EventButtonCollectable.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/core/media/SoundManager.h"
#include "game/core/util/Helpers.h"

#include <exception>

namespace LiveEvents {

// An image on the component's own object replaces the assigned one; without one, the assigned
// reference stays in use.
void EventButtonCollectable::Awake() {
    if (Engine::Image* own = GetComponent<Engine::Image>()) image = own;
    ResetCollectableAnimationElement();
}

void EventButtonCollectable::KillSequence() {
    if (_sequence) _sequence.Kill(false);
    _sequence = {};
}

void EventButtonCollectable::ResetCollectableAnimationElement() {
    KillSequence();
    Engine::Image* picture = image.Get();
    if (!picture) return;
    // Tweens started directly on the transform are not covered by KillSequence. They must stop
    // before the scale and position are set, or their next step would overwrite both.
    Engine::TweenManager::Kill(picture->transform());
    picture->transform()->localScale = {0, 0, 0};
    if (Engine::Transform* rest = firstPositionTransform.Get()) picture->transform()->SetPosition(rest->Position());
}

// Testing x is enough, since hiding sets all three axes to 0 and the pop scales them evenly. A
// missing picture counts as hidden.
bool EventButtonCollectable::IsHidden() const {
    const Engine::Image* picture = image.Get();
    return !picture || picture->transform()->localScale.x == 0;
}

void EventButtonCollectable::PlaySound(const std::string& clip) const {
    if (clip.empty()) return;
    if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx(clip);
}

// The two yoyo loops take the icon from 1 to 0.8 and back, 0.1 seconds each way. Without an icon
// the tween is empty, which a caller must test before appending it.
Engine::Tween EventButtonCollectable::IconPulse() const {
    Engine::Transform* icon = eventButtonIcon.Get();
    if (!icon) return {};
    return Engine::TweenScale(icon, kPulseScale, kPulseSeconds).SetEase(Engine::Ease::InBack).SetLoops(2, Engine::LoopType::Yoyo);
}

void EventButtonCollectable::Arrive() {
    PlaySound(placeClip);
    if (Engine::Image* picture = image.Get()) picture->transform()->localScale = {0, 0, 0};
    if (Engine::Transform* icon = eventButtonIcon.Get()) {
        // An earlier pulse is stopped and the scale set to 1 before the new one starts. Otherwise
        // a second arrival in mid-pulse would begin at, and return to, a shrunken size.
        Engine::TweenManager::Kill(icon);
        icon->localScale = {1, 1, 1};
        (void)IconPulse();
    }
}

// With a delay of 1 second the pop runs from 1.0 to 1.25, the flight from 1.45 to 1.75 and the
// pulse until 1.95. Without a picture the caller still gets a created, empty sequence.
Engine::Sequence EventButtonCollectable::AnimateSequence(float delay, Engine::Vector3 pos) {
    KillSequence();
    _sequence = Engine::Sequence::Create();
    Engine::Image* picture = image.Get();
    if (!picture) return _sequence;
    Engine::Ref<EventButtonCollectable> self(this);
    Engine::Transform* moving = picture->transform();
    _sequence.AppendInterval(delay);
    _sequence.AppendCallback([self] {
        if (self) self->PlaySound(self->showClip);
    });
    _sequence.Append(Engine::TweenScale(moving, 1.0f, kPopSeconds).SetEase(Engine::Ease::OutBack));
    _sequence.AppendInterval(kPauseSeconds);
    _sequence.Append(Util::Helpers::DoPathBezierSameYAxis(moving, pos, kFlightSeconds));
    _sequence.AppendCallback([self] {
        if (self) self->PlaySound(self->placeClip);
    });
    if (Engine::Tween pulse = IconPulse()) _sequence.Append(pulse);
    // Here the pulse is part of the sequence, so hiding the picture and restoring the icon wait
    // for the end of the whole sequence, not for the landing as in Arrive.
    _sequence.OnComplete([self] {
        EventButtonCollectable* me = self.Get();
        if (!me) return;
        if (Engine::Image* p = me->image.Get()) p->transform()->localScale = {0, 0, 0};
        if (Engine::Transform* icon = me->eventButtonIcon.Get()) {
            Engine::TweenManager::Kill(icon);
            icon->localScale = {1, 1, 1};
        }
    });
    _sequence.SetLink(this);
    return _sequence;
}

Engine::Task<void> EventButtonCollectable::AnimateSequence(float delay, Engine::CancellationToken token) {
    return RunCancellable(Engine::Ref<EventButtonCollectable>(this), delay, token);
}

// Static, with the reference passed by value, because the coroutine can outlive the component.
// After the delay the component is looked up again before it is touched.
Engine::Task<void> EventButtonCollectable::RunCancellable(Engine::Ref<EventButtonCollectable> self, float delay,
                                                          Engine::CancellationToken token) {
    if (self) self->KillSequence();
    try {
        co_await Engine::Tasks::Delay(static_cast<int>(delay * 1000), Engine::DelayType::Scaled, token);
        EventButtonCollectable* me = self.Get();
        Engine::Image* picture = me ? me->image.Get() : nullptr;
        if (!picture) co_return;
        Engine::Transform* icon = me->eventButtonIcon.Get();
        // Read after the delay, so the flight aims at where the icon is by then. Without an icon
        // the target is the picture's own position.
        const Engine::Vector3 target = icon ? icon->Position() : picture->transform()->Position();
        me->_sequence = Engine::Sequence::Create();
        me->_sequence.AppendCallback([self] {
            if (self) self->PlaySound(self->showClip);
        });
        me->_sequence.Append(Engine::TweenScale(picture->transform(), 1.0f, kPopSeconds).SetEase(Engine::Ease::OutBack));
        me->_sequence.AppendInterval(kCancellablePauseSeconds);
        me->_sequence.Append(Util::Helpers::DoPathBezierSameYAxis(picture->transform(), target, kFlightSeconds));
        me->_sequence.AppendCallback([self] {
            if (self) self->Arrive();
        });
        me->_sequence.SetLink(me);
        // The local handle keeps the wait on this sequence even if _sequence is given another one
        // meanwhile.
        Engine::Sequence running = me->_sequence;
        co_await Engine::AwaitCompletion(running, token);
    } catch (const Engine::OperationCanceledException& e) {
        Engine::Log::Info(std::string(kCanceledLog) + e.what());
        if (EventButtonCollectable* me = self.Get()) me->ResetCollectableAnimationElement();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kFailedLog) + e.what());
    }
    Engine::Log::Info(kFinishedLog);
}

// The delay falls between the pop and the show sound, not before the pop. With a delay of 1 the
// pop ends at 0.25, the sound plays at 1.25, and the flight runs from 1.5 to 1.8, where Arrive
// takes over.
void EventButtonCollectable::Animate(float delay) {
    KillSequence();
    Engine::Image* picture = image.Get();
    if (!picture) return;
    Engine::Transform* icon = eventButtonIcon.Get();
    const Engine::Vector3 target = icon ? icon->Position() : picture->transform()->Position();
    Engine::Ref<EventButtonCollectable> self(this);
    _sequence = Engine::Sequence::Create();
    _sequence.Append(Engine::TweenScale(picture->transform(), 1.0f, kPopSeconds).SetEase(Engine::Ease::OutBack));
    _sequence.AppendInterval(delay);
    _sequence.AppendCallback([self] {
        if (self) self->PlaySound(self->showClip);
    });
    _sequence.AppendInterval(kCancellablePauseSeconds);
    _sequence.Append(Util::Helpers::DoPathBezierSameYAxis(picture->transform(), target, kFlightSeconds));
    _sequence.AppendCallback([self] {
        if (self) self->Arrive();
    });
    _sequence.SetLink(this);
}

void EventButtonCollectable::ShowUniTask(int delay) {
    // The old source is cancelled before it is replaced, as afterwards nothing here could reach
    // the earlier show. A cancelled source stays cancelled, so each show needs a new one.
    if (cts) cts->Cancel();
    cts.emplace();
    Engine::Tasks::Forget(AnimateSequence(static_cast<float>(delay), cts->Token()));
}

// Reaches only a show started by ShowUniTask; sequences from Animate or the position overload do
// not listen to this token.
void EventButtonCollectable::CancelShow() {
    if (cts) cts->Cancel();
}

}  // namespace LiveEvents
