/*
 * Draws a ParticleSystem's particles into a UI mesh, and clears the system's drawnInWorld flag
 * from Awake until OnDestroy so they are not drawn twice. The system is looked up on each use, so
 * an object without one simply draws nothing.
 */
#include "engine/world2d/UIParticle.h"

#include "engine/core/GameObject.h"
#include "engine/world2d/ParticleSystem.h"

namespace Engine {

ParticleSystem* UIParticle::system() const { return gameObject() ? gameObject()->GetComponent<ParticleSystem>() : nullptr; }

void UIParticle::Adopt() {
    if (ParticleSystem* p = system()) p->drawnInWorld = false;
}

void UIParticle::Awake() { Adopt(); }

void UIParticle::OnDestroy() {
    if (ParticleSystem* p = system()) p->drawnInWorld = true;
}

void UIParticle::PopulateMesh(UIMesh& out) const {
    const ParticleSystem* p = system();
    if (!p) return;
    const Color tint = DrawColor();
    out.sprite = p->sprite;
    for (const ParticleSystem::Particle& particle : p->GetParticles()) {
        const Color c = p->ParticleColor(particle);
        // Multiplies channel by channel: particle alpha 0.5 under tint alpha 0.5 gives 0.25.
        out.AddQuad(p->ParticleCorners(particle), UIMesh::kFullUVs, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
}

}  // namespace Engine
