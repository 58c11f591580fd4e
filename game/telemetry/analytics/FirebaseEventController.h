#pragma once
// The door through which the game sends its analytics events. Each send runs as a short
// routine on the shared routine host. Until the analytics SDK is initialised a plain event
// waits in a list; the first plain event sent after initialisation goes first and then takes
// every waiting name with it, in order. Failures are logged, never reported to the caller.

#include "engine/core/Routine.h"
#include "engine/core/WorldLocal.h"
#include "game/telemetry/analytics/FirebaseEventKeys.h"

#include <string>
#include <vector>

class FirebaseEventController {
public:
    static constexpr const char* kSendErrorPrefix = "Firebase EventLog Error.e.message:";

    static void SendFirebaseEvent(FirebaseEventKeys key);
    static void SendFirebaseEvent(std::string firebaseEventString);

    // The names waiting for the SDK (held in memory only).
    static const std::vector<std::string>& ListWillSendFirebaseEvent() { return *s_waiting; }

private:
    static Engine::Routine SendEventAsync(std::string name);
    static inline Engine::WorldLocal<std::vector<std::string>> s_waiting;
};
