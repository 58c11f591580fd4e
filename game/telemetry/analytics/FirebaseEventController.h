#pragma once
// The door through which the game sends its analytics events, by a fixed name (an event key)
// or a free one, with or without parameters. Each send runs as a short routine on the shared
// routine host. Until the analytics SDK is initialised a plain event waits in a list and an
// event with parameters is dropped for good; the first plain event sent after initialisation
// goes first and then takes every waiting name with it, in order. Failures are logged, never
// reported to the caller.

#include "engine/core/Routine.h"
#include "engine/core/WorldLocal.h"
#include "game/telemetry/analytics/FirebaseAnalytics.h"
#include "game/telemetry/analytics/FirebaseEventKeys.h"

#include <optional>
#include <string>
#include <vector>

class FirebaseEventController {
public:
    static constexpr const char* kSendErrorPrefix = "Firebase EventLog Error.e.message:";
    static constexpr const char* kSendWithParametersLog = "SendEventAsync param ";
    // (Turkish) "could not be sent because it is not initialised".
    static constexpr const char* kDroppedLog = "SendEventAsync param {} gonderilemedi cunku initialize degil:{}";

    static void SendFirebaseEvent(FirebaseEventKeys key);
    static void SendFirebaseEvent(std::string firebaseEventString);
    // The key's name followed directly by the postfix ("c_att_status_" + "3").
    static void SendFirebaseEvent(FirebaseEventKeys key, const std::string& paramPostfix);
    static void SendFirebaseEvent(FirebaseEventKeys key, int paramPostfix);
    static void SendFirebaseEvent(std::string eventName, std::vector<Parameter> parameter);
    static void SendFirebaseEvent(FirebaseEventKeys key, std::vector<Parameter> parameter);

    // The names waiting for the SDK (held in memory only).
    static const std::vector<std::string>& ListWillSendFirebaseEvent() { return *s_waiting; }

private:
    static void Start(const std::string& name, std::optional<std::vector<Parameter>> parameters);
    static Engine::Routine SendEventAsync(std::string name, std::optional<std::vector<Parameter>> parameters);
    static inline Engine::WorldLocal<std::vector<std::string>> s_waiting;
};
