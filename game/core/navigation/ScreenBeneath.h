#pragma once
// What a popup or layout screen does to the screen beneath it: the home screen is hidden and
// shown again, the level end is faded with its buttons, and over gameplay the grid stops
// taking clicks and the plate is blocked, for as long as the screen holds them. Any other screen beneath is left alone. The managers
// are reached through Neighbours(); as wired in the main scene, a missing manager fails as a
// missing instance does (MissingInstanceError), for the caller to catch.

#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/MenuType.h"

namespace Manager {

// Hides the screen that `activeMenu` names (when opening over it); over gameplay the opening
// screen's hold keeps the board.
void HideScreenBeneath(MenuType activeMenu, InputHold& boardHold);
// Shows it again (when closing).
void ReshowScreenBeneath(MenuType activeMenu);
// The closing screen gives the board back, whatever lies beneath now.
void ReleaseBoard(InputHold& boardHold);

}  // namespace Manager
