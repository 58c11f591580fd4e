/*
 * Steps and draws one particle system per palette colour as a single canvas graphic. Making the
 * burst sets up the systems and keeps them disabled, so they move only through this component's
 * own update. Playing restarts them together, each frame advances them by unscaled time, and the
 * mesh pass joins their separate meshes into the one the canvas draws.
 */
#include "game/screens/offers/OfferBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/world2d/ParticleSystem.h"
#include "game/rewards/common/RewardArt.h"
#include "game/shop/offers/OfferArt.h"

namespace Offers {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// The steady rate is zero and looping is off, so everything a system emits comes from the one
// burst at time 0. A play therefore gives 14 pieces a colour, 56 over the four colours.
void Configure(Engine::ParticleSystem& system, Engine::Color colour) {
    system.main.duration = 0.1f;
    system.main.loop = false;
    system.main.playOnAwake = false;
    system.main.startLifetime = {0.9f, 1.4f};
    system.main.startSpeed = {520, 1100};
    system.main.startSize = {16, 30};
    system.main.startRotation = {0, kTwoPi};
    system.main.startColor = colour;
    // Canvas units fall about 1400 a second squared: the pieces arc up and drop away.
    system.main.gravityModifier = 140;
    system.main.useUnscaledTime = true;
    system.emission.rateOverTime = 0;
    system.emission.bursts = {Engine::ParticleBurst{0, static_cast<float>(OfferBurst::kPerColour)}};
    system.shape.radius = 40;
    // Whole for most of their lives, then fading out.
    system.colorOverLifetime.enabled = true;
    // Each key is a value and then its place in the piece's life. A piece that lives 1 second
    // stays opaque for 0.6 seconds and fades over the last 0.4.
    system.colorOverLifetime.color.SetKeys({{Engine::Color::White(), 0}, {Engine::Color::White(), 1}}, {{1, 0}, {1, 0.6f}, {0, 1}});
    system.sizeOverLifetime.enabled = true;
    system.sizeOverLifetime.endMultiplier = 0.5f;
}

}  // namespace

OfferBurst* OfferBurst::Make(Engine::GameObject* parent, Engine::Vector2 position) {
    Engine::GameObject* object = Rewards::Art::MakeUi("Burst", parent, {10, 10}, position);
    auto* burst = object->AddComponent<OfferBurst>();
    burst->raycastTarget = false;
    for (Engine::Color colour : {Rewards::Art::kTitle, Art::kBadge, Rewards::Art::kCollectGreen, Art::kRibbon}) {
        auto* system = object->AddComponent<Engine::ParticleSystem>();
        Configure(*system, colour);
        // Stepped and drawn by the burst, not as a world renderer.
        system->SetEnabled(false);
        burst->systems_.push_back(system);
    }
    return burst;
}

void OfferBurst::Play() {
    ++plays_;
    for (Engine::ParticleSystem* system : systems_) {
        // Pieces still in flight are cleared first, so a second play starts afresh instead of
        // adding to the first.
        system->Stop(false, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        system->Play(false);
    }
}

int OfferBurst::ParticleCount() const {
    int count = 0;
    for (const Engine::ParticleSystem* system : systems_) count += system->particleCount();
    return count;
}

void OfferBurst::Update() {
    const float dt = Engine::Time::unscaledDeltaTime();
    for (Engine::ParticleSystem* system : systems_) system->Simulate(dt);
}

void OfferBurst::PopulateMesh(Engine::UIMesh& out) const {
    out.sprite.clear();
    const float alpha = GroupAlpha();
    for (const Engine::ParticleSystem* system : systems_) {
        Engine::UIMesh part;
        system->BuildMesh(part);
        const auto base = static_cast<uint32_t>(out.vertices.size());
        for (Engine::UIVertex v : part.vertices) {
            v.color.a *= alpha;
            out.vertices.push_back(v);
        }
        // Indices count from their own system's first vertex, so they are shifted by what is
        // already merged. With 56 vertices in place, index 0 of the next system becomes 56.
        for (uint32_t i : part.indices) out.indices.push_back(base + i);
    }
}

}  // namespace Offers
