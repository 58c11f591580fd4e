#pragma once
// Step one of the game data: a language's word-validity list. Raw subtitle tokens are lower-cased
// by the language's rules, accents folded as its crosswords fold them, kept to its letters and to
// 3..9 letters (2..9 in Japanese), checked against a real dictionary where Debian has one,
// cleared of names and of the block list, and upper-cased by the language's own rules. The
// result keeps the frequency order: the most common word first.

#include "tools/gamedata/Languages.h"

#include <set>
#include <string>
#include <vector>

namespace GameData {

struct WordListInputs {
    // ../shared/data/frequency
    std::string frequencyFolder;
    // tools/gamedata (block lists and curated lists)
    std::string toolFolder;
};

struct WordListResult {
    // Upper-case UTF-8 words, most common first, each once.
    std::vector<std::string> words;
    // Tokens read and why the others went: for the build log.
    size_t tokens = 0;
    size_t notLetters = 0;
    size_t badLength = 0;
    size_t notInDictionary = 0;
    size_t names = 0;
    size_t blocked = 0;
};

WordListResult BuildWordList(const Language& language, const WordListInputs& inputs);

// The language's block list (lower case, folded): whole words, and stems ending in "*" that
// block every word they begin.
struct BlockList {
    std::set<std::string> words;
    std::vector<std::string> stems;
    bool Blocks(const std::string& lowerFolded) const;
};
BlockList LoadBlockList(const std::string& toolFolder, const std::string& code);

}  // namespace GameData
