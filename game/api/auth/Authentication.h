#pragma once
// The account layer's public face. `Authentication` is the process-wide account: it keeps the
// stored tokens valid (refreshing an expired access token), registers the device anonymously
// when it holds none, retries that with doubling waits, and links the account to a social
// login. `AuthenticationService` holds the flows, `ApiClientFactory` makes the account
// service's endpoint objects, `Idp` names the social identity providers.
//
// Every call comes from the main thread; the flows are tasks that continue there after each
// answer or wait. Endpoint objects always carry the access token stored at the moment they
// are made.

#include "engine/async/Task.h"
#include "game/api/auth/Logger.h"
#include "game/api/auth/TokenManager.h"
#include "game/api/auth/UserManager.h"
#include "game/api/auth_server/SocialLoginRestControllerApi.h"
#include "game/api/auth_server/UserRestControllerApi.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace AuthClient {

using Tarvo::BAuthServer::Model::UserRegistrationRequest;

// The stored social account can no longer be refreshed: the player must log in again.
class SocialLoginStateException : public std::runtime_error {
public:
    SocialLoginStateException(SocialLoginRequest::ProviderEnum provider, const std::string& message)
        : std::runtime_error(message), _provider(provider) {}
    SocialLoginRequest::ProviderEnum Provider() const { return _provider; }

private:
    SocialLoginRequest::ProviderEnum _provider;
};

// The account service accepted a registration but gave back no user.
class UserCreationException : public std::runtime_error {
public:
    UserCreationException(const std::string& message, std::shared_ptr<UserRegistrationRequest> request)
        : std::runtime_error(message), Request(std::move(request)) {}
    std::shared_ptr<UserRegistrationRequest> Request;
};

class ApiClientFactory {
public:
    static constexpr const char* GameIdKey = "X-GAME-ID";

    ApiClientFactory(std::string gameId, std::function<std::string()> accessTokenProvider);

    std::map<std::string, std::string> GetApiKeyPrefix() const;
    // A new account-service configuration with the game id and the access token stored now.
    std::shared_ptr<const Tarvo::BAuthServer::Client::Configuration> GetConfiguration() const;
    std::shared_ptr<Tarvo::BAuthServer::Api::UserRestControllerApi> CreateUserApi() const;
    std::shared_ptr<Tarvo::BAuthServer::Api::SocialLoginRestControllerApi> CreateSocialLoginApi() const;

private:
    std::string _gameId;
    std::function<std::string()> _accessTokenProvider;
    std::shared_ptr<Backend::Client::HttpClientHandler> _httpClientHandler;
};

class AuthenticationService {
public:
    using Callback = std::function<void()>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    AuthenticationService(std::shared_ptr<TarvoApiClient::ILogger> logger, std::shared_ptr<TokenManager> tokenManager,
                          std::shared_ptr<UserManager> userManager, std::shared_ptr<ApiClientFactory> factory);

    // Keeps a valid stored token, or registers the device. A failed registration is logged,
    // reported to `onError` and fails the attempt (so a retry tries it again).
    Engine::Task<void> EnsureAuthenticated(std::shared_ptr<UserRegistrationRequest> request, Callback callback,
                                           ErrorHandler onError);
    Engine::Task<void> RegisterAnonymously(std::shared_ptr<UserRegistrationRequest> request);
    // Links the account to a social login. The stored account stays as it was until the
    // linked one has been stored in its place.
    Engine::Task<AccountUser> LinkSocialUser(std::shared_ptr<SocialLoginRequest> socialLoginRequest);
    Engine::Task<bool> IsUserLinked(std::shared_ptr<SocialLoginRequest> socialLoginRequest);
    void Logout();
    // Registers the device again with the request of the last authentication, after the
    // service refused the refresh token during the run; fails when there was none.
    Engine::Task<void> RegisterAgain();

private:
    std::shared_ptr<UserRegistrationRequest> _lastRequest;
    std::shared_ptr<TarvoApiClient::ILogger> _logger;
    std::shared_ptr<TokenManager> _tokenManager;
    std::shared_ptr<UserManager> _userManager;
    std::shared_ptr<ApiClientFactory> _apiClientFactory;
};

// The id as a log line may show it: whole in developer builds, hidden otherwise.
std::string LoggedId(const std::string& id);

}  // namespace AuthClient

namespace TarvoApiClient {

using AuthClient::AccountUser;
using AuthClient::SocialLoginRequest;
using AuthClient::UserRegistrationRequest;

class Authentication {
public:
    using Callback = AuthClient::AuthenticationService::Callback;
    using ErrorHandler = AuthClient::AuthenticationService::ErrorHandler;

    // The longest wait between two sign-in attempts, however many there are.
    static constexpr int kMaxRetryDelayMs = 60000;

    // Makes a new account over the data directory and publishes it as the instance; a failing
    // construction leaves the earlier instance in place.
    static void Init(const std::string& gameId, const std::string& dataDirectory, std::shared_ptr<ILogger> logger);
    static std::shared_ptr<Authentication> Instance();
    // Returns the instance's access token at each call (empty before Init).
    static std::function<std::string()> TokenProvider();
    // {"X-GAME-ID": game id}; empty before Init.
    static std::map<std::string, std::string> GetApiKeyPrefix();

    // Game id that is none, empty or blank: ArgumentException "Game ID cannot be null or
    // empty." ("gameId"); the data directory's errors pass through.
    Authentication(const std::string& gameId, const std::string& dataDirectory, std::shared_ptr<ILogger> logger);

    bool HasUser() const { return _userManager->HasUser(); }
    bool Authenticated() const { return _tokenManager->IsAuthenticated(); }
    std::string AccessToken() const { return _tokenManager->AccessToken(); }
    AccountUser User() const { return _userManager->CurrentUser(); }
    const std::string& GameId() const { return _gameId; }

    Engine::Task<void> EnsureAuthenticated(std::shared_ptr<UserRegistrationRequest> request, Callback callback = {},
                                           ErrorHandler onError = {});
    // Up to `maxRetries` attempts with waits of `initialDelayMs`, doubled after each failure
    // (never above kMaxRetryDelayMs). Argument errors and a lapsed social login end it at once.
    Engine::Task<void> EnsureAuthenticatedWithRetry(std::shared_ptr<UserRegistrationRequest> request, int maxRetries,
                                                    int initialDelayMs, Callback callback = {}, ErrorHandler onError = {});
    Engine::Task<void> RegisterAnonymously(std::shared_ptr<UserRegistrationRequest> request);
    Engine::Task<void> EnsureValidToken();
    void SaveUser(const AccountUser& user) { _userManager->SaveUser(user); }
    void Logout() { _authenticationService->Logout(); }
    Engine::Task<bool> IsUserLinked(std::shared_ptr<SocialLoginRequest> socialLoginRequest);
    // Backs the credentials up, then links.
    Engine::Task<AccountUser> LinkSocialUser(std::shared_ptr<SocialLoginRequest> socialLoginRequest);
    void BackupCredentials();
    void RestoreCredentials();

    AuthClient::ApiClientFactory& Factory() { return *_apiClientFactory; }

private:
    std::string _gameId;
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<AuthClient::TokenManager> _tokenManager;
    std::shared_ptr<AuthClient::UserManager> _userManager;
    std::shared_ptr<AuthClient::ApiClientFactory> _apiClientFactory;
    std::shared_ptr<AuthClient::AuthenticationService> _authenticationService;
};

// A social identity provider, and the user service's social-login page for it.
class Idp {
public:
    static const Idp Google, Facebook, Apple, Twitter, Instagram;
    static constexpr const char* SocialLoginUrlPath = "/v3/users/social-login/{userId}?schema={schema}&kc_idp_hint={idp}";

    const std::string& Name() const { return _name; }
    // The page's address on the user service's host; user id, schema and provider name are
    // escaped as URL data. Without a provider the hint is left out.
    static std::string GetSocialLoginUrl(const std::string& userId, const std::string& schema, const Idp* idp);
    // The page's template: the user service's address (under the back-end root) and the path.
    static std::string SocialLoginUrl();

private:
    explicit Idp(std::string name) : _name(std::move(name)) {}
    std::string _name;
};

}  // namespace TarvoApiClient
