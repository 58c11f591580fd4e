#pragma once
// The two kinds of level the game plays: the puzzle model's, kept in core so that core's
// features (the background downloads) can name it. A hard level is a regular puzzle with a numbering of
// its own, so it has no type of its own.

#include <cstdint>

enum class PuzzleType : int32_t {
    RegularPuzzle = 0,
    DailyPuzzle = 1,
};
