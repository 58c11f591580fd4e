/*
 * Overwrites the swipe state, so one release ends several blocks.
 */
#include "game/board/PlateSystem.h"

void PlateSystem::BlockPlate() { swipeState_ = SwipeState::Blocked; }

void PlateSystem::UnBlockPlate() { swipeState_ = SwipeState::Released; }
