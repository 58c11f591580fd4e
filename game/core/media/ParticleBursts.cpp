/*
 * Turns a BurstLook into a ready particle system, on a canvas or in the world. Both makers create
 * the object, pass its system through the shared Configure, add what their kind of drawing needs
 * and only then activate it.
 */
#include "game/core/media/ParticleBursts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/world2d/Gradient.h"
#include "engine/world2d/ParticleSystem.h"
#include "engine/world2d/UIParticle.h"

#include <algorithm>

namespace Effects {
namespace {

void Configure(Engine::ParticleSystem& p, const BurstLook& look) {
    p.main.playOnAwake = false;
    // Looping is tied to the rate: with a rate of 0 a loop would repeat the opening burst, which
    // is meant to go off once for each Play.
    p.main.loop = look.rate > 0;
    if (look.rate > 0) p.main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    p.main.duration = look.lifetime;
    p.main.startLifetime = Engine::MinMaxCurve(look.lifetime * 0.7f, look.lifetime);
    p.main.startSpeed = Engine::MinMaxCurve(look.speedMin, look.speedMax);
    p.main.startSize = Engine::MinMaxCurve(look.sizeMin, look.sizeMax);
    p.main.startRotation = Engine::MinMaxCurve(0, 3.14159265f);
    p.main.startColor = Engine::Color::White();
    // Room for the opening burst plus the sparkles the rate can keep alive at once, and one spare.
    // A count of 14, a rate of 30 and a lifetime of 0.5 give 14 + 15 + 1 = 30.
    p.main.maxParticles = std::max(look.count, 1) + static_cast<int>(look.rate * look.lifetime) + 1;
    p.emission.rateOverTime = look.rate;
    p.emission.bursts = {Engine::ParticleBurst{0, static_cast<float>(look.count)}};
    // One positive side is enough to choose the box, so a box with only a width emits along a
    // line.
    if (look.box.x > 0 || look.box.y > 0) {
        p.shape.shapeType = Engine::ParticleSystemShapeType::Box;
        p.shape.scale = {look.box.x, look.box.y, 0};
    } else {
        p.shape.shapeType = Engine::ParticleSystemShapeType::Circle;
        p.shape.radius = look.radius;
        // Zero thickness starts the sparkles on the circle's rim rather than across its area.
        p.shape.radiusThickness = 0;
    }
    p.colorOverLifetime.enabled = true;
    p.colorOverLifetime.color = Engine::Gradient::Between(look.color, look.endColor);
    p.sizeOverLifetime.enabled = true;
    p.sizeOverLifetime.startMultiplier = 1;
    p.sizeOverLifetime.endMultiplier = 0.3f;
    p.sprite = look.sprite;
}

}  // namespace

Engine::ParticleSystem* MakeCanvasBurst(Engine::GameObject* parent, const char* name, const BurstLook& look) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent, false);
    auto* rect = static_cast<Engine::RectTransform*>(object->transform());
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    auto* particles = object->AddComponent<Engine::ParticleSystem>();
    Configure(*particles, look);
    object->AddComponent<Engine::UIParticle>();  // after the system: it takes over its drawing
    // Activated after Configure has cleared playOnAwake, so that this does not set the burst off.
    object->SetActive(true);
    return particles;
}

Engine::ParticleSystem* MakeWorldBurst(Engine::GameObject* parent, const char* name, const BurstLook& look,
                                       const std::string& sortingLayer, int sortingOrder) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent, false);
    auto* particles = object->AddComponent<Engine::ParticleSystem>();
    Configure(*particles, look);
    // There is no canvas to order the drawing here, so the layer and order decide what the burst
    // covers.
    particles->sortingLayerName = sortingLayer;
    particles->sortingOrder = sortingOrder;
    object->SetActive(true);
    return particles;
}

}  // namespace Effects
