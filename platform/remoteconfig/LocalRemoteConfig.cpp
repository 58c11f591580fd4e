/*
 * Serves configuration values from a JSON file by moving them through three maps in one shared
 * State: defaults, fetched and active. RunFetch fills fetched and raises a flag, ActivateAsync
 * copies fetched into active and lowers the flag, and GetValue looks in active before defaults, so
 * fetched values stay invisible until they are activated. State's mutex guards the maps, the
 * scripted latency and outcome, and the info.
 */
#include "platform/remoteconfig/LocalRemoteConfig.h"

#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Strings.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace Platform {
namespace {

constexpr const char* kFileName = "remote_config.json";
constexpr const char* kSettingsResource = "settings/remoteconfig.json";
// How long the service refuses fetches after a throttled one.
constexpr auto kThrottleLength = std::chrono::hours(1);

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(std::string filePath) : state_(std::make_shared<State>()) {
    state_->path = std::move(filePath);
}

std::string LocalRemoteConfig::DefaultFilePath() {
    // An empty variable counts as unset. A path given here is returned unchanged, so a relative
    // one is not joined to the data directory as it would be below.
    if (const char* path = std::getenv("LEXORA_REMOTE_CONFIG"); path && *path) return path;
    std::string file = kFileName;
    // A missing resource quietly keeps the built-in name; only a resource that is present but
    // names no file is logged.
    if (std::optional<std::string> text = Engine::Resources::LoadText(kSettingsResource)) {
        if (std::optional<std::string> named = FileFromSettings(*text)) {
            file = *named;
        } else {
            Engine::Log::ErrorF("Remote configuration settings '{}' name no file; using '{}'", kSettingsResource, file);
        }
    }
    std::filesystem::path path(file);
    if (path.is_relative()) path = std::filesystem::path(Engine::Application::persistentDataPath()) / path;
    return path.string();
}

std::optional<std::string> LocalRemoteConfig::FileFromSettings(std::string_view json) {
    // With exceptions switched off, malformed text gives a discarded value instead of throwing.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto it = doc.find("localFile");
    if (it == doc.end() || !it->is_string() || it->get<std::string>().empty()) return std::nullopt;
    return it->get<std::string>();
}

void LocalRemoteConfig::SetLatency(double realSeconds) {
    std::lock_guard lock(state_->mutex);
    // NaN, infinity, zero and negatives all become 0, which RunFetch takes as no delay.
    state_->latency = std::isfinite(realSeconds) && realSeconds > 0 ? realSeconds : 0;
}

void LocalRemoteConfig::SetFetchOutcome(FetchOutcome outcome) {
    std::lock_guard lock(state_->mutex);
    state_->outcome = outcome;
}

ConfigValue LocalRemoteConfig::GetValue(std::string_view key) const {
    std::lock_guard lock(state_->mutex);
    // The test is for presence, not content, so an active empty text still hides the default.
    if (auto it = state_->active.find(key); it != state_->active.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = state_->defaults.find(key); it != state_->defaults.end())
        return {it->second, ValueSource::DefaultValue};
    return {};
}

Engine::Task<void> LocalRemoteConfig::SetDefaultsAsync(DefaultsTable defaults) {
    {
        std::lock_guard lock(state_->mutex);
        // The new table replaces the old one entirely; if a key occurs twice in it, the later
        // entry wins.
        state_->defaults.clear();
        for (const auto& [key, value] : defaults) state_->defaults[key] = DefaultValueText(value);
    }
    return Engine::Tasks::CompletedTask();
}

Engine::Task<void> LocalRemoteConfig::FetchAsync(std::chrono::milliseconds) {
    // The local file is always read afresh, whatever the cache expiration.
    return RunFetch(state_);
}

// Static and given the shared_ptr by value, so the coroutine keeps State alive even if the service
// is destroyed during the delay.
Engine::Task<void> LocalRemoteConfig::RunFetch(std::shared_ptr<State> state) {
    double latency;
    {
        // This lock ends before the wait, so other calls can run meanwhile and see Pending through
        // Info.
        std::lock_guard lock(state->mutex);
        latency = state->latency;
        state->info.lastFetchStatus = LastFetchStatus::Pending;
    }
    // Seconds are rounded to whole milliseconds: 0.25 waits 250.
    if (latency > 0) co_await Engine::Tasks::Delay(static_cast<int>(std::lround(latency * 1000)), Engine::DelayType::Realtime);

    std::lock_guard lock(state->mutex);
    // A failure changes only the info; values fetched earlier, and their pending activation, stay
    // as they were.
    auto fail = [&](FetchFailureReason reason) {
        state->info.lastFetchStatus = LastFetchStatus::Failure;
        state->info.lastFetchFailureReason = reason;
    };
    // The outcome is read after the wait, so a change scripted during the latency still applies to
    // this fetch.
    switch (state->outcome) {
        case FetchOutcome::FailWithError:
            fail(FetchFailureReason::Error);
            throw RemoteConfigFetchError("the remote configuration could not be fetched");
        case FetchOutcome::ReportFailure:
            fail(FetchFailureReason::Error);
            co_return;
        case FetchOutcome::ReportThrottled:
            fail(FetchFailureReason::Throttled);
            state->info.throttledEndTime = std::chrono::system_clock::now() + kThrottleLength;
            co_return;
        case FetchOutcome::Succeed: break;
    }

    std::map<std::string, std::string, std::less<>> values;
    if (std::optional<std::string> text = Engine::Strings::ReadFile(state->path)) {
        ParseResult parsed = ParseValues(*text);
        if (!parsed.values) {
            fail(FetchFailureReason::Error);
            throw RemoteConfigFetchError("remote configuration file '" + state->path + "' is malformed: " + parsed.error);
        }
        values = std::move(*parsed.values);
    } else {
        Engine::Log::InfoF("Remote configuration: no file at '{}'; nothing fetched", state->path);
    }
    // Without a file this stores an empty map, and activating it clears the active values so that
    // keys fall back to their defaults.
    state->fetched = std::move(values);
    state->fetchedNotActivated = true;
    state->info.lastFetchStatus = LastFetchStatus::Success;
    state->info.fetchTime = std::chrono::system_clock::now();
}

Engine::Task<bool> LocalRemoteConfig::ActivateAsync() {
    bool activated = false;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->fetchedNotActivated) {
            // The whole map is replaced, so a key absent from the last fetch loses its earlier
            // remote value.
            state_->active = state_->fetched;
            state_->fetchedNotActivated = false;
            activated = true;
        }
    }
    return Engine::Tasks::FromResult(activated);
}

ConfigInfo LocalRemoteConfig::Info() const {
    std::lock_guard lock(state_->mutex);
    return state_->info;
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
    std::lock_guard lock(state_->mutex);
    // The set lists a key held in both maps once and gives the names in sorted order.
    std::set<std::string> keys;
    for (const auto& [key, value] : state_->defaults) keys.insert(key);
    for (const auto& [key, value] : state_->active) keys.insert(key);
    return {keys.begin(), keys.end()};
}

LocalRemoteConfig::ParseResult LocalRemoteConfig::ParseValues(std::string_view json) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) return {std::nullopt, "not valid JSON"};
    if (!doc.is_object()) return {std::nullopt, "not a JSON object of keys and values"};
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_null()) continue;
        // Dumping a string would keep its JSON quotes, so strings are taken directly: "120" is
        // stored as 120, while [1, 2] is dumped as [1,2].
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return {std::move(values), {}};
}

}  // namespace Platform
