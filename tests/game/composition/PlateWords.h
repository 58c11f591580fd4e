#pragma once
// The plate of the level in play as a player meets it in the whole game: the valid words its
// letters spell beyond the grid's, and a finger swiping a word over it.

#include "engine/core/World.h"
#include "engine/ui/Input.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/plate/PlateLetter.h"
#include "game/board/plate/PlateSystem.h"
#include "game/puzzle/dictionary/DictionaryManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace CompositionTest {

// Valid words the plate spells that are not the level's grid words, shortest first.
inline std::vector<std::u16string> ExtraWordsOfLevel() {
    const Puzzle& puzzle = *PuzzleMetaData::instance()->currentPuzzle;
    std::set<std::u16string> grid;
    for (const PuzzleWord& w : puzzle.puzzleWords) grid.insert(w.word);
    std::u16string letters = puzzle.letters;
    std::set<std::u16string> found;
    std::vector<bool> used(letters.size(), false);
    std::u16string current;
    std::function<void()> walk = [&] {
        if (current.size() >= 3 && !grid.count(current) && Lexora::DictionaryManager::CheckIfWordIsValid(current)) {
            found.insert(current);
        }
        if (current.size() == std::min<size_t>(letters.size(), 5)) return;
        for (size_t i = 0; i < letters.size(); ++i) {
            if (used[i]) continue;
            used[i] = true;
            current.push_back(letters[i]);
            walk();
            current.pop_back();
            used[i] = false;
        }
    };
    walk();
    std::vector<std::u16string> words(found.begin(), found.end());
    std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    return words;
}

// A finger over the plate: down on the first letter, over the rest, up on the last.
inline void SwipeOnPlate(Engine::World& world, const std::u16string& word) {
    std::vector<PlateLetter*> path = Board::AutoPlayer::LettersFor(word, PlateSystem::instance()->collectableLetters);
    ASSERT_EQ(path.size(), word.size());
    auto at = [](PlateLetter* l) { return Board::AutoPlayer::ScreenPointOf(l->transform()->Position()); };
    Engine::Input::SimulatePointerDown(at(path[0]).x, at(path[0]).y);
    world.StepFrames(3);
    for (size_t i = 1; i < path.size(); ++i) {
        Engine::Input::SimulatePointerMove(at(path[i]).x, at(path[i]).y);
        world.StepFrames(3);
    }
    Engine::Input::SimulatePointerUp(at(path.back()).x, at(path.back()).y);
    world.StepFrames(3);
}

}  // namespace CompositionTest
