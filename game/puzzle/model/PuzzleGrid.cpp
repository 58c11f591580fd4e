/*
 * Writes a puzzle's words onto a temporary grid, either to draw it or to find its first
 * inconsistency. Drawing tolerates bad sizes and positions by clamping and skipping, while
 * checking stops at the first one and describes it. Both take letter positions from the word's own
 * RowOf and ColumnOf.
 */
#include "game/puzzle/model/PuzzleGrid.h"

#include "engine/core/Strings.h"

#include <fmt/format.h>

namespace PuzzleGrid {

std::vector<std::u16string> Rows(const Puzzle& puzzle) {
    // A negative size becomes 0 here, because converting it to size_t below would ask for an
    // enormous grid.
    const int32_t rows = std::max(puzzle.rowCount, 0);
    const int32_t columns = std::max(puzzle.columnCount, 0);
    std::vector<std::u16string> grid(static_cast<size_t>(rows), std::u16string(static_cast<size_t>(columns), kEmptyCell));
    for (const PuzzleWord& w : puzzle.puzzleWords) {
        for (int32_t i = 0; i < w.Length(); ++i) {
            const int32_t r = w.RowOf(i);
            const int32_t c = w.ColumnOf(i);
            if (r >= 0 && r < rows && c >= 0 && c < columns) grid[r][c] = w.word[i];
        }
    }
    return grid;
}

std::string Problem(const Puzzle& puzzle) {
    if (puzzle.rowCount < 0 || puzzle.columnCount < 0) return "negative grid size";
    // This must precede the cell allocation, whose size is the product of both sides.
    if (puzzle.rowCount > kMaxSide || puzzle.columnCount > kMaxSide) {
        return fmt::format("the {}x{} grid is larger than {}x{}", puzzle.rowCount, puzzle.columnCount, kMaxSide, kMaxSide);
    }
    if (puzzle.puzzleWords.empty()) return "no words";
    // 0 marks a free cell; a letter of 0 cannot be told apart, so it is refused.
    std::vector<char16_t> cells(static_cast<size_t>(puzzle.rowCount) * static_cast<size_t>(puzzle.columnCount), 0);
    for (const PuzzleWord& w : puzzle.puzzleWords) {
        const std::string word = Engine::Strings::ToUtf8(w.word);
        if (w.word.empty()) return "an empty word";
        // The ends first, in 64 bits: a start near the largest number would overflow on the way.
        const int64_t lastRow = int64_t{w.startRow} + (w.isHorizontal ? 0 : w.Length() - 1);
        const int64_t lastColumn = int64_t{w.startColumn} + (w.isHorizontal ? w.Length() - 1 : 0);
        if (w.startRow < 0 || w.startColumn < 0 || lastRow >= puzzle.rowCount || lastColumn >= puzzle.columnCount) {
            return fmt::format("the word {} leaves the {}x{} grid", word, puzzle.rowCount, puzzle.columnCount);
        }
        // Both ends are inside the grid by now, so every cell between them is too and the indexing
        // needs no further test.
        for (int32_t i = 0; i < w.Length(); ++i) {
            const int32_t r = w.RowOf(i);
            const int32_t c = w.ColumnOf(i);
            if (w.word[i] == 0) return fmt::format("the word {} holds a null letter", word);
            char16_t& cell = cells[static_cast<size_t>(r) * puzzle.columnCount + c];
            // A filled cell is accepted only when the crossing word brings the same letter.
            if (cell != 0 && cell != w.word[i]) {
                return fmt::format("the word {} disagrees with another word at row {}, column {}", word, r, c);
            }
            cell = w.word[i];
        }
    }
    return {};
}

}  // namespace PuzzleGrid
