#include "game/ads/core/MaxEventsManager.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/core/Strings.h"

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

void MaxEventsManager::VirtualResourceTransaction(double value, std::string_view resourceType) {
    if (!RunState()->sdkInitialized) {
        Engine::Log::Warning(kNotInitializedWarning);
        return;
    }
    InAppEvent event{kVirtualResourceTransactionEvent, {{kValueParameter, Engine::Strings::FormatDouble(value)}}};
    if (!resourceType.empty()) event.parameters.emplace_back(kResourceTypeParameter, std::string(resourceType));
    std::string text;
    for (const auto& [name, parameter] : event.parameters) text += " " + name + "=" + parameter;
    Engine::Log::InfoF("[MaxSdk] {}{}", event.name, text);
    RunState()->sent.push_back(std::move(event));
}

void MaxEventsManager::SetSdkInitialized(bool initialized) { RunState()->sdkInitialized = initialized; }

bool MaxEventsManager::IsSdkInitialized() { return RunState()->sdkInitialized; }

const std::vector<MaxEventsManager::InAppEvent>& MaxEventsManager::SentEvents() { return RunState()->sent; }
