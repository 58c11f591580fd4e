// Saved level progress: any stored text reads as a map or throws the format error, and what
// is written back reads as the same map.

#include "game/puzzle/progress/PuzzleStateManager.h"
#include "engine/core/Strings.h"
#include "tests/fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string text = Engine::Strings::ToUtf16(Fuzz::Text(data, size));
    PuzzleStateMap map;
    try {
        map = PuzzleStateManager::ParseProgressText(text);
    } catch (const ProgressFormatError&) {
        return 0;
    }
    const std::u16string written = PuzzleStateManager::ToProgressText(map);
    Fuzz::Check(PuzzleStateManager::ParseProgressText(written) == map, "written progress reads back the same");
    return 0;
}
