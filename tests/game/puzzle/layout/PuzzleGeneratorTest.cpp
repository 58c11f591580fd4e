// The crossword layout: the worked examples, each step's rule, and the bounds that stop word
// lists which can never be laid out.

#include "game/puzzle/layout/PuzzleGenerator.h"
#include "game/puzzle/model/PuzzleGrid.h"
#include "tests/game/puzzle/PlacedWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the generator on short word lists whose layouts can be followed by hand and compares
// placements, board sizes and error texts with fixed expectations. Some tests go through GetPuzzle
// from start to end, others set row and column themselves and call one step, such as growth,
// shuffle, start-point search or trimming. Input is built by Words and Data, and Rows turns a
// finished puzzle into one string per row with '-' for an empty cell. Each test makes its own
// generator or uses static steps, so no state passes between tests.
std::vector<std::u16string> Words(std::initializer_list<const char16_t*> words) { return {words.begin(), words.end()}; }

// The default plate shares nothing with the word lists on purpose of the layout: it only ends up
// in the puzzle's letters, which LaysOutCatActAt alone checks.
PuzzleWordsData Data(std::vector<std::u16string> words, std::u16string plate = u"PLATE") {
    return PuzzleWordsData{1, std::move(plate), std::move(words)};
}

std::vector<std::u16string> Rows(const Puzzle& p) { return PuzzleGrid::Rows(p); }

using PuzzleTest::W;

// The 8 letters get a 3x3 board. ACT goes first, and its letter sum 216 mod 3 start rows gives row
// 0. CAT then stands on its C at (0, 1), and AT lies on CAT's T in row 2.
TEST(PuzzleGenerator, LaysOutCatActAt) {
    PuzzleGenerator generator;
    auto puzzle = generator.GetPuzzle(Data(Words({u"CAT", u"ACT", u"AT"}), u"CAT"));
    EXPECT_EQ(puzzle->rowCount, 3);
    EXPECT_EQ(puzzle->columnCount, 3);
    EXPECT_EQ(puzzle->letters, u"CAT");
    // The words are compared in the order of placement, not in the order of the input list.
    const std::vector<PuzzleWord> expected = {W(0, 0, u"ACT", true), W(0, 1, u"CAT", false), W(2, 0, u"AT", true)};
    EXPECT_EQ(puzzle->puzzleWords, expected);
    EXPECT_EQ(Rows(*puzzle), Words({u"ACT", u"-A-", u"AT-"}));
    // Compares pointers: the generator keeps the very puzzle it handed out, not a copy.
    EXPECT_EQ(generator.returnedPuzzle, puzzle);
}

// The 11 letters first get a 3x4 board. No four-letter word can stand upright in 3 rows, and two
// different words as wide as the board cannot cross when both lie flat, so every attempt there
// fails until a fourth row is added. NOTE then takes row 310 mod 4 = 2.
TEST(PuzzleGenerator, LaysOutToneNoteOneAfterGrowingTheBoard) {
    PuzzleGenerator generator;
    auto puzzle = generator.GetPuzzle(Data(Words({u"TONE", u"NOTE", u"ONE"})));
    EXPECT_EQ(puzzle->rowCount, 4);
    EXPECT_EQ(puzzle->columnCount, 4);
    const std::vector<PuzzleWord> expected = {W(2, 0, u"NOTE", true), W(0, 0, u"TONE", false), W(0, 3, u"ONE", false)};
    EXPECT_EQ(puzzle->puzzleWords, expected);
    EXPECT_EQ(Rows(*puzzle), Words({u"T--O", u"O--N", u"NOTE", u"E---"}));
    // The growth happened on the 7th abandoned attempt; the counter started again at 0.
    EXPECT_EQ(generator.tryCount, 0);
}

TEST(PuzzleGenerator, SameWordsGiveTheSameGridEveryCall) {
    PuzzleGenerator generator;
    const auto words = Words({u"STONE", u"NOTES", u"ONSET", u"TONES", u"NEST", u"TOES", u"SENT", u"ONE", u"TEN"});
    // Dereferencing copies the puzzle, so the later calls on the same generator cannot change what
    // is compared.
    auto first = *generator.GetPuzzle(Data(words));
    generator.GetPuzzle(Data(Words({u"CAT", u"ACT"})));  // nothing of this call carries over
    auto again = *generator.GetPuzzle(Data(words));
    EXPECT_EQ(first, again);
    EXPECT_EQ(PuzzleGrid::Problem(first), "");
    EXPECT_EQ(first.puzzleWords.size(), words.size());
}

struct SizeCase {
    std::vector<int> lengths;
    int32_t rows, columns;
};

// The board starts with as many columns as the longest word has letters and one row fewer, then
// adds a row and a column in turn while it has fewer cells than letters.
TEST(PuzzleGenerator, BoardSizeGrowsRowThenColumnUntilTheLettersFit) {
    const SizeCase cases[] = {
        {{3, 3, 2}, 3, 3},     // 2x3 = 6 < 8
        {{5, 4, 3, 3}, 4, 5},  // 15 <= 20: stays
        {{4, 4, 3}, 3, 4},     // 11 <= 12
        {{3, 3, 3, 3, 3}, 4, 4},  // 15: 2x3, 3x3, 3x4, 4x4
    };
    for (const SizeCase& c : cases) {
        std::vector<std::u16string> words;
        // Only the lengths matter for the size, so each word is a run of the same letter.
        for (int len : c.lengths) words.emplace_back(static_cast<size_t>(len), u'A');
        PuzzleGenerator generator;
        generator.InitBoardSize(words);
        EXPECT_EQ(generator.row, c.rows);
        EXPECT_EQ(generator.column, c.columns);
    }
}

// Keeps the board square or one column wider than high: 7x7, 7x8, 8x8, 8x9.
TEST(PuzzleGenerator, GrowthAddsAColumnToASquareBoardElseARow) {
    PuzzleGenerator generator;
    generator.row = 7;
    generator.column = 7;
    std::vector<std::pair<int32_t, int32_t>> sizes;
    for (int i = 0; i < 3; ++i) {
        generator.IncreaseBoardSize();
        sizes.emplace_back(generator.row, generator.column);
    }
    EXPECT_EQ(sizes, (std::vector<std::pair<int32_t, int32_t>>{{7, 8}, {8, 8}, {8, 9}}));
}

// Entry i swaps with a draw from i to the end, seeded with i * 3 * 5, so the seeds are 0, 15, 30,
// 45 and 60. The draws are 3, 3, 3, 3 and 4: ABCDE becomes DBCAE, DACBE and DABCE, and the last
// two swaps change nothing.
TEST(PuzzleGenerator, ReshuffleOfFiveWordsWithShuffleValueThree) {
    auto words = Words({u"A", u"B", u"C", u"D", u"E"});
    PuzzleGenerator::Reshuffle(words, 3);
    EXPECT_EQ(words, Words({u"D", u"A", u"B", u"C", u"E"}));
}

// The index is the sum of the letter codes times (tryCount + 1), modulo the number of start
// points. A new attempt therefore usually picks another point, but not when the sum is a multiple
// of the count: ACT with 3 points stays at 0.
TEST(PuzzleGenerator, StartIndexIsTheLetterSumScaledByTheAttempt) {
    PuzzleGenerator generator;
    EXPECT_EQ(generator.SelectRandomIndex(u"ACT", 3), 0);  // 216 mod 3
    EXPECT_EQ(generator.SelectRandomIndex(u"NOTE", 4), 2);  // 310 mod 4
    EXPECT_EQ(generator.SelectRandomIndex(u"NOTE", 1), 0);
    generator.tryCount = 1;
    EXPECT_EQ(generator.SelectRandomIndex(u"NOTE", 3), 2);  // 620 mod 3
}

TEST(PuzzleGenerator, StartPointsFollowTheCrossingAndNeighbourRules) {
    PuzzleGenerator generator;
    generator.row = 3;
    generator.column = 3;
    // The cells are made for the current row and column, so both must be set before this call.
    generator.ClearAndReFillBoardDefaults();
    // A first word may go into any row where it fits.
    EXPECT_EQ(generator.getAllStartPoing(u"ACT", true, true),
              (std::vector<PuzzleGenerator::StartPoint>{{0, 0}, {1, 0}, {2, 0}}));
    ASSERT_TRUE(generator.PlaceWordHorizontally(u"ACT", 0, 0));
    // CAT crosses ACT only at its C, straight down; no parallel neighbour is allowed.
    EXPECT_EQ(generator.getAllStartPoing(u"CAT", false, false), (std::vector<PuzzleGenerator::StartPoint>{{0, 1}}));
    // Lying flat, CAT clashes with ACT in row 0, touches it from below in row 1 and crosses
    // nothing in row 2.
    EXPECT_TRUE(generator.getAllStartPoing(u"CAT", true, false).empty());
    // Writing refuses a cell that holds another letter.
    EXPECT_FALSE(generator.PlaceWordVertically(u"TAT", 0, 1));
    // TAT fails at its first letter, T against the C of ACT, and the cell below must still be
    // unwritten.
    EXPECT_EQ(generator.GetBoardItem(1, 1)->characterNumber, PuzzleBoardItem::DEFAULT_NUMBER);
    EXPECT_EQ(generator.GetBoardItem(3, 0), nullptr);
}

// No edge is in use at first, so one pass moves both words up and left by one and cuts two rows
// and two columns, 5x5 to 3x3. The next pass finds all four edges in use and stops.
TEST(PuzzleGenerator, TrimMovesWordsUpAndLeftAndCutsEmptyEdges) {
    Puzzle puzzle;
    puzzle.rowCount = 5;
    puzzle.columnCount = 5;
    puzzle.puzzleWords = {W(1, 1, u"ACT", true), W(1, 2, u"CAT", false)};
    PuzzleGenerator::CheckPuzzle(puzzle);
    EXPECT_EQ(puzzle.rowCount, 3);
    EXPECT_EQ(puzzle.columnCount, 3);
    EXPECT_EQ(puzzle.puzzleWords, (std::vector<PuzzleWord>{W(0, 0, u"ACT", true), W(0, 1, u"CAT", false)}));
}

// Both lists start on a 2x3 board. The second CAT cannot stand in 2 rows, so it lies exactly over
// the first, where every letter counts as a crossing. The unused row is then trimmed, leaving two
// entries on one line.
TEST(PuzzleGenerator, SingleOrRepeatedWordEndsAsOneLine) {
    for (const auto& words : {Words({u"CAT"}), Words({u"CAT", u"CAT"})}) {
        PuzzleGenerator generator;
        auto puzzle = generator.GetPuzzle(Data(words));
        EXPECT_EQ(puzzle->puzzleWords.size(), words.size());
        EXPECT_EQ(PuzzleGrid::Problem(*puzzle), "");
        EXPECT_EQ(Rows(*puzzle), Words({u"CAT"}));
    }
}

TEST(PuzzleGenerator, ListsWithoutALayoutRaiseAClearError) {
    // The reason is a part of the expected message, not the whole text.
    struct Case {
        std::vector<std::u16string> words;
        const char* reason;
    };
    const Case cases[] = {
        {{}, "the word list is empty"},
        {Words({u"CAT", u""}), "empty word"},
        {Words({u"CAT", u"DOG"}), "the word DOG can never cross the others"},
        {Words({u"A", u"B"}), "can never cross"},
        // Linked by Z, but both short words can only cross the long one at its one Z, so
        // the second of them never fits: the growth bound ends it.
        {Words({u"QZQ", u"ZY", u"ZW"}), "within 40 board growths"},
    };
    for (const Case& c : cases) {
        PuzzleGenerator generator;
        try {
            generator.GetPuzzle(Data(c.words));
            // Reached only when GetPuzzle returns normally. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error for " << c.reason;
        } catch (const PuzzleLayoutError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
