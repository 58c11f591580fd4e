#include "game/puzzle/supply/RandomWordChoice.h"

#include "game/puzzle/supply/SubtractiveRandom.h"
#include "game/puzzle/supply/WordCollation.h"

#include <algorithm>

namespace RandomWordChoice {
namespace {
constexpr int32_t kRegularMin = 10, kRegularEnd = 17;  // 10 to 16 words
constexpr int32_t kHardMin = 15, kHardEnd = 20;        // 15 to 19 words
}  // namespace

int32_t DrawWordCount(int32_t level, bool hard) {
    SubtractiveRandom random(level);
    return hard ? random.Next(kHardMin, kHardEnd) : random.Next(kRegularMin, kRegularEnd);
}

std::vector<std::u16string> Choose(const std::vector<std::u16string>& lineWords, int32_t level, bool hard,
                                   std::string_view languageCode) {
    const auto count = static_cast<size_t>(DrawWordCount(level, hard));
    // Text order first (stable: equal words keep their line order), then longest first (stable:
    // within a length the text order stays) - the same as grouping by length.
    std::vector<std::u16string> ordered = lineWords;
    std::stable_sort(ordered.begin(), ordered.end(), [languageCode](const std::u16string& a, const std::u16string& b) {
        return WordCollation::Compare(languageCode, a, b) < 0;
    });
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const std::u16string& a, const std::u16string& b) { return a.size() > b.size(); });
    if (ordered.size() > count) ordered.resize(count);
    return ordered;
}

}  // namespace RandomWordChoice
