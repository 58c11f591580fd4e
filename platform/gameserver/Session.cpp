/*
 * Builds a session by passing an empty one through the same Update that later refreshes use, so
 * both read claims alike: user and expiry from the auth token, just the expiry from the refresh
 * token.
 */
#include "platform/gameserver/Session.h"

#include "platform/gameserver/GameServerWire.h"

#include <fmt/format.h>

namespace Platform::GameServer {
namespace {

// Shows a token's length alone: "abc" gives "<3 chars>".
std::string Mask(const std::string& token) { return token.empty() ? "<none>" : "<" + std::to_string(token.size()) + " chars>"; }

}  // namespace

std::shared_ptr<Session> Session::Restore(const std::string& authToken, const std::string& refreshToken, bool created) {
    auto session = std::make_shared<Session>();
    if (!session->Update(authToken, refreshToken)) return nullptr;
    // Set here because Update leaves created_ alone, so a refresh keeps it.
    session->created_ = created;
    return session;
}

bool Session::Update(const std::string& authToken, const std::string& refreshToken) {
    Wire::JwtClaims claims;
    try {
        claims = Wire::DecodeJwtClaims(authToken);
    } catch (const WireFormatError&) {
        return false;
    }
    int64_t refreshExpiry = 0;
    std::string keptRefresh;
    if (!refreshToken.empty()) {
        try {
            // Decoded before the token is kept: a throw leaves an empty token and expiry 0, which
            // HasRefreshExpired reports as expired.
            refreshExpiry = Wire::DecodeJwtClaims(refreshToken).expiresAt;
            keptRefresh = refreshToken;
        } catch (const WireFormatError&) {
        }
    }
    // Members change from here on, after both decodes, so the early return leaves the old session
    // whole.
    authToken_ = authToken;
    refreshToken_ = std::move(keptRefresh);
    userId_ = claims.userId;
    username_ = claims.username;
    expireTime_ = claims.expiresAt;
    refreshExpireTime_ = refreshExpiry;
    return true;
}

std::string Session::ToString() const {
    return fmt::format("Session(user {} '{}', token {}, expires {}, refresh token {}, refresh expires {})", userId_,
                       username_, Mask(authToken_), expireTime_, Mask(refreshToken_), refreshExpireTime_);
}

}  // namespace Platform::GameServer
