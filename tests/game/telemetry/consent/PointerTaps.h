#pragma once
// Taps with the engine's pointer input, as a player's finger would.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "platform/ui/PlaceholderPanel.h"

#include <string>

namespace PointerTaps {

inline Engine::Vector2 Centre(Engine::GameObject* object) {
    auto corners = static_cast<Engine::RectTransform*>(object->transform())->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

inline void Tap(Engine::World& world, Engine::Vector2 at) {
    Engine::Input::SimulatePointerDown(at.x, at.y);
    world.Step();
    Engine::Input::SimulatePointerUp(at.x, at.y);
    world.Step();
}

// Presses a placeholder panel's button by its label; false when the panel has none.
inline bool Press(Engine::World& world, Engine::GameObject* panel, const std::string& label) {
    Engine::GameObject* button = Platform::PlaceholderPanel::FindButton(panel, label);
    if (!button) return false;
    Tap(world, Centre(button));
    return true;
}

}  // namespace PointerTaps
