#pragma once
// Text helpers shared by the whole game: UTF-8 <-> UTF-16 conversion (invalid input becomes
// U+FFFD, never undefined behaviour), trimming and splitting, ASCII case folding and
// comparison, number parsing with the rules of the game's stored values (an optional sign,
// surrounding white space allowed, no other characters, overflow fails), and reading a whole
// file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Strings {

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
// Decodes the code point at byte `at` into `out` and returns the bytes it took; a malformed
// sequence reads as U+FFFD and takes one byte.
size_t DecodeUtf8At(std::string_view utf8, size_t at, char32_t& out);
std::u32string DecodeUtf8(std::string_view utf8);
// Appends a code point as UTF-8 (U+FFFD for a surrogate or a value beyond U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

std::string_view Trim(std::string_view s);
std::u16string_view Trim(std::u16string_view s);
bool IsNullOrWhiteSpace(std::string_view s);
// Equal when they differ only in the case of ASCII letters (header names, media types).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Splits at every separator; empty pieces are kept.
std::vector<std::string> Split(std::string_view s, std::string_view separator);
std::vector<std::u16string> Split(std::u16string_view s, std::u16string_view separator);
// Splits at every separator and drops the empty pieces; the pieces view `s`.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view s, std::string_view separator);
std::vector<std::u16string_view> SplitDroppingEmpty(std::u16string_view s, std::u16string_view separator);
inline std::vector<std::u16string_view> SplitDroppingEmpty(std::u16string_view s, char16_t separator) {
    return SplitDroppingEmpty(s, std::u16string_view(&separator, 1));
}
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
std::string Replace(std::string_view s, std::string_view from, std::string_view to);

// ASCII letters only: other bytes (UTF-8 sequences included) stay as they are.
char ToLowerAscii(char c);
char ToUpperAscii(char c);
std::string ToLowerAscii(std::string_view s);
std::string ToUpperAscii(std::string_view s);

std::optional<int> ParseInt(std::string_view s);
std::optional<long long> ParseLong(std::string_view s);
// Invariant culture: '.' decimal point, optional exponent.
std::optional<double> ParseDouble(std::string_view s);
std::optional<float> ParseFloat(std::string_view s);
std::optional<bool> ParseBool(std::string_view s);  // "true"/"false", any case

// Shortest text that reads back as the same float, invariant culture ("1.5", "0.1", "3").
std::string FormatFloat(float value);
std::string FormatDouble(double value);

// The whole file's bytes; nothing when it cannot be opened.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace Engine::Strings
