#pragma once
// The small building blocks the level-end screens are made of in code: their palette, a sized
// and placed interface object, a tinted picture that lets taps through, and a centred label.

#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"

namespace ScreenManager::UiParts {

// The level-end screens' palette, one with the board's backdrop: the night-blue veil (as opaque
// as each screen wants it), the darker plate of tracks and rewards, and the warm gold of titles.
constexpr Engine::Color Night(float alpha) { return {0.10f, 0.09f, 0.22f, alpha}; }
inline constexpr Engine::Color kPlate{0.08f, 0.07f, 0.20f, 0.85f};
inline constexpr Engine::Color kGold{1.0f, 0.85f, 0.35f, 1};

Engine::RectTransform* Rect(Engine::GameObject* object);
Engine::GameObject* MakeUi(const char* name, Engine::GameObject* parent, Engine::Vector2 size, Engine::Vector2 position);
Engine::Image* MakeImage(const char* name, Engine::GameObject* parent, Engine::Vector2 size, Engine::Vector2 position,
                         Engine::Color color, const char* sprite = nullptr);
Engine::Text* MakeLabel(const char* name, Engine::GameObject* parent, Engine::Vector2 size, Engine::Vector2 position,
                        float fontSize, Engine::Color color = Engine::Color::White());

}  // namespace ScreenManager::UiParts
