/*
 * Keeps the account's token pair in a file and renews it through the refresh grant. A check before
 * use decides whether renewal is due, then joins a running exchange or starts one, and the
 * exchange stores the new pair or deletes a refused one. The file is the only link between these
 * steps, and it may change while an answer is awaited. The exchange therefore compares the stored
 * refresh token with the one it sent before it writes or deletes.
 */
#include "game/api/auth/TokenManager.h"

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "game/backend/client/ApiResponse.h"
#include "game/backend/client/Errors.h"

#include <exception>

namespace AuthClient {
namespace {

// Every token the account holds is a registered secret from the moment it is seen, so no log
// line, whoever writes it, shows one.
void HideFromLogs(const TarvoApiClient::TokenData& data) {
    if (data.AccessToken) Engine::Log::RegisterSecret(*data.AccessToken);
    if (data.RefreshToken) Engine::Log::RegisterSecret(*data.RefreshToken);
}

// One clock shared by all managers, made at first use; it stays empty, meaning the system clock,
// until one is set.
TokenManager::UtcClock& TestClock() {
    static TokenManager::UtcClock clock;
    return clock;
}

constexpr const char* kRefreshRefusedLog = "Failed to refresh tokens: the service refused the refresh token; the account registers again.";

}  // namespace

TokenManager::TokenManager(std::shared_ptr<FileStorage> storage, std::shared_ptr<TarvoApiClient::ILogger> logger,
                           TokenApiProvider tokenApiProvider)
    : _storage(std::move(storage)), _logger(std::move(logger)), _tokenApiProvider(std::move(tokenApiProvider)) {}

// The type is spelled in full because this method's name hides it inside the class.
TarvoApiClient::TokenData TokenManager::TokenData() const {
    std::string text = _storage->ReadData(TokenDataFileName);
    // No text means no stored pair, which is a normal state and is not logged as a parse error.
    if (text.empty()) return {};
    try {
        TarvoApiClient::TokenData data = TarvoApiClient::TokenData::FromJson(text);
        HideFromLogs(data);
        return data;
    } catch (const std::exception& error) {
        _logger->LogError(std::string("Failed to deserialize token data: ") + error.what());
        return {};
    }
}

std::string TokenManager::TokenDataJsonString() const { return _storage->ReadData(TokenDataFileName); }

bool TokenManager::IsAuthenticated() const { return !AccessToken().empty(); }

std::string TokenManager::AccessToken() const { return TokenData().AccessToken.value_or(""); }

std::string TokenManager::RefreshToken() const { return TokenData().RefreshToken.value_or(""); }

bool TokenManager::IsTokenExpired(std::chrono::system_clock::time_point now, const std::string& token) {
    // `now` is a parameter so that the near-expiry test can pass a later instant.
    return token.empty() || TarvoApiClient::TokenData::IsExpired(now, token);
}

bool TokenManager::IsTokenExpired() const { return IsTokenExpired(Now(), AccessToken()); }

bool TokenManager::IsRefreshTokenExpired() const { return IsTokenExpired(Now(), RefreshToken()); }

void TokenManager::SaveTokenResponse(const std::shared_ptr<Tarvo::BAuthServer::Model::TokenResponse>& tokenResponse) const {
    // Checked before the write, so an answer without a pair leaves the stored one untouched.
    if (!tokenResponse) throw Backend::Client::InvalidOperationException("The answer carries no token pair.");
    TarvoApiClient::TokenData data{tokenResponse->AccessToken, tokenResponse->RefreshToken};
    HideFromLogs(data);
    _storage->WriteData(TokenDataFileName, data.ToJson());
    _logger->Log("TokenData is persisted successfully.");
}

void TokenManager::ClearTokens() const { _storage->DeleteFile(TokenDataFileName); }

// Throws when no token file exists, because the copy needs its source.
void TokenManager::Backup() const { _storage->Copy(TokenDataFileName, BackupTokenDataFileName); }

// The backup file stays, so it can be restored more than once.
void TokenManager::Restore() const { _storage->Copy(BackupTokenDataFileName, TokenDataFileName); }

void TokenManager::SetClockForTests(UtcClock clock) { TestClock() = std::move(clock); }

std::chrono::system_clock::time_point TokenManager::Now() {
    const UtcClock& clock = TestClock();
    return clock ? clock() : std::chrono::system_clock::now();
}

bool TokenManager::IsTokenNearExpiry() const {
    // Moves the clock forward instead of the expiry back: with a margin of 30 seconds, a token
    // expiring at 1000 is near expiry from 970 on. A missing token also gives true.
    return IsTokenExpired(Now() + kRefreshMargin, AccessToken());
}

Engine::Task<void> TokenManager::RefreshTokens() const {
    // Only an unfinished exchange is shared; after a success or a failure the next call starts a
    // new one. The holder is behind a pointer, so this const method can replace the task in it.
    if (_inFlight->refresh && !_inFlight->refresh->IsCompleted()) return *_inFlight->refresh;
    Engine::Task<void> exchange = ExchangeRefreshToken();
    _inFlight->refresh = exchange;
    return exchange;
}

Engine::Task<void> TokenManager::ExchangeRefreshToken() const {
    // This copy is kept across the wait, to tell later whether the stored pair is still the one
    // that was sent.
    std::string refreshToken = RefreshToken();
    if (refreshToken.empty()) throw Backend::Client::InvalidOperationException("No refresh token available");
    std::exception_ptr failure;
    // An expired refresh token is treated as refused without a call. One with no readable expiry
    // counts as expired too, so it is not sent either.
    bool refused = IsTokenExpired(Now(), refreshToken);
    if (!refused) {
        try {
            std::shared_ptr<Tarvo::BAuthServer::Api::TokenControllerApi> api = _tokenApiProvider();
            Engine::Task<std::shared_ptr<Tarvo::BAuthServer::Model::TokenResponse>> grant =
                api->GrantTokenByRefreshTokenAsync(refreshToken);
            std::shared_ptr<Tarvo::BAuthServer::Model::TokenResponse> answer = co_await grant;
            // Thrown inside the try, so the handlers below record it and the stored pair is kept.
            if (!answer || !answer->AccessToken || answer->AccessToken->empty())
                throw Backend::Client::InvalidOperationException("The refresh answer carries no token pair.");
            // The pair being replaced is only written over if nothing else replaced it meanwhile.
            if (RefreshToken() == refreshToken) SaveTokenResponse(answer);
        } catch (const Backend::Client::ApiException& error) {
            // A 401 marks the token as refused and leads to deletion; a 503 leaves `refused`
            // false, so the pair survives for another try.
            refused = error.ErrorCode == 400 || error.ErrorCode == 401 || error.ErrorCode == 403;
            failure = std::current_exception();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Tested before `failure`, since a refusal by the service sets both and must not end in the
    // branch that keeps the tokens.
    if (refused) {
        _logger->LogError(kRefreshRefusedLog);
        // Only when the pair is still the refused one: a registration meanwhile stays.
        if (RefreshToken() == refreshToken) ClearTokens();
        throw RefreshTokenRefusedException(kRefreshRefusedLog);
    }
    if (failure) {
        _logger->LogError("Failed to refresh tokens: " + Engine::DescribeError(failure) + "; the tokens are kept for another try.");
        std::rethrow_exception(failure);
    }
}

Engine::Task<void> TokenManager::EnsureValidToken() const {
    std::exception_ptr failure;
    try {
        // The first test must come first: a missing token also counts as near expiry and would
        // start a refresh with nothing to renew.
        if (!IsAuthenticated() || !IsTokenNearExpiry()) co_return;
        // A token that is merely close to its expiry, say 20 seconds away, is refreshed without
        // this warning.
        if (IsTokenExpired()) _logger->LogWarning("Access Token expired, refreshing...");
        Engine::Task<void> refresh = RefreshTokens();
        co_await refresh;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        _logger->LogError("Failed to ensure valid token: " + Engine::DescribeError(failure));
        // Without a refresh token nothing can renew the pair: the account registers again.
        if (RefreshToken().empty()) ClearTokens();
        // Rethrows the original exception, so the caller can still tell a refused refresh token
        // from a failure worth retrying.
        std::rethrow_exception(failure);
    }
}

}  // namespace AuthClient
