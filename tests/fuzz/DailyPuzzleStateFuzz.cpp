// Stored daily puzzle month states, collected artwork entries and the packaged level colours:
// any text reads as a list of counts (or as none), an artwork entry as a real month (or as a
// clear failure) and a colour line as a colour (or as none); a list written back reads as the
// same list.

#include "game/progression/daily_puzzle/DailyPuzzleState.h"
#include "game/progression/level_menu/LevelMenuInfoHolder.h"
#include "game/screens/profile/ArtworkMenuTabController.h"
#include "tests/fuzz/FuzzHarness.h"

#include <stdexcept>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(Fuzz::Text(data, size));
    (void)LevelMenuInfoHolder::ParseSectionColorLine(text);
    try {
        const auto [year, month] = ProfileMenu::ArtworkMenuTabController::ParseEntry(text);
        Fuzz::Check(year >= 1 && year <= 9999 && month >= 1 && month <= 12, "an artwork entry reads as a real month");
    } catch (const std::invalid_argument&) {
    }
    std::optional<std::vector<int>> states = DailyPuzzle::FrameDailyPuzzlePiecesStateManager::ParseState(text);
    if (!states) return 0;
    std::string written;
    for (size_t i = 0; i < states->size(); ++i) written += (i ? "," : "") + std::to_string((*states)[i]);
    Fuzz::Check(DailyPuzzle::FrameDailyPuzzlePiecesStateManager::ParseState(written) == states, "written states read back the same");
    return 0;
}
