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
#include <optional>
#include <stdexcept>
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

    // Trades the stored refresh token for a new pair; callers that ask while an exchange runs
    // share it (the service takes each refresh token once). Only the service's refusal of the
    // refresh token (a 400, 401 or 403 answer), or a refresh token that has expired, deletes
    // the token file and fails with RefreshTokenRefusedException: the account must register
    // again. Any other failure (no answer, a 5xx, a garbled answer) keeps the tokens and fails
    // with its error, for the caller's retry.
    Engine::Task<void> RefreshTokens() const;
    // Refreshes an access token that has expired or lies within kRefreshMargin of its expiry;
    // nothing to do without one. Fails as RefreshTokens does.
    Engine::Task<void> EnsureValidToken() const;
    // The stored access token expires within kRefreshMargin (or has no readable expiry).
    bool IsTokenNearExpiry() const;

    // How long before its expiry an access token is refreshed ahead of a call.
    static constexpr std::chrono::seconds kRefreshMargin{30};

    // The UTC clock of every expiry test (tests move it; none: the system clock).
    using UtcClock = std::function<std::chrono::system_clock::time_point()>;
    static void SetClockForTests(UtcClock clock);
    static std::chrono::system_clock::time_point Now();

private:
    Engine::Task<void> ExchangeRefreshToken() const;

    struct InFlight {
        std::optional<Engine::Task<void>> refresh;
    };
    std::shared_ptr<FileStorage> _storage;
    std::shared_ptr<TarvoApiClient::ILogger> _logger;
    TokenApiProvider _tokenApiProvider;
    std::shared_ptr<InFlight> _inFlight = std::make_shared<InFlight>();
};

// The service refused the refresh token itself: the account's tokens are gone and the device
// must register again.
class RefreshTokenRefusedException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace AuthClient
