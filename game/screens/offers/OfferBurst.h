#pragma once
// A burst of confetti over an offer's popup (its first opening, a purchase): engine particle
// systems, one per colour of the game's palette, simulated in the popup's canvas units and drawn
// as part of its canvas, so the burst lies over the popup's panel (a world renderer would draw
// under every overlay canvas). The systems themselves stay disabled as world renderers; this
// graphic steps them on real frame time. It only decorates: nothing waits for it.

#include "engine/core/EngineFwd.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace Offers {

class OfferBurst : public Engine::Graphic {
public:
    static constexpr int kPerColour = 14;

    // A burst object centred at `position` in `parent`, drawn over the parent's earlier children.
    static OfferBurst* Make(Engine::GameObject* parent, Engine::Vector2 position);

    void Play();
    int Plays() const { return plays_; }
    // Particles alive now, over every colour.
    int ParticleCount() const;

    void PopulateMesh(Engine::UIMesh& out) const override;

protected:
    void Update() override;

private:
    std::vector<Engine::ParticleSystem*> systems_;
    int plays_ = 0;
};

}  // namespace Offers
