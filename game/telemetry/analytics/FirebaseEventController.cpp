#include "game/telemetry/analytics/FirebaseEventController.h"

#include "engine/core/Log.h"
#include "game/core/routines/CoroutineManagerExtensions.h"
#include "game/telemetry/analytics/FirebaseAnalytics.h"
#include "game/telemetry/analytics/FirebaseManager.h"

#include <exception>

void FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys key) { SendFirebaseEvent(ToString(key)); }

void FirebaseEventController::SendFirebaseEvent(std::string firebaseEventString) {
    try {
        Tarvo::Utilities::CoroutineManagerExtensions::StartCoroutine(SendEventAsync(firebaseEventString));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kSendErrorPrefix) + e.what() + " key:" + firebaseEventString);
    }
}

Engine::Routine FirebaseEventController::SendEventAsync(std::string name) {
    std::string current = name;
    try {
        if (FirebaseManager::IsInitialized()) {
            FirebaseAnalytics::LogEvent(name);
            // The waiting names go out behind it; the list is emptied only when all have gone.
            for (const std::string& waiting : *s_waiting) {
                current = waiting;
                FirebaseAnalytics::LogEvent(waiting);
            }
            s_waiting->clear();
        } else {
            s_waiting->push_back(name);
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kSendErrorPrefix) + e.what() + " key:" + current);
    }
    co_await Engine::NextFrame{};
}
