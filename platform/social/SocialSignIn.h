#pragma once
// The social network's sign-in as the game uses it: initialise with a completion callback,
// activate the app, whether a user is logged in and the current access token, and a login
// with read permissions. No social SDK is part of this build: the stand-in below starts and
// activates through the social SDK's stand-in (platform/social/SocialSdk.h) and answers logins
// as the SDK would on a device where nobody has logged in; tests script a login.

#include "platform/social/SocialSdk.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Social {

struct LoginResult {
    bool cancelled = false;
    std::string error;        // empty on success
    std::string accessToken;  // the token of a successful login
};

class ISocialSignIn {
public:
    virtual ~ISocialSignIn() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitialized) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::string CurrentAccessToken() const = 0;
    virtual void LogInWithReadPermissions(std::vector<std::string> permissions,
                                          std::function<void(const LoginResult&)> onResult) = 0;
};

// The local stand-in: a login answers with what the test scripted (cancelled unless told
// otherwise).
class LocalSocialSignIn final : public ISocialSignIn {
public:
    bool IsInitialized() const override { return SocialSdk::Instance().IsInitialized(); }
    void Init(std::function<void()> onInitialized) override { SocialSdk::Instance().Init(std::move(onInitialized), {}); }
    void ActivateApp() override { SocialSdk::Instance().ActivateApp(); }
    bool IsLoggedIn() const override { return !token_.empty(); }
    std::string CurrentAccessToken() const override { return token_; }
    void LogInWithReadPermissions(std::vector<std::string> permissions,
                                  std::function<void(const LoginResult&)> onResult) override {
        requestedPermissions = std::move(permissions);
        if (next_.accessToken.size()) token_ = next_.accessToken;
        if (onResult) onResult(next_);
    }

    // Scripting.
    void SetLoggedIn(std::string token) { token_ = std::move(token); }
    void SetNextLogin(LoginResult result) { next_ = std::move(result); }
    std::vector<std::string> requestedPermissions;

private:
    std::string token_;
    LoginResult next_{true, {}, {}};
};

class SocialSignIn {
public:
    // The sign-in in use: the stand-in unless one was installed.
    static ISocialSignIn& Current();
    static void Install(std::shared_ptr<ISocialSignIn> signIn);
};

}  // namespace Platform::Social
