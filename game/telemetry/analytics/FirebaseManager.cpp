/*
 * Brings up analytics and then the remote configuration. RunInit checks the dependencies,
 * publishes the initialised state, fetches the configuration and publishes that state too, each
 * through the thread dispatcher. While enabled, the component listens for the initialised event
 * and answers it by reporting the device model. Standard exceptions in either task are logged and
 * go no further, so a caller awaiting them does not learn of the failure.
 */
#include "game/telemetry/analytics/FirebaseManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/config/FirebaseRemoteConfigManager.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/core/startup/SoleInstance.h"
#include "game/telemetry/analytics/FirebaseApp.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <exception>
#include <stdexcept>

namespace {

// The remote-configuration manager on the analytics manager's object.
Engine::Ref<Lexora::FirebaseRemoteConfigManager> RemoteConfigManager() {
    // A missing object or component is thrown, not returned as an empty reference; both callers
    // look it up inside their try blocks, so it ends up in the log.
    FirebaseManager* manager = FirebaseManager::Instance();
    if (!manager) throw std::runtime_error("Object reference not set to an instance of an object: no FirebaseManager");
    auto* component = manager->GetComponent<Lexora::FirebaseRemoteConfigManager>();
    if (!component) throw std::runtime_error("FirebaseManager's object has no FirebaseRemoteConfigManager");
    return Engine::Ref<Lexora::FirebaseRemoteConfigManager>(component);
}

}  // namespace

void FirebaseManager::Awake() {
    // Only the instance that wins the claim is kept across scene loads.
    if (ClaimSoleInstance(s_instance, this)) Engine::GameObject::DontDestroyOnLoad(gameObject());
}

void FirebaseManager::OnEnable() { Initialized().Add(Engine::ActionOf<>::Bind(this, &FirebaseManager::OnInitialized)); }

// Builds the same binding as OnEnable, so that the listener added there is the one removed.
void FirebaseManager::OnDisable() { Initialized().Remove(Engine::ActionOf<>::Bind(this, &FirebaseManager::OnInitialized)); }

void FirebaseManager::OnInitialized() {
    Engine::Log::Info(kInitializedLog);
    LogDeviceModelIfNotLoggedBefore();
}

void FirebaseManager::LogDeviceModelIfNotLoggedBefore() {
    const std::string& model = Engine::DeviceInfo::deviceModel();
    int ram = Engine::DeviceInfo::systemMemorySize();
    Engine::Log::InfoF(kDeviceModelLog, model, ram);
    // The console line above is written each time, the analytics event just once per installation.
    if (Engine::PlayerPrefs::GetInt(kLoggedDeviceModelKey, 0) == 1) return;
    // Marked before the send: a send that fails is not repeated on a later launch.
    Engine::PlayerPrefs::SetInt(kLoggedDeviceModelKey, 1);
    FirebaseEventController::SendFirebaseEvent(kDeviceModelEvent, {Parameter("deviceModel", model), Parameter("deviceRam", ram)});
}

Engine::Task<void> FirebaseManager::InitAsync() { return RunInit(); }

Engine::Task<void> FirebaseManager::RunInit() {
    try {
        // Looked up before the first wait, so a missing manager ends the start before the
        // dependency check begins.
        Engine::Ref<Lexora::FirebaseRemoteConfigManager> remoteConfig = RemoteConfigManager();
        DependencyStatus status = co_await FirebaseApp::CheckAndFixDependenciesAsync();
        // Any other status ends the start here, with neither event raised.
        if (status != DependencyStatus::Available) {
            Engine::Log::ErrorF(kDependenciesError, ToString(status));
            co_return;
        }
        (void)FirebaseApp::DefaultInstance();
        // The flag is set before the event is raised, so listeners can already send. The device
        // model event relies on this: it carries parameters, and such events are dropped before
        // initialisation.
        Tarvo::Utilities::ThreadDispatcher::AddAction([] {
            s_state->isInitialized = true;
            s_state->initialized.Invoke();
        });
        // The component may have been destroyed during the wait. The action above has been handed
        // over by then, so this failure does not take back the initialised state.
        if (!remoteConfig) throw std::runtime_error("FirebaseRemoteConfigManager was destroyed");
        Engine::Task<void> fetch = remoteConfig->FetchDataAsync();
        // If the fetch throws, the second flag and its event are skipped, while analytics stays
        // initialised.
        co_await fetch;
        Tarvo::Utilities::ThreadDispatcher::AddAction([] {
            s_state->isRemoteConfigInitialized = true;
            s_state->remoteConfigInitialized.Invoke();
        });
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kErrorFormat, "FirebaseManager", "InitAsync", e.what());
    }
}

Engine::Task<void> FirebaseManager::FetchRemoteConfig() { return RunFetchRemoteConfig(); }

Engine::Task<void> FirebaseManager::RunFetchRemoteConfig() {
    try {
        co_await Engine::Tasks::Delay(1000, Engine::DelayType::Realtime);
        // Looked up after the one-second delay, so the component present at that moment is used.
        // Unlike RunInit, this path sets no flag and raises no event itself.
        Engine::Ref<Lexora::FirebaseRemoteConfigManager> remoteConfig = RemoteConfigManager();
        Engine::Task<void> fetch = remoteConfig->FetchDataAsync();
        co_await fetch;
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kErrorFormat, "FirebaseManager", "FetchRemoteConfig", e.what());
    }
}
