#pragma once
// The account's tokens, kept in "tokenData.dat" only: every read goes to the file, so there
// is no copy in memory to fall out of step. Refreshes an expired access token through the
// account service's token grant.

#include "engine/async/Task.h"
#include "game/api/auth/FileStorage.h"
#include "game/api/auth/TokenData.h"
#include "game/api/auth_server/TokenControllerApi.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace AuthClient {

class TokenManager {
public:
    static constexpr const char* TokenDataFileName = "tokenData.dat";
    static constexpr const char* BackupTokenDataFileName = "backupTokenData.dat";

    using TokenApiProvider = std::function<std::shared_ptr<Tarvo::BAuthServer::Api::TokenControllerApi>()>;

    TokenManager(std::shared_ptr<FileStorage> storage, std::shared_ptr<TarvoApiClient::ILogger> logger,
                 TokenApiProvider tokenApiProvider);

    // The stored pair; an empty pair when there is none or the file is unreadable (logged).
    TarvoApiClient::TokenData TokenData() const;
    std::string TokenDataJsonString() const;
    // An access token is stored (expired or not).
    bool IsAuthenticated() const;
    std::string AccessToken() const;
    std::string RefreshToken() const;
    bool IsTokenExpired() const;
    bool IsRefreshTokenExpired() const;
    static bool IsTokenExpired(std::chrono::system_clock::time_point now, const std::string& token);

    // Stores the answer's pair; an answer without one throws.
    void SaveTokenResponse(const std::shared_ptr<Tarvo::BAuthServer::Model::TokenResponse>& tokenResponse) const;
    void ClearTokens() const;
    void Backup() const;
    void Restore() const;

    // Trades the stored refresh token for a new pair. A failed exchange deletes the token file
    // and fails with the exchange's error; no refresh token at all fails at once.
    Engine::Task<void> RefreshTokens() const;
    // Refreshes an expired access token; nothing to do without one. Any failure deletes the
    // token file (the next sign-in registers the device again) and fails with that error.
    Engine::Task<void> EnsureValidToken() const;

private:
    std::shared_ptr<FileStorage> _storage;
    std::shared_ptr<TarvoApiClient::ILogger> _logger;
    TokenApiProvider _tokenApiProvider;
};

}  // namespace AuthClient
