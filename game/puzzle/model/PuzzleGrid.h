#pragma once
// The grid a puzzle describes, cell by cell: for checking a puzzle read from outside and for
// drawing it as text rows.

#include "game/puzzle/model/Puzzle.h"

#include <string>
#include <vector>

namespace PuzzleGrid {

inline constexpr char16_t kEmptyCell = u'-';

// The most rows, and the most columns, a puzzle may have. The layout starts a board at the
// longest word's length (at most a plate's letters) and grows it one row or column at a time,
// at most 40 times past the size its letters need; the shipped puzzles are at most 12 a side.
// A bigger size comes only from damaged or hostile data, and checking one would cost rows x
// columns of memory.
inline constexpr int32_t kMaxSide = 256;

// The grid's rows, `rowCount` texts of `columnCount` units each, letters where words lie and
// kEmptyCell elsewhere. Letters outside the grid are left out; a conflicting cell shows the
// letter of the later word.
std::vector<std::u16string> Rows(const Puzzle& puzzle);

// Empty when the puzzle is consistent: a size of 0 to kMaxSide each way, at least one word, no
// empty word, every word inside the grid, and every cell two words share holding the same
// letter. Nothing is allocated for a size out of bounds.
// Otherwise the first problem found, in words.
std::string Problem(const Puzzle& puzzle);

}  // namespace PuzzleGrid
