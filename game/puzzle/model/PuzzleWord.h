#pragma once
// One hidden word of a level and its place in the grid. Letters are UTF-16 units, so letter
// i of the word is `word[i]`.

#include <cstdint>
#include <string>

struct PuzzleWord {
    int32_t startRow = 0;
    int32_t startColumn = 0;
    std::u16string word;
    // True: the word runs along its start row by increasing column; false: down its column.
    bool isHorizontal = false;
    // Drawn with bonus tiles; only ready-made puzzles set it.
    bool isBonusWord = false;
    // Run-time state of the level in play; false in assets and generated puzzles.
    bool isFound = false;

    int32_t Length() const { return static_cast<int32_t>(word.size()); }
    // Row and column of letter i.
    int32_t RowOf(int32_t i) const { return isHorizontal ? startRow : startRow + i; }
    int32_t ColumnOf(int32_t i) const { return isHorizontal ? startColumn + i : startColumn; }

    friend bool operator==(const PuzzleWord&, const PuzzleWord&) = default;
};
