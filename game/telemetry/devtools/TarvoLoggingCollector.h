#pragma once
// The SDK-check log: the ad sources and the attribution module report here whether each
// outside SDK started and which network filled each ad. Every record is printed at once as a
// "[TarvoSdkCheck]" console line and kept for the delivery service. Except the two
// remote-configuration operations, nothing is recorded while the service's master switch is
// off. Callable from any thread.

#include "platform/ads/AdInfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tarvo::Test {

class TarvoLoggingCollector {
public:
    static constexpr const char* kUnknownNetwork = "Unknown";

    static void LogMaxBannerLoaded(std::string_view adUnitId, const Platform::Ads::MaxAdInfo* adInfo);
    static void LogMaxInterstitialLoaded(std::string_view adUnitId, const Platform::Ads::MaxAdInfo* adInfo,
                                         const char* adType = nullptr);
    static void LogMaxRewardedLoaded(std::string_view adUnitId, const Platform::Ads::MaxAdInfo* adInfo);
    static void LogAdMobBannerLoaded(std::string_view adUnitId, const Platform::Ads::ResponseInfo* responseInfo);
    static void LogAdMobInterstitialLoaded(std::string_view preloadId, const Platform::Ads::ResponseInfo* responseInfo,
                                           const char* adType = nullptr);
    static void LogAdMobRewardedLoaded(std::string_view preloadId, const Platform::Ads::ResponseInfo* responseInfo);
    // The backfill ads' own responses.
    static void LogAdMobBackfillRewardedLoaded(std::string_view preloadId, const Platform::Ads::ResponseInfo* adResponse);
    static void LogAdMobBackfillInterstitialLoaded(std::string_view preloadId,
                                                   const Platform::Ads::ResponseInfo* adResponse);
    static void LogAdLoadFailure(std::string_view mediation, std::string_view adType, std::string_view errorMessage);
    static void LogSdkInitSuccess(std::string_view sdkType);
    // Two error lines: the record's and "... SDK initialization failed: ...".
    static void LogSdkInitFailure(std::string_view sdkType, std::string_view errorMessage);
    static void LogRemoteConfigValue(int stage, std::string_view key, std::string_view value);
    static void LogFirebaseRemoteConfigFetchStage(int stage);

private:
    static void AdLoaded(std::string_view mediation, std::string_view adType, std::string network);
};

}  // namespace Tarvo::Test
