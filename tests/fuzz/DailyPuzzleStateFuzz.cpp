// Stored daily puzzle month states and the packaged level colours: any text reads as a list of
// counts (or as none) and a colour line as a colour (or as none); a list written back reads
// as the same list.

#include "game/progression/daily_puzzle/DailyPuzzleState.h"
#include "game/progression/level_menu/LevelMenuInfoHolder.h"
#include "tests/fuzz/FuzzHarness.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(Fuzz::Text(data, size));
    (void)LevelMenuInfoHolder::ParseSectionColorLine(text);
    std::optional<std::vector<int>> states = DailyPuzzle::FrameDailyPuzzlePiecesStateManager::ParseState(text);
    if (!states) return 0;
    std::string written;
    for (size_t i = 0; i < states->size(); ++i) written += (i ? "," : "") + std::to_string((*states)[i]);
    Fuzz::Check(DailyPuzzle::FrameDailyPuzzlePiecesStateManager::ParseState(written) == states, "written states read back the same");
    return 0;
}
