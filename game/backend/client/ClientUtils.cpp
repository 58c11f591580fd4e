/*
 * Picks the media types of a request, encodes text for headers and addresses, and assembles the
 * final address. WebRequestPathBuilder gathers its parts step by step: placeholders are filled in
 * the stored path, query pairs are appended to a running text, and GetFullUri joins them without
 * changing either. RedactQuery works on a finished address and hides the values in it.
 */
#include "game/backend/client/ClientUtils.h"

#include "engine/core/Strings.h"

#include <fmt/format.h>

#include <regex>

namespace Backend::Client {

bool ClientUtils::IsJsonMime(std::string_view mime) {
    if (Engine::Strings::IsNullOrWhiteSpace(mime)) return false;
    // Accepts application/json or a type with a +json suffix, in any case and with optional
    // parameters: "application/json; charset=utf-8" matches, "text/json" does not.
    static const std::regex pattern(R"(^(application/json|[^;/ \t]+/[^;/ \t]+[+]json)[ \t]*(;.*)?$)", std::regex::icase);
    return std::regex_match(std::string(mime), pattern) || mime == "application/json-patch+json";
}

std::optional<std::string> ClientUtils::SelectHeaderContentType(const std::vector<std::string>& contentTypes) {
    if (contentTypes.empty()) return std::nullopt;
    for (const std::string& type : contentTypes) {
        // The first JSON type wins even when other types precede it in the list.
        if (IsJsonMime(type)) return type;
    }
    return contentTypes.front();
}

std::optional<std::string> ClientUtils::SelectHeaderAccept(const std::vector<std::string>& accepts) {
    if (accepts.empty()) return std::nullopt;
    for (const std::string& type : accepts) {
        if (Engine::Strings::EqualsIgnoreCase(type, "application/json")) return std::string("application/json");
    }
    return Engine::Strings::Join(accepts, ",");
}

std::string ClientUtils::Base64Encode(std::string_view text) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Each three bytes form a 24-bit number, cut into four 6-bit indexes: "Man" gives "TWFu".
    for (; i + 2 < text.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(text[i]) << 16) | (static_cast<unsigned char>(text[i + 1]) << 8) |
                     static_cast<unsigned char>(text[i + 2]);
        out += {digits[v >> 18], digits[(v >> 12) & 63], digits[(v >> 6) & 63], digits[v & 63]};
    }
    // One or two bytes are left over; = pads the group to four characters: "M" gives "TQ==", "Ma"
    // gives "TWE=".
    if (size_t rest = text.size() - i; rest) {
        unsigned v = static_cast<unsigned char>(text[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(text[i + 1]) << 8;
        out += {digits[v >> 18], digits[(v >> 12) & 63], rest == 2 ? digits[(v >> 6) & 63] : '=', '='};
    }
    return out;
}

std::string ClientUtils::SanitizeFilename(std::string_view filename) {
    size_t slash = filename.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? filename : filename.substr(slash + 1));
}

std::string ClientUtils::EscapeDataString(std::string_view text) {
    std::string out;
    // Works on bytes, so a multi-byte UTF-8 character becomes several escapes: é gives %C3%A9.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                          c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

void WebRequestPathBuilder::AddPathParameters(const std::map<std::string, std::string>& parameters) {
    // Escaping also covers braces, so an inserted value cannot be mistaken for a later
    // placeholder.
    for (const auto& [name, value] : parameters)
        path_ = Engine::Strings::Replace(path_, "{" + name + "}", ClientUtils::EscapeDataString(value));
}

void WebRequestPathBuilder::AddQueryParameters(const Multimap<std::string, std::string>& parameters) {
    for (const auto& [name, values] : parameters) {
        for (const std::string& value : values) query_ += name + "=" + ClientUtils::EscapeDataString(value) + "&";
    }
}

// query_ begins as "?" and each pair ends in "&", so dropping the last character removes the spare
// "&", or the lone "?" when there are no pairs.
std::string WebRequestPathBuilder::GetFullUri() const { return baseUrl_ + path_ + query_.substr(0, query_.size() - 1); }

std::string RedactQuery(std::string_view url) {
    size_t question = url.find('?');
    if (question == std::string_view::npos) return std::string(url);
    std::string out(url.substr(0, question + 1));
    bool first = true;
    for (const std::string& pair : Engine::Strings::Split(url.substr(question + 1), "&")) {
        if (!first) out += '&';
        first = false;
        size_t equals = pair.find('=');
        // A part without = is kept whole: "?a=1&b" becomes "?a=***&b".
        out += equals == std::string::npos ? pair : pair.substr(0, equals) + "=***";
    }
    return out;
}

}  // namespace Backend::Client
