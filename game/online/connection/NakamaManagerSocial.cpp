// NakamaManager: the social sign-in, linking and moving a device account onto a social one.
// Dormant: it runs only when the "FacebookEnabled" preference holds 1, which nothing writes.

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/online/connection/NakamaManager.h"

#include <fmt/format.h>

#include <cctype>

namespace TarvoStudio::Auth {
namespace {

using Platform::Social::SocialSignIn;

// An empty text counts as blank. The loop variable is an unsigned char because std::isspace is
// undefined for negative values, which bytes above 127 can be in a plain char.
bool IsBlank(const std::string& text) {
    for (unsigned char c : text) {
        if (!std::isspace(c)) return false;
    }
    return true;
}

}  // namespace

// A preference that was never stored reads as 0, so the feature is off by default; any value other
// than 1 also means off.
bool NakamaManager::IsFacebookUsed() const { return Engine::PlayerPrefs::GetInt(kFacebookEnabledKey, 0) == 1; }

// Runs the sign-in at once when the social library is ready, otherwise hands the same closure to
// Init as its callback. The closure holds a Self and tests it, because the manager may be gone by
// the time it is called.
void NakamaManager::LoginWithFacebook(FacebookHandler handler) {
    auto& social = SocialSignIn::Current();
    Self self(this);
    auto run = [self, handler] {
        if (self) Engine::Tasks::Forget(FacebookSignInBody(self, handler));
    };
    if (social.IsInitialized()) {
        run();
    } else {
        social.Init(run);
    }
}

Engine::Task<void> NakamaManager::FacebookSignInBody(Self self, FacebookHandler handler) {
    auto& social = SocialSignIn::Current();
    social.ActivateApp();
    if (!social.IsLoggedIn()) {
        // No social user: the device sign-in, and the handler is not called.
        Engine::Tasks::Forget(self->ConnectAsync());
        co_return;
    }
    Engine::Task<FacebookResponse> signIn = AuthenticateFacebookBody(self);
    FacebookResponse response = co_await signIn;
    // The handler may be empty, so it is tested before the call.
    if (handler) handler(response);
}

Engine::Task<FacebookResponse> NakamaManager::AuthenticateFacebookAsync() { return AuthenticateFacebookBody(Self(this)); }

// Signs in to an existing account first and creates one only when the server says there is none.
// That is what lets the result tell Linked (account found) from Created.
Engine::Task<FacebookResponse> NakamaManager::AuthenticateFacebookBody(Self self) {
    std::string token = SocialSignIn::Current().CurrentAccessToken();
    bool missing = false;
    try {
        // The second argument is the create flag: false here, true in the second attempt below.
        Engine::Task<std::shared_ptr<NakamaSession>> signIn = self->Client()->AuthenticateFacebookAsync(token, false, true);
        std::shared_ptr<NakamaSession> session = co_await signIn;
        if (!self) co_return FacebookResponse::Error;
        self->session_ = session;
    } catch (const ApiResponseException& e) {
        // The missing account is recognised by the text of the server's message, so this branch
        // depends on kFacebookAccountMissing matching that wording. Any other refusal ends the
        // sign-in here.
        if (std::string(e.what()).find(kFacebookAccountMissing) == std::string::npos) {
            // A refusal is an error: the account is not linked to anything.
            Engine::Log::Error(std::string(kFacebookAuthenticateError) + e.what());
            co_return FacebookResponse::Error;
        }
        // C++ does not allow co_await inside a catch block, so the handler leaves a flag and the
        // second request is made after it.
        missing = true;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kFacebookAuthenticateError) + e.what());
        co_return FacebookResponse::Error;
    }
    if (missing) {
        Engine::Log::Error(kFacebookCreateLog);
        try {
            Engine::Task<std::shared_ptr<NakamaSession>> create = self->Client()->AuthenticateFacebookAsync(token, true, true);
            std::shared_ptr<NakamaSession> session = co_await create;
            if (!self) co_return FacebookResponse::Error;
            self->session_ = session;
        } catch (const std::exception& e) {
            Engine::Log::Error(fmt::format(fmt::runtime(kFacebookCreateError), e.what()));
            co_return FacebookResponse::Error;
        }
    }
    // The account is read before the token is stored and the events are raised. If the read fails,
    // the new session stays in session_, but no token is saved and no listener is told of a
    // success.
    Engine::Task<bool> take = TakeAccountAsync(self);
    if (!co_await take) co_return FacebookResponse::Error;
    self->StoreSessionToken();
    // For a new account the creation event comes first, then the general success, so listeners of
    // the second can rely on the first having been raised.
    if (missing) self->OnFacebookAccountCreated.Invoke();
    self->RaiseConnectionSuccess();
    co_return missing ? FacebookResponse::Created : FacebookResponse::Linked;
}

// Linked and Created raise the same event and differ only in the log line. The failures are logged
// without an event, and a cancelled login passes silently.
void NakamaManager::OnFacebookResponded(FacebookResponse response) {
    switch (response) {
        case FacebookResponse::Linked:
            OnConnectionSuccessWithFacebook.Invoke();
            break;
        case FacebookResponse::Created:
            OnConnectionSuccessWithFacebook.Invoke();
            Engine::Log::Info("yeni olusturuldu");
            break;
        case FacebookResponse::Error:
        case FacebookResponse::NotInitialized:
            Engine::Log::Info("eror var yada facebook not init var");
            break;
        case FacebookResponse::Conflict:
            Engine::Log::Info("conflict var");
            break;
        case FacebookResponse::Cancelled:
            break;
    }
}

// Opens the social login and links the result to the account now signed in, whereas
// LoginWithFacebook signs in with a social user who is already there.
void NakamaManager::ConnectFacebook(FacebookHandler handler) {
    auto& social = SocialSignIn::Current();
    Self self(this);
    auto run = [self, handler] {
        auto& signIn = SocialSignIn::Current();
        signIn.ActivateApp();
        signIn.LogInWithReadPermissions({"public_profile", "user_friends"}, [self, handler](const Platform::Social::LoginResult& result) {
            // The result arrives by reference but is a value parameter of the coroutine, so the
            // task has its own copy once this callback has returned.
            if (self) Engine::Tasks::Forget(ConnectFacebookThen(self, result, handler));
        });
    };
    if (social.IsInitialized()) {
        run();
    } else {
        social.Init(run);
    }
}

// Passes every response to the handler, Cancelled and Conflict included.
Engine::Task<void> NakamaManager::ConnectFacebookThen(Self self, Platform::Social::LoginResult result, FacebookHandler handler) {
    Engine::Task<FacebookResponse> connect = ConnectFacebookBody(self, std::move(result));
    FacebookResponse response = co_await connect;
    if (handler) handler(response);
}

Engine::Task<FacebookResponse> NakamaManager::ConnectFacebookAsync(Platform::Social::LoginResult result) {
    return ConnectFacebookBody(Self(this), std::move(result));
}

// Linking leaves session_ as it is, so what follows a successful link is a fresh read of the same
// account and then the storing of the token. Any other response is returned as it came.
Engine::Task<FacebookResponse> NakamaManager::ConnectFacebookBody(Self self, Platform::Social::LoginResult result) {
    Engine::Task<FacebookResponse> link = LinkFacebookBody(self, std::move(result));
    FacebookResponse response = co_await link;
    if (response != FacebookResponse::Linked || !self) co_return response;
    Engine::Task<bool> take = TakeAccountAsync(self);
    if (!co_await take) co_return FacebookResponse::Error;
    self->StoreSessionToken();
    co_return FacebookResponse::Linked;
}

Engine::Task<FacebookResponse> NakamaManager::LinkFacebookAsync(Platform::Social::LoginResult result) {
    return LinkFacebookBody(Self(this), std::move(result));
}

// The login result is consulted only when no social user is logged in. With one present, the link
// is tried with the current token, whatever the result says.
Engine::Task<FacebookResponse> NakamaManager::LinkFacebookBody(Self self, Platform::Social::LoginResult result) {
    auto& social = SocialSignIn::Current();
    if (!social.IsLoggedIn()) {
        // Tested before the error and the token, so that a cancelled login, which may well carry
        // no token, is not reported as an Error.
        if (result.cancelled) {
            Engine::Log::Info(kFacebookCancelledLog);
            co_return FacebookResponse::Cancelled;
        }
        if (!result.error.empty() || result.accessToken.empty()) {
            // A login that fails without a reason gets the fixed message; an error such as
            // "timeout" is logged after the prefix.
            Engine::Log::Info(IsBlank(result.error) ? std::string(kFacebookFailedLog) : kFacebookFailedPrefix + result.error);
            co_return FacebookResponse::Error;
        }
    }
    try {
        Engine::Task<void> link = self->Client()->LinkFacebookAsync(self->session_, social.CurrentAccessToken(), true);
        co_await link;
        co_return FacebookResponse::Linked;
    } catch (const ApiResponseException& e) {
        // 409 is the HTTP status for a conflict. It gets its own response and no warning, so that
        // callers can tell it from a failure.
        if (e.StatusCode == 409) co_return FacebookResponse::Conflict;
        Engine::Log::Warning(std::string(kFacebookServerWarning) + e.what());
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string(kFacebookConnectWarning) + e.what());
    }
    co_return FacebookResponse::Error;
}

Engine::Task<bool> NakamaManager::MigrateDeviceIdAsync(std::string facebookToken) {
    return MigrateBody(Self(this), std::move(facebookToken));
}

// Moves the device id from the account of session_ to the social account. With id "abc" the old
// account ends up holding "abc-" and the social one "abc".
Engine::Task<bool> NakamaManager::MigrateBody(Self self, std::string facebookToken) {
    try {
        std::shared_ptr<INakamaClient> client = self->Client();
        std::string deviceId = self->DeviceId();
        Engine::Task<void> dummy = client->LinkDeviceAsync(self->session_, deviceId + "-");
        co_await dummy;
        Engine::Task<std::shared_ptr<NakamaSession>> signIn = client->AuthenticateFacebookAsync(facebookToken, false, true);
        std::shared_ptr<NakamaSession> activated = co_await signIn;
        // session_ is still the old account's here, which is the one that must let go of the id
        // before the other can take it.
        Engine::Task<void> unlink = client->UnlinkDeviceAsync(self->session_, deviceId);
        co_await unlink;
        Engine::Task<void> relink = client->LinkDeviceAsync(activated, deviceId);
        co_await relink;
        if (!self) co_return false;
        // Replaced only after the relink has succeeded, so an exception from an earlier call
        // leaves the manager on its former session.
        self->session_ = activated;
        self->StoreSessionToken();
        Engine::Task<bool> take = TakeAccountAsync(self);
        const bool taken = co_await take;
        if (!self) co_return false;
        // Thrown to reach the warning below. By now the social session is already in use and its
        // token stored, so false here means that the account data could not be read, not that the
        // id stayed where it was.
        if (!taken) throw std::runtime_error("Couldn't retrieve linked account data");
        co_return true;
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string(kMigrateWarning) + e.what());
    }
    co_return false;
}

Engine::Task<AuthenticationResponse> NakamaManager::UpdateAccountAsync() { return UpdateAccountBody(Self(this)); }

// Reads the account again with the session held; unlike the sign-in paths, it stores no token and
// raises no event itself.
Engine::Task<AuthenticationResponse> NakamaManager::UpdateAccountBody(Self self) {
    Engine::Task<bool> take = TakeAccountAsync(self);
    if (!co_await take) co_return AuthenticationResponse::Error;
    co_return AuthenticationResponse::UserInfoUpdated;
}

}  // namespace TarvoStudio::Auth
