/*
 * Signs the player in to the game server and keeps the session, account and socket that the online
 * services use. A connect attempt tries the stored token first, falls back to the device id and
 * creates an account when the server knows none; its outcome is raised as events, and the handlers
 * bound in Start carry on from there. The connect steps take a Self reference that can be tested
 * after a wait, because the manager may be destroyed while a request runs. Remote procedure calls
 * refresh the session first, and a polling coroutine reopens a dropped socket.
 */
#include "game/online/connection/NakamaManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/online/connection/DeviceIdentity.h"
#include "platform/net/NetworkSettings.h"

#include <fmt/format.h>

#include <cctype>
#include <stdexcept>

namespace {

std::string Describe(const std::exception& e) { return e.what(); }

// Empty text counts as blank too. The unsigned char matters: std::isspace is undefined for
// negative values, which a plain char can hold.
bool IsBlank(const std::string& text) {
    for (unsigned char c : text) {
        if (!std::isspace(c)) return false;
    }
    return true;
}

}  // namespace

NakamaSettings NakamaSettings::FromNetworkSettings() {
    const Platform::Net::NetworkSettings& network = Platform::Net::NetworkSettings::Current();
    return FromAddress(network.gameServerUrl, network.gameServerKey);
}

// Splits the address into scheme, host and port; if any of them is missing or invalid, it logs an
// error and returns the default address with the given key. For example, after the scheme,
// "name:8080/x" is cut to "name:8080" and yields the host "name" and the port 8080.
NakamaSettings NakamaSettings::FromAddress(const std::string& url, const std::string& serverKey) {
    NakamaSettings out;
    out.ServerKey = serverKey;
    const size_t scheme = url.find("://");
    const std::string schemeName = scheme == std::string::npos ? std::string() : Engine::Strings::ToLowerAscii(url.substr(0, scheme));
    // scheme://host[:port][/...]; a bracketed host is an IPv6 address.
    std::string authority = scheme == std::string::npos ? std::string() : url.substr(scheme + 3);
    if (size_t slash = authority.find_first_of("/?#"); slash != std::string::npos) authority.resize(slash);
    std::string host = authority;
    std::string portText;
    size_t colon = std::string::npos;
    // Colons inside brackets belong to the host, so only one directly after the closing bracket
    // starts a port. A missing closing bracket or other trailing text empties the host, which the
    // check below rejects.
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close != std::string::npos && close + 1 < authority.size() && authority[close + 1] == ':') colon = close + 1;
        else if (close == std::string::npos || close + 1 != authority.size()) host.clear();
    } else {
        colon = authority.find(':');
    }
    if (colon != std::string::npos) {
        host = authority.substr(0, colon);
        portText = authority.substr(colon + 1);
    }
    // A colon rules out the scheme's default port, so what follows it must be a number from 1 to
    // 65535 to pass the check below. Schemes other than http and https have no default and need an
    // explicit port.
    std::optional<long long> port;
    if (colon != std::string::npos) {
        port = Engine::Strings::ParseLong(portText);
    } else if (schemeName == "http") {
        port = 80;
    } else if (schemeName == "https") {
        port = 443;
    }
    if (schemeName.empty() || host.empty() || host == "[]" || !port || *port < 1 || *port > 65535) {
        Engine::Log::ErrorF("Game server address '{}' is not scheme://host[:port]; using {}", url, out.BaseUrl());
        return out;
    }
    out.Scheme = schemeName;
    out.Host = host;
    out.Port = static_cast<int>(*port);
    return out;
}

namespace TarvoStudio::Auth {

const char* ToString(AuthenticationResponse response) {
    switch (response) {
        case AuthenticationResponse::Authenticated: return "Authenticated";
        case AuthenticationResponse::Error: return "Error";
        case AuthenticationResponse::NewAccountCreated: return "NewAccountCreated";
        case AuthenticationResponse::UserInfoUpdated: return "UserInfoUpdated";
    }
    return "Unknown";
}

namespace {

// Groups the static events and the hooks in one object, so the events exist with their log
// handlers already attached.
struct StaticEvents {
    StaticEvents() {
        profileDataChanged.Add([] { Engine::Log::Info(NakamaManager::kProfileDataChangedLog); });
        connectionSuccess.Add([] { Engine::Log::Info(NakamaManager::kStaticConnectionSuccessLog); });
    }
    Engine::Event<> profileDataChanged;
    Engine::Event<> connectionSuccess;
    NakamaManager::Services hooks;
};

// Built on the first call, so use during another file's static initialisation does not depend on
// link order.
Engine::WorldLocal<StaticEvents>& Statics() {
    static Engine::WorldLocal<StaticEvents> statics;
    return statics;
}

}  // namespace

Engine::Event<>& NakamaManager::ProfileDataChanged() { return Statics()->profileDataChanged; }
Engine::Event<>& NakamaManager::ConnectionSuccess() { return Statics()->connectionSuccess; }
NakamaManager::Services& NakamaManager::Hooks() { return Statics()->hooks; }

NakamaManager::NakamaManager() {
    // The handler captures only the pointer, so it must be given text that outlives the event,
    // such as a constant.
    auto log = [](const char* line) { return [line] { Engine::Log::Info(line); }; };
    OnConnectionSuccess.Add(log(kConnectionSuccessLog));
    OnNewAccountCreated.Add(log(kNewAccountCreatedLog));
    OnFacebookAccountCreated.Add(log(kNewAccountCreatedLog));
    OnConnectionFailure.Add(log(kConnectionErrorLog));
    OnDisconnected.Add(log(kDisconnectedLog));
    OnConnectionSuccessWithFacebook.Add(log(kConnectionSuccessWithFacebookLog));
}

void NakamaManager::Awake() { RegisterInstance(); }

void NakamaManager::Start() {
    OnNewAccountCreated.Add(Engine::ActionOf<>::Bind(this, &NakamaManager::InitReligionDisplayNameAndAvatar));
    OnConnectionSuccessWithFacebook.Add(Engine::ActionOf<>::Named(this, "InitOnConnectionSuccessWithFacebook", [] {}));
    OnConnectionSuccess.Add(Engine::ActionOf<>::Bind(this, &NakamaManager::CheckUserReligionDisplayNameAndAvatar));
    OnConnectionSuccess.Add(Engine::ActionOf<>::Bind(this, &NakamaManager::InitSocketRefresher));
    OnConnectionSuccess.Add(Engine::ActionOf<>::Bind(this, &NakamaManager::InitIsConnected));
    OnConnectionSuccess.Add(Engine::ActionOf<>::Bind(this, &NakamaManager::CheckUserMetadata));
    // The hook is looked up each time the event is raised, so one installed after Start still runs
    // and an unset one is skipped.
    OnConnectionSuccess.Add(Engine::ActionOf<>::Named(this, "CheckAndSetTournamentEvent", [] {
        if (auto& hook = Hooks().checkAndSetTournamentEvent) hook();
    }));
    OnConnectionSuccess.Add(Engine::ActionOf<>::Named(this, "InitPrizes", [] {
        if (auto& hook = Hooks().initPrizes) hook();
    }));
    OnConnectionSuccess.Add(Engine::ActionOf<>::Named(this, "UpdateProfile", [] {
        if (auto& hook = Hooks().updateProfile) hook();
    }));
    // Called here as well so that the observable flag exists before the first connection; the
    // later call from OnConnectionSuccess then does nothing.
    InitIsConnected();
}

void NakamaManager::OnDestroy() { Disconnect(); }

void NakamaManager::OnApplicationQuit() {
    // Not awaited, since the application is already closing. Testing socket_ directly avoids
    // Socket(), which would create one just to close it.
    if (socket_) Engine::Tasks::Forget(socket_->CloseAsync());
}

std::optional<::NakamaSettings> NakamaManager::Settings() const {
    switch (serverType) {
        case ServerType::Development:
        case ServerType::Test:
        case ServerType::Production:
            // One address serves every type here; a build points it elsewhere by its settings.
            return ::NakamaSettings::FromNetworkSettings();
    }
    // Reached only when serverType holds none of the listed values; Client() turns the empty
    // result into an exception.
    return std::nullopt;
}

// Made on first use and installed through SetClient, which also clears the session and socket. It
// throws when there are no settings, so the connect steps call it inside a try block.
std::shared_ptr<INakamaClient> NakamaManager::Client() {
    if (!client_) {
        std::optional<::NakamaSettings> settings = Settings();
        if (!settings) throw std::runtime_error(kNoSettingsError);
        Platform::GameServer::ClientConfig config;
        config.baseUrl = settings->BaseUrl();
        config.serverKey = settings->ServerKey;
        config.retry = {500, 3};
        SetClient(Platform::GameServer::GameServerClient::Create(config));
    }
    return client_;
}

// The session and socket were obtained through the previous client, so replacing it drops both,
// along with the mark that the session was refused. A null client is accepted and makes the next
// Client() call build a new one.
void NakamaManager::SetClient(std::shared_ptr<INakamaClient> client) {
    client_ = std::move(client);
    socket_.reset();
    session_.reset();
    sessionRefused_ = false;
    if (!client_) return;
    // The listener may be called after the manager is gone, so it holds a Ref and tests it. The
    // pointer comparison keeps a late refusal of an earlier session from marking the current one;
    // RefreshBody reads the mark and signs in again.
    Engine::Ref<NakamaManager> self(this);
    client_->SetUnauthorizedListener([self](const std::shared_ptr<NakamaSession>& refused) {
        if (NakamaManager* manager = self.Get(); manager && manager->session_ == refused) manager->sessionRefused_ = true;
    });
}

std::shared_ptr<ISocket> NakamaManager::Socket() {
    if (!socket_) socket_ = Client()->NewSocket();
    return socket_;
}

const std::string& NakamaManager::DeviceId() {
    if (deviceId_.empty()) deviceId_ = DeviceIdentity::GetOrCreate();
    return deviceId_;
}

// With Facebook in use the outcome comes back through the callback; otherwise the connect attempt
// runs unawaited and reports through the events.
void NakamaManager::ConnectUser() {
    if (IsFacebookUsed()) {
        LoginWithFacebook([this](FacebookResponse response) { OnFacebookResponded(response); });
        return;
    }
    Engine::Tasks::Forget(ConnectAsync());
}

// Joins an attempt that is still running instead of starting a second, so its callers share one
// result and the events are raised once for it. After it has completed, the next call starts
// afresh.
Engine::Task<AuthenticationResponse> NakamaManager::ConnectAsync() {
    if (connecting_ && !connecting_->IsCompleted()) return *connecting_;
    connecting_ = ConnectBody(Self(this));
    return *connecting_;
}

Engine::Task<AuthenticationResponse> NakamaManager::ConnectBody(Self self) {
    // Clearing the cached id makes DeviceId() read the preferences again, so each attempt uses the
    // id stored at that moment.
    self->deviceId_.clear();
    self->DeviceId();
    Engine::Task<AuthenticationResponse> restore = RestoreTokenAsync(self);
    AuthenticationResponse response = co_await restore;
    // If the manager was destroyed during the wait, the response is still returned but no event is
    // raised.
    NakamaManager* manager = self.Get();
    if (!manager) co_return response;
    switch (response) {
        case AuthenticationResponse::Authenticated:
            manager->RaiseConnectionSuccess();
            ConnectionSuccess().Invoke();
            break;
        case AuthenticationResponse::Error:
            manager->OnConnectionFailure.Invoke();
            break;
        case AuthenticationResponse::NewAccountCreated:
            // OnConnectionSuccess follows once the new account's name and avatar are written.
            manager->OnNewAccountCreated.Invoke();
            ConnectionSuccess().Invoke();
            break;
        // UserInfoUpdated would land here; RestoreTokenAsync does not return it.
        default:
            Engine::Log::Error(std::string(kUnhandledResponseLog) + ToString(response));
    }
    co_return response;
}

void NakamaManager::RaiseConnectionSuccess() {
    // Set before the event, so handlers that read the flag already find it true.
    connected_ = true;
    OnConnectionSuccess.Invoke();
}

// Chooses between the stored token and the device sign-in. The token is kept only if it can be
// restored, has not expired and the server answers an account read with it; a blank, unreadable,
// expired or refused one leads to AuthenticateAsync.
Engine::Task<AuthenticationResponse> NakamaManager::RestoreTokenAsync(Self self) {
    std::string token = Engine::PlayerPrefs::GetString(kAuthTokenKey);
    if (IsBlank(token)) {
        Engine::Task<AuthenticationResponse> signIn = AuthenticateAsync(self);
        co_return co_await signIn;
    }
    std::shared_ptr<NakamaSession> restored = NakamaSession::Restore(token);
    std::shared_ptr<INakamaClient> client;
    try {
        // Must come before the restored session is assigned: a first call builds the client
        // through SetClient, which resets session_ and would discard it.
        client = self->Client();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kCannotConnectLog) + e.what());
        co_return AuthenticationResponse::Error;
    }
    if (restored) {
        self->session_ = restored;
        self->sessionRefused_ = false;
    }
    if (!restored || restored->HasExpired(client->UnixNow())) {
        Engine::Task<AuthenticationResponse> signIn = AuthenticateAsync(self);
        co_return co_await signIn;
    }
    Engine::Task<std::optional<ApiAccount>> read = GetAccountAsync(self);
    std::optional<ApiAccount> account = co_await read;
    if (!self) co_return AuthenticationResponse::Error;
    // Assigned even when the read failed, so the account of an earlier attempt does not linger.
    self->account_ = account;
    if (!account) {
        // A token the server no longer takes (or no answer): sign in again by device.
        Engine::Task<AuthenticationResponse> signIn = AuthenticateAsync(self);
        co_return co_await signIn;
    }
    self->userInfo_ = std::make_shared<TarvoStudio::Auth::UserInfo>(*account);
    Engine::Task<bool> socket = ConnectSocketAsync(self);
    // On this path a failed socket makes the whole attempt an Error, so OnConnectionFailure is
    // raised; AuthenticateAsync carries on without a socket.
    bool connected = co_await socket;
    co_return connected ? AuthenticationResponse::Authenticated : AuthenticationResponse::Error;
}

// Reads the account of the current session and builds userInfo_ from it. On a failed read account_
// is cleared, while userInfo_ keeps its earlier value.
Engine::Task<bool> NakamaManager::TakeAccountAsync(Self self) {
    Engine::Task<std::optional<ApiAccount>> read = GetAccountAsync(self);
    std::optional<ApiAccount> account = co_await read;
    if (!self) co_return false;
    self->account_ = account;
    if (!account) co_return false;
    self->userInfo_ = std::make_shared<TarvoStudio::Auth::UserInfo>(*account);
    co_return true;
}

// The device sign-in comes first because the account read and the socket both use the session it
// sets. Its response is passed on unchanged, which lets ConnectBody tell a new account from a
// known one.
Engine::Task<AuthenticationResponse> NakamaManager::AuthenticateAsync(Self self) {
    Engine::Task<AuthenticationResponse> device = AuthenticateDeviceIdAsync(self);
    AuthenticationResponse response = co_await device;
    if (response == AuthenticationResponse::Error || !self) co_return AuthenticationResponse::Error;
    Engine::Task<bool> take = TakeAccountAsync(self);
    if (!co_await take) co_return AuthenticationResponse::Error;
    Engine::Task<bool> socket = ConnectSocketAsync(self);
    co_await socket;  // a failed socket is retried by the keep-alive loop
    if (!self) co_return AuthenticationResponse::Error;
    // Stored only after the account has been read, so an attempt that fails earlier leaves the
    // previous token in place.
    self->StoreSessionToken();
    co_return response;
}

// Signs in to an existing account only, by passing false where CreateAccountAsync passes true. A
// 404 is taken to mean that no account has this device id and leads to creating one; any other
// failure ends as Error.
Engine::Task<AuthenticationResponse> NakamaManager::AuthenticateDeviceIdAsync(Self self) {
    bool notFound = false;
    try {
        Engine::Task<std::shared_ptr<NakamaSession>> signIn = self->Client()->AuthenticateDeviceAsync(self->DeviceId(), false);
        std::shared_ptr<NakamaSession> session = co_await signIn;
        if (!self) co_return AuthenticationResponse::Error;
        self->session_ = session;
        self->sessionRefused_ = false;
        co_return AuthenticationResponse::Authenticated;
    } catch (const ApiResponseException& e) {
        // Other refusals end the attempt without a log line.
        if (e.StatusCode != 404) co_return AuthenticationResponse::Error;
        // The flag carries the decision out of the handler, because C++ does not allow co_await
        // inside a catch block.
        notFound = true;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kCannotConnectLog) + Describe(e));
        co_return AuthenticationResponse::Error;
    }
    if (!notFound || !self) co_return AuthenticationResponse::Error;
    Engine::Task<AuthenticationResponse> create = CreateAccountAsync(self);
    co_return co_await create;
}

Engine::Task<AuthenticationResponse> NakamaManager::CreateAccountAsync(Self self) {
    try {
        Engine::Task<std::shared_ptr<NakamaSession>> signIn = self->Client()->AuthenticateDeviceAsync(self->DeviceId(), true);
        std::shared_ptr<NakamaSession> session = co_await signIn;
        if (!self) co_return AuthenticationResponse::Error;
        self->session_ = session;
        self->sessionRefused_ = false;
        // A result distinct from Authenticated makes ConnectBody raise OnNewAccountCreated in
        // place of OnConnectionSuccess.
        co_return AuthenticationResponse::NewAccountCreated;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kCannotCreateLog) + Describe(e));
    }
    co_return AuthenticationResponse::Error;
}

// A failure becomes an empty result without a log line, so callers cannot tell a refused session
// from a lost network. RestoreTokenAsync answers both with a device sign-in, TakeAccountAsync with
// false.
Engine::Task<std::optional<ApiAccount>> NakamaManager::GetAccountAsync(Self self) {
    try {
        Engine::Task<ApiAccount> read = self->Client()->GetAccountAsync(self->session_);
        ApiAccount account = co_await read;
        co_return account;
    } catch (const std::exception&) {
    }
    co_return std::nullopt;
}

Engine::Task<bool> NakamaManager::ConnectSocketAsync(Self self) {
    try {
        if (self->socket_) {
            std::shared_ptr<ISocket> old = self->socket_;
            Engine::Task<void> close = old->CloseAsync();
            // The inner try keeps a failed close from ending the attempt; the connect below is
            // still tried.
            try {
                co_await close;
            } catch (const std::exception&) {
            }
            if (!self) co_return false;
        }
        // Closing does not clear socket_, so this returns the same object, which is then connected
        // again with the current session.
        std::shared_ptr<ISocket> socket = self->Socket();
        Engine::Task<void> connect = socket->ConnectAsync(self->session_, false, 30, "en");
        co_await connect;
        co_return true;
    } catch (const std::exception&) {
    }
    co_return false;
}

void NakamaManager::StoreSessionToken() {
    if (!session_) {
        Engine::Log::Warning(kNoSessionToStoreLog);
        return;
    }
    Engine::PlayerPrefs::SetString(kAuthTokenKey, session_->AuthToken());
    Engine::PlayerPrefs::Save();
}

Engine::Task<void> NakamaManager::RefreshSessionAsync(bool reauthenticate) {
    return RefreshBody(Self(this), reauthenticate);
}

// Gives the caller a manager whose session has been refreshed, or throws. The instance is looked
// up again after the wait because the first one may have been destroyed or replaced meanwhile.
Engine::Task<InstanceRef<NakamaManager>> NakamaManager::UsableAsync() {
    auto manager = instance();
    if (!manager) throw std::runtime_error(kNoConnection);
    Engine::Task<void> refresh = manager->RefreshSessionAsync(false);
    co_await refresh;
    auto again = instance();
    if (!again) throw std::runtime_error(kNoConnection);
    co_return again;
}

// Every argument of an awaited call is a named local (g++ 12 may destroy a temporary inside
// co_await twice).
Engine::Task<ApiRpc> NakamaManager::CallRpcAsync(std::string id, std::string payload) {
    Engine::Task<InstanceRef<NakamaManager>> usable = UsableAsync();
    auto manager = co_await usable;
    // The local shared pointer keeps the client alive through the call even if the manager is
    // destroyed while it runs.
    std::shared_ptr<INakamaClient> client = manager->Client();
    // No second try is made here. If the client reports the session as refused, the mark left by
    // the listener makes the next refresh sign in again.
    Engine::Task<ApiRpc> call = client->RpcAsync(manager->Session(), id, payload);
    ApiRpc answer = co_await call;
    co_return answer;
}

// Takes the cheapest way to a usable session: a live one returns at once, an expired one is
// replaced from the stored token if that is still live, and otherwise the device sign-in runs.
// With no session held it goes straight to the sign-in. Errors are not caught, so they reach
// whoever awaits the refresh.
Engine::Task<void> NakamaManager::RefreshBody(Self self, bool reauthenticate) {
    std::shared_ptr<INakamaClient> client = self->Client();
    // A refused session may still be unexpired by its own times, so it is dropped without that
    // test. The stored token is skipped as well, since it may be the very one that was refused.
    if (reauthenticate || self->sessionRefused_) {
        self->session_.reset();
    } else if (self->session_) {
        if (!self->session_->HasExpired(client->UnixNow())) co_return;
        std::string stored = Engine::PlayerPrefs::GetString(kAuthTokenKey);
        if (!stored.empty()) {
            std::shared_ptr<NakamaSession> restored = NakamaSession::Restore(stored);
            if (restored && !restored->HasExpired(client->UnixNow())) {
                self->session_ = restored;
                co_return;
            }
        }
    }
    // Held in memory only: the stored token stays, and the next start signs in again.
    Engine::Task<std::shared_ptr<NakamaSession>> signIn = client->AuthenticateDeviceAsync(self->DeviceId(), false);
    std::shared_ptr<NakamaSession> session = co_await signIn;
    if (!self) co_return;
    self->session_ = session;
    self->sessionRefused_ = false;
}

// The session doubles as the guard: a repeated call finds none and raises nothing. It is cleared
// before the event, so handlers already see the manager without a session.
void NakamaManager::Disconnect() {
    if (!session_) return;
    session_.reset();
    account_.reset();
    OnDisconnected.Invoke();
}

void NakamaManager::InitSocketRefresher() {
    IsPaused = false;
    // One loop at a time: a new connection replaces the loop of the previous one.
    StopCoroutine(keepAlive_);
    keepAlive_ = StartCoroutine(CheckConnectionCoroutine());
}

// Polls for as long as the coroutine lives. client_ is tested before Socket() is called, because
// Socket() would otherwise build a client. The attempt is not awaited, and after a failed one the
// next unpaused pass tries again.
Engine::Routine NakamaManager::CheckConnectionCoroutine() {
    for (;;) {
        if (!IsPaused && client_ && !Socket()->IsConnected()) Engine::Tasks::Forget(SocketConnectAsync());
        co_await Engine::WaitForSeconds{connectivityCheckPeriod};
    }
}

// Joins a running attempt as ConnectAsync does, so a connect that outlasts the polling period is
// not started a second time from here.
Engine::Task<bool> NakamaManager::SocketConnectAsync() {
    if (checkConnectionTask_ && !checkConnectionTask_->IsCompleted()) return *checkConnectionTask_;
    checkConnectionTask_ = TryToConnectAsync(Self(this));
    return *checkConnectionTask_;
}

// Unlike ConnectSocketAsync it does not close the socket first: one that is already connected
// counts as success and is left alone.
Engine::Task<bool> NakamaManager::TryToConnectAsync(Self self) {
    try {
        std::shared_ptr<ISocket> socket = self->Socket();
        if (socket->IsConnected()) co_return true;
        Engine::Task<void> connect = socket->ConnectAsync(self->session_, false, 30, "en");
        co_await connect;
        co_return true;
    } catch (const std::exception&) {
    }
    co_return false;
}

void NakamaManager::InitIsConnected() {
    // Made once: observers of the flag keep it for the life of the manager.
    if (isConnected_) return;
    // Starts as false; the sampler then feeds it from whether a session is held, so the flag
    // follows session_ and not the state of the socket or connected_.
    isConnected_ = std::make_unique<Engine::ReactiveProperty<bool>>(false);
    connectedSampler_ = std::make_unique<Engine::EveryFrameObserver<bool>>(
        [this] { return session_ != nullptr; }, [this](const bool& connected) { isConnected_->SetValue(connected); });
}

}  // namespace TarvoStudio::Auth
