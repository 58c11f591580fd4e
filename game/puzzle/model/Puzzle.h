#pragma once
// A level's puzzle: the grid size, the letters of the plate and the hidden words in placement
// order. It is a plain value: copying a Puzzle copies its words too, which is the deep copy the
// current puzzle is made of (marking words found never touches the provider's puzzle).

#include "game/puzzle/model/PuzzleWord.h"

#include <cstdint>
#include <string>
#include <vector>

struct Puzzle {
    int32_t rowCount = 0;
    int32_t columnCount = 0;
    // One UTF-16 unit per plate letter, in plate order.
    std::u16string letters;
    // For generated puzzles the first entry is a word of the greatest length.
    std::vector<PuzzleWord> puzzleWords;

    // The sum of the lengths of all words, bonus words included; added to the score at the
    // level end.
    int32_t GetScore() const;

    friend bool operator==(const Puzzle&, const Puzzle&) = default;
};
