#pragma once
// The level's grid of letter tiles, as far as the screens over gameplay need it: while a
// screen is open over the board, taps on the grid do nothing. The tiles themselves, their
// layout and their reveal come with the board; until then this keeps whether the grid takes
// clicks and switches the touch colliders of the tiles placed under it.

#include "game/core/startup/SingletonBehaviour.h"

class GridSystem : public SingletonBehaviour<GridSystem> {
public:
    // Turns off the touch collider of every tile of the grid.
    void DisableClick();
    // Turns the touch collider of every tile back on.
    void EnableClick();

    bool IsClickEnabled() const { return clickEnabled_; }

private:
    void SetTileCollidersEnabled(bool enabled);

    bool clickEnabled_ = true;
};
