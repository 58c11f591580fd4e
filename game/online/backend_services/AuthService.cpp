/*
 * Signs the install in at the back end and then tells the handlers that wait for it.
 * AuthenticateAsync gives up an account that has to be registered again, collects the device id,
 * vendor id and IDFV, and passes them to EnsureAuthenticationAsync, which fills the registration
 * record and leaves the retries to the account layer. That layer gets a callback to
 * RaiseAuthenticated, which sets the signed-in flag and empties the handler list. The device id is
 * kept in the preferences, so later calls and later runs get the same one.
 */
#include "game/online/backend_services/AuthService.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/api/auth/Authentication.h"
#include "game/api/facade/ApiUtil.h"
#include "game/online/connection/DeviceIdentity.h"
#include "game/telemetry/attribution/TarvoAdjustService.h"

#include <fmt/format.h>

namespace Tarvo::Api::Core::Services {

Engine::Task<void> AuthService::AuthenticateAsync() {
    std::shared_ptr<TarvoApiClient::Authentication> account = TarvoApiClient::ApiUtil::Authentication();
    // The key is a one-time mark: it is deleted before the logout, so the account is given up once
    // and not at each start.
    if (Engine::PlayerPrefs::HasKey(kMigrationKey)) {
        Engine::PlayerPrefs::DeleteKey(kMigrationKey);
        if (account) account->Logout();
        Engine::Task<void> pause = Engine::Tasks::Delay(100, Engine::DelayType::Realtime);
        co_await pause;
    }
    Engine::Task<std::string> deviceIdTask = DeviceIdAsync();
    std::string deviceId = co_await deviceIdTask;
    if (account && account->Authenticated()) {
        // An absent id reads as an empty one. An account with an id other than the all-zero one is
        // kept and goes on to the sign-in below.
        std::string registered = account->User().DeviceId.value_or("");
        if (registered.empty() || registered == kZeroDeviceId) {
            // An account made without the device's id cannot be found again by it: it is
            // registered anew, now with the id.
            Engine::Log::Warning("The stored back-end account has no device id; the device registers again.");
            account->Logout();
        }
    }
    Engine::Task<std::string> vendor = Tarvo::TarvoAdjustService::GetVendorIdAsync();
    std::string vendorId = co_await vendor;
    Engine::Task<std::string> idfvTask = Tarvo::TarvoAdjustService::GetAdjustIdfvAsync();
    std::string idfv = co_await idfvTask;
    // A failure leaves here as an exception, so the completion line below is logged after a
    // successful sign-in alone.
    Engine::Task<void> signIn = EnsureAuthenticationAsync(deviceId, vendorId, idfv);
    co_await signIn;
    Engine::Log::Info("Authentication completed. DeviceID: " + AuthClient::LoggedId(deviceId) + ", VendorId: " +
                      AuthClient::LoggedId(vendorId) + ", IDFV: " + AuthClient::LoggedId(idfv));
}

Engine::Task<std::string> AuthService::DeviceIdAsync() {
    std::string kept = Engine::PlayerPrefs::GetString(kDeviceIdKey);
    if (!kept.empty()) co_return kept;
    std::string id;
    std::shared_ptr<TarvoApiClient::Authentication> account = TarvoApiClient::ApiUtil::Authentication();
    if (account && account->HasUser()) {
        id = account->User().DeviceId.value_or("");
        // The all-zero id counts as none; otherwise it would be stored below and kept for good.
        if (id == kZeroDeviceId) id.clear();
    }
    if (id.empty()) {
        Engine::Task<std::string> attribution = Tarvo::TarvoAdjustService::GetAdjustIdAsync();
        id = co_await attribution;
    }
    // Another caller may have settled the id while this one waited.
    kept = Engine::PlayerPrefs::GetString(kDeviceIdKey);
    // The id stored first wins: of two overlapping callers, the later one drops what it found and
    // returns the stored id, so both report the same device.
    if (!kept.empty()) co_return kept;
    if (id.empty()) {
        id = TarvoStudio::Auth::DeviceIdentity::NewUniqueIdentifier();
        Engine::Log::Info("The attribution module has no device id; the install's own id is kept for the back end.");
    }
    // No await stands between the second read and this write, so on one thread no other caller can
    // store an id in between.
    Engine::PlayerPrefs::SetString(kDeviceIdKey, id);
    Engine::PlayerPrefs::Save();
    co_return id;
}

// The texts are taken by value, so the coroutine owns its copies across the await. An empty device
// id or a missing account throws before the sign-in is tried.
Engine::Task<void> AuthService::EnsureAuthenticationAsync(std::string deviceId, std::string vendorId, std::string idfv) {
    // An account made without the device's id could never be found by it again.
    if (deviceId.empty()) throw Backend::Client::InvalidOperationException("No device id to register the device with.");
    auto request = std::make_shared<AuthClient::UserRegistrationRequest>();
    request->Brand = Engine::DeviceInfo::deviceModel();
    request->Model = Engine::DeviceInfo::deviceModel();
    request->OsVersion = Engine::DeviceInfo::operatingSystem();
    request->DeviceId = deviceId;
    request->VendorAdId = vendorId;
    request->Platform = AuthClient::UserRegistrationRequest::PlatformEnum::ANDROID;
    request->Idfv = idfv;
    std::shared_ptr<TarvoApiClient::Authentication> account = TarvoApiClient::ApiUtil::Authentication();
    if (!account) throw Backend::Client::InvalidOperationException("The back end is not initialised.");
    // The handler holds a bare `this`, so the service must live until the sign-in ends; InitAsync
    // keeps a shared_ptr to it meanwhile.
    Handler announce = [this] { RaiseAuthenticated(); };
    Engine::Task<void> signIn = account->EnsureAuthenticatedWithRetry(request, kMaxRetries, kInitialDelayMs, announce);
    co_await signIn;
    Engine::Log::Info(fmt::format("Authenticated : {0}", account->Authenticated() ? "True" : "False"));
}

void AuthService::RaiseAuthenticated() {
    Engine::Log::Info("AuthService → Raising Authenticated event...");
    std::vector<Handler> handlers = std::move(onAuthenticated_);
    onAuthenticated_.clear();
    // Set before the loop: a handler subscribed from inside another handler's call then runs at
    // once, instead of joining a list that has already been taken.
    isAuthenticated_ = true;
    for (const Handler& handler : handlers) {
        if (handler) handler();
    }
}

void AuthService::SubscribeOnAuthenticated(Handler handler) {
    if (isAuthenticated_) {
        if (handler) handler();
        return;
    }
    onAuthenticated_.push_back(std::move(handler));
}

// False means nothing was done: the account is missing or its id is not the all-zero one (an
// absent id reads as empty and gives false too). True means the whole sign-in ran again; its
// failure leaves as an exception.
Engine::Task<bool> AuthService::LogoutAndFixDeviceId() {
    std::shared_ptr<TarvoApiClient::Authentication> account = TarvoApiClient::ApiUtil::Authentication();
    if (!account || account->User().DeviceId.value_or("") != kZeroDeviceId) co_return false;
    account->Logout();
    Engine::PlayerPrefs::Save();
    Engine::Task<void> again = AuthenticateAsync();
    co_await again;
    co_return true;
}

}  // namespace Tarvo::Api::Core::Services
