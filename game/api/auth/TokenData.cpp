/*
 * Turns the token pair into JSON and back, and judges a token's expiry from its middle segment.
 * The expiry test runs from the claim lookup through the base64 decoder to the JSON parser; a
 * failure on that path comes back as an empty optional, which the test reads as expired. Parsing a
 * stored pair is stricter and throws on bad input.
 */
#include "game/api/auth/TokenData.h"

#include <nlohmann/json.hpp>

#include <cfenv>
#include <cmath>
#include <stdexcept>

namespace TarvoApiClient {
namespace {

// Seconds from 1970 to the first and past the last instant of the date range (years 1..9999).
constexpr double kFirstSecond = -62135596800.0;
constexpr double kLastSecond = 253402300799.0;

// Takes both the URL-safe and the standard alphabet, with or without padding; a character outside
// them fails the whole text.
std::optional<std::string> Base64UrlDecode(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '-' || c == '+') return 62;
        if (c == '_' || c == '/') return 63;
        return -1;
    };
    std::string out;
    // Each character adds 6 bits, and a byte leaves once 8 are waiting. "TWE" is 19, 22, 4: after
    // 12 bits "M" leaves, after the next 6 "a" leaves, and the last 2 bits are dropped.
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        int v = value(c);
        if (v < 0) return std::nullopt;
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

// A missing member leaves `out` at its default, the empty string, whereas an explicit null empties
// the optional.
void ReadMember(const nlohmann::json& doc, const char* name, std::optional<std::string>& out) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    if (it->is_null()) {
        out.reset();
    } else if (it->is_string()) {
        out = it->get<std::string>();
    } else {
        throw std::runtime_error(std::string("'") + name + "' is not a text.");
    }
}

}  // namespace

std::string TokenData::ToJson() const {
    nlohmann::ordered_json doc;
    // A default-made JSON value is null, so a token that is none stays distinct from an empty one
    // when read back.
    doc["access_token"] = AccessToken ? nlohmann::ordered_json(*AccessToken) : nlohmann::ordered_json();
    doc["refresh_token"] = RefreshToken ? nlohmann::ordered_json(*RefreshToken) : nlohmann::ordered_json();
    return doc.dump(2);
}

TokenData TokenData::FromJson(const std::string& json) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& error) {
        // Rethrown as runtime_error, so callers need not know the JSON library's exception types.
        throw std::runtime_error(error.what());
    }
    TokenData out;
    if (doc.is_null()) return out;
    if (!doc.is_object()) throw std::runtime_error("The token data is not a JSON object.");
    ReadMember(doc, "access_token", out.AccessToken);
    ReadMember(doc, "refresh_token", out.RefreshToken);
    return out;
}

std::optional<double> TokenData::ExpiryClaim(const std::string& token) {
    size_t first = token.find('.');
    if (first == std::string::npos) return std::nullopt;
    size_t second = token.find('.', first + 1);
    if (second == std::string::npos) return std::nullopt;
    // Only the part between the first two dots is decoded: in "a.b.c" they stand at 1 and 3, which
    // gives "b".
    std::optional<std::string> payload = Base64UrlDecode(token.substr(first + 1, second - first - 1));
    if (!payload) return std::nullopt;
    // The last argument turns a parse error into a discarded value instead of an exception.
    nlohmann::json claims = nlohmann::json::parse(*payload, nullptr, false);
    if (claims.is_discarded() || !claims.is_object()) return std::nullopt;
    auto exp = claims.find("exp");
    if (exp == claims.end() || !exp->is_number()) return std::nullopt;
    return exp->get<double>();
}

bool TokenData::IsExpired(std::chrono::system_clock::time_point now, const std::string& token) {
    std::optional<double> exp = ExpiryClaim(token);
    if (!exp || !std::isfinite(*exp)) return true;
    // Halves go to the even second, as the claim's decimal reading does.
    int previous = std::fegetround();
    // nearbyint follows the thread's rounding mode, so it is set here and put back after: 100.5
    // gives 100, 101.5 gives 102.
    std::fesetround(FE_TONEAREST);
    double seconds = std::nearbyint(*exp);
    std::fesetround(previous);
    // Must precede the cast below, which is undefined for a double outside the integer's range.
    if (seconds < kFirstSecond || seconds > kLastSecond) return true;
    // Whole seconds on both sides: the clock's own range is narrower than the date range.
    int64_t nowSeconds = std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count();
    // With an expiry of 100, a clock at 99.9 floors to 99 and the token is still valid; at 100.0
    // it has expired.
    return nowSeconds >= static_cast<int64_t>(seconds);
}

}  // namespace TarvoApiClient
