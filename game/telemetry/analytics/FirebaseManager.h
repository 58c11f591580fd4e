#pragma once
// Starts the analytics SDK and the first remote-configuration fetch when the game launches,
// and tells the rest of the game, on the main thread, when each is ready. One object lives for
// the whole run (it is made in the start-up scene and survives scene changes); a second one
// removes its whole object. Its object also carries the remote-configuration manager. When
// the SDK is ready it reports the device model and memory once per installation.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/WorldLocal.h"

class FirebaseManager : public Engine::Behaviour {
public:
    static constexpr const char* kObjectName = "FirebaseManager";
    static constexpr const char* kDependenciesError = "Could not resolve all Firebase dependencies: {}";
    static constexpr const char* kErrorFormat = "{} --> {}() --> {}";
    static constexpr const char* kInitializedLog = "FirebaseManager Initialized";
    static constexpr const char* kDeviceModelEvent = "c_deviceModel";
    static constexpr const char* kDeviceModelLog = "c_deviceModel : deviceModel: '{}' deviceRam: '{}'";
    static constexpr const char* kLoggedDeviceModelKey = "isLoggedDeviceModelBefore";

    // The start-up sequence: the SDK's dependency check, then (main thread) IsInitialized and
    // Initialized, then the remote-configuration fetch, then (main thread)
    // IsRemoteConfigInitialized and RemoteConfigInitialized. Errors are logged here; the task
    // always completes normally. Started once by the start-up scene, which does not wait.
    static Engine::Task<void> InitAsync();
    // Waits 1 second, then fetches and activates again. Raises no event.
    static Engine::Task<void> FetchRemoteConfig();

    static bool IsInitialized() { return s_state->isInitialized; }
    static bool IsRemoteConfigInitialized() { return s_state->isRemoteConfigInitialized; }
    // Raised once, on the main thread; a handler added later is not called for this run.
    static Engine::Event<>& Initialized() { return s_state->initialized; }
    static Engine::Event<>& RemoteConfigInitialized() { return s_state->remoteConfigInitialized; }

    static FirebaseManager* Instance() { return s_instance.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct State {
        bool isInitialized = false;
        bool isRemoteConfigInitialized = false;
        Engine::Event<> initialized;
        Engine::Event<> remoteConfigInitialized;
    };
    static Engine::Task<void> RunInit();
    // Once per installation, the device model and memory as an analytics event.
    void OnInitialized();
    static void LogDeviceModelIfNotLoggedBefore();

    static Engine::Task<void> RunFetchRemoteConfig();

    static inline Engine::Ref<FirebaseManager> s_instance;
    static inline Engine::WorldLocal<State> s_state;
};
