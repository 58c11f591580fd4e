/*
 * Renders a layout input as one line of text, converting the UTF-16 letters and words to UTF-8
 * before the words are joined.
 */
#include "game/puzzle/layout/PuzzleWordsData.h"

#include "engine/core/Strings.h"

#include <fmt/format.h>

namespace {
constexpr const char* kTextFormat = "Level-{0}#{1}#{2}";
}

std::string PuzzleWordsData::ToString() const {
    std::vector<std::string> parts;
    parts.reserve(words.size());
    for (const auto& w : words) parts.push_back(Engine::Strings::ToUtf8(w));
    return fmt::format(kTextFormat, LevelNo, Engine::Strings::ToUtf8(PlateLetters), Engine::Strings::Join(parts, ","));
}
