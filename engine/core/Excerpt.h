#pragma once
// The start of a text that may be long (an answer's body) for a log line or an error message:
// at most `limit` bytes, cut where no UTF-8 character is split, and saying how much was left
// out.

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

inline constexpr size_t kExcerptBytes = 200;

inline std::string Excerpt(std::string_view text, size_t limit = kExcerptBytes) {
    if (text.size() <= limit) return std::string(text);
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return fmt::format("{}... ({} more bytes)", text.substr(0, cut), text.size() - cut);
}

}  // namespace Engine
