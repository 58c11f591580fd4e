#pragma once
// One sparkle trail of the praise ribbon: from its first point it moves through the others in
// the times given, emitting as it goes, then returns to the start and stops.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <vector>

class MotivationParticleController : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::Transform>> pathTransforms;
    // animTimes[i] is the time of the move to point i; entry 0 is not used.
    std::vector<float> animTimes;
    Engine::Ref<Engine::ParticleSystem> _particleSystem;
    Engine::Sequence seq;

    void Animate();
    void Stop();

protected:
    void Awake() override;
};
