#include "game/api/auth/TokenManager.h"

#include "engine/core/Log.h"
#include "game/backend/client/Errors.h"

#include <exception>

namespace AuthClient {
namespace {

std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Every token the account holds is a registered secret from the moment it is seen, so no log
// line, whoever writes it, shows one.
void HideFromLogs(const TarvoApiClient::TokenData& data) {
    if (data.AccessToken) Engine::Log::RegisterSecret(*data.AccessToken);
    if (data.RefreshToken) Engine::Log::RegisterSecret(*data.RefreshToken);
}

}  // namespace

TokenManager::TokenManager(std::shared_ptr<FileStorage> storage, std::shared_ptr<TarvoApiClient::ILogger> logger,
                           TokenApiProvider tokenApiProvider)
    : _storage(std::move(storage)), _logger(std::move(logger)), _tokenApiProvider(std::move(tokenApiProvider)) {}

TarvoApiClient::TokenData TokenManager::TokenData() const {
    std::string text = _storage->ReadData(TokenDataFileName);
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
    return token.empty() || TarvoApiClient::TokenData::IsExpired(now, token);
}

bool TokenManager::IsTokenExpired() const { return IsTokenExpired(std::chrono::system_clock::now(), AccessToken()); }

bool TokenManager::IsRefreshTokenExpired() const { return IsTokenExpired(std::chrono::system_clock::now(), RefreshToken()); }

void TokenManager::SaveTokenResponse(const std::shared_ptr<Tarvo::BAuthServer::Model::TokenResponse>& tokenResponse) const {
    if (!tokenResponse) throw Backend::Client::InvalidOperationException("The answer carries no token pair.");
    TarvoApiClient::TokenData data{tokenResponse->AccessToken, tokenResponse->RefreshToken};
    HideFromLogs(data);
    _storage->WriteData(TokenDataFileName, data.ToJson());
    _logger->Log("TokenData is persisted successfully.");
}

void TokenManager::ClearTokens() const { _storage->DeleteFile(TokenDataFileName); }

void TokenManager::Backup() const { _storage->Copy(TokenDataFileName, BackupTokenDataFileName); }

void TokenManager::Restore() const { _storage->Copy(BackupTokenDataFileName, TokenDataFileName); }

Engine::Task<void> TokenManager::RefreshTokens() const {
    std::string refreshToken = RefreshToken();
    if (refreshToken.empty()) throw Backend::Client::InvalidOperationException("No refresh token available");
    std::exception_ptr failure;
    try {
        std::shared_ptr<Tarvo::BAuthServer::Api::TokenControllerApi> api = _tokenApiProvider();
        Engine::Task<std::shared_ptr<Tarvo::BAuthServer::Model::TokenResponse>> grant =
            api->GrantTokenByRefreshTokenAsync(refreshToken);
        std::shared_ptr<Tarvo::BAuthServer::Model::TokenResponse> answer = co_await grant;
        SaveTokenResponse(answer);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        _logger->LogError("Failed to refresh tokens: " + MessageOf(failure));
        ClearTokens();
        std::rethrow_exception(failure);
    }
}

Engine::Task<void> TokenManager::EnsureValidToken() const {
    std::exception_ptr failure;
    try {
        if (!IsAuthenticated() || !IsTokenExpired()) co_return;
        _logger->LogWarning("Access Token expired, refreshing...");
        Engine::Task<void> refresh = RefreshTokens();
        co_await refresh;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        _logger->LogError("Failed to ensure valid token: " + MessageOf(failure));
        ClearTokens();
        std::rethrow_exception(failure);
    }
}

}  // namespace AuthClient
