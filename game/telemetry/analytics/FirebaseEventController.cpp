/*
 * Reduces every overload to a name and an optional parameter list, then launches one routine per
 * send. Whether the list is present, not whether it has entries, selects the path: an empty list
 * still counts as an event with parameters.
 */
#include "game/telemetry/analytics/FirebaseEventController.h"

#include "engine/core/Log.h"
#include "game/core/routines/CoroutineManagerExtensions.h"
#include "game/telemetry/analytics/FirebaseManager.h"

#include <exception>

void FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys key) { Start(ToString(key), std::nullopt); }

void FirebaseEventController::SendFirebaseEvent(std::string firebaseEventString) {
    Start(firebaseEventString, std::nullopt);
}

void FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys key, const std::string& paramPostfix) {
    Start(ToString(key) + paramPostfix, std::nullopt);
}

void FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys key, int paramPostfix) {
    Start(ToString(key) + std::to_string(paramPostfix), std::nullopt);
}

void FirebaseEventController::SendFirebaseEvent(std::string eventName, std::vector<Parameter> parameter) {
    Start(eventName, std::move(parameter));
}

void FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys key, std::vector<Parameter> parameter) {
    Start(ToString(key), std::move(parameter));
}

// This catch covers a failure to launch the routine; errors during the send are caught inside
// SendEventAsync.
void FirebaseEventController::Start(const std::string& name, std::optional<std::vector<Parameter>> parameters) {
    try {
        Tarvo::Utilities::CoroutineManagerExtensions::StartCoroutine(SendEventAsync(name, std::move(parameters)));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kSendErrorPrefix) + e.what() + " key:" + name);
    }
}

// Both arguments are held by value, since the routine may run on after the caller's objects are
// gone.
Engine::Routine FirebaseEventController::SendEventAsync(std::string name, std::optional<std::vector<Parameter>> parameters) {
    // Follows the name being sent, so that the error line names the event that failed rather than
    // the one that started the routine.
    std::string current = name;
    try {
        if (parameters) {
            if (FirebaseManager::IsInitialized()) {
                Engine::Log::Info(kSendWithParametersLog + name + " ");
                FirebaseAnalytics::LogEvent(name, *parameters);
            } else {
                Engine::Log::InfoF(kDroppedLog, name, "False");
            }
        } else if (FirebaseManager::IsInitialized()) {
            FirebaseAnalytics::LogEvent(name);
            // The waiting names go out behind it; the list is emptied only when all have gone.
            for (const std::string& waiting : *s_waiting) {
                // If A and B are waiting and B throws, the list stays whole, and the next plain
                // event sends A again before B.
                current = waiting;
                FirebaseAnalytics::LogEvent(waiting);
            }
            s_waiting->clear();
        } else {
            // Names are not checked for duplicates: one queued twice is sent twice.
            s_waiting->push_back(name);
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kSendErrorPrefix) + e.what() + " key:" + current);
    }
    co_await Engine::NextFrame{};
}
