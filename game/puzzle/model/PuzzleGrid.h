#pragma once
// The grid a puzzle describes, cell by cell: for checking a puzzle read from outside and for
// drawing it as text rows.

#include "game/puzzle/model/Puzzle.h"

#include <string>
#include <vector>

namespace PuzzleGrid {

inline constexpr char16_t kEmptyCell = u'-';

// The grid's rows, `rowCount` texts of `columnCount` units each, letters where words lie and
// kEmptyCell elsewhere. Letters outside the grid are left out; a conflicting cell shows the
// letter of the later word.
std::vector<std::u16string> Rows(const Puzzle& puzzle);

// Empty when the puzzle is consistent: a non-negative size, at least one word, no empty word,
// every word inside the grid, and every cell two words share holding the same letter.
// Otherwise the first problem found, in words.
std::string Problem(const Puzzle& puzzle);

}  // namespace PuzzleGrid
