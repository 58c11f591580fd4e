#pragma once
// The attribution module's link to the attribution SDK: starts it with its first session held
// back, releases that session once (after consent, or by a fallback after at most 50 s), asks
// up to three times which campaign brought the player, caches the answer once per
// installation, and fetches the device id (with retries) and the vendor id.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "platform/attribution/AttributionService.h"

#include <string>

namespace Tarvo::AdjustService::Core {

using Platform::AttributionRecord;

class AdjustAdapter {
public:
    static constexpr const char* AdjustAdIdPpKey = "AdjustAdId";
    static constexpr const char* AdjustIdfvPpKey = "AdjustIDFV";
    static constexpr const char* AdjustPpKeyNetwork = "Adj_Network_Info";
    static constexpr const char* AdjustPpKeyCampaign = "Adj_Campaign_Info";
    static constexpr const char* AdjustPpKeyTrackerName = "Adj_TrackerName_Info";
    static constexpr const char* AdjustPpKeyOfferId = "Adj_OfferId_Info";
    static constexpr const char* AttributionReceivedEvent = "c_adj_attribution_received_";
    static constexpr const char* AttributionReceivedNullEvent = "c_adj_attribution_received_null";
    static constexpr const char* EndFirstSessionDelayCalledFallback = "c_adj_first_delay_fallback";
    static constexpr const char* EndFirstSessionDelayCalledCmp = "c_adj_first_delay_cmp";
    static constexpr const char* kUnknownNetwork = "TarvoUnknownNetwork";
    static constexpr const char* kUnknownCampaign = "TarvoUnknownCampaign";
    static constexpr const char* kUnknownTrackerName = "TarvoUnknownTrackerName";
    static constexpr const char* kSdkName = "adjust";

    static void Init();
    static Engine::Task<void> FallbackEndFirstSessionDelay();
    static Engine::Task<void> EndFirstSessionDelay(bool isCalledFromFallback);
    static void RequestAttribution();
    static Engine::Task<void> OnAttributionInfoFetched(std::optional<AttributionRecord> attribution);
    static Engine::Task<void> OnAttributionChangedDelegate(AttributionRecord attribution);
    static void CacheAttributionInfos(const AttributionRecord& attribution);
    // Sends a plain analytics event on the main thread, once analytics has started.
    static void LogFirebaseEvent(std::string eventName);

    static Engine::Task<std::string> GetCachedOrFetchAdjustIdAsync();
    static Engine::Task<std::string> GetCachedOrFetchAdjustIdfvAsync();
    static Engine::Task<std::string> GetVendorIdAsync();
    static Engine::Task<std::string> GetAdjustIdAsync();
    static Engine::Task<std::string> GetGoogleAdIdAsync();
    static Engine::Task<std::string> GetAdjustIdfvAsync();

    static std::string AdjustAdId();
    static std::string AdjustIdfv() { return {}; }
    static std::string NetworkInfo();
    static std::string CampaignInfo();
    static std::string TrackerNameInfo();
    static std::string OfferIdInfo();
    static bool HasNetworkInfo();
    static bool HasOfferIdInfo();

    static bool IsInitialized();
    static bool IsEndFirstSessionDelayCalled();
    static int AttributionCallCounter();

    static Engine::Event<>& OnInitialized();
    static Engine::Event<const AttributionRecord&>& AdjustAttributionChangedDelegate();
    static Engine::Event<const AttributionRecord&>& AttributionInfoFetched();

    // The "Installs" and spaces taken out of a network name ("Google Ads ACI Installs" ->
    // "GoogleAdsACI").
    static std::string CleanNetworkName(std::string network);
    // The cost amount as invariant text; empty when the record has none.
    static std::string CostAmountText(const AttributionRecord& attribution);
};

}  // namespace Tarvo::AdjustService::Core
