/*
 * Moves a particle emitter along a list of points with one tween sequence, which Animate builds
 * and Stop kills.
 */
#include "game/board/extras/MotivationParticleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/world2d/ParticleSystem.h"

void MotivationParticleController::Awake() {
    if (!_particleSystem) _particleSystem = Engine::Ref<Engine::ParticleSystem>(GetComponent<Engine::ParticleSystem>());
}

void MotivationParticleController::Animate() {
    if (pathTransforms.empty()) return;
    Engine::Ref<MotivationParticleController> self(this);
    auto at = [self](size_t i) {
        MotivationParticleController* me = self.Get();
        // A missing point yields the origin instead of failing.
        Engine::Transform* point = me && i < me->pathTransforms.size() ? me->pathTransforms[i].Get() : nullptr;
        return point ? point->Position() : Engine::Vector3{};
    };
    seq = Engine::Sequence::Create();
    seq.AppendCallback([self, at] {
        MotivationParticleController* me = self.Get();
        if (!me) return;
        me->transform()->SetPosition(at(0));
        if (Engine::ParticleSystem* p = me->_particleSystem.Get()) p->Play();
    });
    // Point 0 is set by the callbacks, so the moves start at 1. Their targets are read now, while
    // at(0) is read when each callback runs; a missing time means 0.1 seconds.
    for (size_t i = 1; i < pathTransforms.size(); ++i) {
        const float time = i < animTimes.size() ? animTimes[i] : 0.1f;
        seq.Append(Engine::TweenMove(transform(), at(i), time));
    }
    seq.AppendCallback([self, at] {
        MotivationParticleController* me = self.Get();
        if (!me) return;
        me->transform()->SetPosition(at(0));
        if (Engine::ParticleSystem* p = me->_particleSystem.Get()) p->Stop();
    });
    seq.SetLink(this);
}

void MotivationParticleController::Stop() {
    // Killing the sequence skips its last callback, so the particles are stopped here and the
    // trail stays where it was.
    seq.Kill();
    if (Engine::ParticleSystem* p = _particleSystem.Get()) p->Stop();
}
