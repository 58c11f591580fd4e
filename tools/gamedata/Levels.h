#pragma once
// Steps two and three of the game data: from a language's ranked word list, the plates and word
// sets of its levels. A plate is the letters of one word (its root), shuffled; a level's words
// are words of the list that its letters can form. Early levels take short plates and the most
// common words; plates and word counts grow with the level. Every word set is laid out by the
// game's own PuzzleGenerator before it is kept, so the game can always build it.
//
// Out come the ready-made regular and daily puzzles and the four word-line lists. The same
// word list always gives the same output.

#include "game/puzzle/model/Puzzle.h"

#include <string>
#include <utility>
#include <vector>

namespace GameData {

struct LevelTargets {
    int readyRegular = 100;
    int daily = 366;
    int definedRegular = 300;
    int definedHard = 150;
    int randomRegular = 1000;
    int randomHard = 500;
};

struct LevelOutputs {
    std::vector<std::pair<int, Puzzle>> regular;  // level number, puzzle
    std::vector<std::pair<int, Puzzle>> daily;    // day of the year, puzzle
    // Lines "PLATE#WORD,WORD,..." (UTF-8).
    std::vector<std::string> definedRegular;
    std::vector<std::string> randomRegular;
    std::vector<std::string> definedHard;
    std::vector<std::string> randomHard;
    // For the build log.
    std::vector<std::string> notes;
};

// `words`: upper-case words, most common first. `minLength`: the shortest word a level uses.
LevelOutputs BuildLevels(const std::string& languageCode, const std::vector<std::u16string>& words, int minLength,
                         const LevelTargets& targets);

}  // namespace GameData
