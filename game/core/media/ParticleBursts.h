#pragma once
// The game's one-shot sparkle bursts, made with the engine's particle system in one look: a
// ring of sparkles thrown out from a point, shrinking and fading as they go. A burst on a
// screen draws on that screen's canvas (in canvas units); a burst in the board's world draws
// in a sorting layer (in world units). They only decorate: nothing waits for them.

#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Effects {

inline constexpr const char* kSparkleSprite = "Board/Sparkle";

struct BurstLook {
    int count = 14;
    float speedMin = 300, speedMax = 520;  // units per second
    float sizeMin = 22, sizeMax = 40;      // units
    float lifetime = 0.6f;                 // seconds
    float radius = 0;                      // where the sparkles start, round the point
    // Sparkles per second for as long as it plays (it then loops until stopped), left behind
    // where they were born, so a moving emitter draws a trail; 0: the opening burst alone.
    float rate = 0;
    Engine::Vector2 box{};                 // a box shape instead of a circle, when not zero
    Engine::Color color{1.0f, 0.85f, 0.35f, 1.0f};
    Engine::Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    std::string sprite = kSparkleSprite;
};

// A stopped burst on a canvas, in a child named `name` of `parent` at its middle; Play() sets
// it off (again each time), Stop(true, clear) takes it away.
Engine::ParticleSystem* MakeCanvasBurst(Engine::GameObject* parent, const char* name, const BurstLook& look);
// A stopped burst in the world, under `parent`, in a sorting layer and order.
Engine::ParticleSystem* MakeWorldBurst(Engine::GameObject* parent, const char* name, const BurstLook& look,
                                       const std::string& sortingLayer, int sortingOrder);

}  // namespace Effects
