#pragma once
// The ticking minute hand of the event popups' clocks (the live events', the race's and the
// avatar event's): a quarter turn with a little overshoot, then a second's rest, for as long as
// its popup lives.

#include "engine/core/EngineFwd.h"
#include "engine/tween/Tween.h"

namespace LiveEvents {

// Stops the hand's tweens and sets it upright.
void ResetMinuteHand(Engine::Transform* hand);
// Starts the endless tick on `hand`, ending with `owner`; an empty sequence without a hand.
Engine::Sequence TickMinuteHand(Engine::Transform* hand, const Engine::Object* owner);

}  // namespace LiveEvents
