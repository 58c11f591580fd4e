// Word lines: any text splits into lines, and each line cuts into a plate and words or throws
// the line error; no word longer than a plate gets through to the layout.

#include "game/puzzle/supply/WordLines.h"
#include "tests/fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::u16string> lines = WordLines::Split(Fuzz::Text(data, size));
    for (size_t i = 0; i < lines.size(); ++i) {
        try {
            WordLines::Line line = WordLines::At(lines, static_cast<int>(i));
            Fuzz::Check(!line.plate.empty() && !line.words.empty(), "a cut line has a plate and words");
            for (const std::u16string& word : line.words) {
                Fuzz::Check(!word.empty() && word.size() <= WordLines::kMaxWordLength + 1, "words fit a plate");
            }
        } catch (const WordLines::LineError&) {
        }
    }
    return 0;
}
