#pragma once
// The stored token pair of the account, and the expiry test of a token. Both tokens are JSON
// Web Tokens; only their "exp" claim is read, and only to decide when to refresh: nothing here
// trusts a token's content (the signature is the back end's business).

#include <chrono>
#include <optional>
#include <string>

namespace TarvoApiClient {

struct TokenData {
    std::optional<std::string> AccessToken = std::string();
    std::optional<std::string> RefreshToken = std::string();

    // One member a line; a token that is none is written as null.
    std::string ToJson() const;
    // The members by name, anything else ignored; the text "null" gives an empty pair.
    // Throws for malformed JSON or a member that is neither text nor null.
    static TokenData FromJson(const std::string& json);

    // True when `now` is at or after the token's "exp" instant (rounded to the nearest second,
    // halves to even), and in every other case: no token, not a JWT, no numeric "exp", or an
    // instant outside the date range.
    static bool IsExpired(std::chrono::system_clock::time_point now, const std::string& token);
    // The token's "exp" in seconds since 1970 (unrounded), when it has a numeric one.
    static std::optional<double> ExpiryClaim(const std::string& token);
};

}  // namespace TarvoApiClient
