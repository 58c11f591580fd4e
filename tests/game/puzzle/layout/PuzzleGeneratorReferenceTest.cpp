// The layout's fast start-point search against the layout's rules done step by step, written
// out again here on a plain board of letters (nothing of the generator's own rule operations is
// used), over real word lines: both must give the same puzzles, word for word.

#include "game/puzzle/layout/PuzzleGenerator.h"
#include "game/puzzle/supply/SubtractiveRandom.h"
#include "game/puzzle/supply/WordLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr char16_t kEmpty = 0;

// A board of `rows` x `columns` cells, row by row; a cell holds a letter or kEmpty.
struct Board {
    int32_t rows = 0;
    int32_t columns = 0;
    std::vector<char16_t> cells;

    void Reset() { cells.assign(static_cast<size_t>(rows) * static_cast<size_t>(columns), kEmpty); }
    // Outside the board counts as empty.
    bool Empty(int32_t r, int32_t c) const { return r < 0 || c < 0 || r >= rows || c >= columns || At(r, c) == kEmpty; }
    char16_t At(int32_t r, int32_t c) const { return cells[static_cast<size_t>(r) * columns + c]; }
    void Write(const std::u16string& word, bool horizontal, int32_t r, int32_t c) {
        for (size_t i = 0; i < word.size(); ++i) {
            const int32_t k = static_cast<int32_t>(i);
            cells[static_cast<size_t>(horizontal ? r : r + k) * columns + (horizontal ? c + k : c)] = word[i];
        }
    }
};

// Whether the word may start at (r, c): it fits, the cells just before and after it are empty,
// each empty cell of its path has empty neighbours across the word, and each occupied one holds
// the word's letter (a crossing). A word after the first needs a crossing.
bool Passes(const Board& b, const std::u16string& word, bool horizontal, int32_t r, int32_t c, bool first) {
    const auto len = static_cast<int32_t>(word.size());
    const int32_t dr = horizontal ? 0 : 1, dc = horizontal ? 1 : 0;
    if ((horizontal ? c + len > b.columns : r + len > b.rows)) return false;
    if (!b.Empty(r + dr * len, c + dc * len) || !b.Empty(r - dr, c - dc)) return false;
    int32_t crossings = 0;
    for (int32_t i = 0; i < len; ++i) {
        const int32_t cr = r + dr * i, cc = c + dc * i;
        if (b.Empty(cr, cc)) {
            if (!b.Empty(cr - dc, cc - dr) || !b.Empty(cr + dc, cc + dr)) return false;
        } else if (b.At(cr, cc) == word[static_cast<size_t>(i)]) {
            ++crossings;
        } else {
            return false;
        }
    }
    return crossings > 0 || first;
}

// Entry i swaps with the first draw in [i, N) of a subtractive generator seeded i * t * N
// (32-bit, wrapping).
void Reshuffle(std::vector<std::u16string>& words, int32_t t) {
    const auto n = static_cast<uint32_t>(words.size());
    for (uint32_t i = 0; i < n; ++i) {
        const auto seed = static_cast<int32_t>(i * static_cast<uint32_t>(t) * n);
        const int32_t j = SubtractiveRandom(seed).Next(static_cast<int32_t>(i), static_cast<int32_t>(n));
        std::swap(words[i], words[static_cast<size_t>(j)]);
    }
}

// Removes empty border rows and columns, pass by pass, all four tests made before any change.
// A last row is in use when a vertical word ends in it or a horizontal word lies in it (the
// second matters only for a single or repeated word); the last column likewise.
void CheckPuzzle(Puzzle& p) {
    if (p.puzzleWords.empty()) return;
    for (;;) {
        bool top = false, left = false, bottom = false, right = false;
        for (const PuzzleWord& w : p.puzzleWords) {
            top |= w.startRow == 0;
            left |= w.startColumn == 0;
            bottom |= w.isHorizontal ? w.startRow == p.rowCount - 1 : w.startRow + w.Length() == p.rowCount;
            right |= w.isHorizontal ? w.startColumn + w.Length() == p.columnCount : w.startColumn == p.columnCount - 1;
        }
        if (top && left && bottom && right) return;
        if (!top) {
            for (PuzzleWord& w : p.puzzleWords) --w.startRow;
            --p.rowCount;
        }
        if (!left) {
            for (PuzzleWord& w : p.puzzleWords) --w.startColumn;
            --p.columnCount;
        }
        if (!bottom) --p.rowCount;
        if (!right) --p.columnCount;
    }
}

// The layout as its steps state it: a full scan of the board for every start point.
Puzzle ReferenceLayout(const PuzzleWordsData& data) {
    const std::vector<std::u16string>& words = data.words;
    const auto n = static_cast<int32_t>(words.size());
    Board board;
    int32_t longest = 0, sum = 0;
    for (const auto& w : words) {
        longest = std::max(longest, static_cast<int32_t>(w.size()));
        sum += static_cast<int32_t>(w.size());
    }
    board.rows = longest - 1;
    board.columns = longest;
    for (bool growRow = true; board.rows * board.columns < sum; growRow = !growRow) (growRow ? board.rows : board.columns)++;
    board.Reset();

    Puzzle result;
    result.letters = data.PlateLetters;
    std::vector<std::u16string> remaining = words;
    int32_t turn = 1, tries = 0, growths = 0;
    bool first = true;
    while (!remaining.empty()) {
        size_t most = 0;
        for (const auto& w : remaining) most = std::max(most, w.size());
        std::vector<std::u16string> group;
        for (const auto& w : remaining) {
            if (w.size() == most) group.push_back(w);
        }
        const std::u16string word = group[static_cast<size_t>(turn) % group.size()];
        int32_t h = 0;
        for (const auto& p : result.puzzleWords) h += p.isHorizontal ? 1 : 0;
        const int32_t v = static_cast<int32_t>(result.puzzleWords.size()) - h;
        bool placed = false;
        for (bool horizontal : {v >= h, !(v >= h)}) {
            std::vector<std::pair<int32_t, int32_t>> points;
            for (int32_t r = 0; r < board.rows; ++r) {
                for (int32_t c = 0; c < board.columns; ++c) {
                    if (Passes(board, word, horizontal, r, c, first)) points.emplace_back(r, c);
                }
            }
            if (points.empty()) continue;
            int32_t s = 0;
            for (char16_t unit : word) s += unit;
            const auto at = points[static_cast<size_t>((s + tries * s) % static_cast<int32_t>(points.size()))];
            board.Write(word, horizontal, at.first, at.second);
            result.puzzleWords.push_back(PuzzleWord{at.first, at.second, word, horizontal, false, false});
            placed = true;
            break;
        }
        if (placed) {
            remaining.erase(std::find(remaining.begin(), remaining.end(), word));
            first = false;
        } else {
            remaining = words;
            if (tries < 2 * n) {
                ++tries;
            } else if (tries < 3 * n && board.columns >= 11) {
                Reshuffle(remaining, tries);
                ++tries;
            } else {
                if (growths++ == PuzzleGenerator::kMaxBoardGrowths) throw PuzzleLayoutError("bound");
                (board.rows == board.columns ? board.columns : board.rows)++;
                tries = 0;
            }
            result.puzzleWords.clear();
            board.Reset();
            first = true;
        }
        ++turn;
    }
    result.rowCount = board.rows;
    result.columnCount = board.columns;
    CheckPuzzle(result);
    return result;
}

// The copy follows the rules' own examples.
TEST(PuzzleGeneratorReference, TheCopyOfTheRulesLaysOutTheWorkedExamples) {
    Puzzle act = ReferenceLayout(PuzzleWordsData{1, u"ACT", {u"CAT", u"ACT", u"AT"}});
    EXPECT_EQ(act.rowCount, 3);
    EXPECT_EQ(act.columnCount, 3);
    ASSERT_EQ(act.puzzleWords.size(), 3u);
    EXPECT_EQ(act.puzzleWords[0], (PuzzleWord{0, 0, u"ACT", true, false, false}));
    EXPECT_EQ(act.puzzleWords[1], (PuzzleWord{0, 1, u"CAT", false, false, false}));
    EXPECT_EQ(act.puzzleWords[2], (PuzzleWord{2, 0, u"AT", true, false, false}));

    Puzzle tone = ReferenceLayout(PuzzleWordsData{1, u"NOTE", {u"TONE", u"NOTE", u"ONE"}});
    EXPECT_EQ(tone.rowCount, 4);
    EXPECT_EQ(tone.columnCount, 4);
    ASSERT_EQ(tone.puzzleWords.size(), 3u);
    EXPECT_EQ(tone.puzzleWords[0], (PuzzleWord{2, 0, u"NOTE", true, false, false}));
    EXPECT_EQ(tone.puzzleWords[1], (PuzzleWord{0, 0, u"TONE", false, false, false}));
    EXPECT_EQ(tone.puzzleWords[2], (PuzzleWord{0, 3, u"ONE", false, false, false}));

    std::vector<std::u16string> list = {u"A", u"B", u"C", u"D", u"E"};
    Reshuffle(list, 3);
    EXPECT_EQ(list, (std::vector<std::u16string>{u"D", u"A", u"B", u"C", u"E"}));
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

// Words of 9 to 15 letters and as long as the board's bit rows (64 letters) and longer, so the
// board is laid out on one bit string of two to four 64-bit words, on bit rows (past 256
// cells, and of full width) and, past 64 rows or columns, on the cell grid.
TEST(PuzzleGeneratorReference, LongWordsGiveThePuzzlesOfTheStepByStepLayout) {
    auto cycle = [](const std::u16string& letters, size_t length) {
        std::u16string word;
        for (size_t i = 0; i < length; ++i) word.push_back(letters[i % letters.size()]);
        return word;
    };
    const std::vector<std::vector<std::u16string>> lists = {
        {cycle(u"ABCDEFG", 9), cycle(u"GFEDCBA", 9), u"GAB", u"FACE", u"BED", u"DEAF", u"CAB", u"FADE", u"BAG"},
        {cycle(u"ABCDEFG", 11), cycle(u"CEGBDFA", 10), u"GAB", u"FACE", u"BED", u"DEAF", u"CAB", u"FADE", u"BAG", u"ACE"},
        {cycle(u"ABCDEFG", 13), cycle(u"GFEDCBA", 12), cycle(u"BDFACEG", 11), u"FACE", u"BED", u"DEAF", u"CAGE"},
        {cycle(u"ABCDEFG", 15), cycle(u"GFEDCBA", 15), cycle(u"CEGBDFA", 14), u"GAB", u"FACE", u"BED", u"DEAF", u"CAB", u"FEED"},
        {u"ABCDEFGHIJKLMN", u"NOPQRSTUVWXYZA", u"AZBYCXDWEVFUGT", u"TSRQPONMLKJIHG", u"HIJKLMNOPQRSTU", u"UVWXYZABCDEFGH"},
        {u"ABCDEFGHIJKL", u"LMNOPQRSTUVW", u"WXYZABCDEFGH", u"HGFEDCBAZYXW", u"MNOPQRSTUVWX", u"QRSTUVWXYZAB", u"XYZ", u"QRS"},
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

