/*
 * Formats game events as name and text parameters and passes them through Track, which drops them
 * until the SDK is marked initialised. Accepted events are logged and appended to a list held in
 * per-run state, which SentEvents exposes.
 */
#include "game/ads/core/MaxEventsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/WorldLocal.h"

#include <exception>

namespace {

struct State {
    bool sdkInitialized = false;
    std::vector<MaxEventsManager::InAppEvent> sent;
};

Engine::WorldLocal<State>& RunState() {
    static Engine::WorldLocal<State> state;
    return state;
}

}  // namespace

void MaxEventsManager::LevelStart(int levelNumber) { Track(EVENT_LEVEL_START, {{PARAM_VALUE, std::to_string(levelNumber)}}); }

void MaxEventsManager::LevelComplete(int levelNumber) {
    Track(EVENT_LEVEL_COMPLETE, {{PARAM_VALUE, std::to_string(levelNumber)}});
}

void MaxEventsManager::VirtualResourceTransaction(double value, std::string_view resourceType) {
    // Parameters are text, so the number is formatted here; an empty resource type is left out
    // rather than sent blank.
    Parameters parameters{{PARAM_VALUE, Engine::Strings::FormatDouble(value)}};
    if (!resourceType.empty()) parameters.emplace_back(PARAM_RESOURCE_TYPE, std::string(resourceType));
    Track(EVENT_VIRTUAL_RESOURCE_TRANSACTION, parameters);
}

void MaxEventsManager::Track(std::string_view eventName, const Parameters& parameters) {
    if (!RunState()->sdkInitialized) {
        Engine::Log::Warning(kNotInitializedWarning);
        return;
    }
    try {
        std::string text;
        // Builds the log text only: LevelStart(5) gives "[MaxSdk] level_start value=5".
        for (const auto& [name, parameter] : parameters) text += " " + name + "=" + parameter;
        Engine::Log::InfoF("[MaxSdk] {}{}", eventName, text);
        // Stores owned copies, because the name arrives as a view that may not outlive the call.
        RunState()->sent.push_back({std::string(eventName), parameters});
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("[MaxEventsManager] {}", e.what());
    }
}

void MaxEventsManager::SetSdkInitialized(bool initialized) { RunState()->sdkInitialized = initialized; }

bool MaxEventsManager::IsSdkInitialized() { return RunState()->sdkInitialized; }

// Returns the live list; a later Track can reallocate it, so do not hold references to its
// elements.
const std::vector<MaxEventsManager::InAppEvent>& MaxEventsManager::SentEvents() { return RunState()->sent; }
