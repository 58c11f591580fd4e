#pragma once
// The board's extras in the main scene, after the level driver: the extra-word jar with its
// gift screen, the dictionary button, the praise ribbon and the plate's combo, and the hooks
// by which the level driver, the grid, the plate and the puzzle holder reach them and the
// special tiles.

#include "game/board/BoardScene.h"

#include <vector>

namespace Board::Extras {

// Keeps the jar and the dictionary button at their places for the screen's shape (beside
// the plate on a phone, at the screen's corners on a wide screen).
class ExtrasView : public Engine::Behaviour {
public:
    static bool IsWide(int width, int height) { return width > height; }

protected:
    void LateUpdate() override;

private:
    int width_ = 0, height_ = 0;
};

const std::vector<BoardEntry>& ExtrasManagers();

}  // namespace Board::Extras
