#pragma once
// A word placed on a puzzle's grid, as the layout tests write it: its first letter's row and
// column, its letters and its direction.

#include "game/puzzle/model/Puzzle.h"

#include <cstdint>

namespace PuzzleTest {

inline PuzzleWord W(int32_t r, int32_t c, const char16_t* word, bool horizontal) {
    PuzzleWord w;
    w.startRow = r;
    w.startColumn = c;
    w.word = word;
    w.isHorizontal = horizontal;
    return w;
}

}  // namespace PuzzleTest
