#pragma once
// The ring of lights around a prize wheel. While the wheel turns they flash all together
// (on 0.35 s, off 0.35 s); while it waits one light at a time runs around the ring, a step
// every 0.1 s. Each light's "Glow" child is what switches on and off. One pattern runs at a
// time: starting one, or stopping, ends the one before, though a flash already under way
// still switches its glow off at its own end.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <vector>

namespace LexoraSpinWheel {

class SpinWheelLightController : public Engine::Behaviour {
public:
    static constexpr const char* kGlowName = "Glow";
    static constexpr float kBlinkAllGap = 0.35f;
    static constexpr float kBlinkSeqGap = 0.1f;

    enum class Pattern { None, All, Sequence };

    // The lights in ring order; each has a child named "Glow".
    std::vector<Engine::Ref<Engine::Image>> lights;
    std::vector<Engine::Ref<Engine::GameObject>> glowes;

    void BlinkAll();
    void BlinkSeq();
    void StopBlinkAll();
    // One glow (or all) on now and off `gap` seconds later, each its own routine.
    void BlinkLight(Engine::GameObject* glow, float gap);
    void BlinkLights(float gap);

    // A ring of `count` lights of `size` around `centre` at `radius`, under `parent`.
    static SpinWheelLightController* BuildRing(Engine::GameObject* parent, float centreY, float radius, int count, float size);

    Pattern Running() const { return pattern_.IsRunning() ? running_ : Pattern::None; }
    // How many glows are lit now.
    int LitCount() const;

protected:
    void OnEnable() override;

private:
    void FindGlowes();
    void Stop();
    Engine::Routine AllTogether();
    Engine::Routine OneAfterAnother();
    static Engine::Routine Flash(Engine::Ref<Engine::GameObject> glow, float gap);

    Engine::Coroutine pattern_;
    Pattern running_ = Pattern::None;
};

}  // namespace LexoraSpinWheel
