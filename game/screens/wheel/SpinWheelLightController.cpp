/*
 * Builds a ring of bulbs and drives their glow children with coroutines. BuildRing fills the light
 * list, FindGlowes turns it into a matching glow list, and the two pattern routines walk that
 * list, starting a separate Flash for each glow they light. Both patterns go through Stop first,
 * so pattern_ holds at most one loop.
 */
#include "game/screens/wheel/SpinWheelLightController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/common/RewardArt.h"

#include <cmath>

namespace LexoraSpinWheel {

namespace {
constexpr Engine::Color kBulbOff{0.55f, 0.42f, 0.22f, 1};
constexpr Engine::Color kGlow{1.0f, 0.93f, 0.55f, 1};
}  // namespace

void SpinWheelLightController::OnEnable() { FindGlowes(); }

SpinWheelLightController* SpinWheelLightController::BuildRing(Engine::GameObject* parent, float centreY, float radius, int count,
                                                              float size) {
    using Rewards::Art::MakeUi;
    Engine::GameObject* ring = MakeUi("Lights", parent, {0, 0}, {0, centreY});
    auto* controller = ring->AddComponent<SpinWheelLightController>();
    for (int i = 0; i < count; ++i) {
        // The angle runs clockwise from the top: with 16 lights, light 0 is at (0, radius) and
        // light 4, a quarter turn on, at (radius, 0).
        const float radians = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        Engine::GameObject* light = MakeUi("Light", ring, {size, size}, {radius * std::sin(radians), radius * std::cos(radians)});
        auto* bulb = light->AddComponent<Engine::Image>();
        bulb->sprite = Rewards::Art::kRoundSprite;
        bulb->color = kBulbOff;
        bulb->raycastTarget = false;
        Engine::GameObject* glow = MakeUi(kGlowName, light, {size * 1.5f, size * 1.5f}, {0, 0});
        auto* shine = glow->AddComponent<Engine::Image>();
        shine->sprite = Rewards::Art::kRoundSprite;
        shine->color = kGlow;
        shine->raycastTarget = false;
        glow->SetActive(false);
        controller->lights.emplace_back(bulb);
    }
    // Collected here because lights was still empty when the component was added.
    controller->FindGlowes();
    return controller;
}

void SpinWheelLightController::FindGlowes() {
    // Equal sizes count as already collected. A light that is gone or has no glow child still gets
    // a null entry, so indexes match and the sizes agree next time.
    if (glowes.size() == lights.size()) return;
    glowes.clear();
    for (const Engine::Ref<Engine::Image>& light : lights) {
        Engine::Transform* glow = light ? light->transform()->Find(kGlowName) : nullptr;
        glowes.emplace_back(glow ? glow->gameObject() : nullptr);
    }
}

int SpinWheelLightController::LitCount() const {
    int lit = 0;
    for (const Engine::Ref<Engine::GameObject>& glow : glowes)
        if (glow && glow->ActiveSelf()) ++lit;
    return lit;
}

void SpinWheelLightController::Stop() {
    if (pattern_) StopCoroutine(pattern_);
    pattern_ = {};
    running_ = Pattern::None;
}

void SpinWheelLightController::BlinkAll() {
    Stop();
    FindGlowes();
    if (!gameObject()->ActiveInHierarchy()) return;
    running_ = Pattern::All;
    pattern_ = StartCoroutine(AllTogether());
}

void SpinWheelLightController::BlinkSeq() {
    Stop();
    FindGlowes();
    // OneAfterAnother reads glowes[0] at once, so an empty list must not reach it.
    if (!gameObject()->ActiveInHierarchy() || glowes.empty()) return;
    running_ = Pattern::Sequence;
    pattern_ = StartCoroutine(OneAfterAnother());
}

void SpinWheelLightController::StopBlinkAll() {
    Stop();
    for (const Engine::Ref<Engine::GameObject>& glow : glowes)
        if (glow) glow->SetActive(false);
}

void SpinWheelLightController::BlinkLight(Engine::GameObject* glow, float gap) {
    if (glow && gameObject()->ActiveInHierarchy()) StartCoroutine(Flash(Engine::Ref<Engine::GameObject>(glow), gap));
}

void SpinWheelLightController::BlinkLights(float gap) {
    for (const Engine::Ref<Engine::GameObject>& glow : glowes) BlinkLight(glow.Get(), gap);
}

// Holds its own reference by value and tests it again after the wait, since the glow may be
// destroyed meanwhile.
Engine::Routine SpinWheelLightController::Flash(Engine::Ref<Engine::GameObject> glow, float gap) {
    if (glow) glow->SetActive(true);
    co_await Engine::WaitForSeconds{gap};
    if (glow) glow->SetActive(false);
}

Engine::Routine SpinWheelLightController::AllTogether() {
    while (true) {
        BlinkLights(kBlinkAllGap);
        // The flash uses the first 0.35 s of this 0.7 s and the ring is dark for the rest.
        co_await Engine::WaitForSeconds{2 * kBlinkAllGap};
    }
}

Engine::Routine SpinWheelLightController::OneAfterAnother() {
    size_t i = 0;
    while (true) {
        // Wraps at the end of the ring: with 16 glows, 15 is followed by 0.
        if (i >= glowes.size()) i = 0;
        BlinkLight(glowes[i].Get(), kBlinkSeqGap);
        co_await Engine::WaitForSeconds{kBlinkSeqGap};
        ++i;
    }
}

}  // namespace LexoraSpinWheel
