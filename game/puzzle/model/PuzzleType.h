#pragma once
// The two kinds of level the game plays. A hard level is a regular puzzle with a numbering of
// its own, so it has no type of its own.

#include <cstdint>

enum class PuzzleType : int32_t {
    RegularPuzzle = 0,
    DailyPuzzle = 1,
};
