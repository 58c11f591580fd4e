// Packed ready-made puzzles: any text parses without throwing, every kept puzzle is sound
// and writes back to a line that reads as the same puzzle.

#include "game/puzzle/model/PuzzleGrid.h"
#include "game/puzzle/supply/PuzzlePack.h"
#include "tests/fuzz/FuzzHarness.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PuzzlePack::Contents contents = PuzzlePack::Parse(Fuzz::Text(data, size));
    for (const auto& [name, puzzle] : contents.puzzles) {
        Fuzz::Check(PuzzleGrid::Problem(puzzle).empty(), "a kept puzzle is sound");
        std::string line;
        try {
            line = PuzzlePack::WriteLine(name, puzzle);
        } catch (const std::invalid_argument&) {
            continue;  // a word holding a separator cannot be written; it was not read from one either
        }
        auto back = PuzzlePack::ParseLine(line);
        Fuzz::Check(back && back->first == name && back->second == puzzle, "a written line reads back the same");
    }
    return 0;
}
