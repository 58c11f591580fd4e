/*
 * Converts between UTF-8, UTF-16 and code points, cuts up, compares and parses text, and reads
 * whole files. Both UTF-8 readers step through their input with DecodeUtf8At, and the UTF-16
 * reader writes through AppendUtf8, so malformed input is replaced in one place for each
 * direction. The parsers trim first and report failure as an empty optional. No state is kept
 * between calls, but Trim and SplitDroppingEmpty return views that are valid only as long as the
 * caller's text.
 */
#include "engine/core/Strings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::Strings {

// The caller must pass `at` below s.size(), since the lead byte is read unchecked. The lead byte
// gives the length and the top bits, and each further byte adds six: E2 82 AC gives 2, then 0x82,
// then 0x20AC. The result is at least 1, so loops that advance by it end.
size_t DecodeUtf8At(std::string_view s, size_t at, char32_t& out) {
    const auto b0 = static_cast<unsigned char>(s[at]);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    size_t length = 0;
    // `minimum` is the smallest code point that needs this length; it exposes overlong forms such
    // as C0 80, which would otherwise decode to 0.
    char32_t cp = 0, minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        // F8 to FF and stray continuation bytes match none of the patterns and fall to the branch
        // below.
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        out = 0xFFFD;
        return 1;
    }
    // Checked before the loop so that a sequence cut off by the end of the text is not read past
    // it.
    if (s.size() - at < length) {
        out = 0xFFFD;
        return 1;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(s[at + i]);
        // Only one byte is consumed here, so a character that follows a broken sequence is still
        // decoded: E2 41 reads as U+FFFD and then 'A'.
        if ((b & 0xC0) != 0x80) {
            out = 0xFFFD;
            return 1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        out = 0xFFFD;
        return 1;
    }
    out = cp;
    return length;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        i += DecodeUtf8At(s, i, cp);
        out.push_back(cp);
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Replacing first means the branches below see only encodable values; U+FFFD itself then takes
    // the three-byte form.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        i += DecodeUtf8At(s, i, cp);
        // Code points beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, whose upper
        // ten bits 0x3D give D83D and lower ten bits 0x200 give DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view s) {
    std::string out;
    // Only a starting size: a single UTF-16 unit can need three bytes, so the string may still
    // grow.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // A high surrogate is joined only with a low one directly after it, and the extra ++i then
        // skips that second half. The bound is tested before s[i + 1] is read.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, cp);  // a lone surrogate becomes U+FFFD
    }
    return out;
}

namespace {
// Covers Unicode spaces such as U+00A0 and U+3000, so the UTF-16 Trim removes more than the
// byte-wise one does in the default C locale.
bool IsSpace16(char16_t c) {
    return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}
}  // namespace

// Works on single bytes. The casts matter because std::isspace is undefined for negative char
// values, which UTF-8 bytes can be.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::u16string_view Trim(std::u16string_view s) {
    while (!s.empty() && IsSpace16(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace16(s.back())) s.remove_suffix(1);
    return s;
}

bool IsNullOrWhiteSpace(std::string_view s) { return Trim(s).empty(); }

// Gives one piece more than there are separators: "a,,b" at "," gives "a", "" and "b", and an
// empty text gives one empty piece. An empty separator returns the text whole, as find would match
// it at every position without advancing.
template <typename S, typename V>
static std::vector<S> SplitImpl(V s, V sep) {
    std::vector<S> out;
    if (sep.empty()) {
        out.emplace_back(s);
        return out;
    }
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        if (at == V::npos) {
            out.emplace_back(s.substr(start));
            return out;
        }
        out.emplace_back(s.substr(start, at - start));
        start = at + sep.size();
    }
}

std::vector<std::string> Split(std::string_view s, std::string_view sep) { return SplitImpl<std::string>(s, sep); }
std::vector<std::u16string> Split(std::u16string_view s, std::u16string_view sep) {
    return SplitImpl<std::u16string>(s, sep);
}

// Same walk as SplitImpl, but a piece is stored only if it has characters, so ",a,,b" gives "a"
// and "b" and an empty text gives no pieces. The pieces are views, so nothing is copied.
template <typename V>
static std::vector<V> SplitDroppingEmptyImpl(V s, V sep) {
    std::vector<V> out;
    if (sep.empty()) {
        if (!s.empty()) out.push_back(s);
        return out;
    }
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        const size_t end = at == V::npos ? s.size() : at;
        if (end > start) out.push_back(s.substr(start, end - start));
        if (at == V::npos) return out;
        start = at + sep.size();
    }
}

std::vector<std::string_view> SplitDroppingEmpty(std::string_view s, std::string_view sep) {
    return SplitDroppingEmptyImpl(s, sep);
}
std::vector<std::u16string_view> SplitDroppingEmpty(std::u16string_view s, std::u16string_view sep) {
    return SplitDroppingEmptyImpl(s, sep);
}

char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string ToLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ToLowerAscii(c);
    return out;
}

std::string ToUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ToUpperAscii(c);
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal sizes are what make b[i] valid in the loop.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
    }
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    // One descriptor, the size asked once and the bytes read straight into the string; a
    // file that grows or shrinks meanwhile is read to its end all the same.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // Closes the descriptor on every return below, failures included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Opening a directory for reading can succeed, so it is turned away here.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) return std::nullopt;
    std::string bytes(info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0, '\0');
    // Repeats a read that a signal interrupted before any data arrived; other errors come back as
    // a negative count.
    auto readInto = [fd](char* at, size_t room) {
        ssize_t got;
        do got = ::read(fd, at, room);
        while (got < 0 && errno == EINTR);
        return got;
    };
    size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = readInto(bytes.data() + filled, bytes.size() - filled);
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    // Cuts off the zero bytes left over when the file ended before its reported size.
    bytes.resize(filled);
    char more[4096];
    // Reads whatever lies beyond the reported size, which also covers files that report 0 yet have
    // content. A read of 0 bytes marks the end.
    while (true) {
        const ssize_t got = readInto(more, sizeof more);
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        bytes.append(more, static_cast<size_t>(got));
    }
    return bytes;
}

std::string Join(const std::vector<std::string>& parts, std::string_view sep) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

// Matches are taken left to right without overlap, and inserted text is not searched again:
// replacing "aa" by "b" in "aaa" gives "ba". An empty `from` leaves the text unchanged.
std::string Replace(std::string_view s, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(s);
    std::string out;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(from, start);
        if (at == std::string_view::npos) break;
        out.append(s.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(s.substr(start));
    return out;
}

// Shared by ParseInt and ParseLong: trims, takes one optional sign, then needs digits up to the
// end.
template <typename T>
static std::optional<T> ParseIntegral(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    bool neg = false;
    if (s.front() == '+' || s.front() == '-') {
        neg = s.front() == '-';
        s.remove_prefix(1);
    }
    // Rejects a lone sign and a second one, as in "+-5".
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s.front()))) return std::nullopt;
    // Parse as unsigned magnitude so the minimum value reads back.
    unsigned long long mag = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), mag);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    using U = std::make_unsigned_t<T>;
    // The negative side reaches one further: for int the limit is 2147483647, or 2147483648 after
    // a minus.
    unsigned long long limit = neg ? static_cast<unsigned long long>(static_cast<U>(std::numeric_limits<T>::max())) + 1
                                   : static_cast<unsigned long long>(std::numeric_limits<T>::max());
    if (mag > limit) return std::nullopt;
    // Subtracting 1 before negating and again after it keeps the minimum in range: 2147483648
    // becomes 2147483647, then -2147483647, then -2147483648. For "-0" the unsigned wrap-around
    // cancels out to 0.
    if (neg) return static_cast<T>(-static_cast<long long>(mag - 1) - 1);
    return static_cast<T>(mag);
}

std::optional<int> ParseInt(std::string_view s) { return ParseIntegral<int>(s); }
std::optional<long long> ParseLong(std::string_view s) { return ParseIntegral<long long>(s); }

std::optional<double> ParseDouble(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    // std::from_chars does not accept a leading plus, so it is removed here; a minus it reads
    // itself.
    if (s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<float> ParseFloat(std::string_view s) {
    auto d = ParseDouble(s);
    if (!d) return std::nullopt;
    // The bound is the largest finite float. Infinity and NaN, which from_chars can read from
    // text, skip the test and are converted as they are.
    if (std::isfinite(*d) && std::fabs(*d) > 3.4028234663852886e38) return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<bool> ParseBool(std::string_view s) {
    s = Trim(s);
    // Only the input is folded, so `w` must be given in lower case.
    auto eq = [&](std::string_view w) {
        if (s.size() != w.size()) return false;
        for (size_t i = 0; i < s.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(s[i])) != w[i]) return false;
        return true;
    };
    if (eq("true")) return true;
    if (eq("false")) return false;
    return std::nullopt;
}

std::string FormatFloat(float v) { return fmt::format("{}", v); }
std::string FormatDouble(double v) { return fmt::format("{}", v); }

}  // namespace Engine::Strings
