/*
 * Takes the attribution SDK from start-up to a cached answer. Init configures it and starts the
 * fallback wait; EndFirstSessionDelay, reached from that wait or called directly, releases the
 * first session, then requests the attribution and the device id. A received record is cached
 * before it is passed to subscribers, and a null one leads to another request. The steps share one
 * AdapterState, whose flags keep start-up and release to a single pass and whose counter numbers
 * the requests. Much of the work runs in tasks nobody awaits, so failures are logged or collected
 * instead of returned.
 */
#include "game/telemetry/attribution/AdjustAdapter.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/core/util/TarvoConfig.h"
#include "game/core/util/TarvoUtil.h"
#include "game/telemetry/analytics/FirebaseEventController.h"
#include "game/telemetry/analytics/FirebaseManager.h"
#include "game/telemetry/devtools/TarvoLoggingCollector.h"

#include <fmt/format.h>

#include <exception>

namespace Tarvo::AdjustService::Core {
namespace {

using Engine::PlayerPrefs;
using Tarvo::Test::TarvoLoggingCollector;

struct AdapterState {
    bool initialized = false;
    bool isEndFirstSessionDelayCalled = false;
    // Number of the current attribution request, starting at 1. It scales the request's timeout,
    // ends the name of the success event and limits the retries.
    int attributionCallCounter = 1;
    Engine::Event<> onInitialized;
    Engine::Event<const AttributionRecord&> attributionChanged;
    Engine::Event<const AttributionRecord&> attributionFetched;
};
Engine::WorldLocal<AdapterState>& State() {
    static Engine::WorldLocal<AdapterState> state;
    return state;
}

Platform::AttributionService& Sdk() { return Platform::AttributionService::Instance(); }

void EraseAll(std::string& text, std::string_view what) {
    // After an erase the rest of the text has moved up to the same position, so the search goes on
    // from there. The searched text must not be empty: it would match at the same place without
    // end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

}  // namespace

Engine::Event<>& AdjustAdapter::OnInitialized() { return State()->onInitialized; }
Engine::Event<const AttributionRecord&>& AdjustAdapter::AdjustAttributionChangedDelegate() { return State()->attributionChanged; }
Engine::Event<const AttributionRecord&>& AdjustAdapter::AttributionInfoFetched() { return State()->attributionFetched; }
bool AdjustAdapter::IsInitialized() { return State()->initialized; }
bool AdjustAdapter::IsEndFirstSessionDelayCalled() { return State()->isEndFirstSessionDelayCalled; }
int AdjustAdapter::AttributionCallCounter() { return State()->attributionCallCounter; }

std::string AdjustAdapter::AdjustAdId() { return PlayerPrefs::GetString(AdjustAdIdPpKey, ""); }
// Before any attribution is cached, the network, campaign and tracker name read as their "unknown"
// constants, so use HasNetworkInfo to tell whether there is an answer.
std::string AdjustAdapter::NetworkInfo() { return PlayerPrefs::GetString(AdjustPpKeyNetwork, kUnknownNetwork); }
std::string AdjustAdapter::CampaignInfo() { return PlayerPrefs::GetString(AdjustPpKeyCampaign, kUnknownCampaign); }
std::string AdjustAdapter::TrackerNameInfo() { return PlayerPrefs::GetString(AdjustPpKeyTrackerName, kUnknownTrackerName); }
std::string AdjustAdapter::OfferIdInfo() { return PlayerPrefs::GetString(AdjustPpKeyOfferId, ""); }
bool AdjustAdapter::HasNetworkInfo() { return PlayerPrefs::HasKey(AdjustPpKeyNetwork); }
bool AdjustAdapter::HasOfferIdInfo() { return PlayerPrefs::HasKey(AdjustPpKeyOfferId); }

void AdjustAdapter::Init() {
    if (State()->initialized) return;
    // Set before the token is checked, so a call that finds no token also counts and is not
    // repeated in this run. The flag therefore says that Init was entered, not that the SDK
    // started.
    State()->initialized = true;
    const std::string& token = Tarvo::Core::Config::TarvoConfig::Instance().AdjustAppToken();
    if (token.empty()) {
        Engine::Log::Error("AdjustController --> Init() --> config or AdjustAppToken is null!");
        TarvoLoggingCollector::LogSdkInitFailure(kSdkName, "config or AdjustAppToken is null");
        return;
    }
    Platform::AttributionConfig config;
    config.appToken = token;
    // Every environment other than Production is passed on as "sandbox".
    config.environment = Tarvo::Core::Config::TarvoConfig::Instance().GetAdjustEnvironment() ==
                                 Tarvo::Core::Config::AdjustEnvironment::Production
                             ? "production"
                             : "sandbox";
    config.isSendingInBackgroundEnabled = true;
    config.isPreinstallTrackingEnabled = true;
    // This holds the first session back until EndFirstSessionDelay is called on the SDK, which is
    // why the fallback below has to be started.
    config.isFirstSessionDelayEnabled = true;
    config.attributionChangedDelegate = [](const AttributionRecord& record) {
        Engine::Tasks::Forget(OnAttributionChangedDelegate(record));
    };
    // The order matters: if InitSdk throws, neither the fallback wait nor the OnInitialized event
    // is started, and the failure is collected instead.
    try {
        Sdk().InitSdk(std::move(config));
        Engine::Tasks::Forget(FallbackEndFirstSessionDelay());
        State()->onInitialized.Invoke();
    } catch (const std::exception& e) {
        TarvoLoggingCollector::LogSdkInitFailure(kSdkName, e.what());
    }
}

Engine::Task<void> AdjustAdapter::FallbackEndFirstSessionDelay() {
    // Ten waits of 5 s give the limit of 50 s. If the session was released at 12 s, the check at
    // 15 s ends the loop, and the call below returns at its first line.
    for (int check = 1; check <= 10; ++check) {
        co_await Engine::Tasks::Delay(5000, Engine::DelayType::Realtime);
        if (State()->isEndFirstSessionDelayCalled || check == 10) break;
    }
    Engine::Tasks::Forget(EndFirstSessionDelay(true));
}

Engine::Task<void> AdjustAdapter::EndFirstSessionDelay(bool isCalledFromFallback) {
    if (State()->isEndFirstSessionDelayCalled) co_return;
    // Set before the first wait in this coroutine, so a second caller arriving during that wait
    // already finds it and leaves.
    State()->isEndFirstSessionDelayCalled = true;
    // The event name records which path released the session, the fallback or the direct call.
    LogFirebaseEvent(isCalledFromFallback ? EndFirstSessionDelayCalledFallback : EndFirstSessionDelayCalledCmp);
    Sdk().EndFirstSessionDelay();
    co_await Engine::Tasks::Delay(1000, Engine::DelayType::Realtime);
    // This returns before the answer is there; the answer arrives through a callback, so the id
    // fetches below run alongside the request and its retries.
    RequestAttribution();
    Engine::Log::Info("[TarvoSdkCheck] AdjustService --> EndFirstSessionDelay() --> GetAttribution invoked");
    Engine::Tasks::Forget(GetCachedOrFetchAdjustIdAsync());
    Engine::Tasks::Forget(GetCachedOrFetchAdjustIdfvAsync());
    Engine::Log::Info("[TarvoSdkCheck] AdjustService --> EndFirstSessionDelay() invoked");
}

void AdjustAdapter::RequestAttribution() {
    int counter = State()->attributionCallCounter;
    try {
        // The timeout grows with the attempt: 30000, 60000 and 90000 for the first, second and
        // third. The callback moves the record into the coroutine's own parameter, so it stays
        // valid across the coroutine's waits.
        Sdk().GetAttributionWithTimeout(counter * 30000, [](std::optional<AttributionRecord> attribution) {
            Engine::Tasks::Forget(OnAttributionInfoFetched(std::move(attribution)));
        });
    } catch (const std::exception& e) {
        // An exception ends the sequence here, since the next attempt is started only by a null
        // answer.
        TarvoLoggingCollector::LogSdkInitFailure(kSdkName,
                                                 fmt::format("GetAttributionWithTimeout attempt {} threw: {}", counter, e.what()));
    }
}

Engine::Task<void> AdjustAdapter::OnAttributionInfoFetched(std::optional<AttributionRecord> attribution) {
    Engine::Log::Info(std::string("[TarvoSdkCheck] AdjustService --> LogAttribution() trying to Log Attribution attribution is ") +
                      (attribution ? "not" : "") + " null");
    int counter = State()->attributionCallCounter;
    if (attribution) {
        const AttributionRecord& a = *attribution;
#ifdef LEXORA_DEVELOPER
        // The whole record, raw answer included, only where developers read the log.
        Engine::Log::Info("[TarvoSdkCheck] AdjustService --> Attribution received | TrackerToken: " + a.trackerToken +
                          ", TrackerName: " + a.trackerName + ", Network: " + a.network + ", Campaign: " + a.campaign +
                          ", Adgroup: " + a.adgroup + ", Creative: " + a.creative + ", ClickLabel: " + a.clickLabel +
                          ", CostType: " + a.costType + ", " +
                          fmt::format("CostAmount: {}, CostCurrency: {}, ", CostAmountText(a), a.costCurrency) +
                          "FbInstallReferrer: " + a.fbInstallReferrer + ", JsonResponse: " + a.jsonResponse);
#endif
        // The attempt number completes the name: an answer to the second request logs
        // "c_adj_attribution_received_2".
        LogFirebaseEvent(AttributionReceivedEvent + std::to_string(counter));
        try {
            // Cached first, so that handlers of the event below can already read NetworkInfo and
            // the other stored values.
            CacheAttributionInfos(a);
            State()->attributionFetched.Invoke(a);
        } catch (const std::exception& e) {
            TarvoLoggingCollector::LogSdkInitFailure(kSdkName, e.what());
            Engine::Log::ErrorF("[TarvoSdkCheck] AdjustController --> LogAttribution() --> {}", e.what());
        }
        co_return;
    }
    // Null answers to attempts 1 and 2 lead to a new request after 2 s; a null answer to attempt 3
    // goes on to the final report.
    if (counter < 3) {
        co_await Engine::Tasks::Delay(2000, Engine::DelayType::Realtime);
        // Raised before the request, because RequestAttribution reads the counter for its timeout.
        State()->attributionCallCounter = counter + 1;
        RequestAttribution();
        co_return;
    }
    LogFirebaseEvent(AttributionReceivedNullEvent);
    TarvoLoggingCollector::LogSdkInitFailure(kSdkName, fmt::format("Attribution is null after {} GetAttribution attempts", counter));
    Engine::Log::ErrorF("[TarvoSdkCheck] AdjustService --> Attribution is null after {} GetAttribution attempts", counter);
}

std::string AdjustAdapter::CostAmountText(const AttributionRecord& attribution) {
    // Empty text keeps a missing amount apart from an amount of 0.
    return attribution.costAmount ? Engine::Strings::FormatDouble(*attribution.costAmount) : std::string();
}

std::string AdjustAdapter::CleanNetworkName(std::string network) {
    // The match is case-sensitive and removes every occurrence, wherever it stands in the name.
    EraseAll(network, "Installs");
    EraseAll(network, " ");
    return network;
}

void AdjustAdapter::CacheAttributionInfos(const AttributionRecord& attribution) {
    try {
        // The network key stands for all three values. They are written together from the first
        // answer, and later answers leave them alone, so they always describe the same record.
        if (!HasNetworkInfo()) {
            PlayerPrefs::SetString(AdjustPpKeyNetwork, CleanNetworkName(attribution.network));
            PlayerPrefs::SetString(AdjustPpKeyCampaign, attribution.campaign);
            PlayerPrefs::SetString(AdjustPpKeyTrackerName, attribution.trackerName);
        }
        // The offer id has its own check, so a later answer can still supply it when the first had
        // none. The prefix is 4 characters long: the label "cfg-12" stores "12".
        if (!HasOfferIdInfo() && attribution.clickLabel.starts_with("cfg-")) {
            PlayerPrefs::SetString(AdjustPpKeyOfferId, attribution.clickLabel.substr(4));
        }
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("[TarvoSdkCheck] AdjustService --> GetNetworkInfos() exception : {}", e.what());
    }
    Engine::Log::Info("[TarvoSdkCheck] AdjustService --> LogAttribution() attribution is set.NetworkInfo: " + NetworkInfo() +
                      ", CampaignInfo: " + CampaignInfo() + ", TrackerNameInfo: " + TrackerNameInfo() +
                      ", OfferIdInfo: " + OfferIdInfo());
}

// The record is taken by value because the coroutine outlives the SDK callback that supplied the
// reference. After 10 s it goes to the subscribers only; the cached values are not touched.
Engine::Task<void> AdjustAdapter::OnAttributionChangedDelegate(AttributionRecord attribution) {
    co_await Engine::Tasks::Delay(10000, Engine::DelayType::Realtime);
    State()->attributionChanged.Invoke(attribution);
}

void AdjustAdapter::LogFirebaseEvent(std::string eventName) {
    Tarvo::Utilities::ThreadDispatcher::AddAction([eventName] {
        // The test and the subscription run in one main-thread action, and FirebaseManager raises
        // Initialized on that thread too. The event therefore cannot slip in between them and
        // leave this one unsent.
        if (FirebaseManager::IsInitialized()) {
            FirebaseEventController::SendFirebaseEvent(eventName);
        } else {
            FirebaseManager::Initialized().Add([eventName] { FirebaseEventController::SendFirebaseEvent(eventName); });
        }
    });
}

// Wraps the SDK's callback query as a task, so that GetCachedOrFetchAdjustIdAsync can await each
// attempt in a plain loop.
Engine::Task<std::string> AdjustAdapter::GetAdjustIdAsync() {
    return Tarvo::Common::TarvoUtil::ConvertToTaskOnMainThread<std::string>(
        [](std::function<void(std::string)> complete) { Sdk().GetAdid(std::move(complete)); });
}

Engine::Task<std::string> AdjustAdapter::GetGoogleAdIdAsync() {
    return Tarvo::Common::TarvoUtil::ConvertToTaskOnMainThread<std::string>(
        [](std::function<void(std::string)> complete) { Sdk().GetGoogleAdId(std::move(complete)); });
}

// The vendor id is answered with the Google advertising id.
Engine::Task<std::string> AdjustAdapter::GetVendorIdAsync() { return GetGoogleAdIdAsync(); }

// Both IDFV calls finish at once with empty text, without asking the SDK or the preferences.
Engine::Task<std::string> AdjustAdapter::GetAdjustIdfvAsync() { co_return std::string(); }

Engine::Task<std::string> AdjustAdapter::GetCachedOrFetchAdjustIdfvAsync() { co_return std::string(); }

Engine::Task<std::string> AdjustAdapter::GetCachedOrFetchAdjustIdAsync() {
    std::string cached = AdjustAdId();
    // A stored id is returned without a query, so the SDK is asked only until one attempt has
    // succeeded.
    if (!cached.empty()) co_return cached;
    std::string id;
    for (int attempt = 1; attempt <= 10; ++attempt) {
        Engine::Task<std::string> query = GetAdjustIdAsync();
        id = co_await query;
        if (!id.empty()) break;
        // There is no wait after the tenth attempt, so the pauses add up to at most 9 times 2 s,
        // or 18 s, plus the time of the queries.
        if (attempt < 10) co_await Engine::Tasks::Delay(2000, Engine::DelayType::Realtime);
    }
    // Nothing is stored on failure, so the next call starts again with a full set of attempts.
    if (id.empty()) {
        Engine::Log::Error("AdjustAdId could not be retrieved after retries.");
        co_return std::string();
    }
    PlayerPrefs::SetString(AdjustAdIdPpKey, id);
    // Flushed right away, so the id is kept even if the game ends abruptly soon after.
    PlayerPrefs::Save();
    co_return id;
}

}  // namespace Tarvo::AdjustService::Core
