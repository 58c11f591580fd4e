#pragma once
// One letter on the plate: a disc that takes the level colour while the letter is part of the
// swipe, the letter itself, a ring that pulses when it is chosen, and a round touch area whose
// pointer events drive the swipe: a press starts it, entering a letter while pressed adds it
// (or steps back), and the release (reported to the letter pressed first, wherever the finger
// is lifted) submits the word.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/board/BoardFwd.h"

class PlateLetter : public Engine::Behaviour,
                    public Engine::IPointerDownHandler,
                    public Engine::IPointerEnterHandler,
                    public Engine::IPointerUpHandler {
public:
    static constexpr float kRingTime = 0.4f;
    static constexpr float kRingGrowth = 1.25f;
    static constexpr float kSelectTime = 0.1f;

    char16_t puzzleChar = u' ';
    Engine::Ref<Board::WorldLabel> text;
    Engine::Ref<Engine::SpriteRenderer> background;
    Engine::Ref<Engine::SpriteRenderer> ring;
    Engine::Ref<Engine::CircleCollider2D> collider;
    // The tint the select feedback gives the disc (the level colour).
    Engine::Color selectTint{};
    Engine::Color idleBackgroundColor;
    Engine::Color idleTextColor;
    float firstLocalRotation = 0;
    Engine::Vector3 firstLocalPosition{};
    Engine::Vector2 firstScale{};

    // Makes a letter object with its parts (the pool's template), inactive, under `parent`.
    static PlateLetter* Create(Engine::GameObject* parent);

    void Set(char16_t c, float scaleX, float scaleY);
    void Show(float delay);
    void OnSelect();
    void OnDeSelect();
    void ResetScaleAndPositions();
    void ResetCollectable();
    // Whether the letter shows as chosen (its disc coloured).
    bool IsSelectedLook() const;

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
};
