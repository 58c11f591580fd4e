#pragma once
// Ready-made puzzles by resource path ("en/RegularPuzzles/Level-12", "tr/DailyPuzzles/Level-45"),
// through the engine's resources: a loose JSON puzzle stored at the path itself (PuzzleJson),
// or else the puzzle of that name in the pack of its folder (PuzzlePack: "en/RegularPuzzles"
// is packed as "en/RegularPuzzles.pack"). A path yields its puzzle or nothing.
//
// A loaded puzzle is kept for the run and the same object is returned every time, like a
// loaded resource; callers copy it before changing anything. A pack is read lazily: on first
// use its text is kept and indexed by puzzle name (a repeated name is logged then, the first
// line of a name wins), and a line is parsed only when its puzzle is first asked for (a bad
// line is logged then, once, and yields nothing). So a level costs one line, not the pack.

#include "game/puzzle/model/Puzzle.h"

#include <memory>
#include <string_view>

namespace ReadyPuzzles {

inline constexpr const char* kRegularPathFormat = "{0}/RegularPuzzles/Level-{1}";
inline constexpr const char* kDailyPathFormat = "{0}/DailyPuzzles/Level-{1}";

std::shared_ptr<const Puzzle> Load(std::string_view path);

// Forgets every loaded puzzle and pack (after the resource root or providers change).
void Clear();

}  // namespace ReadyPuzzles
