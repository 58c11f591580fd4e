/*
 * Forwards paid impressions to attribution and to the social SDK. Each sender catches standard
 * exceptions and logs them, so a failed report does not interrupt the ad flow that raised it.
 */
#include "game/ads/core/AdRevenue.h"

#include "game/core/util/TarvoLogger.h"
#include "platform/attribution/AttributionService.h"
#include "platform/social/SocialSdk.h"

#include <exception>

namespace Tarvo::Ads::Core {

// The value is converted by Revenue first: 2,500 micros is tracked as 0.0025 in the currency the
// ad value names.
void AdRevenue::AdMobAdPaidEvent(const Platform::Ads::AdValue& adValue, bool withDetail) {
    try {
        Platform::AttributionService::Instance().TrackAdRevenue(
            Platform::AttributionAdRevenue{kAdMobSource, Revenue(adValue), adValue.CurrencyCode});
    } catch (const std::exception& e) {
        Utilities::TarvoLogger::Log(std::string("AdManager Adjust TrackAdRevenue Exception!!!") + (withDetail ? std::string(" ") + e.what() : ""));
    }
}

void AdRevenue::SendToFacebook(const std::string& adNetwork, const std::string& adFormat, const std::string& adUnitId, double revenue,
                               const std::string& currency) {
    try {
        Platform::SocialSdk& social = Platform::SocialSdk::Instance();
        // An impression that arrives before initialisation is dropped, not queued.
        if (!social.IsInitialized()) return;
        // The amount narrows from double to float here, leaving about seven significant digits.
        social.LogAppEvent("AdImpression", static_cast<float>(revenue),
                           {{"fb_currency", currency}, {"ad_type", adFormat}, {"ad_unit_id", adUnitId}, {"ad_network", adNetwork}});
    } catch (const std::exception& e) {
        Utilities::TarvoLogger::LogError(std::string("AdManagerMaxAdmob --> SendToFacebook() --> ") + e.what());
    }
}

}  // namespace Tarvo::Ads::Core
