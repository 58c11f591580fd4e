#include "game/puzzle/supply/PuzzleWordsProviderBase.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

// The message of a piece that does not fit a 32-bit signed int.
constexpr const char* kOverflowMessage = "Value was either too large or too small for an Int32.";
constexpr const char* kFormatMessage = "Input string was not in a correct format.";

// A decimal piece as a 32-bit signed int: an optional sign, then digits (leading zeros
// allowed). Throws with the message of the failure.
int32_t ParsePiece(std::string_view piece) {
    std::string_view digits = piece;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) throw std::invalid_argument(kFormatMessage);
    int64_t value = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') throw std::invalid_argument(kFormatMessage);
        value = value * 10 + (ch - '0');
        if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) throw std::overflow_error(kOverflowMessage);
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) {
        throw std::overflow_error(kOverflowMessage);
    }
    return static_cast<int32_t>(value);
}

}  // namespace

void PuzzleWordsProviderBase::OnEnable() {
    DefinedRegularLevelWords.clear();
    RandomRegularLevelWords.clear();
    DefinedHardLevelWords.clear();
    RandomHardLevelWords.clear();
}

double PuzzleWordsProviderBase::HashLevelNo(int32_t level) {
    std::string s = std::to_string(level);
    if (s.back() == '0') {
        char largest = '0';
        for (char ch : s) {
            if (ch >= '0' && ch <= '9') largest = std::max(largest, ch);
        }
        s.push_back(largest);
    }
    Engine::Log::Info(s);

    // The first i characters followed by the last j, for every i and j that leave something
    // out, then the text itself; duplicates stay.
    const int len = static_cast<int>(s.size());
    std::vector<std::string> pieces;
    pieces.reserve(static_cast<size_t>(len * (len - 1) / 2 + 1));
    for (int i = 0; i < len; ++i) {
        for (int j = 1; j < len; ++j) {
            const int cut = len - i - j;
            if (cut >= 1) pieces.push_back(s.substr(0, i) + s.substr(len - j));
        }
    }
    pieces.push_back(s);
    Engine::Log::Info(Engine::Strings::Join(pieces, ","));

    try {
        std::vector<int32_t> values;
        values.reserve(pieces.size());
        for (const std::string& piece : pieces) {
            if (int32_t v = ParsePiece(piece); v > 0) values.push_back(v);
        }
        std::string retained;
        for (size_t k = 0; k < values.size(); ++k) {
            if (k) retained.push_back(',');
            retained += std::to_string(values[k]);
        }
        Engine::Log::Info(retained);
        // One rounding per multiplication, in piece order: the order decides the line once the
        // product passes 2^53.
        double product = 1.0;
        for (int32_t v : values) product = static_cast<double>(v) * product;
        Engine::Log::InfoF(kHashLog, Engine::Strings::FormatDouble(product));
        return product;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kHashErrorLog) + e.what());
        return static_cast<double>(level);
    }
}

int32_t PuzzleWordsProviderBase::FindProperIndexByLevel(int32_t levelNumber, int32_t maxCount) {
    const double h = HashLevelNo(levelNumber);
    // fmod is exact: h - trunc(h / maxCount) * maxCount without rounding.
    const double r = std::fmod(h, static_cast<double>(maxCount));
    if (std::isnan(r)) return 0;
    return static_cast<int32_t>(r);
}
