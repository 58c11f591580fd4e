#pragma once
// The input of one crossword layout: the number of the word line it came from, the plate
// letters and the words in the provider's order. Made by the language providers.

#include <cstdint>
#include <string>
#include <vector>

struct PuzzleWordsData {
    // The word line's number; only the text form reads it.
    int32_t LevelNo = 0;
    std::u16string PlateLetters;
    std::vector<std::u16string> words;

    // "Level-{LevelNo}#{PlateLetters}#{words joined by ','}" (UTF-8).
    std::string ToString() const;
};
