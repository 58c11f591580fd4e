// Every word line the game can ship and every ready-made puzzle lays out within the growth
// bound of the layout. Runs over the shipped assets of each language; a language that ships
// no word lines yet is checked on the English fixture instead.

#include "engine/core/Resources.h"
#include "game/puzzle/layout/PuzzleGenerator.h"
#include "game/puzzle/supply/PuzzlePack.h"
#include "game/puzzle/supply/PuzzleWordsProviders.h"
#include "game/puzzle/supply/RandomWordChoice.h"
#include "game/puzzle/supply/WordLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace {

const std::string kFixtureRoot = std::string(LEXORA_SOURCE_ASSETS) + "/../tests/game/puzzle/supply/fixtures";

// For each word count a draw can give, one level number that draws it.
std::map<int32_t, int32_t> LevelsByCount(bool hard) {
    std::map<int32_t, int32_t> levels;
    for (int32_t level = 1; levels.size() < 5 + (hard ? 0u : 2u); ++level) {
        levels.emplace(RandomWordChoice::DrawWordCount(level, hard), level);
    }
    return levels;
}

struct Failure {
    std::string list;
    size_t line;
    std::string what;
};

// Lays out every line of a list: all its words (defined lists) or each word set a random draw
// can take from it (random lists).
void CheckList(const std::string& code, const std::string& root, const std::string& asset, bool random, bool hard,
               std::vector<Failure>& failures, size_t& checked) {
    std::optional<std::string> text;
    std::filesystem::path file = std::filesystem::path(root) / (asset + ".txt");
    if (std::filesystem::exists(file)) {
        std::ifstream in(file, std::ios::binary);
        text = std::string(std::istreambuf_iterator<char>(in), {});
    }
    if (!text) return;
    PuzzleGenerator generator;
    const std::vector<std::u16string> lines = WordLines::Split(*text);
    static const std::map<int32_t, int32_t> regular = LevelsByCount(false), hardLevels = LevelsByCount(true);
    for (size_t i = 0; i < lines.size(); ++i) {
        try {
            WordLines::Line line = WordLines::Cut(lines[i]);
            std::set<std::vector<std::u16string>> sets;
            if (random) {
                for (const auto& [count, level] : hard ? hardLevels : regular) {
                    sets.insert(RandomWordChoice::Choose(line.words, level, hard, code));
                }
            } else {
                sets.insert(line.words);
            }
            for (const auto& words : sets) {
                generator.GetPuzzle(PuzzleWordsData{1, line.plate, words});
                ++checked;
            }
        } catch (const std::exception& e) {
            failures.push_back({asset, i + 1, e.what()});
        }
    }
}

class ShippedLevels : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLevels, EveryWordLineAndReadyMadePuzzleLaysOutWithinTheBound) {
    const std::string code = GetParam();
    std::string root = Engine::Resources::Root();
    auto provider = PuzzleWordsProviders::Create(code);
    ASSERT_TRUE(provider);
    const bool shipped = std::filesystem::exists(std::filesystem::path(root) / (provider->RandomRegularLevelWordAsset + ".txt"));
    if (!shipped) {
        if (code != "en") GTEST_SKIP() << code << " ships no word lines yet";
        root = kFixtureRoot;
    }
    std::vector<Failure> failures;
    size_t checked = 0;
    CheckList(code, root, provider->DefinedRegularLevelWordAsset, false, false, failures, checked);
    CheckList(code, root, provider->RandomRegularLevelWordAsset, true, false, failures, checked);
    CheckList(code, root, provider->DefinedHardLevelWordAsset, false, true, failures, checked);
    CheckList(code, root, provider->RandomHardLevelWordAsset, true, true, failures, checked);

    // Ready-made puzzles: their words, in their order, lay out too.
    for (const char* kind : {"RegularPuzzles", "DailyPuzzles"}) {
        std::filesystem::path pack = std::filesystem::path(root) / (code + "/" + kind + PuzzlePack::kPackSuffix);
        if (!std::filesystem::exists(pack)) continue;
        std::ifstream in(pack, std::ios::binary);
        PuzzlePack::Contents contents = PuzzlePack::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
        for (const std::string& problem : contents.problems) failures.push_back({pack.string(), 0, problem});
        PuzzleGenerator generator;
        for (const auto& [name, puzzle] : contents.puzzles) {
            std::vector<std::u16string> words;
            for (const PuzzleWord& w : puzzle.puzzleWords) words.push_back(w.word);
            try {
                generator.GetPuzzle(PuzzleWordsData{1, puzzle.letters, words});
                ++checked;
            } catch (const std::exception& e) {
                failures.push_back({pack.string(), 0, name + ": " + e.what()});
            }
        }
    }

    EXPECT_GT(checked, 0u);
    for (const Failure& f : failures) ADD_FAILURE() << code << " " << f.list << " line " << f.line << ": " << f.what;
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLevels, ::testing::ValuesIn(PuzzleWordsProviders::Codes()),
                         [](const auto& info) { return info.param; });

}  // namespace
