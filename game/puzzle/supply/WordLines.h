#pragma once
// The word-line text format of the four word lists of every language: lines cut at every line
// feed (empty pieces dropped, nothing trimmed, so a carriage return stays on the line's last
// word); a line holds the plate, "#" and the words separated by ",", again with empty pieces
// dropped. Plates and words are used exactly as stored.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace WordLines {

// The most letters a plate holds, so the longest word a line may ask the layout for (a
// carriage return kept on a line's last word is not counted). The shipped lines reach 9; a
// longer word comes only from damaged data, and laying one out takes seconds.
inline constexpr size_t kMaxWordLength = 16;

// A line's plate and words.
struct Line {
    std::u16string plate;
    std::vector<std::u16string> words;
};

// Raised by Cut for a line without a words part, and by a list read past its end.
class LineError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// The lines of a list's text (UTF-8 in, UTF-16 out).
std::vector<std::u16string> Split(std::string_view text);
// Cuts one line. A line with fewer than two non-empty "#" pieces, with no word in its words
// part, or with a word longer than kMaxWordLength, throws LineError; further pieces are
// ignored.
Line Cut(std::u16string_view line);
// Line `index` (0-based) of a list, cut; an index outside the list or a bad line throws
// LineError naming the line (1-based).
Line At(const std::vector<std::u16string>& lines, int index);

}  // namespace WordLines
