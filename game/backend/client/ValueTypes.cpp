#include "game/backend/client/ValueTypes.h"

#include <cstdlib>
#include <random>
#include <tuple>

namespace Backend::Client {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Format(const std::array<uint8_t, 16>& bytes, const char* digits) {
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

}  // namespace

Guid Guid::NewGuid() {
    thread_local std::mt19937_64 generator(std::random_device{}());
    std::array<uint8_t, 16> bytes{};
    for (auto& byte : bytes) byte = static_cast<uint8_t>(generator());
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes);
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() == 38 && ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
        text = text.substr(1, 36);
    bool hyphenated = text.size() == 36;
    if (!hyphenated && text.size() != 32) return std::nullopt;
    std::array<uint8_t, 16> bytes{};
    size_t digit = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (hyphenated && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        int value = HexDigit(text[i]);
        if (value < 0) return std::nullopt;
        bytes[digit / 2] = static_cast<uint8_t>(bytes[digit / 2] | (digit % 2 ? value : value << 4));
        ++digit;
    }
    return Guid(bytes);
}

std::string Guid::ToString() const { return Format(bytes_, "0123456789abcdef"); }
std::string Guid::ToUpperString() const { return Format(bytes_, "0123456789ABCDEF"); }

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
    std::string digits;
    int scale = 0;
    bool point = false;
    size_t i = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits += c;
            if (point) ++scale;
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty()) return std::nullopt;
    if (i < text.size()) {
        char* end = nullptr;
        std::string exponentText(text.substr(i + 1));
        long exponent = std::strtol(exponentText.c_str(), &end, 10);
        if (exponentText.empty() || *end != '\0' || exponent > 28 || exponent < -28) return std::nullopt;
        scale -= static_cast<int>(exponent);
        if (scale < 0) {
            digits.append(static_cast<size_t>(-scale), '0');
            scale = 0;
        }
    }
    size_t leading = digits.find_first_not_of('0');
    size_t significant = leading == std::string::npos ? 0 : digits.size() - leading;
    if (significant > 28 || scale > 28) return std::nullopt;
    // Keep one digit before the point and every digit of the scale.
    if (static_cast<int>(digits.size()) <= scale) digits.insert(0, static_cast<size_t>(scale) - digits.size() + 1, '0');
    size_t integerDigits = digits.size() - static_cast<size_t>(scale);
    size_t firstKept = std::min(digits.find_first_not_of('0'), integerDigits - 1);
    Decimal out;
    out.text_ = digits.substr(firstKept, integerDigits - firstKept);
    if (scale > 0) out.text_ += "." + digits.substr(integerDigits);
    if (negative && !out.IsZero()) out.text_.insert(0, "-");
    return out;
}

bool Decimal::IsZero() const { return text_.find_first_not_of("-0.") == std::string::npos; }

int Decimal::CompareTo(const Decimal& other) const {
    auto split = [](const std::string& text) {
        bool negative = text.front() == '-';
        std::string digits = negative ? text.substr(1) : text;
        size_t point = digits.find('.');
        std::string whole = digits.substr(0, point);
        std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
        whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
        fraction.erase(fraction.find_last_not_of('0') + 1);
        return std::tuple{negative && !(whole.empty() && fraction.empty()), whole, fraction};
    };
    auto [negativeA, wholeA, fractionA] = split(text_);
    auto [negativeB, wholeB, fractionB] = split(other.text_);
    if (negativeA != negativeB) return negativeA ? -1 : 1;
    int magnitude = wholeA.size() != wholeB.size() ? (wholeA.size() < wholeB.size() ? -1 : 1)
                    : wholeA != wholeB             ? (wholeA < wholeB ? -1 : 1)
                    : fractionA != fractionB       ? (fractionA < fractionB ? -1 : 1)
                                                   : 0;
    return negativeA ? -magnitude : magnitude;
}

double Decimal::ToDouble() const { return std::strtod(text_.c_str(), nullptr); }

}  // namespace Backend::Client
