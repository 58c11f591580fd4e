#pragma once
// The flight of a newly granted crown as the tournament screen closes: the crown leaves the
// strip's focused crown and flies, growing or shrinking to its target's size, to the crown
// over the profile button at the top of home's left column, changing to the profile's look on
// the way; there it lands and fades. It lives on a canvas of its own over the tournament
// screen and under the popups, and never takes a tap.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>

namespace Tournament {

class TournamentScreen;

class TournamentGrantedCrownController : public Engine::Behaviour {
public:
    static constexpr int kCanvasOrder = 115;
    static constexpr float kFadeSeconds = 0.2f;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Image> crownImage;   // the flying crown
    Engine::Ref<Engine::Image> targetImage;  // where it lands
    // Sparkles behind the crown while it flies, and the burst where it lands (canvas-drawn).
    Engine::Ref<Engine::ParticleSystem> sourceParticleImage;
    Engine::Ref<Engine::ParticleSystem> targetParticleImage;
    float moveDuration = 1.5f;
    std::string scrollCrownSprite;
    std::string profileCrownSprite;

    // The one of the world, made under the scene's persistent objects on first use.
    static TournamentGrantedCrownController* Current();
    // Places the crown over the strip's focused crown, with the sprites of the player's
    // crown; a total below the first milestone keeps the sprites of an earlier flight.
    void Init(TournamentScreen& screen);
    // The flight: it changes its look two thirds of the way and lands at moveDuration.
    Engine::Routine AnimateCrown();
    void Move();
    bool IsFlying() const { return flying_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StopBursts();
    bool flying_ = false;
};

}  // namespace Tournament
