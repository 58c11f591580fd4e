#pragma once
// Punches and shakes: a value kicked away from where it is and brought back, over the
// tween's duration. A punch swings towards the punch vector and back, `vibrato` half-swings
// in all, fading to rest; the backward swings are scaled by `elasticity` (0: none, 1: as far
// as the forward ones). A shake jumps between random points around the start, about
// `vibrato` per second, each about opposite the last (`randomness` degrees of spread), and
// ends on the start; with `fadeOut` the jumps shrink to nothing. A shake's randomness comes
// from its seed, or from the tween manager's seeded generator when the seed is 0, so the
// same seed shakes the same way.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>

namespace Engine {

struct PunchSettings {
    int vibrato = 10;
    float elasticity = 1;
};

struct ShakeSettings {
    int vibrato = 10;
    float randomness = 90;  // degrees, 0..180
    bool fadeOut = true;
    uint32_t seed = 0;
};

// Shakes and punches move x and y along a direction; z follows the direction's x part (so a
// rotation shake of (0, 0, s) swings back and forth about z).
Tween PunchTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration,
                 PunchSettings settings = {});
Tween ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 strength,
                 float duration, ShakeSettings settings = {});

}  // namespace Engine
