#pragma once
// The combo around the letter plate: grid words found one after another, with no rejected
// word between them. The second word in a row starts the combo's sparkles, the third steps
// them up (and they keep going from there), and a rejected word ends a running combo with a
// break burst. Repeated and extra words neither raise nor break it.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "game/core/startup/SingletonBehaviour.h"

class PlateComboController : public SingletonBehaviour<PlateComboController> {
public:
    // What one call of SetCombo plays, from the count before it.
    enum class Effect { None, Start, StepUp, Break };

    Engine::Ref<Engine::ParticleSystem> ComboStepUpParent;
    Engine::Ref<Engine::ParticleSystem> ComboStepUpChild;
    Engine::Ref<Engine::ParticleSystem> ComboStepUpChildLetter;
    Engine::Ref<Engine::ParticleSystem> ComboStepStartParent;
    Engine::Ref<Engine::ParticleSystem> ComboStepStartChild;
    Engine::Ref<Engine::ParticleSystem> ComboStepStartChildLetter;
    Engine::Ref<Engine::ParticleSystem> ComboStep1;
    Engine::Ref<Engine::ParticleSystem> ComboBreak;
    Engine::Ref<Engine::ParticleSystem> ComboStep2Parent;
    Engine::Ref<Engine::ParticleSystem> ComboStep2Child;
    int ComboCount = 0;

    // The rule: the effect of a found (stepUp) or rejected word at count `before`.
    static Effect EffectFor(int before, bool stepUp);

    void SetCombo(bool stepUp);
    void ResetCombo();
    // Sizes the effects to the plate and moves them to it; the plate calls it when shown.
    void AdjustComboMetrics();
    void StopAllParticles();
    Effect LastEffect() const { return last_; }

protected:
    void Awake() override;

private:
    Effect last_ = Effect::None;
};
