#pragma once
// Tells analytics once per installation which network and campaign brought the player: two
// user properties, an event named after the network and a parameterised attribution event;
// then refetches the remote configuration on a growing back-off until it reports that it has
// seen the user property. Later attribution changes are reported as their own events. It knows
// analytics and the remote configuration only through the delegates of its configuration.

#include "engine/async/Task.h"
#include "game/telemetry/analytics/FirebaseAnalytics.h"
#include "platform/attribution/AttributionService.h"

#include <functional>
#include <string>
#include <vector>

namespace Tarvo::AdjustService::Core {

struct TarvoUserSegmentationConfig {
    std::string AdjustAttributionLoggedPPKey = "AttributionLogged";
    std::function<bool()> IsFirebaseInitialized;
    std::function<void(std::function<void()>)> SubscribeFirebaseInitialized;
    std::function<bool()> IsFirebaseRemoteConfigInitialized;
    std::function<void(std::function<void()>)> SubscribeFirebaseRemoteConfigInitialized;
    std::function<Engine::Task<void>()> FetchRemoteConfigAsync;
    std::function<bool()> IsUserPropertySet;
    std::function<void(const std::string&, const std::string&)> FirebaseSetUserProperty;
    std::function<void(const std::string&)> FirebaseLogEvent;
    std::function<void(const std::string&, const std::vector<Parameter>&)> FirebaseLogEventWithParameters;
    std::string UserNetworkPropertyKey;
    std::string UserCampaignPropertyKey;
    std::string AttributionCustomEventNamePrefix;
    std::string AttributionParametricEventName;
};

class TarvoUserSegmentationService {
public:
    static constexpr const char* AdjustPpKeyAttributionLogged = "AttributionLogged";
    static constexpr const char* kChangedFirstEvent = "c_adj_attr_changed_first";
    static constexpr const char* kChangedAfterEvent = "c_adj_attr_changed_after";

    static void Init(TarvoUserSegmentationConfig config);
    static bool IsAttributionLoggedToFirebase();
    static void SetAttributionLogged(bool value);
    static void WaitFirebaseThen(std::function<void()> onReady);
    static void WaitFirebaseRemoteConfigThen(std::function<void()> onReady);
    static void SendFirebaseEventAndUserProperty(const Platform::AttributionRecord& attribution);
    static std::vector<Parameter> GetAttributionParameters(const Platform::AttributionRecord& attribution,
                                                           const std::string& oldNetworkInfo,
                                                           const std::string& oldCampaignInfo,
                                                           const std::string& oldTrackerNameInfo);
    static void CheckUserPropertyIsSet();
    static void OnFirebaseRemoteConfigReady();
    static Engine::Task<void> TryFetchWithRetryAsync(int maxRetry);
    static bool IsFirstSession();

private:
    static void OnAttributionFetched(const Platform::AttributionRecord& attribution);
    static void OnAttributionChanged(const Platform::AttributionRecord& attribution);
};

}  // namespace Tarvo::AdjustService::Core
