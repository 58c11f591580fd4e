#pragma once
// The attribution module as the rest of the game calls it: start, the release of the first
// session after consent, the cached attribution and the device identifiers.

#include "game/telemetry/attribution/AdjustAdapter.h"

namespace Tarvo {

class TarvoAdjustService {
public:
    using Adapter = AdjustService::Core::AdjustAdapter;

    static void Init() { Adapter::Init(); }
    // The consent path's release of the first session.
    static void EndFirstSessionDelay();

    static std::string AdjustAdId() { return Adapter::AdjustAdId(); }
    static std::string AdjustIdfv() { return Adapter::AdjustIdfv(); }
    static std::string NetworkInfo() { return Adapter::NetworkInfo(); }
    static std::string CampaignInfo() { return Adapter::CampaignInfo(); }
    static std::string TrackerNameInfo() { return Adapter::TrackerNameInfo(); }
    static std::string OfferIdInfo() { return Adapter::OfferIdInfo(); }
    static std::string GetNetworkInfo() { return NetworkInfo(); }
    static std::string GetCampaignInfo() { return CampaignInfo(); }
    static std::string GetTrackerNameInfo() { return TrackerNameInfo(); }

    static Engine::Task<std::string> GetAdjustIdAsync() { return Adapter::GetCachedOrFetchAdjustIdAsync(); }
    static Engine::Task<std::string> GetVendorIdAsync() { return Adapter::GetVendorIdAsync(); }
    static Engine::Task<std::string> GetAdjustIdfvAsync() { return Adapter::GetCachedOrFetchAdjustIdfvAsync(); }

    static Engine::Event<>& OnInitialized() { return Adapter::OnInitialized(); }
    static Engine::Event<const Platform::AttributionRecord&>& AdjustAttributionChangedDelegate() {
        return Adapter::AdjustAttributionChangedDelegate();
    }
    static Engine::Event<const Platform::AttributionRecord&>& OnAttributionInfoFetched() {
        return Adapter::AttributionInfoFetched();
    }
};

}  // namespace Tarvo
