#pragma once
// The packed form of a language's ready-made puzzles of one kind: one text resource, one
// puzzle a line, so 2,340 levels are one file rather than 2,340. A line is
//   Level-12<TAB>rows<TAB>columns<TAB>letters<TAB>word<TAB>word...
// where each word is "row,column,H,TEXT" or "row,column,V,TEXT" (direction H horizontal, V
// vertical; "HB" or "VB" marks a bonus word) and TEXT runs to the end of the field. Carriage
// returns at a line's end are dropped; blank lines and lines starting with "#" are skipped.
// Rows and columns are at most PuzzleGrid::kMaxSide. Texts are UTF-8.

#include "game/puzzle/model/Puzzle.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PuzzlePack {

// The pack of the puzzles under a folder ("en/RegularPuzzles") is the resource of the folder's
// path with this suffix ("en/RegularPuzzles.pack").
inline constexpr const char* kPackSuffix = ".pack";

// One line's puzzle and name ("Level-12"), or nothing with the reason in `error`.
std::optional<std::pair<std::string, Puzzle>> ParseLine(std::string_view line, std::string* error = nullptr);

struct Contents {
    std::map<std::string, Puzzle, std::less<>> puzzles;
    // "line N: reason" for every line that was refused.
    std::vector<std::string> problems;
};
// Every good line of a pack; a bad or repeated line is refused and listed, the rest kept.
Contents Parse(std::string_view text);

// Where one puzzle's line lies in a pack's text, and its number (1-based).
struct LineSpan {
    size_t offset = 0;
    size_t length = 0;
    size_t number = 0;
};
// Walks the lines that are neither blank nor a comment, in order, one per call from where the
// cursor stopped, giving the text of the line's first field as its name (false at the end);
// nothing else of the line is read, so a pack is indexed at the cost of finding its line feeds.
struct LineCursor {
    size_t start = 0;
    size_t number = 0;
};
bool NextLine(std::string_view text, LineCursor& cursor, std::string_view& name, LineSpan& span);

// The line of one puzzle (no line feed). A name, letters or word holding a tab, a line feed or
// a carriage return throws std::invalid_argument.
std::string WriteLine(std::string_view name, const Puzzle& puzzle);

}  // namespace PuzzlePack
