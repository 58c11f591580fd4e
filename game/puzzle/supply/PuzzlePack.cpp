/*
 * Converts puzzles to lines of tab-separated text and back. Parse reads a whole text at once,
 * passing its lines to ParseLine and gathering puzzles and problems, while NextLine steps through
 * the text and reports where a line lies, so that it can be parsed later by itself. Both skip the
 * same lines but still count them, so their line numbers agree.
 */
#include "game/puzzle/supply/PuzzlePack.h"

#include "engine/core/Strings.h"
#include "game/puzzle/model/PuzzleGrid.h"

#include <fmt/format.h>

#include <stdexcept>

namespace PuzzlePack {
namespace {

// The pieces are views into text and must not outlive it. Empty pieces are kept, and empty text
// gives one empty piece.
std::vector<std::string_view> CutAt(std::string_view text, char separator, size_t maxPieces = std::string_view::npos) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        // The last allowed piece takes the rest, separators included: with a limit of 4,
        // "2,0,H,A,B" ends in the piece "A,B".
        if (pieces.size() + 1 == maxPieces) {
            pieces.push_back(text.substr(start));
            break;
        }
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

bool Number(std::string_view text, int32_t& out) {
    // Nine digits reach at most 999,999,999, which fits an int32_t, so the sum below cannot
    // overflow. Signs and spaces are refused, and out keeps its value on failure.
    if (text.empty() || text.size() > 9) return false;
    int32_t value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
        value = value * 10 + (ch - '0');
    }
    out = value;
    return true;
}

std::optional<std::pair<std::string, Puzzle>> Refuse(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

}  // namespace

std::optional<std::pair<std::string, Puzzle>> ParseLine(std::string_view line, std::string* error) {
    // A line may end in carriage returns (written on another system, or twice converted).
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> fields = CutAt(line, '\t');
    if (fields.size() < 5) return Refuse(error, "fewer than five fields");
    if (fields[0].empty()) return Refuse(error, "no puzzle name");
    Puzzle puzzle;
    if (!Number(fields[1], puzzle.rowCount) || !Number(fields[2], puzzle.columnCount)) {
        return Refuse(error, "the grid size is not two whole numbers");
    }
    puzzle.letters = Engine::Strings::ToUtf16(fields[3]);
    for (size_t i = 4; i < fields.size(); ++i) {
        std::vector<std::string_view> parts = CutAt(fields[i], ',', 4);
        if (parts.size() != 4) return Refuse(error, fmt::format("word {} is not row,column,direction,text", i - 3));
        PuzzleWord word;
        if (!Number(parts[0], word.startRow) || !Number(parts[1], word.startColumn)) {
            return Refuse(error, fmt::format("word {} has no start row and column", i - 3));
        }
        std::string_view direction = parts[2];
        if (direction == "H" || direction == "HB") {
            word.isHorizontal = true;
        } else if (direction != "V" && direction != "VB") {
            return Refuse(error, fmt::format("word {} has the direction \"{}\"", i - 3, direction));
        }
        // The check above lets through just H, V, HB and VB, so a length of two means the bonus
        // mark.
        word.isBonusWord = direction.size() == 2;
        word.word = Engine::Strings::ToUtf16(parts[3]);
        puzzle.puzzleWords.push_back(std::move(word));
    }
    // The grid check comes last because it takes the finished puzzle; an empty text means it found
    // no problem.
    if (std::string problem = PuzzleGrid::Problem(puzzle); !problem.empty()) return Refuse(error, problem);
    return std::make_pair(std::string(fields[0]), std::move(puzzle));
}

namespace {

// The first test is true for an empty line, so front() is reached only when there is a character
// to read.
bool Skipped(std::string_view line) { return line.find_first_not_of('\r') == std::string_view::npos || line.front() == '#'; }

}  // namespace

bool NextLine(std::string_view text, LineCursor& cursor, std::string_view& name, LineSpan& span) {
    // A start equal to the size is still a line, the empty one after a final line feed. Once the
    // last line is passed, start is size + 1 and further calls return false.
    while (cursor.start <= text.size()) {
        const size_t start = cursor.start;
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++cursor.number;
        cursor.start = end + 1;
        const std::string_view line = text.substr(start, end - start);
        if (Skipped(line)) continue;
        name = line.substr(0, line.find('\t'));
        while (!name.empty() && name.back() == '\r') name.remove_suffix(1);
        // The length leaves out the line feed but counts carriage returns at the end, which
        // ParseLine drops. After a first line "#x" the next line has offset 3 and number 2.
        span = LineSpan{start, line.size(), cursor.number};
        return true;
    }
    return false;
}

Contents Parse(std::string_view text) {
    Contents contents;
    size_t number = 0;
    for (std::string_view line : CutAt(text, '\n')) {
        ++number;
        if (Skipped(line)) continue;
        std::string error;
        auto parsed = ParseLine(line, &error);
        if (!parsed) {
            contents.problems.push_back(fmt::format("line {}: {}", number, error));
            continue;
        }
        // emplace leaves an existing entry alone, so the first puzzle of a name is the one kept.
        if (!contents.puzzles.emplace(std::move(parsed->first), std::move(parsed->second)).second) {
            contents.problems.push_back(fmt::format("line {}: a second puzzle of the same name", number));
        }
    }
    return contents;
}

std::string WriteLine(std::string_view name, const Puzzle& puzzle) {
    // A carriage return would be read back as part of the line's end.
    auto plain = [](std::u16string_view text) { return text.find_first_of(u"\t\n\r") == std::u16string_view::npos; };
    bool writable = name.find_first_of("\t\n\r") == std::string_view::npos && plain(puzzle.letters);
    for (const PuzzleWord& w : puzzle.puzzleWords) writable = writable && plain(w.word);
    if (!writable) {
        throw std::invalid_argument("a packed puzzle's name, letters and words cannot hold tabs, line feeds or carriage returns");
    }
    std::string out = fmt::format("{}\t{}\t{}\t{}", name, puzzle.rowCount, puzzle.columnCount,
                                  Engine::Strings::ToUtf8(puzzle.letters));
    for (const PuzzleWord& w : puzzle.puzzleWords) {
        // A vertical bonus word CAT at row 2, column 0 becomes "2,0,VB,CAT". Commas in the word
        // need no check, since ParseLine cuts a word field at its first three commas only.
        fmt::format_to(std::back_inserter(out), "\t{},{},{}{},{}", w.startRow, w.startColumn, w.isHorizontal ? "H" : "V",
                       w.isBonusWord ? "B" : "", Engine::Strings::ToUtf8(w.word));
    }
    return out;
}

}  // namespace PuzzlePack
