// The shared puzzle records: the score, the unused board cell, the grid check.

#include "game/puzzle/layout/PuzzleBoardItem.h"
#include "game/puzzle/model/BoardItem.h"
#include "game/puzzle/model/Puzzle.h"
#include "game/puzzle/model/PuzzleGrid.h"
#include "tests/game/puzzle/PlacedWords.h"

#include <gtest/gtest.h>

namespace {

using PuzzleTest::W;

TEST(Puzzle, ScoreIsTheSumOfWordLengthsBonusWordsIncluded) {
    Puzzle p;
    p.puzzleWords = {W(0, 0, u"CAT", true), W(0, 1, u"ACT", false), W(2, 0, u"TACO", true)};
    p.puzzleWords[1].isBonusWord = true;
    // The lengths are 3 + 3 + 4 = 10, with the bonus ACT counted like the others. An empty puzzle
    // sums nothing and gives 0.
    EXPECT_EQ(p.GetScore(), 10);
    EXPECT_EQ(Puzzle{}.GetScore(), 0);
}

TEST(Puzzle, CopyIsIndependentOfTheOriginal) {
    Puzzle original;
    original.puzzleWords = {W(0, 0, u"CAT", true)};
    Puzzle copy = original;
    copy.puzzleWords[0].isFound = true;
    EXPECT_FALSE(original.puzzleWords[0].isFound);
}

TEST(BoardItem, NullEmptyAndText) {
    // kNullNumber together with u'0' makes a cell that is null and empty at once. Once both fields
    // are replaced below, neither state holds.
    BoardItem cell{2, 3, BoardItem::kNullNumber, u'0'};
    EXPECT_FALSE(cell.isNotNull());
    EXPECT_TRUE(cell.isEmpty());
    EXPECT_EQ(cell.ToString(), "Null");
    cell.characterNumber = 1;
    cell.character = u'Ş';
    EXPECT_TRUE(cell.isNotNull());
    EXPECT_FALSE(cell.isEmpty());
    EXPECT_EQ(cell.ToString(), "[2:3] = Ş");
}

TEST(PuzzleBoardItem, CellCodesAndText) {
    PuzzleBoardItem cell{1, 4};
    EXPECT_TRUE(cell.isEmpty());
    cell.MakeFull(u'K');
    EXPECT_TRUE(cell.isFull());
    EXPECT_EQ(cell.ToString(), "[1:4] = K");
    cell.SetSelected();
    EXPECT_TRUE(cell.isSelected());
    EXPECT_EQ(cell.ToString(), "Sel");
    cell.UnSetSelected();
    // Unselecting does not bring back the K that was there before the selection: the cell ends up
    // empty, so a caller that wants the letter has to call MakeFull again, as the next line does.
    EXPECT_TRUE(cell.isEmpty());
    cell.MakeFull(u'K');
    cell.MakeEmpty();
    EXPECT_EQ(cell.character, u'0');
}

TEST(PuzzleGrid, RowsAndProblems) {
    Puzzle p;
    p.rowCount = 3;
    p.columnCount = 3;
    // ACT runs along row 0, CAT down column 1 and AT along row 2. The crossings agree: C at row 0
    // and T at row 2. Rows writes '-' where no word lies.
    p.puzzleWords = {W(0, 0, u"ACT", true), W(0, 1, u"CAT", false), W(2, 0, u"AT", true)};
    EXPECT_EQ(PuzzleGrid::Rows(p), (std::vector<std::u16string>{u"ACT", u"-A-", u"AT-"}));
    EXPECT_EQ(PuzzleGrid::Problem(p), "");

    Puzzle clash = p;
    // AX puts X at row 2, column 1, where CAT already has its T.
    clash.puzzleWords[2].word = u"AX";
    EXPECT_EQ(PuzzleGrid::Problem(clash), "the word AX disagrees with another word at row 2, column 1");
    Puzzle outside = p;
    // With two columns ACT would need column 2, while CAT and AT still fit.
    outside.columnCount = 2;
    EXPECT_EQ(PuzzleGrid::Problem(outside), "the word ACT leaves the 3x2 grid");
    EXPECT_EQ(PuzzleGrid::Problem(Puzzle{}), "no words");
}

}  // namespace
