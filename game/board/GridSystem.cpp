/*
 * Switches all touch colliders under the grid together and remembers the choice.
 */
#include "game/board/GridSystem.h"

#include "engine/world2d/Collider2D.h"

void GridSystem::DisableClick() { SetTileCollidersEnabled(false); }

void GridSystem::EnableClick() { SetTileCollidersEnabled(true); }

void GridSystem::SetTileCollidersEnabled(bool enabled) {
    clickEnabled_ = enabled;
    // True includes inactive children, so tiles hidden now get the setting too.
    for (Engine::Collider2D* collider : gameObject()->GetComponentsInChildren<Engine::Collider2D>(true)) {
        collider->SetEnabled(enabled);
    }
}
