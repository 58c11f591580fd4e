#pragma once
// Hands the built-in defaults of the remote-configuration parameters to the service, fetches
// the remote values and activates them. A companion component on the analytics manager's
// object (FirebaseManager), which runs the fetch at start-up.
//
// The defaults table is filled as the parameters are built; until they are, it is empty and
// every read falls back to its parameter's built-in default.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/WorldLocal.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace Lexora {

class FirebaseRemoteConfigManager : public Engine::Behaviour {
public:
    static constexpr const char* kFetchCompletedLog = "Fetch completed successfully!";
    static constexpr const char* kLoadedLog = "Remote data loaded and ready, last fetch time: {}";
    static constexpr const char* kThrottledLog = "Fetch throttled until {}";
    static constexpr const char* kFailedLog = "Fetch failed for unknown reason";
    static constexpr const char* kPendingLog = "Latest Fetch call still pending.";

    // The defaults table handed to the service: key and boxed default, in construction order.
    static Platform::DefaultsTable& DefaultValueDict();
    // Extra defaults injected from outside, added to the table by the next Init.
    static void InjectAdditionalDefaultValues(Platform::DefaultsTable additionalDefaultValuesDict);
    // Hands the defaults table to the service, once per run. Main thread.
    static void Init();
    static bool IsInitializedOnce() { return *s_isInitializedOnce; }

    // Posts Init to the main-thread dispatcher, then fetches with a zero cache expiration,
    // activates and logs the last fetch's status. A fetch or activation that ends in an error
    // ends this task with that error. Uses none of the object's state.
    Engine::Task<void> FetchDataAsync();

private:
    static Engine::Task<void> RunFetchData();

    static inline Engine::WorldLocal<bool> s_isInitializedOnce;
    static inline Engine::WorldLocal<Platform::DefaultsTable> s_additionalDefaultValuesDict;
};

}  // namespace Lexora
