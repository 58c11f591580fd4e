#pragma once
// Where the ad sources report what they see beyond the ad layer: the analytics sender for the
// mediation's paid impressions and the SDK-check log for SDK starts and filled or failed loads.
// Both live above the ads, so the composition installs them; an unset hook reports nothing.

#include "platform/ads/AdInfo.h"
#include "platform/analytics/AnalyticsService.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvo::Ads::Core {

struct AdReporting {
    std::function<void(const std::string& name, const std::vector<Platform::AnalyticsParameter>& parameters)> sendFirebaseEvent;
    std::function<void(std::string_view mediation, std::string_view adType, std::string_view message)> logAdLoadFailure;
    std::function<void(std::string_view sdkType)> logSdkInitSuccess;
    std::function<void(std::string_view sdkType, std::string_view message)> logSdkInitFailure;
    std::function<void(std::string_view adUnitId, const Platform::Ads::MaxAdInfo* adInfo, const char* adType)> logMaxInterstitialLoaded;
    std::function<void(std::string_view adUnitId, const Platform::Ads::ResponseInfo* response)> logBackfillInterstitialLoaded;
    std::function<void(std::string_view adUnitId, const Platform::Ads::ResponseInfo* response)> logBackfillRewardedLoaded;

    static AdReporting& Services();
};

}  // namespace Tarvo::Ads::Core
