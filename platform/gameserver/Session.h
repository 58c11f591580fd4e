#pragma once
// A signed-in session with the game server: the auth token every call carries, the refresh
// token that renews it, and what their claims say (user, expiry). Restoring reads the claims
// of stored tokens; a refresh replaces both tokens in place, so every holder of the session
// sees the new ones. Main thread only.
//
// The tokens are secrets: ToString masks them, and nothing in the client logs them.

#include <cstdint>
#include <memory>
#include <string>

namespace Platform::GameServer {

class Session {
public:
    // A session from its tokens; null when the auth token's claims cannot be read. A refresh
    // token that cannot be read is dropped (the session then cannot refresh).
    static std::shared_ptr<Session> Restore(const std::string& authToken, const std::string& refreshToken = {},
                                            bool created = false);

    const std::string& AuthToken() const { return authToken_; }
    const std::string& RefreshToken() const { return refreshToken_; }
    const std::string& UserId() const { return userId_; }
    const std::string& Username() const { return username_; }
    // Unix seconds.
    int64_t ExpireTime() const { return expireTime_; }
    int64_t RefreshExpireTime() const { return refreshExpireTime_; }
    // Whether the sign-in that made this session created the account.
    bool Created() const { return created_; }

    // Expired once `unixNow` is past the token's expiry.
    bool HasExpired(int64_t unixNow) const { return unixNow > expireTime_; }
    bool HasRefreshExpired(int64_t unixNow) const { return refreshToken_.empty() || unixNow > refreshExpireTime_; }

    // Replaces both tokens (a refresh); false, and nothing changed, when the auth token's
    // claims cannot be read.
    bool Update(const std::string& authToken, const std::string& refreshToken);

    // For logs: the user and the expiries, tokens masked.
    std::string ToString() const;

private:
    std::string authToken_;
    std::string refreshToken_;
    std::string userId_;
    std::string username_;
    int64_t expireTime_ = 0;
    int64_t refreshExpireTime_ = 0;
    bool created_ = false;
};

}  // namespace Platform::GameServer
