#pragma once
// The small building blocks the level-end screens are made of in code: a sized and placed
// interface object, a tinted picture that lets taps through, and a centred label.

#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"

namespace ScreenManager::UiParts {

Engine::RectTransform* Rect(Engine::GameObject* object);
Engine::GameObject* MakeUi(const char* name, Engine::GameObject* parent, Engine::Vector2 size, Engine::Vector2 position);
Engine::Image* MakeImage(const char* name, Engine::GameObject* parent, Engine::Vector2 size, Engine::Vector2 position,
                         Engine::Color color, const char* sprite = nullptr);
Engine::Text* MakeLabel(const char* name, Engine::GameObject* parent, Engine::Vector2 size, Engine::Vector2 position,
                        float fontSize, Engine::Color color = Engine::Color::White());

}  // namespace ScreenManager::UiParts
