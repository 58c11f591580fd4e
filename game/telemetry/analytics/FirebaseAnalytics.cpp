#include "game/telemetry/analytics/FirebaseAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

namespace {
Engine::WorldLocal<std::vector<std::string>>& Events() {
    static Engine::WorldLocal<std::vector<std::string>> events;
    return events;
}
}  // namespace

void FirebaseAnalytics::LogEvent(std::string_view name) {
    Events()->emplace_back(name);
    Engine::Log::InfoF(kLogFormat, name);
}

const std::vector<std::string>& FirebaseAnalytics::LoggedEvents() { return *Events(); }
