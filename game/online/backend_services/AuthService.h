#pragma once
// The game's sign-in at the maker's back end: the install's device id (never empty) and the
// attribution module's vendor id, the registration record, and the account layer's sign-in
// with its retries (5 attempts, waits from 1 s doubling). A stored account registered without
// a device id is registered again with it. Announces the signed-in account once; a handler
// that subscribes afterwards runs at once.

#include "engine/async/Task.h"

#include <functional>
#include <string>
#include <vector>

namespace Tarvo::Api::Core::Services {

class AuthService {
public:
    static constexpr const char* kMigrationKey = "migrate_authentication_fix";
    static constexpr int kMaxRetries = 5;
    static constexpr int kInitialDelayMs = 1000;
    static constexpr const char* kZeroDeviceId = "00000000-0000-0000-0000-000000000000";

    // The install's back-end device id, made once and kept (as the game server's is).
    static constexpr const char* kDeviceIdKey = "tarvo.device_id";

    using Handler = std::function<void()>;

    // The id the install registers and reports progress with, never empty: the kept one; else
    // the stored account's own; else the attribution module's (awaited, with its retries);
    // else a new one of the install's own. Whichever is found first is kept for good.
    static Engine::Task<std::string> DeviceIdAsync();

    // The whole sign-in; fails when every attempt failed.
    Engine::Task<void> AuthenticateAsync();
    Engine::Task<void> EnsureAuthenticationAsync(std::string deviceId, std::string vendorId, std::string idfv);
    // Re-registers an account that was registered with the all-zero device id; the game does
    // not call it.
    Engine::Task<bool> LogoutAndFixDeviceId();

    // Runs at once when already signed in (and is not kept), else when the sign-in completes.
    void SubscribeOnAuthenticated(Handler handler);
    bool IsAuthenticated() const { return isAuthenticated_; }

private:
    void RaiseAuthenticated();

    std::vector<Handler> onAuthenticated_;
    bool isAuthenticated_ = false;
};

}  // namespace Tarvo::Api::Core::Services
