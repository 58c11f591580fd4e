/*
 * Keeps the count of found words in a row and plays the particle effects that go with it. SetCombo
 * asks EffectFor what the count before the word calls for, plays that, and then updates the count;
 * ResetCombo clears the count and the effects without a burst. AdjustComboMetrics fits the effects
 * to the plate.
 */
#include "game/board/extras/PlateComboController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/SpritePreload.h"
#include "engine/world2d/ParticleSystem.h"
#include "game/board/extras/ExtrasArt.h"
#include "game/board/plate/PlateSystem.h"

namespace {

void Play(const Engine::Ref<Engine::ParticleSystem>& p) {
    if (Engine::ParticleSystem* s = p.Get()) s->Play();
}
void Stop(const Engine::Ref<Engine::ParticleSystem>& p) {
    if (Engine::ParticleSystem* s = p.Get()) s->Stop();
}
void Radius(const Engine::Ref<Engine::ParticleSystem>& p, float radius) {
    if (Engine::ParticleSystem* s = p.Get()) s->shape.radius = radius;
}
void StartSize(const Engine::Ref<Engine::ParticleSystem>& p, float size) {
    if (Engine::ParticleSystem* s = p.Get()) s->main.startSize = size;
}

}  // namespace

// Found words at counts 0, 1, 2 and 3 give None, Start, StepUp and None; from there on the step-up
// effects are left running. A rejected word gives Break from count 2 up, and None at 0 or 1, where
// no combo has started.
PlateComboController::Effect PlateComboController::EffectFor(int before, bool stepUp) {
    if (stepUp) {
        if (before == 1) return Effect::Start;
        if (before == 2) return Effect::StepUp;
        return Effect::None;
    }
    return before > 1 ? Effect::Break : Effect::None;
}

void PlateComboController::Awake() {
    SingletonBehaviour::Awake();
    StopAllParticles();
}

void PlateComboController::SetCombo(bool stepUp) {
    // The halo shows from the next word in a row on. Its picture is large and soft (drawn large
    // to stay crisp on a tablet) and takes tens of milliseconds to read: it is read ahead now,
    // and kept, so no combo waits for it.
    if (stepUp && ComboCount == 0) Engine::SpritePreload::Hold(Board::Extras::Art::ComboHalo);
    last_ = EffectFor(ComboCount, stepUp);
    switch (last_) {
        case Effect::Start:
            Play(ComboStepStartParent);
            Play(ComboStep1);
            break;
        case Effect::StepUp:
            Stop(ComboStep1);
            Play(ComboStepUpParent);
            Play(ComboStep2Parent);
            break;
        case Effect::Break:
            // The break effect is itself in the stopped set, so it has to be played after the
            // stop.
            StopAllParticles();
            Play(ComboBreak);
            break;
        case Effect::None: break;
    }
    ComboCount = stepUp ? ComboCount + 1 : 0;
}

void PlateComboController::ResetCombo() {
    ComboCount = 0;
    last_ = Effect::None;
    StopAllParticles();
}

void PlateComboController::StopAllParticles() {
    // The start effect's parent and child finish on their own.
    for (auto* p : {&ComboStepUpParent, &ComboStepUpChild, &ComboStepUpChildLetter, &ComboStep1, &ComboBreak,
                    &ComboStep2Parent, &ComboStep2Child, &ComboStepStartChildLetter}) {
        Stop(*p);
    }
}

void PlateComboController::AdjustComboMetrics() {
    PlateSystem* plate = PlateSystem::instance().Get();
    if (!plate) return;
    transform()->SetPosition(plate->transform()->Position());
    // The count is left alone, so a running combo goes on counting after its effects stop.
    StopAllParticles();
    const float p = plate->plateSize.x;
    // The plate's width serves as a diameter: a width of 4 gives a radius of 2, and 2 * 1.15 = 2.3
    // for ComboStep2Parent.
    Radius(ComboStepUpChild, p * 0.5f);
    Radius(ComboStepUpChildLetter, p * 0.5f);
    StartSize(ComboStepUpParent, p * 2);
    Radius(ComboStep1, p * 0.5f);
    Radius(ComboBreak, p * 0.5f);
    Radius(ComboStep2Parent, p * 0.5f * 1.15f);
    Radius(ComboStep2Child, p * 0.5f);
    Radius(ComboStepStartChildLetter, p * 0.5f);
    Radius(ComboStepStartChild, p * 0.5f);
    StartSize(ComboStepStartParent, p * 2 * 0.8f);
}
