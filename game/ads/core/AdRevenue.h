#pragma once
// Paid impressions reported to attribution (and, for the MAX-first manager, to the social
// network's app events). An AdMob paid value is micros; it is reported as micros / 1,000,000.

#include "platform/ads/AdInfo.h"

#include <string>

namespace Tarvo::Ads::Core {

class AdRevenue {
public:
    static constexpr const char* kAdMobSource = "admob_sdk";

    static double Revenue(const Platform::Ads::AdValue& adValue) { return static_cast<double>(adValue.Value) / 1'000'000.0; }
    // Tracks an ad-revenue record with the source "admob_sdk"; never throws. `withDetail` adds
    // the exception's text to the log line.
    static void AdMobAdPaidEvent(const Platform::Ads::AdValue& adValue, bool withDetail);
    // The app event "AdImpression", only once the social SDK is up; never throws.
    static void SendToFacebook(const std::string& adNetwork, const std::string& adFormat, const std::string& adUnitId, double revenue,
                               const std::string& currency);
};

}  // namespace Tarvo::Ads::Core
