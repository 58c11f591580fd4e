/*
 * Totals word lengths, so a cell shared by two words counts twice.
 */
#include "game/puzzle/model/Puzzle.h"

int32_t Puzzle::GetScore() const {
    int32_t score = 0;
    for (const PuzzleWord& w : puzzleWords) score += w.Length();
    return score;
}
