#pragma once
// The hooks through which the lower modules reach the ones above them (core reaches the
// screens, the board, the analytics, the ads, the shop and the game server; the puzzle module
// reaches the board): installed once per world, before its scenes are built. Each hook calls
// the manager's single instance as it is when the hook runs.

namespace Game {

void WireModules();
// The notifications' and the developer options' hooks (WiringTelemetry.cpp); part of WireModules.
void WireTelemetryNeighbours();
// The shop's openings, its purchases and its hooks (WiringShop.cpp); part of WireModules.
void WireShop();

}  // namespace Game
