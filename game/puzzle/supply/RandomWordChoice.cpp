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
    // Longest first, within a length in the language's text order, and equal words in their
    // line order (a stable sort). Only words of a length that reaches into the chosen ones are
    // ever compared as text, so only those get a sort key.
    std::vector<size_t> order(lineWords.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto longer = [&](size_t a, size_t b) { return lineWords[a].size() > lineWords[b].size(); };
    std::stable_sort(order.begin(), order.end(), longer);
    const size_t chosen = std::min(count, order.size());
    const size_t shortest = chosen == 0 ? 0 : lineWords[order[chosen - 1]].size();
    size_t end = chosen;
    while (end < order.size() && lineWords[order[end]].size() == shortest) ++end;
    std::vector<std::string> keys(lineWords.size());
    for (size_t k = 0; k < end; ++k) keys[order[k]] = WordCollation::SortKey(languageCode, lineWords[order[k]]);
    std::stable_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(end), [&](size_t a, size_t b) {
        if (lineWords[a].size() != lineWords[b].size()) return lineWords[a].size() > lineWords[b].size();
        return keys[a] < keys[b];
    });
    std::vector<std::u16string> words;
    words.reserve(chosen);
    for (size_t k = 0; k < chosen; ++k) words.push_back(lineWords[order[k]]);
    return words;
}

}  // namespace RandomWordChoice
