#include "engine/core/Redaction.h"

#include <algorithm>
#include <array>

namespace Engine {
namespace {

// Names holding one of these name a secret; "key" has its own rule (IsSecretName).
constexpr std::array<std::string_view, 7> kSecretNameWords = {
    "token", "secret", "password", "passwd", "credential", "authorization", "cookie"};
// Authorization schemes kept in the clear in front of the credential they introduce.
constexpr std::array<std::string_view, 6> kSchemes = {"basic", "bearer", "digest", "negotiate", "token", "apikey"};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Names, identifiers and token texts: ASCII letters, digits, '_', '.', '-'.
bool IsNameChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-'; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Where a bare value ends.
bool EndsBareValue(char c) {
    return IsBlank(c) || c == '\r' || c == '\n' || IsQuote(c) || c == ',' || c == ';' || c == '&' || c == '}' ||
           c == ']';
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == y; });
}

// `word` is lower case; at most 13 letters, so the naive search stays linear in `text`.
bool ContainsNoCase(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        if (EqualsNoCase(text.substr(i, word.size()), word)) return true;
    }
    return false;
}

// Where "key" ends a name part ("apiKey", "server_key", "x-api-key.v2"), not a longer word
// ("keyboard").
bool EndsKeyPart(std::string_view name, size_t at) {
    const size_t end = at + 3;
    return end == name.size() || name[end] == '_' || name[end] == '.' || name[end] == '-' ||
           (name[end] >= 'A' && name[end] <= 'Z');
}

// Whether the value after `name` and `separator` is a secret. A name on its own "key" names
// an identifier in messages ("Key: city_1", "key:c_second") and is a secret only as a query
// parameter ("key=..."); a name holding "key" as a part ("apiKey", "server_key") is one.
bool IsSecretName(std::string_view name, char separator) {
    if (EqualsNoCase(name, "key")) return separator == '=';
    for (std::string_view word : kSecretNameWords) {
        if (ContainsNoCase(name, word)) return true;
    }
    for (size_t i = 1; i + 3 <= name.size(); ++i) {
        if (EqualsNoCase(name.substr(i, 3), "key") && EndsKeyPart(name, i)) return true;
    }
    return false;
}

bool IsScheme(std::string_view word) {
    return std::any_of(kSchemes.begin(), kSchemes.end(), [&](std::string_view s) { return EqualsNoCase(word, s); });
}

size_t SkipBlanks(std::string_view text, size_t at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at;
}

// Where a JSON Web Token starts inside a run of name characters: "eyJ", then a first dot, at
// least one character that is not a dot, and a second dot. A token cut short (a truncated
// answer quoted in an error) counts too: "eyJ", a header of at least kCutHeader characters, a
// dot and the start of the payload ("eyJ" again). npos when the run holds none. Every
// character is looked at a bounded number of times.
constexpr size_t kCutHeader = 8;
size_t JwtStart(std::string_view run) {
    for (size_t p = run.find("eyJ"); p != std::string_view::npos;) {
        const size_t firstDot = run.find('.', p + 3);
        if (firstDot == std::string_view::npos || firstDot + 1 >= run.size()) return std::string_view::npos;
        if (run[firstDot + 1] != '.') {
            if (run.find('.', firstDot + 2) != std::string_view::npos) return p;
            if (firstDot - p >= 3 + kCutHeader && run.compare(firstDot + 1, 3, "eyJ") == 0) return p;
            return std::string_view::npos;
        }
        p = run.find("eyJ", firstDot + 1);
    }
    return std::string_view::npos;
}

// Writes the value that starts at `at` with its secret part hidden; returns where the value ends.
size_t RedactValue(std::string_view text, size_t at, bool restOfLine, std::string& out) {
    const size_t n = text.size();
    if (at >= n || text[at] == '\r' || text[at] == '\n') return at;
    if (restOfLine) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = n;
        if (end > at && text[end - 1] == '\r') --end;
        out += kRedacted;
        return end;
    }
    const char first = text[at];
    // A quoted value, also one quoted inside a quoted text (\"...\"), up to its closing quote.
    const bool escapedQuote = first == '\\' && at + 1 < n && IsQuote(text[at + 1]);
    if (IsQuote(first) || escapedQuote) {
        const std::string_view delimiter = text.substr(at, escapedQuote ? 2 : 1);
        const char quote = delimiter.back();
        size_t j = at + delimiter.size();
        while (j < n) {
            if (escapedQuote ? text.substr(j, 2) == delimiter : text[j] == quote) break;
            j += text[j] == '\\' && !escapedQuote ? 2 : 1;
        }
        out += delimiter;
        out += kRedacted;
        if (j >= n) return n;
        out += delimiter;
        return j + delimiter.size();
    }
    if (first == '[') {
        const size_t close = text.find(']', at + 1);
        out += kRedacted;
        return close == std::string_view::npos ? n : close + 1;
    }
    if (first == '{') return at;  // an object: its own fields are looked at one by one
    size_t end = at;
    while (end < n && !EndsBareValue(text[end])) ++end;
    if (end == at) return at;
    // "Basic <credential>", "Bearer <credential>": the scheme stays readable.
    if (std::string_view word = text.substr(at, end - at);
        IsScheme(word) && std::all_of(word.begin(), word.end(), IsLetter)) {
        const size_t next = SkipBlanks(text, end);
        if (next > end && next < n && !EndsBareValue(text[next])) {
            out += text.substr(at, next - at);
            return RedactValue(text, next, false, out);
        }
    }
    out += kRedacted;
    return end;
}

// Hides the registered secrets (longest first, so one holding another goes whole).
std::string HideRegistered(std::string_view text, const std::vector<std::string>& secrets) {
    std::string out(text);
    std::vector<const std::string*> order;
    for (const std::string& s : secrets) {
        if (!s.empty()) order.push_back(&s);
    }
    std::sort(order.begin(), order.end(), [](const std::string* a, const std::string* b) { return a->size() > b->size(); });
    for (const std::string* secret : order) {
        if (out.find(*secret) == std::string::npos) continue;
        std::string next;
        next.reserve(out.size());
        size_t from = 0;
        for (size_t at = out.find(*secret); at != std::string::npos; at = out.find(*secret, from)) {
            next.append(out, from, at - from);
            next += kRedacted;
            from = at + secret->size();
        }
        next.append(out, from, std::string::npos);
        out = std::move(next);
    }
    return out;
}

}  // namespace

std::string RedactSecrets(std::string_view input, const std::vector<std::string>& registeredSecrets) {
    const std::string hidden = HideRegistered(input, registeredSecrets);
    const std::string_view text = hidden;
    const size_t n = text.size();
    std::string out;
    out.reserve(n);
    size_t i = 0;
    while (i < n) {
        if (!IsNameChar(text[i])) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < n && IsNameChar(text[end])) ++end;
        const std::string_view run = text.substr(i, end - i);

        if (const size_t jwt = JwtStart(run); jwt != std::string_view::npos) {
            out += run.substr(0, jwt);
            out += kRedacted;
            i = end;
            continue;
        }
        {
            // name, an optional closing quote (also an escaped one), blanks, ':' or '=', blanks
            size_t after = end;
            if (after + 1 < n && text[after] == '\\' && IsQuote(text[after + 1])) {
                after += 2;
            } else if (after < n && IsQuote(text[after])) {
                ++after;
            }
            after = SkipBlanks(text, after);
            if (after < n && (text[after] == ':' || text[after] == '=') && IsSecretName(run, text[after])) {
                const bool cookieHeader = text[after] == ':' && ContainsNoCase(run, "cookie");
                after = SkipBlanks(text, after + 1);
                out += text.substr(i, after - i);
                i = RedactValue(text, after, cookieHeader, out);
                continue;
            }
        }
        if (EqualsNoCase(run, "bearer")) {
            const size_t value = SkipBlanks(text, end);
            if (value > end) {
                out += text.substr(i, value - i);
                i = RedactValue(text, value, false, out);
                continue;
            }
        }
        out += run;
        i = end;
    }
    return out;
}

}  // namespace Engine
