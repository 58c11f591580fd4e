// Ready-made puzzles as JSON: any text parses or fails cleanly, the grid check never
// allocates past its bound, and a sound puzzle writes back to the same puzzle.

#include "game/puzzle/model/PuzzleGrid.h"
#include "game/puzzle/model/PuzzleJson.h"
#include "tests/fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<Puzzle> puzzle = PuzzleJson::FromText(Fuzz::Text(data, size), &error);
    Fuzz::Check(puzzle.has_value() == error.empty(), "a refusal says why");
    if (!puzzle || !PuzzleGrid::Problem(*puzzle).empty()) return 0;
    auto back = PuzzleJson::FromText(PuzzleJson::ToText(*puzzle));
    Fuzz::Check(back && *back == *puzzle, "a written puzzle reads back the same");
    return 0;
}
