#pragma once
// The particles of the ParticleSystem on the same object, drawn on the canvas above it instead
// of in the world: a burst over an interface screen (a crown landing, an egg opening) draws in
// that screen's order, in canvas units, faded with the canvas groups above it. The system
// still simulates itself; this graphic only draws what it holds and never takes a tap.

#include "engine/ui/Graphic.h"

namespace Engine {

class ParticleSystem;

class UIParticle : public Graphic {
public:
    UIParticle() { raycastTarget = false; }

    // The system drawn; found on the object when the graphic wakes.
    ParticleSystem* system() const;

    void PopulateMesh(UIMesh& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Adopt();
};

}  // namespace Engine
