#pragma once
// The puzzle supply of one language: the puzzle of a regular level, of a hard level and of a
// daily puzzle. Regular levels come from ready-made puzzles, then from the defined word lines,
// then from the random lines, where the level number picks a line (FindProperIndexByLevel)
// and a seeded draw picks its words. Hard levels come from a defined hard list, then a random
// hard list. Daily puzzles are always ready-made. The four lists are read from text assets on
// first use.

#include "game/puzzle/model/Puzzle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PuzzleGenerator;

class PuzzleWordsProviderBase {
public:
    virtual ~PuzzleWordsProviderBase() = default;

    // The asset's name ("EnglishPuzzleWordsProvider").
    std::string name;

    std::vector<std::u16string> DefinedRegularLevelWords;
    std::vector<std::u16string> RandomRegularLevelWords;
    std::vector<std::u16string> DefinedHardLevelWords;
    std::vector<std::u16string> RandomHardLevelWords;
    // The layout generator of this provider's word lines (shared with other providers).
    std::shared_ptr<::PuzzleGenerator> PuzzleGenerator;

    // Regular level puzzleNumber (1-based). Null when a ready-made puzzle is missing; a broken
    // list or a line without a layout throws.
    virtual std::shared_ptr<const Puzzle> GetPuzzle(int32_t puzzleNumber) = 0;
    // Hard level puzzleNumber (1-based among hard levels); throws as GetPuzzle.
    virtual std::shared_ptr<const Puzzle> GetHardPuzzle(int32_t puzzleNumber) = 0;
    // The daily puzzle of day-of-year puzzleNumber; null when it is missing.
    virtual std::shared_ptr<const Puzzle> GetDailyPuzzle(int32_t puzzleNumber) = 0;

    // The engine loading the asset: the four lists start empty again.
    virtual void OnEnable();

    // The line index of a level in a list of maxCount lines; 0 for an empty list.
    static int32_t FindProperIndexByLevel(int32_t levelNumber, int32_t maxCount);
    // The level hash: the double-precision product of the level number's digit pieces, or the
    // level number itself when a piece does not fit 32 bits. Logs its steps.
    static double HashLevelNo(int32_t level);

    // Log texts of the hash.
    static constexpr const char* kHashLog = "hashLevelNo:{0}";
    static constexpr const char* kHashErrorLog = "Error occured HashLevelNo -->";
};
