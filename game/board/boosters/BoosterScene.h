#pragma once
// The boosters' part of the main scene: the booster canvas with the lamp, hammer, parachute,
// shuffle and rewarded coin buttons and the hammer's selection panel, the board's dimming
// panel, the two hammers, the plane and the parachutes' parent; and the hooks by which the
// grid, the swipe and the level driver reach them.

#include "engine/core/EngineFwd.h"

namespace Booster {

// Builds the boosters on `object` (the entry of the board's creation order).
void AddBoosters(Engine::GameObject* object);
// Shows or hides every gameplay booster button (the level driver's gameplay buttons).
void ShowBoosterButtons(bool shown);

}  // namespace Booster
