/*
 * Keeps the hook table in world-local storage and hands out a mutable reference.
 */
#include "game/core/navigation/ScreenNeighbours.h"

#include "engine/core/WorldLocal.h"

namespace Manager {
namespace {
Engine::WorldLocal<ScreenNeighbours> s_neighbours;
}  // namespace

ScreenNeighbours& Neighbours() { return *s_neighbours; }

}  // namespace Manager
