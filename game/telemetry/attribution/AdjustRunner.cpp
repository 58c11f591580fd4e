/*
 * Connects the attribution module to this game's analytics. On start it hands the segmentation
 * service a set of delegates bound to the Firebase classes, then starts the attribution SDK. The
 * service later calls back through those delegates into the two static senders here, which check
 * that Firebase is up, log what they send and turn exceptions into log lines.
 */
#include "game/telemetry/attribution/AdjustRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/WorldLocal.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/startup/SoleInstance.h"
#include "game/telemetry/analytics/FirebaseManager.h"
#include "game/telemetry/attribution/TarvoAdjustService.h"

#include <exception>

namespace Tarvo::Attribution::Adjust::Bootstrap {
namespace {

Engine::WorldLocal<Engine::Ref<AdjustRunner>>& Instance() {
    static Engine::WorldLocal<Engine::Ref<AdjustRunner>> instance;
    return instance;
}

// Device and advertising ids stay out of a release build's log.
std::string LoggedValue(const Parameter& parameter) {
#ifndef LEXORA_DEVELOPER
    if (parameter.name == "adid") return "<hidden>";
#endif
    return AdjustRunner::SafeParamValue(parameter);
}

}  // namespace

void AdjustRunner::Awake() {
    // The object outlives scene changes only if this component wins the claim on the shared slot.
    if (ClaimSoleInstance(*Instance(), this)) Engine::GameObject::DontDestroyOnLoad(gameObject());
}

void AdjustRunner::Start() {
    // The segmentation subscribes to the attribution events in its Init, so swapping these two
    // calls could let an early attribution pass unheard.
    AdjustService::Core::TarvoUserSegmentationService::Init(SegmentationConfig());
    TarvoAdjustService::Init();
}

// The event name prefix and the parametric event name are left empty here, so the segmentation
// service falls back to its own defaults, "c_adj_" and "c_adjust_attribution".
AdjustService::Core::TarvoUserSegmentationConfig AdjustRunner::SegmentationConfig() {
    AdjustService::Core::TarvoUserSegmentationConfig config;
    config.IsFirebaseInitialized = [] { return FirebaseManager::IsInitialized(); };
    config.SubscribeFirebaseInitialized = [](std::function<void()> callback) {
        // The callback is either queued on the event or run at once. Without the second branch, a
        // subscriber arriving after initialisation would depend on an event that has already been
        // raised.
        if (!FirebaseManager::IsInitialized()) FirebaseManager::Initialized().Add(std::move(callback));
        else callback();
    };
    config.IsFirebaseRemoteConfigInitialized = [] { return FirebaseManager::IsRemoteConfigInitialized(); };
    config.SubscribeFirebaseRemoteConfigInitialized = [](std::function<void()> callback) {
        if (!FirebaseManager::IsRemoteConfigInitialized()) FirebaseManager::RemoteConfigInitialized().Add(std::move(callback));
        else callback();
    };
    config.FetchRemoteConfigAsync = [] { return FirebaseManager::FetchRemoteConfig(); };
    config.IsUserPropertySet = [] { return Lexora::FirebaseRemoteConfigController::IsUserPropertySet().Value(); };
    config.FirebaseSetUserProperty = [](const std::string& name, const std::string& value) { SetUserProperty(name, value); };
    config.FirebaseLogEvent = [](const std::string& name) { LogFirebaseEvent(name); };
    config.FirebaseLogEventWithParameters = [](const std::string& name, const std::vector<Parameter>& parameters) {
        LogFirebaseEvent(name, parameters);
    };
    // Replaces the service's fallback property name "user_network". The parametric event ends up
    // with this same text as its name, but one is a user property and the other an event.
    config.UserNetworkPropertyKey = "c_adjust_attribution";
    config.UserCampaignPropertyKey = "user_campaign";
    return config;
}

// Strings pass through unchanged, doubles use the engine's formatter and the remaining types go
// through std::to_string. Visiting a variant left without a value throws, which is one way to
// reach the "?" result.
std::string AdjustRunner::SafeParamValue(const Parameter& parameter) {
    try {
        return std::visit(
            [](const auto& value) -> std::string {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::string>) return value;
                else if constexpr (std::is_same_v<T, double>) return Engine::Strings::FormatDouble(value);
                else return std::to_string(value);
            },
            parameter.value);
    } catch (const std::exception&) {
        return "?";
    }
}

void AdjustRunner::LogFirebaseEvent(const std::string& eventName, const std::vector<Parameter>& parameters) {
    if (!FirebaseManager::IsInitialized()) {
        Engine::Log::Warning("Cannot log event '" + eventName + "' - Firebase not initialized");
        return;
    }
    // Tested after the Firebase check, so an empty name sent before start-up produces only the
    // warning above.
    if (eventName.empty()) {
        Engine::Log::Error("[LogEvent] Event name cannot be null or empty");
        return;
    }
    try {
        std::string list;
        // The separator depends on the list built so far, so the first entry gets none:
        // "network=A, campaign=B".
        for (const Parameter& p : parameters) list += (list.empty() ? "" : ", ") + p.name + "=" + LoggedValue(p);
        Engine::Log::Info("\U0001F4CA Analytics: " + eventName + " (" + (list.empty() ? "no params" : list) + ")");
        // Sent after the info line, so if this throws the log holds both the attempt and the
        // error.
        FirebaseAnalytics::LogEvent(eventName, parameters);
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("[AnalyticsService] Failed to log event '{}': {}", eventName, e.what());
    }
}

void AdjustRunner::SetUserProperty(const std::string& propertyName, const std::string& value) {
    if (!FirebaseManager::IsInitialized()) {
        Engine::Log::Warning("Cannot set user property '" + propertyName + "' - Firebase not initialized");
        return;
    }
    try {
        FirebaseAnalytics::SetUserProperty(propertyName, value);
        // Logged only once the SDK call has returned, unlike events, which are logged before
        // sending.
        Engine::Log::Info("\U0001F464 User Property: " + propertyName + " = " + value);
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("[AnalyticsService] Failed to set user property '{}': {}", propertyName, e.what());
    }
}

}  // namespace Tarvo::Attribution::Adjust::Bootstrap
