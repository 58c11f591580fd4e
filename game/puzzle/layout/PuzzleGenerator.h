#pragma once
// Lays a level's words out as a crossword. Every word after the first crosses a word already
// on the board; a letter that crosses nothing has empty cells on both sides; the board starts
// small and grows only when the words do not fit; the result is cut down to the rows and
// columns in use. Deterministic: the same words in the same order always give the same grid,
// and nothing of an earlier call enters a later one.
//
// The fields hold the working state of one layout, set afresh by every call, so one generator
// runs one layout at a time (main thread).

#include "game/puzzle/layout/PuzzleBoardItem.h"
#include "game/puzzle/layout/PuzzleWordsData.h"
#include "game/puzzle/model/Puzzle.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Raised when a word list has no layout: an empty list or word, words that can never all
// cross, or no layout within the growth bound. The level start reports it.
class PuzzleLayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PuzzleGenerator {
public:
    // How many times the board may grow beyond its starting size before the layout gives up.
    // Word lines of 10 to 19 common words mostly need 3 to 8 growths and rarely more than 20;
    // the bound only stops lists that would never finish.
    static constexpr int32_t kMaxBoardGrowths = 40;

    using StartPoint = std::pair<int32_t, int32_t>;  // row, column

    // The template every result starts as a copy of: an empty puzzle.
    Puzzle puzzleTemplate;
    // The puzzle being built; after the call the one returned.
    std::shared_ptr<Puzzle> returnedPuzzle;
    // The caller's word list itself (never changed); it points at the caller's list, so it is
    // only good while that list lives.
    const std::vector<std::u16string>* wordsForGenerations = nullptr;
    int32_t row = 0;
    int32_t column = 0;
    // row x column cells, row by row: cell (r, c) is entry r * column + c. After GetPuzzle it
    // holds the laid-out words (before the trim).
    std::vector<PuzzleBoardItem> board;
    // The attempt counter of the current board size.
    int32_t tryCount = 0;

    // Lays out puzzleWordsData.words. Throws PuzzleLayoutError when there is no layout.
    std::shared_ptr<Puzzle> GetPuzzle(const PuzzleWordsData& puzzleWordsData);

    // The steps of a layout, public so each can be checked on its own.

    // L - 1 rows and L columns (L the longest word), grown alternately row, column, ... until
    // the board has at least as many cells as the words have letters.
    void InitBoardSize(const std::vector<std::u16string>& words);
    // Refills the board with row x column empty cells.
    void ClearAndReFillBoardDefaults();
    // True: try horizontally first (when there are at least as many vertical words as
    // horizontal ones), false: vertically first.
    static bool GetWordDirection(int32_t horizontalCount, int32_t verticalCount);
    // Every cell where the word may start in that direction, in board order.
    std::vector<StartPoint> getAllStartPoing(const std::u16string& word, bool horizontal, bool isFirstWord) const;
    // (s + tryCount * s) mod count, s the sum of the word's UTF-16 code values.
    int32_t SelectRandomIndex(const std::u16string& word, int32_t count) const;
    bool PlaceWordHorizontally(const std::u16string& word, int32_t startRow, int32_t startColumn);
    bool PlaceWordVertically(const std::u16string& word, int32_t startRow, int32_t startColumn);
    // One more column when the board is square, otherwise one more row.
    void IncreaseBoardSize();
    // Swaps each entry i with a seeded draw j, i <= j < N, seed i * shuffleValue * N.
    static void Reshuffle(std::vector<std::u16string>& words, int32_t shuffleValue);

    // Trimming: removes empty edge rows and columns, pass after pass, until none is left.
    static void CheckPuzzle(Puzzle& puzzle);
    static void DeleteRowAtBeginning(Puzzle& puzzle);
    static void DeleteColumnAtBeginning(Puzzle& puzzle);
    static void DeleteRowAtEnd(Puzzle& puzzle);
    static void DeleteColumnAtEnd(Puzzle& puzzle);

    // Cell tests. A cell outside the board counts as empty.
    bool isLastCellEmpty(int32_t r, int32_t c) const;
    bool isUpAndDownCellEmpty(int32_t r, int32_t c) const;
    bool isLeftAndRightCellEmpty(int32_t r, int32_t c) const;
    // The cell, or null outside the board.
    const PuzzleBoardItem* GetBoardItem(int32_t r, int32_t c) const;

private:
    bool IsEmptyAt(int32_t r, int32_t c) const;
    // The start-point rules for one cell (first-word flag aside); counts the crossings.
    bool Passes(const std::u16string& word, bool horizontal, int32_t r, int32_t c, int32_t& crossings) const;
    // SelectRandomIndex for a word whose letter sum is `sum`.
    int32_t IndexForSum(int64_t sum, int32_t count) const;

    // The working state of one layout. Words are handled by their index in the caller's list.
    struct Placed {
        int32_t word, row, column;
        bool horizontal;
    };
    void Prepare(const std::vector<std::u16string>& words);
    // An empty board of the current size, nothing placed.
    void ResetSearch();
    // Takes the start point the layout gives a word in one direction and writes the word
    // there: of all its start points in board order, entry SelectRandomIndex; false when there
    // is none. The first word of an attempt is the one that meets an empty board; every later
    // one needs a crossing.
    bool TakeStartPoint(int32_t word, bool horizontal);
    void Write(int32_t word, bool horizontal, int32_t r, int32_t c);
    // Empties what the current attempt placed: the same board as a full reset.
    void UndoAttempt();

    // Boards of up to 64 rows and columns are kept as bits only: the occupied cells and, per
    // alphabet slot, the cells holding that letter; `board` is drawn when the layout is done.
    // Boards of up to kMaxWholeWords 64-bit words of cells (row x (column + 1), each row followed
    // by an always empty cell) are one bit string, so all start points of the board are found
    // at once with a few operations per letter, in either direction; bigger ones are kept as
    // one 64-bit row per board row, searched row by row.
    bool UseBits() const { return row <= 64 && column <= 64; }
    static constexpr int32_t kMaxWholeWords = 4;
    // The start points of a word after the first in one direction on the whole-board bit
    // string of W words: sets their bits in `found` and returns how many there are.
    template <int W, bool horizontal>
    int32_t FindStartsOnWholeBits(int32_t word, uint64_t* found) const;
    int32_t wholeWords_ = 0;                   // 64-bit words of the bit string; 0: bit rows
    int32_t wholeStride_ = 0;                  // column + 1: bit r * wholeStride_ + c is cell (r, c)
    uint32_t wholeReciprocal_ = 0;             // 2^20 / wholeStride_, rounded up
    uint64_t wholeOccupied_[kMaxWholeWords] = {};
    std::vector<uint64_t> wholeLetters_;       // [slot * kMaxWholeWords + k]: the cells holding the slot's letter
    uint64_t wholeCells_[kMaxWholeWords] = {};  // the board's cells, the row ends left out
    // Appends every start point of the word in that direction, in board order.
    void FindStartsByBits(int32_t word, bool horizontal, std::vector<StartPoint>& out) const;
    std::vector<uint64_t> occupiedRows_;  // [r + 1]: bit c of row r, between two empty border rows
    std::vector<uint64_t> letterRows_;    // [slot * row + r]: bit c, cell (r, c) holds the slot's letter
    std::vector<uint64_t> rowsWithSlot_;  // per slot: bit r, the letter occurs in row r
    // Per word, from firstOffset_[word] on: slot * row of each of its letters.
    std::vector<int32_t> letterOffsets_, firstOffset_;

    // The fallback for bigger boards works on `board`. `grid_` mirrors it with a border of
    // empty cells, so neighbour tests need no bounds checks: 0 is empty, kFilled | letter a
    // letter. The letters placed in the current attempt are listed by alphabet slot, so only
    // start points that cross one of them are examined.
    static constexpr uint32_t kFilled = 0x10000;
    // Every start point with a crossing, in board order.
    void FindStartPoints(int32_t word, bool horizontal, std::vector<StartPoint>& out);
    // `at` is the grid index of the start cell (r, c).
    bool FastPasses(int32_t word, bool horizontal, int32_t at, int32_t r, int32_t c) const;
    int32_t stride_ = 0;                  // column + 2
    std::vector<uint32_t> grid_;          // (row + 2) x stride_
    struct Cell {
        int32_t at, row, column;  // grid index and board place
        int32_t slot;             // the alphabet slot of its letter
    };
    std::vector<std::vector<Cell>> placedBySlot_;           // per slot, the cells holding it
    std::vector<Cell> written_;           // the cells the current attempt filled
    std::vector<uint32_t> stamp_;         // per grid index, the search that last listed it
    uint32_t search_ = 0;
    std::vector<Cell> candidates_;

    const std::vector<std::u16string>* words_ = nullptr;
    std::vector<char16_t> alphabet_;                  // the distinct letters of the words
    std::vector<std::vector<int32_t>> slotsOfWord_;   // per word, the slot of each letter
    // Per word: its length and its letter sum (SelectRandomIndex).
    std::vector<int32_t> lengths_;
    std::vector<int64_t> sums_;
    std::vector<Placed> placed_;                      // the current attempt's words, in order
    std::vector<StartPoint> points_;                  // the start points of the last search
};
