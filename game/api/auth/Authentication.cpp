/*
 * Signs the player's device or social account in and keeps its tokens usable. Authentication is
 * the entry point: Init builds one instance with its storage, token manager, user manager and API
 * factory, publishes it behind a lock and installs a token source for outgoing calls. Signing in
 * first tries the stored tokens and registers the device only when they do not serve. Linking a
 * social account backs up the old credentials, then replaces them with those in the answer. Later,
 * the token source refreshes tokens as calls need them and repeats the last registration if the
 * refresh token is refused.
 */
#include "game/api/auth/Authentication.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "game/backend/client/AccessTokenSource.h"
#include "engine/core/Strings.h"
#include "game/backend/client/ClientUtils.h"
#include "game/backend/client/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace AuthClient {
namespace {

// True for an empty string as well, since all_of holds on an empty range. The unsigned char
// parameter matters: isspace is undefined for negative char values, which bytes of non-ASCII text
// can be.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string ProviderName(SocialLoginRequest::ProviderEnum provider) {
    return Backend::Model::Kind<SocialLoginRequest::ProviderEnum>::Text(provider);
}

}  // namespace

// Outside developer builds an id is replaced by a fixed word before it reaches the log. An empty
// id stays empty, so the log still tells whether there was one.
std::string LoggedId(const std::string& id) {
#if LEXORA_DEVELOPER
    return id;
#else
    return id.empty() ? std::string() : std::string("<hidden>");
#endif
}

ApiClientFactory::ApiClientFactory(std::string gameId, std::function<std::string()> accessTokenProvider)
    : _gameId(std::move(gameId)),
      _accessTokenProvider(std::move(accessTokenProvider)),
      _httpClientHandler(std::make_shared<Backend::Client::HttpClientHandler>()) {}

std::map<std::string, std::string> ApiClientFactory::GetApiKeyPrefix() const { return {{GameIdKey, _gameId}}; }

// Builds a new configuration on each call, with the access token as it is at that moment. An API
// object made earlier keeps the token it was given, so the service creates one per operation
// instead of holding on to it.
std::shared_ptr<const Tarvo::BAuthServer::Client::Configuration> ApiClientFactory::GetConfiguration() const {
    auto configuration = std::make_shared<Tarvo::BAuthServer::Client::Configuration>();
    configuration->ApiKeyPrefix = GetApiKeyPrefix();
    configuration->AccessToken = _accessTokenProvider ? _accessTokenProvider() : std::string();
    return configuration;
}

std::shared_ptr<Tarvo::BAuthServer::Api::UserRestControllerApi> ApiClientFactory::CreateUserApi() const {
    return std::make_shared<Tarvo::BAuthServer::Api::UserRestControllerApi>(Platform::Net::Http::Client(), GetConfiguration(),
                                                                            _httpClientHandler);
}

std::shared_ptr<Tarvo::BAuthServer::Api::SocialLoginRestControllerApi> ApiClientFactory::CreateSocialLoginApi() const {
    return std::make_shared<Tarvo::BAuthServer::Api::SocialLoginRestControllerApi>(Platform::Net::Http::Client(),
                                                                                   GetConfiguration(), _httpClientHandler);
}

AuthenticationService::AuthenticationService(std::shared_ptr<TarvoApiClient::ILogger> logger,
                                             std::shared_ptr<TokenManager> tokenManager,
                                             std::shared_ptr<UserManager> userManager,
                                             std::shared_ptr<ApiClientFactory> factory)
    : _logger(std::move(logger)),
      _tokenManager(std::move(tokenManager)),
      _userManager(std::move(userManager)),
      _apiClientFactory(std::move(factory)) {}

// Uses the stored tokens if they are valid or can be refreshed, else registers the device. A
// failed registration is logged, passed to onError and thrown again, so a caller that retries gets
// onError once per failed registration. A refresh that fails for another reason than refusal
// leaves through the first try and does not reach onError.
Engine::Task<void> AuthenticationService::EnsureAuthenticated(std::shared_ptr<UserRegistrationRequest> request,
                                                              Callback callback, ErrorHandler onError) {
    if (!request) throw Backend::Client::ArgumentNullException("request");
    // A social account whose refresh token ran out must not be replaced by an anonymous one
    // without the player knowing. The flow stops here, before any registration, and the retry loop
    // does not repeat this error.
    if (std::optional<SocialLoginRequest::ProviderEnum> provider = _userManager->GetSocialProvider();
        provider && _tokenManager->IsRefreshTokenExpired())
        throw SocialLoginStateException(*provider, "RefreshToken expired, please login again");

    // Kept for RegisterAgain, which has no request of its own when the token source calls it.
    _lastRequest = request;
    // A refresh token the service refused leaves no tokens: the device registers below. Any
    // other failure of the refresh keeps the tokens and ends this attempt, for the retry.
    bool refused = false;
    try {
        Engine::Task<void> validation = _tokenManager->EnsureValidToken();
        co_await validation;
    } catch (const RefreshTokenRefusedException&) {
        refused = true;
    }
    if (refused) _logger->LogWarning("The stored account's refresh token was refused; registering the device again.");

    // Asked after the refresh above, so tokens that were just renewed count as well.
    if (_tokenManager->IsAuthenticated()) {
        _logger->Log("AccessToken is valid and user is authenticated successfully, launching...");
        if (callback) callback();
        co_return;
    }

    std::exception_ptr failure;
    try {
        _logger->Log("Could not found valid AccessToken, logging in as anonymous user with DeviceId: " +
                     LoggedId(request->DeviceId.value_or("")));
        Engine::Task<void> registration = RegisterAnonymously(request);
        co_await registration;
        if (callback) callback();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        _logger->LogError("Anonymous Login Error: " + Engine::DescribeError(failure));
        if (onError) onError(failure);
        // The attempt failed: nothing is signed in, and the retry around it may try again.
        std::rethrow_exception(failure);
    }
}

// Creates or fetches the account for the device id and stores what comes back. Nothing is written
// until the answer has been checked for a user, so a bad answer leaves the stored credentials as
// they were.
Engine::Task<void> AuthenticationService::RegisterAnonymously(std::shared_ptr<UserRegistrationRequest> request) {
    std::shared_ptr<Tarvo::BAuthServer::Api::UserRestControllerApi> api = _apiClientFactory->CreateUserApi();
    Engine::Task<std::shared_ptr<Tarvo::BAuthServer::Model::UserResponse>> creation = api->CreateByDeviceIdAsync(request);
    std::shared_ptr<Tarvo::BAuthServer::Model::UserResponse> answer = co_await creation;
    if (!answer || !answer->User)
        throw UserCreationException(
            "UserApi.CreateAsync() rest call returned HttpStatus.OK, but returned user data is null or it could not be deserialized.",
            request);
    // A reference into the answer, which lives in this coroutine's frame until the user has been
    // saved.
    const AccountUser& user = *answer->User;
    _logger->Log(fmt::format(
        "Anonymous User registration is successful. Access and refresh tokens are granted for user: ID ({0}) , Username ({1}), "
        "DeviceId ({2}), VendorAdId ({3})",
        user.Id.ToString(), user.Username.value_or(""), LoggedId(request->DeviceId.value_or("")),
        LoggedId(request->VendorAdId.value_or(""))));
    _tokenManager->SaveTokenResponse(answer->Token);
    _userManager->SaveUser(user);
}

// Links the current account to a social login and switches to the credentials in the answer. The
// request must name its provider, since that is stored with the user afterwards.
Engine::Task<AccountUser> AuthenticationService::LinkSocialUser(std::shared_ptr<SocialLoginRequest> socialLoginRequest) {
    if (!socialLoginRequest) throw Backend::Client::ArgumentNullException("socialLoginRequest");
    if (!socialLoginRequest->Provider)
        throw Backend::Client::ArgumentException(
            "SocialLoginRequest.Provider is null, a social login provider is required to link a user.", "socialLoginRequest");
    SocialLoginRequest::ProviderEnum provider = *socialLoginRequest->Provider;
    std::shared_ptr<Tarvo::BAuthServer::Api::SocialLoginRestControllerApi> api = _apiClientFactory->CreateSocialLoginApi();
    Engine::Task<std::shared_ptr<Tarvo::BAuthServer::Model::UserResponse>> link = api->LinkUserAsync(socialLoginRequest);
    std::shared_ptr<Tarvo::BAuthServer::Model::UserResponse> answer = co_await link;
    // All three parts are checked before the first write, so an incomplete answer cannot replace
    // the tokens without the user or the other way round.
    if (!answer || !answer->User || !answer->Token)
        throw Backend::Client::InvalidOperationException("The linked account came back without its user or its tokens.");

    // Logged before the save below, while CurrentUser() is still the account that asked for the
    // link.
    _logger->Log(fmt::format("Linked ({0}) user with social login provider: {1}",
                             LoggedId(_userManager->CurrentUser().DeviceId.value_or("")), ProviderName(provider)));
    _logger->Log(fmt::format("User linked to: {0} with {1}", answer->User->Id.ToString(), ProviderName(provider)));
    // The new credentials replace the old ones file by file (each write is a rename), so the
    // account is never left without tokens or user on the way.
    _logger->Log("Saving token and user data of linked user");
    _tokenManager->SaveTokenResponse(answer->Token);
    // The provider is saved along with the user. EnsureAuthenticated asks for it later, to demand
    // a new social login instead of registering the device when the refresh token has expired.
    _userManager->SaveUserWithSocialProvider(*answer->User, provider);
    _logger->Log(fmt::format(
        "User and TokenData is persisted successfully for ({0}) login, future requests will be made with new AccessToken",
        ProviderName(provider)));
    co_return _userManager->CurrentUser();
}

// Only asks the service; neither tokens nor user change here.
Engine::Task<bool> AuthenticationService::IsUserLinked(std::shared_ptr<SocialLoginRequest> socialLoginRequest) {
    std::shared_ptr<Tarvo::BAuthServer::Api::SocialLoginRestControllerApi> api = _apiClientFactory->CreateSocialLoginApi();
    Engine::Task<bool> linked = api->SocialUserLinkedAsync(socialLoginRequest);
    co_return co_await linked;
}

// Repeats the registration of the last EnsureAuthenticated that passed its first checks. Calling
// RegisterAnonymously directly does not record a request, so it does not count as one to repeat.
Engine::Task<void> AuthenticationService::RegisterAgain() {
    std::shared_ptr<UserRegistrationRequest> request = _lastRequest;
    if (!request) throw Backend::Client::InvalidOperationException("No registration to repeat: the account never signed in.");
    Engine::Task<void> registration = RegisterAnonymously(request);
    co_await registration;
}

// Clears the stored tokens and user. The last request is kept, so RegisterAgain can still run
// afterwards.
void AuthenticationService::Logout() {
    _tokenManager->ClearTokens();
    _userManager->ClearUserData();
}

}  // namespace AuthClient

namespace TarvoApiClient {
namespace {

// The published account and the lock that guards the pointer. The lock covers swapping and copying
// the pointer, not the calls made on the account behind it.
struct Published {
    std::mutex InitLock;
    std::shared_ptr<Authentication> instance;
};
// A function-local static is built on first use and its construction is thread-safe, so it does
// not depend on the initialization order of other globals.
Published& State() {
    static Published state;
    return state;
}

// Tells errors that another attempt cannot cure, bad arguments and an expired social login, from
// those worth retrying. An exception_ptr cannot be inspected directly, so it is thrown again to
// find its type.
bool IsArgumentError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::invalid_argument&) {
        return true;
    } catch (const AuthClient::SocialLoginStateException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The one token-endpoint maker every account shares: the account service's defaults, no
// token and no game id.
std::shared_ptr<Tarvo::BAuthServer::Api::TokenControllerApi> NewTokenApi() {
    // The service's address as the settings name it now (the global configuration keeps the
    // one of its first use).
    return std::make_shared<Tarvo::BAuthServer::Api::TokenControllerApi>(
        std::optional<std::string>(Tarvo::BAuthServer::Client::Service::Info().DefaultBasePath()));
}

// The account's live token for every call that carries it (see AccessTokenSource): a token
// near its expiry is refreshed first, a 401 renews it once. A failed refresh keeps the tokens
// and waits out a back-off (doubling from one second up to the sign-in's longest wait) before
// the next try; a refused refresh token registers the device again.
class AccountTokenSource final : public Backend::Client::AccessTokenSource {
public:
    AccountTokenSource(std::shared_ptr<AuthClient::TokenManager> tokens, std::shared_ptr<AuthClient::AuthenticationService> service)
        : state_(std::make_shared<State>(State{std::move(tokens), std::move(service)})) {}

    // Fresh is asked for a token to send, AfterRefusal for a replacement of one the server turned
    // down. Both pass the token in question, so that Renew can compare it with the stored one.
    Engine::Task<std::string> Fresh(std::string configured) override { return Renew(state_, std::move(configured), false); }
    Engine::Task<std::string> AfterRefusal(std::string sent) override { return Renew(state_, std::move(sent), true); }

private:
    // Held by shared_ptr and passed to each Renew, so a renewal still waiting on the network keeps
    // its managers and back-off when a later Init replaces the token source. The default nextTry
    // is the clock's epoch, so the first refresh never waits.
    struct State {
        std::shared_ptr<AuthClient::TokenManager> tokens;
        std::shared_ptr<AuthClient::AuthenticationService> service;
        std::chrono::system_clock::time_point nextTry{};
        std::chrono::milliseconds backOff{0};
    };

    // Decides between the stored token, a refresh and a new registration. It is static and takes
    // its arguments by value because a coroutine can outlive both its caller's variables and the
    // source object.
    static Engine::Task<std::string> Renew(std::shared_ptr<State> state, std::string used, bool refusedByServer) {
        AuthClient::TokenManager& tokens = *state->tokens;
        const std::string stored = tokens.AccessToken();
        // A token renewed meanwhile (by another call, or a new registration) serves as it is.
        if (refusedByServer && !stored.empty() && stored != used) co_return stored;
        // No refusal and nothing to renew: a stored token with time left is used, and without a
        // stored one the caller's configured token goes out unchanged.
        if (!refusedByServer && (stored.empty() || !tokens.IsTokenNearExpiry())) co_return stored.empty() ? used : stored;
        // During the back-off no refresh is tried. A call not yet sent still gets the stored
        // token, which is near its expiry but may be accepted; after a refusal that token is
        // useless, so the answer is empty.
        if (AuthClient::TokenManager::Now() < state->nextTry) co_return refusedByServer ? std::string() : stored;
        // The handlers only set flags because co_await is not allowed inside a catch block, and
        // the new registration below has to be awaited.
        bool refused = false;
        bool failed = false;
        try {
            Engine::Task<void> refresh = tokens.RefreshTokens();
            co_await refresh;
        } catch (const AuthClient::RefreshTokenRefusedException&) {
            refused = true;
        } catch (...) {
            failed = true;
        }
        if (failed) {
            // From zero, the first failure gives max(0, 1000) = 1000 ms, the next 2000, then 4000,
            // never more than kMaxRetryDelayMs.
            state->backOff = std::min<std::chrono::milliseconds>(
                std::max<std::chrono::milliseconds>(state->backOff * 2, std::chrono::milliseconds(1000)),
                std::chrono::milliseconds(Authentication::kMaxRetryDelayMs));
            state->nextTry = AuthClient::TokenManager::Now() + state->backOff;
            co_return refusedByServer ? std::string() : tokens.AccessToken();
        }
        // Success and refusal are both clear answers from the service, so neither leaves a wait
        // behind for the next renewal.
        state->backOff = std::chrono::milliseconds(0);
        if (refused) {
            std::string failure;
            try {
                // A standard exception from the registration is logged and not passed on: the
                // caller wanted a token and gets whatever is stored afterwards.
                Engine::Task<void> again = state->service->RegisterAgain();
                co_await again;
            } catch (const std::exception& error) {
                failure = error.what();
            }
            if (!failure.empty()) Engine::Log::Error("The device could not register again: " + failure);
        }
        // Read again, because the refresh or the registration may have replaced the token read at
        // the start.
        co_return tokens.AccessToken();
    }

    std::shared_ptr<State> state_;
};

}  // namespace

// Builds the account, installs its token source and publishes it, all under one lock, so two
// concurrent calls cannot pair the source of one account with the instance of the other. If the
// constructor throws, for example on a blank game id, the earlier account and its source stay in
// place.
void Authentication::Init(const std::string& gameId, const std::string& dataDirectory, std::shared_ptr<ILogger> logger) {
    std::lock_guard lock(State().InitLock);
    auto instance = std::make_shared<Authentication>(gameId, dataDirectory, std::move(logger));
    Backend::Client::SetAccessTokenSource(
        std::make_shared<AccountTokenSource>(instance->_tokenManager, instance->_authenticationService));
    State().instance = std::move(instance);
}

// Null before the first Init. The returned pointer keeps its account alive even if a later Init
// replaces it.
std::shared_ptr<Authentication> Authentication::Instance() {
    std::lock_guard lock(State().InitLock);
    return State().instance;
}

// The provider looks the instance up on each call, so it can be handed out before Init and follows
// a later replacement. Without an account it gives an empty token.
std::function<std::string()> Authentication::TokenProvider() {
    static const std::function<std::string()> provider = [] {
        std::shared_ptr<Authentication> instance = Instance();
        return instance ? instance->AccessToken() : std::string();
    };
    return provider;
}

std::map<std::string, std::string> Authentication::GetApiKeyPrefix() {
    std::shared_ptr<Authentication> instance = Instance();
    return instance ? instance->_apiClientFactory->GetApiKeyPrefix() : std::map<std::string, std::string>{};
}

// Wires one account together. Both managers share the same storage and logger, and a null logger
// is replaced by a console one before anything uses it.
Authentication::Authentication(const std::string& gameId, const std::string& dataDirectory, std::shared_ptr<ILogger> logger)
    : _gameId(gameId), _logger(logger ? std::move(logger) : std::make_shared<ConsoleLogger>()) {
    if (AuthClient::IsBlank(gameId)) throw Backend::Client::ArgumentException("Game ID cannot be null or empty.", "gameId");
    auto storage = std::make_shared<AuthClient::FileStorage>(dataDirectory, _logger);
    _tokenManager = std::make_shared<AuthClient::TokenManager>(storage, _logger, &NewTokenApi);
    _userManager = std::make_shared<AuthClient::UserManager>(storage, _logger);
    // The factory's callback holds the token manager weakly, so the factory does not prolong its
    // life; once the manager is gone the token is empty.
    std::weak_ptr<AuthClient::TokenManager> tokens = _tokenManager;
    _apiClientFactory = std::make_shared<AuthClient::ApiClientFactory>(gameId, [tokens] {
        std::shared_ptr<AuthClient::TokenManager> manager = tokens.lock();
        return manager ? manager->AccessToken() : std::string();
    });
    _authenticationService =
        std::make_shared<AuthClient::AuthenticationService>(_logger, _tokenManager, _userManager, _apiClientFactory);
}

Engine::Task<void> Authentication::EnsureAuthenticated(std::shared_ptr<UserRegistrationRequest> request, Callback callback,
                                                       ErrorHandler onError) {
    return _authenticationService->EnsureAuthenticated(std::move(request), std::move(callback), std::move(onError));
}

// Repeats the sign-in until it succeeds, fails for good or has used up maxRetries, which counts
// all attempts including the first. With maxRetries 3 and a delay of 500 ms, and a cap no lower
// than 1000, it tries, waits 500, tries, waits 1000, tries once more and then throws the last
// error.
Engine::Task<void> Authentication::EnsureAuthenticatedWithRetry(std::shared_ptr<UserRegistrationRequest> request, int maxRetries,
                                                                int initialDelayMs, Callback callback, ErrorHandler onError) {
    if (maxRetries < 1) throw Backend::Client::ArgumentException("Max retries must be greater than 0", "maxRetries");
    if (initialDelayMs <= 0) throw Backend::Client::ArgumentException("Initial delay must be greater than 0", "initialDelayMs");
    // The account may be replaced by a later Init while this runs; the flow keeps its own.
    std::shared_ptr<AuthClient::AuthenticationService> service = _authenticationService;
    std::shared_ptr<ILogger> logger = _logger;
    int failures = 0;
    int delay = initialDelayMs;
    while (true) {
        std::exception_ptr failure;
        try {
            Engine::Task<void> attempt = service->EnsureAuthenticated(request, callback, onError);
            co_await attempt;
            co_return;
        } catch (...) {
            // Only recorded here: the wait before the next attempt is a co_await, which may not
            // stand inside the handler.
            failure = std::current_exception();
        }
        // Checked before the failure is counted, so an error that repeating cannot cure ends the
        // loop on the first attempt.
        if (IsArgumentError(failure)) std::rethrow_exception(failure);
        ++failures;
        if (failures >= maxRetries) {
            logger->LogError(fmt::format("EnsureAuthenticated failed after {0} attempts. Last error: {1}", maxRetries, Engine::DescribeError(failure)));
            std::rethrow_exception(failure);
        }
        logger->LogWarning(fmt::format("EnsureAuthenticated attempt {0} failed. Retrying in {1}ms. Error: {2}", failures, delay,
                                       Engine::DescribeError(failure)));
        Engine::Task<void> wait = Engine::Tasks::Delay(delay, Engine::DelayType::Realtime);
        co_await wait;
        // Doubles the wait up to the cap; the multiplication is done in long long so that a large
        // delay cannot overflow int. The outer max keeps an initial delay already above the cap
        // from shrinking: it then stays the same for each wait.
        delay = std::max(delay, static_cast<int>(std::min<long long>(delay * 2LL, kMaxRetryDelayMs)));
    }
}

Engine::Task<void> Authentication::RegisterAnonymously(std::shared_ptr<UserRegistrationRequest> request) {
    return _authenticationService->RegisterAnonymously(std::move(request));
}

Engine::Task<void> Authentication::EnsureValidToken() { return _tokenManager->EnsureValidToken(); }

Engine::Task<bool> Authentication::IsUserLinked(std::shared_ptr<SocialLoginRequest> socialLoginRequest) {
    return _authenticationService->IsUserLinked(std::move(socialLoginRequest));
}

// The backup comes first, since a successful link overwrites the stored tokens and user. If it
// fails, the link is not attempted and the error arrives through the returned task, so callers
// handle it where they await.
Engine::Task<AccountUser> Authentication::LinkSocialUser(std::shared_ptr<SocialLoginRequest> socialLoginRequest) {
    try {
        BackupCredentials();
    } catch (...) {
        return Engine::Tasks::FromException<AccountUser>(std::current_exception());
    }
    return _authenticationService->LinkSocialUser(std::move(socialLoginRequest));
}

void Authentication::BackupCredentials() {
    _tokenManager->Backup();
    _userManager->Backup();
}

// Brings back what BackupCredentials saved, tokens and user together, so that the two belong to
// the same account. LinkSocialUser makes the backup but leaves the decision to restore to its
// caller.
void Authentication::RestoreCredentials() {
    _tokenManager->Restore();
    _userManager->Restore();
}

// The names are sent as the kc_idp_hint value of the login address, so they must match what the
// login service expects.
const Idp Idp::Google("google");
const Idp Idp::Facebook("facebook");
const Idp Idp::Apple("apple");
const Idp Idp::Twitter("twitter");
const Idp Idp::Instagram("instagram");

// The base path is asked for on each call, so the address is not fixed at the first use.
std::string Idp::SocialLoginUrl() {
    return Tarvo::BAuthServer::Client::Service::Info().DefaultBasePath() + SocialLoginUrlPath;
}

// Fills the placeholders of the login address. The values are escaped so that characters such as
// "&" or "/" in them cannot change its structure.
std::string Idp::GetSocialLoginUrl(const std::string& userId, const std::string& schema, const Idp* idp) {
    using Backend::Client::ClientUtils;
    std::string url = Engine::Strings::Replace(SocialLoginUrl(), "{userId}", ClientUtils::EscapeDataString(userId));
    url = Engine::Strings::Replace(url, "{schema}", ClientUtils::EscapeDataString(schema));
    if (idp) return Engine::Strings::Replace(url, "{idp}", ClientUtils::EscapeDataString(idp->Name()));
    // Without a provider the whole parameter is removed, not just its value, so no unfilled
    // "{idp}" is sent. With Google it would read "&kc_idp_hint=google".
    return Engine::Strings::Replace(url, "&kc_idp_hint={idp}", "");
}

}  // namespace TarvoApiClient
