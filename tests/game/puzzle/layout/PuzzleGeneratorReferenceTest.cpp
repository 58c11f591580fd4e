// The layout's fast start-point search against the Part's steps done one by one with the
// generator's own rule-by-rule operations, over real word lines: both must give the same
// puzzles, word for word.

#include "game/puzzle/layout/PuzzleGenerator.h"
#include "game/puzzle/supply/WordLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// The layout as the steps state it: a full scan of the board for every start point.
Puzzle ReferenceLayout(const PuzzleWordsData& data) {
    PuzzleGenerator g;
    Puzzle result;
    result.letters = data.PlateLetters;
    const auto& words = data.words;
    const auto n = static_cast<int32_t>(words.size());
    g.InitBoardSize(words);
    g.ClearAndReFillBoardDefaults();
    g.tryCount = 0;
    std::vector<std::u16string> remaining = words;
    int32_t turn = 1, growths = 0;
    bool first = true;
    while (!remaining.empty()) {
        size_t longest = 0;
        for (const auto& w : remaining) longest = std::max(longest, w.size());
        std::vector<std::u16string> group;
        for (const auto& w : remaining) {
            if (w.size() == longest) group.push_back(w);
        }
        const std::u16string word = group[static_cast<size_t>(turn) % group.size()];
        int32_t h = 0;
        for (const auto& p : result.puzzleWords) h += p.isHorizontal ? 1 : 0;
        const int32_t v = static_cast<int32_t>(result.puzzleWords.size()) - h;
        const bool horizontalFirst = PuzzleGenerator::GetWordDirection(h, v);
        bool placed = false;
        for (bool horizontal : {horizontalFirst, !horizontalFirst}) {
            auto points = g.getAllStartPoing(word, horizontal, first);
            if (points.empty()) continue;
            auto at = points[static_cast<size_t>(g.SelectRandomIndex(word, static_cast<int32_t>(points.size())))];
            if (!(horizontal ? g.PlaceWordHorizontally(word, at.first, at.second)
                             : g.PlaceWordVertically(word, at.first, at.second))) {
                continue;
            }
            result.puzzleWords.push_back(PuzzleWord{at.first, at.second, word, horizontal, false, false});
            placed = true;
            break;
        }
        if (placed) {
            remaining.erase(std::find(remaining.begin(), remaining.end(), word));
            first = false;
        } else {
            remaining = words;
            if (g.tryCount < 2 * n) {
                ++g.tryCount;
            } else if (g.tryCount < 3 * n && g.column >= 11) {
                PuzzleGenerator::Reshuffle(remaining, g.tryCount);
                ++g.tryCount;
            } else {
                if (growths++ == PuzzleGenerator::kMaxBoardGrowths) throw PuzzleLayoutError("bound");
                g.IncreaseBoardSize();
                g.tryCount = 0;
            }
            result.puzzleWords.clear();
            g.ClearAndReFillBoardDefaults();
            first = true;
        }
        ++turn;
    }
    result.rowCount = g.row;
    result.columnCount = g.column;
    PuzzleGenerator::CheckPuzzle(result);
    return result;
}

TEST(PuzzleGeneratorReference, FastSearchGivesThePuzzlesOfTheStepByStepLayout) {
    const std::string dir = std::string(LEXORA_SOURCE_ASSETS) + "/../tests/game/puzzle/supply/fixtures/en/";
    size_t compared = 0;
    for (const char* list : {"RandomRegularLevelWords.txt", "DefinedHardLevelWords.txt"}) {
        std::ifstream in(dir + list, std::ios::binary);
        ASSERT_TRUE(in) << list;
        const auto lines = WordLines::Split(std::string(std::istreambuf_iterator<char>(in), {}));
        for (size_t i = 0; i < lines.size() && i < 24; ++i) {
            WordLines::Line line = WordLines::Cut(lines[i]);
            // The longest words first, as the draws give them; and the line's own order.
            std::vector<std::u16string> byLength = line.words;
            std::stable_sort(byLength.begin(), byLength.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
            for (size_t count : {4u, 10u, 16u}) {
                for (const auto* order : {&byLength, &line.words}) {
                    PuzzleWordsData data{1, line.plate, {order->begin(), order->begin() + std::min(count, order->size())}};
                    PuzzleGenerator fast;
                    ASSERT_EQ(*fast.GetPuzzle(data), ReferenceLayout(data)) << data.ToString();
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 100u);
}

// Words as long as the board's bit rows (64 letters) and longer, so the board is laid out on
// bit rows of full width and, past 64 rows or columns, on the cell grid.
TEST(PuzzleGeneratorReference, LongWordsGiveThePuzzlesOfTheStepByStepLayout) {
    auto cycle = [](const std::u16string& letters, size_t length) {
        std::u16string word;
        for (size_t i = 0; i < length; ++i) word.push_back(letters[i % letters.size()]);
        return word;
    };
    const std::vector<std::vector<std::u16string>> lists = {
        {cycle(u"ABCDEFG", 64), u"GAB", u"FACE", u"BED", u"DEAF", u"CAB"},
        {cycle(u"ABCDEFG", 66), cycle(u"GFEDCBA", 65), u"GAB", u"FACE", u"BED", u"DEAF"},
        {cycle(u"ABCDEFG", 70), u"FADE", u"CAGE", u"BEG", u"ACE", u"DAB", u"FEED"},
    };
    for (const auto& words : lists) {
        PuzzleWordsData data{1, u"ABCDEFG", words};
        PuzzleGenerator fast;
        ASSERT_EQ(*fast.GetPuzzle(data), ReferenceLayout(data)) << data.ToString();
    }
}

}  // namespace

