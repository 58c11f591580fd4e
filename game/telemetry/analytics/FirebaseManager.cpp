#include "game/telemetry/analytics/FirebaseManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/config/FirebaseRemoteConfigManager.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/core/startup/SoleInstance.h"
#include "game/telemetry/analytics/FirebaseApp.h"

#include <exception>
#include <stdexcept>

namespace {

// The remote-configuration manager on the analytics manager's object.
Engine::Ref<Lexora::FirebaseRemoteConfigManager> RemoteConfigManager() {
    FirebaseManager* manager = FirebaseManager::Instance();
    if (!manager) throw std::runtime_error("Object reference not set to an instance of an object: no FirebaseManager");
    auto* component = manager->GetComponent<Lexora::FirebaseRemoteConfigManager>();
    if (!component) throw std::runtime_error("FirebaseManager's object has no FirebaseRemoteConfigManager");
    return Engine::Ref<Lexora::FirebaseRemoteConfigManager>(component);
}

}  // namespace

void FirebaseManager::Awake() {
    if (ClaimSoleInstance(s_instance, this)) Engine::GameObject::DontDestroyOnLoad(gameObject());
}

Engine::Task<void> FirebaseManager::InitAsync() { return RunInit(); }

Engine::Task<void> FirebaseManager::RunInit() {
    try {
        Engine::Ref<Lexora::FirebaseRemoteConfigManager> remoteConfig = RemoteConfigManager();
        DependencyStatus status = co_await FirebaseApp::CheckAndFixDependenciesAsync();
        if (status != DependencyStatus::Available) {
            Engine::Log::ErrorF(kDependenciesError, ToString(status));
            co_return;
        }
        (void)FirebaseApp::DefaultInstance();
        Tarvo::Utilities::ThreadDispatcher::AddAction([] {
            s_state->isInitialized = true;
            s_state->initialized.Invoke();
        });
        if (!remoteConfig) throw std::runtime_error("FirebaseRemoteConfigManager was destroyed");
        Engine::Task<void> fetch = remoteConfig->FetchDataAsync();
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
        Engine::Ref<Lexora::FirebaseRemoteConfigManager> remoteConfig = RemoteConfigManager();
        Engine::Task<void> fetch = remoteConfig->FetchDataAsync();
        co_await fetch;
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kErrorFormat, "FirebaseManager", "FetchRemoteConfig", e.what());
    }
}
