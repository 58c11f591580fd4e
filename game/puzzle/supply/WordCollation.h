#pragma once
// The text order of a language, from ICU's collation rules for its code ("en", "tr", "no").
// The random word choice sorts with the game language's rules rather than the device's, so a
// level has the same words on every device. An unknown code uses ICU's root rules.

#include <string>
#include <string_view>

namespace WordCollation {

// <0, 0 or >0 as a sorts before, with or after b in the language's order (tertiary strength:
// case and accents count). Safe to call from any thread.
int Compare(std::string_view languageCode, std::u16string_view a, std::u16string_view b);

// The word's sort key: comparing two keys byte by byte gives the order of Compare. For sorting
// many words, where each key is made once instead of once per comparison.
std::string SortKey(std::string_view languageCode, std::u16string_view word);

}  // namespace WordCollation
