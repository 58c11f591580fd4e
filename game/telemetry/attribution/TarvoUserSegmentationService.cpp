/*
 * Reports the player's attribution to Firebase and then makes sure the remote configuration has
 * caught up with it. A fetched attribution waits for Firebase, is sent as user properties and
 * events, and sets a persistent flag that stops later sessions from repeating it. After that the
 * service waits for Remote Config and, if the user property is not yet seen there, starts a retry
 * loop. Init has to run before the attribution SDK starts, since it stores the delegates and
 * subscribes the two handlers that drive all this.
 */
#include "game/telemetry/attribution/TarvoUserSegmentationService.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/telemetry/attribution/TarvoAdjustService.h"
#include "game/telemetry/devtools/TarvoLoggingCollector.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace Tarvo::AdjustService::Core {
namespace {

using Engine::PlayerPrefs;

// Shared by all the static methods of the service. The config stays empty until Init, so most
// readers test it first.
struct SegmentationState {
    std::optional<TarvoUserSegmentationConfig> config;
    bool isFirstSession = false;
    Engine::EventToken fetchedToken, changedToken;
};
Engine::WorldLocal<SegmentationState>& State() {
    static Engine::WorldLocal<SegmentationState> state;
    return state;
}

std::string OrDefault(const std::string& value, const char* fallback) {
    return value.empty() ? std::string(fallback) : value;
}

}  // namespace

void TarvoUserSegmentationService::Init(TarvoUserSegmentationConfig config) {
    State()->config = std::move(config);
    // The config must already be stored, because the lookup may need its older key name. The
    // result is a snapshot: it stays true for the rest of the session even after the flag is
    // saved, so attribution changes in that session still count as first-session ones.
    State()->isFirstSession = !IsAttributionLoggedToFirebase();
    State()->changedToken = TarvoAdjustService::AdjustAttributionChangedDelegate().Subscribe(&OnAttributionChanged);
    State()->fetchedToken = TarvoAdjustService::OnAttributionInfoFetched().Subscribe(&OnAttributionFetched);
}

bool TarvoUserSegmentationService::IsFirstSession() { return State()->isFirstSession; }

bool TarvoUserSegmentationService::IsAttributionLoggedToFirebase() {
    // Once this key exists it decides alone, and a value other than 1 counts as not logged.
    if (PlayerPrefs::HasKey(AdjustPpKeyAttributionLogged)) return PlayerPrefs::GetInt(AdjustPpKeyAttributionLogged, 0) == 1;
    if (State()->config) {
        const std::string& legacyKey = State()->config->AdjustAttributionLoggedPPKey;
        // Reached only when the main key is absent. With the default config both names are
        // "AttributionLogged", so this branch matters only for a config that names a different
        // key.
        if (!legacyKey.empty() && PlayerPrefs::HasKey(legacyKey)) {
            bool logged = PlayerPrefs::GetInt(legacyKey, 0) == 1;
            // Copies the older value to the main key, so the next call is settled by the first
            // lookup.
            SetAttributionLogged(logged);
            return logged;
        }
    }
    return false;
}

void TarvoUserSegmentationService::SetAttributionLogged(bool value) {
    PlayerPrefs::SetInt(AdjustPpKeyAttributionLogged, value ? 1 : 0);
    // Saved at once so that the flag does not depend on a later save by other code.
    PlayerPrefs::Save();
}

void TarvoUserSegmentationService::OnAttributionFetched(const Platform::AttributionRecord& attribution) {
    // An installation that has already reported stops here, which also skips the user property
    // check and the refetch loop.
    if (IsAttributionLoggedToFirebase()) {
        Engine::Log::Info("[TarvoSdkCheck] AdjustService --> Init() -->  LogAttribution no need");
        Tarvo::Test::TarvoLoggingCollector::LogSdkInitSuccess(AdjustAdapter::kSdkName);
        return;
    }
    Tarvo::Test::TarvoLoggingCollector::LogSdkInitSuccess(AdjustAdapter::kSdkName);
    // The callback may run long after this handler has returned, so it captures its own copy
    // instead of the caller's reference.
    Platform::AttributionRecord copy = attribution;
    WaitFirebaseThen([copy] { SendFirebaseEventAndUserProperty(copy); });
}

void TarvoUserSegmentationService::OnAttributionChanged(const Platform::AttributionRecord& attribution) {
    if (!State()->config || !State()->config->FirebaseLogEventWithParameters) return;
    // The event name tells changes in the reporting session from later ones. The old values come
    // from the service's cached info, while the new ones come from the record passed in.
    State()->config->FirebaseLogEventWithParameters(
        State()->isFirstSession ? kChangedFirstEvent : kChangedAfterEvent,
        GetAttributionParameters(attribution, TarvoAdjustService::NetworkInfo(), TarvoAdjustService::CampaignInfo(),
                                 TarvoAdjustService::TrackerNameInfo()));
}

// Runs the callback immediately, inside this call, when Firebase is already up; otherwise hands it
// to the subscription. If the delegates are missing the callback is dropped with a warning, so
// nothing is sent and the logged flag stays as it was.
void TarvoUserSegmentationService::WaitFirebaseThen(std::function<void()> onReady) {
    const auto& config = State()->config;
    if (!config || !config->IsFirebaseInitialized || !config->SubscribeFirebaseInitialized) {
        Engine::Log::Warning("AdjustController: Firebase delegates not set. Skipping Firebase-dependent init.");
        return;
    }
    if (config->IsFirebaseInitialized()) onReady();
    else config->SubscribeFirebaseInitialized(std::move(onReady));
}

// Same pattern as WaitFirebaseThen, but for Remote Config, which has its own ready state. A
// dropped callback here means no refetch is started.
void TarvoUserSegmentationService::WaitFirebaseRemoteConfigThen(std::function<void()> onReady) {
    const auto& config = State()->config;
    if (!config || !config->IsFirebaseRemoteConfigInitialized || !config->SubscribeFirebaseRemoteConfigInitialized) {
        Engine::Log::Warning("AdjustController: Firebase RemoteConfig delegates not set. Skipping Firebase-dependent init.");
        return;
    }
    if (config->IsFirebaseRemoteConfigInitialized()) onReady();
    else config->SubscribeFirebaseRemoteConfigInitialized(std::move(onReady));
}

// Builds twelve fixed parameters plus up to three old values. Empty old values are left out, so
// the first report, which passes three empty strings, carries exactly twelve. The adid comes from
// the service, not from the record.
std::vector<Parameter> TarvoUserSegmentationService::GetAttributionParameters(const Platform::AttributionRecord& a,
                                                                             const std::string& oldNetworkInfo,
                                                                             const std::string& oldCampaignInfo,
                                                                             const std::string& oldTrackerNameInfo) {
    std::vector<Parameter> parameters{
        {"trackerToken", a.trackerToken},
        {"trackerName", a.trackerName},
        {"network", a.network},
        {"campaign", a.campaign},
        {"adgroup", a.adgroup},
        {"creative", a.creative},
        {"clickLabel", a.clickLabel},
        {"adid", TarvoAdjustService::AdjustAdId()},
        {"costType", a.costType},
        {"costAmount", AdjustAdapter::CostAmountText(a)},
        {"costCurrency", a.costCurrency},
        {"fbInstallReferrer", a.fbInstallReferrer},
    };
    if (!oldNetworkInfo.empty()) parameters.emplace_back("oldNetworkInfo", oldNetworkInfo);
    if (!oldCampaignInfo.empty()) parameters.emplace_back("oldCampaignInfo", oldCampaignInfo);
    if (!oldTrackerNameInfo.empty()) parameters.emplace_back("oldTrackerNameInfo", oldTrackerNameInfo);
    return parameters;
}

void TarvoUserSegmentationService::SendFirebaseEventAndUserProperty(const Platform::AttributionRecord& attribution) {
    try {
        // Throws when Init has not stored a config. That, like a call to an unset delegate, ends
        // in the catch below.
        const TarvoUserSegmentationConfig& config = State()->config.value();
        std::string networkKey = OrDefault(config.UserNetworkPropertyKey, "user_network");
        std::string campaignKey = OrDefault(config.UserCampaignPropertyKey, "user_campaign");
        std::string prefix = OrDefault(config.AttributionCustomEventNamePrefix, "c_adj_");
        std::string parametric = OrDefault(config.AttributionParametricEventName, "c_adjust_attribution");
        // With the default prefix and a network named "Organic" this gives "c_adj_Organic", used
        // both as the network property's value and as the name of an event.
        std::string custom = prefix + TarvoAdjustService::NetworkInfo();
        std::string campaign = TarvoAdjustService::CampaignInfo();
        config.FirebaseSetUserProperty(networkKey, custom);
        config.FirebaseSetUserProperty(campaignKey, campaign);
        Engine::Log::Info("[TarvoSdkCheck] Set User Property - Network : [" + networkKey + ": " + custom + "]");
        Engine::Log::Info("[TarvoSdkCheck] Set User Property - Campaign : [" + campaignKey + ": " + campaign + "]");
        config.FirebaseLogEvent(custom);
        config.FirebaseLogEventWithParameters(parametric, GetAttributionParameters(attribution, "", "", ""));
        Engine::Log::Info("[TarvoSdkCheck] Sending to Firebase Custom Event Adjust Network: " + custom);
        Engine::Log::Info("[TarvoSdkCheck] Sending to Firebase Parametric Event Adjust Attribution: " + parametric);
        // Set only after the calls above have returned. If one of them throws, the flag stays
        // unset and a later fetched attribution tries again.
        SetAttributionLogged(true);
        Engine::Log::Info("AdjustController --> LogAction() --> " + TarvoAdjustService::NetworkInfo());
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("[TarvoSdkCheck] AdjustController --> LogAction() --> {}", e.what());
    }
    // Outside the try block, so the check runs whether or not the sending succeeded.
    CheckUserPropertyIsSet();
}

void TarvoUserSegmentationService::CheckUserPropertyIsSet() { WaitFirebaseRemoteConfigThen(&OnFirebaseRemoteConfigReady); }

void TarvoUserSegmentationService::OnFirebaseRemoteConfigReady() {
    const auto& config = State()->config;
    if (!config || !config->IsUserPropertySet) return;
    if (!config->IsUserPropertySet()) {
        // The loop runs on its own; nothing waits for its result.
        Engine::Tasks::Forget(TryFetchWithRetryAsync(5));
        return;
    }
    Engine::Log::Info("[TarvoSdkCheck] User Prop is Set: True Refetch not needed.");
    Engine::Log::Info("User property is set");
}

// Makes up to maxRetry fetches and stops early once the user property is reported as set. The
// first fetch follows a delay of 5000; the delays after failed attempts are 10000, 30000, 90000
// and then 120000, the cap.
Engine::Task<void> TarvoUserSegmentationService::TryFetchWithRetryAsync(int maxRetry) {
    int attempt = 0;
    int delay = 10000;
    co_await Engine::Tasks::Delay(5000, Engine::DelayType::Realtime);
    while (attempt < maxRetry) {
        try {
            // Counted before anything can throw, so a failing fetch still uses up an attempt and
            // the loop is bound to end.
            attempt = attempt + 1;
            Engine::Log::InfoF("[TarvoSdkCheck] Refetching RC Values Attempt:{}", attempt);
            // Checked again on each pass, because the delegates are read afresh from the shared
            // state after every wait. The exception is caught below and handled like a failed
            // fetch.
            if (!State()->config || !State()->config->FetchRemoteConfigAsync || !State()->config->IsUserPropertySet) {
                throw std::runtime_error("the remote configuration delegates are not set");
            }
            Engine::Task<void> fetch = State()->config->FetchRemoteConfigAsync();
            co_await fetch;
            bool set = State()->config->IsUserPropertySet();
            Engine::Log::InfoF("[TarvoSdkCheck] Checking User Property set:{}", set ? "True" : "False");
            if (set) {
                Engine::Log::Info("[TarvoSdkCheck] User Prop is Set: True  Refetch succeeded.");
                Tarvo::Test::TarvoLoggingCollector::LogFirebaseRemoteConfigFetchStage(3);
                co_return;
            }
        } catch (const std::exception& e) {
            Engine::Log::WarningF("\u26a0\ufe0f Fetch attempt #{} failed: {}", attempt, e.what());
        }
        // Placed after the try block because C++ does not allow co_await inside a catch handler.
        // Both a thrown error and an unset property arrive here.
        co_await Engine::Tasks::Delay(delay, Engine::DelayType::Realtime);
        // Tripling 90000 would give 270000, so the cap takes effect from the fourth delay on.
        delay = std::min(delay * 3, 120000);
    }
}

}  // namespace Tarvo::AdjustService::Core
