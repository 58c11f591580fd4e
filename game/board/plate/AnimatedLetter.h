#pragma once
// A letter flying from the formed word to its tile in the grid: it starts on the shown
// character, waits its turn, grows and curves to the tile, reveals the tile on landing and
// goes back to the flying-letter pool.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "game/board/BoardFwd.h"

struct PuzzleWord;

class AnimatedLetter : public Engine::Behaviour {
public:
    static constexpr float kDefaultDelay = 0.04f;
    static constexpr float kStartPause = 0.05f;
    static constexpr float kFlightScale = 1.5f;
    static constexpr float kLandingScale = 1.3f;
    static constexpr float kLandingTime = 0.05f;

    Engine::Ref<Board::WorldLabel> text;
    Engine::Ref<Engine::SpriteRenderer> disc;
    Engine::Ref<Engine::GameObject> animatedArea;
    float delay = kDefaultDelay;

    // Makes a flying letter (the pool's template), inactive, under `parent`.
    static AnimatedLetter* Create(Engine::GameObject* parent);

    void Set(float x, float y, char16_t c);
    void GotoTile(const PuzzleWord& word, int charIndex);
    bool IsFlying() const { return flying_; }

private:
    bool flying_ = false;
};
