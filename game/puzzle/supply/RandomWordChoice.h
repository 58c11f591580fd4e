#pragma once
// The words a random level takes from its word line: a generator seeded with the level number
// draws how many (10 to 16 for a regular level, 15 to 19 for a hard one), and the level gets
// that many words of the line, longest first and in the language's text order within a
// length. The same level, line and language give the same words on every device.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace RandomWordChoice {

// The one draw of the word count for a level.
int32_t DrawWordCount(int32_t level, bool hard);

// The chosen words, in their level order. A word that occurs twice in the line counts twice.
std::vector<std::u16string> Choose(const std::vector<std::u16string>& lineWords, int32_t level, bool hard,
                                   std::string_view languageCode);

}  // namespace RandomWordChoice
