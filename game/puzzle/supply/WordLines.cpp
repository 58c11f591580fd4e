/*
 * Turns raw word-list text into plates with their words. Split makes the list of lines once, At
 * picks one by index, and Cut takes it apart and checks it. Failures leave as LineError, to which
 * At adds the line's number.
 */
#include "game/puzzle/supply/WordLines.h"

#include "engine/core/Strings.h"

#include <fmt/format.h>

#include <algorithm>

namespace WordLines {

using Engine::Strings::SplitDroppingEmpty;

std::vector<std::u16string> Split(std::string_view text) {
    const std::u16string all = Engine::Strings::ToUtf16(text);
    std::vector<std::u16string> lines;
    // The pieces are views into `all`, which ends with this call, so each is copied into its own
    // string.
    for (std::u16string_view piece : SplitDroppingEmpty(all, u'\n')) lines.emplace_back(piece);
    return lines;
}

Line Cut(std::u16string_view line) {
    std::vector<std::u16string_view> parts = SplitDroppingEmpty(line, u'#');
    if (parts.size() < 2) {
        throw LineError(fmt::format("the word line \"{}\" has no words part", Engine::Strings::ToUtf8(line)));
    }
    Line out;
    out.plate = std::u16string(parts[0]);
    for (std::u16string_view word : SplitDroppingEmpty(parts[1], u',')) {
        // back() is valid because empty pieces were dropped. "cd\r" counts as 2 letters, yet is
        // stored with its carriage return.
        const size_t length = word.size() - (word.back() == u'\r' ? 1 : 0);
        if (length > kMaxWordLength) {
            throw LineError(fmt::format("a word of {} letters, more than a plate's {}", length, kMaxWordLength));
        }
        out.words.emplace_back(word);
    }
    // "PLATE#,," or a words part of a lone carriage return: nothing to lay out.
    const bool anyLetters = std::any_of(out.words.begin(), out.words.end(),
                                        [](const std::u16string& word) { return word != u"\r"; });
    if (!anyLetters) {
        throw LineError(fmt::format("the word line \"{}\" has no words", Engine::Strings::ToUtf8(line)));
    }
    return out;
}

Line At(const std::vector<std::u16string>& lines, int index) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= lines.size()) {
        throw LineError(fmt::format("line index {} is outside a word list of {} lines", index, lines.size()));
    }
    try {
        return Cut(lines[static_cast<size_t>(index)]);
    } catch (const LineError& e) {
        throw LineError(fmt::format("line {}: {}", index + 1, e.what()));
    }
}

}  // namespace WordLines
