#pragma once
// The level tool behind scripts/levels: the line a level number hashes to, the word count a
// level draws, the crossword the layout makes of a word list, and the puzzle a language's
// provider gives for a level. Run returns the exit code: 0, 1 for a level that cannot be built
// (the reason on `err`), 2 for bad arguments (the usage on `err`).

#include <iosfwd>
#include <string>
#include <vector>

namespace LevelsTool {

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace LevelsTool
