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
// Cuts one line. A line with fewer than two non-empty "#" pieces throws LineError; further
// pieces are ignored.
Line Cut(std::u16string_view line);
// Line `index` (0-based) of a list, cut; an index outside the list throws LineError.
Line At(const std::vector<std::u16string>& lines, int index);

}  // namespace WordLines
