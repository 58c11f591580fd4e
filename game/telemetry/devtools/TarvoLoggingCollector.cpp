/*
 * Turns reports about ads, SDK starts and remote configuration into records and hands them to the
 * single delivery service, which prints and buffers them. The methods for a loaded ad differ only
 * in the mediation and ad type they pass and in how they look up the network, and they all meet in
 * AdLoaded. Text arriving as a view is copied into the record, so the caller's text need only last
 * for the call.
 */
#include "game/telemetry/devtools/TarvoLoggingCollector.h"

#include "engine/core/Log.h"
#include "game/telemetry/devtools/LogDeliveryService.h"

#include <memory>

namespace Tarvo::Test {
namespace {

using Logging::LogDeliveryService;

// A null info and an empty network name both give kUnknownNetwork, so the network is never left
// blank by a missing name; the null test has to come first.
std::string MaxNetwork(const Platform::Ads::MaxAdInfo* info) {
    return info && !info->NetworkName.empty() ? info->NetworkName : TarvoLoggingCollector::kUnknownNetwork;
}

// Same fallback for AdMob, where the loaded adapter's source name serves as the network.
std::string AdMobNetwork(const Platform::Ads::ResponseInfo* info) {
    return info && !info->loadedAdapterSourceName.empty() ? info->loadedAdapterSourceName
                                                          : TarvoLoggingCollector::kUnknownNetwork;
}

void AddMessage(std::shared_ptr<const Logging::LogMessage> message) {
    LogDeliveryService::Instance().AddMessage(std::move(message));
}

}  // namespace

void TarvoLoggingCollector::AdLoaded(std::string_view mediation, std::string_view adType, std::string network) {
    // Tested before the record is made, so switching the flag off also silences the console line,
    // which is printed only when a record reaches the service.
    if (!LogDeliveryService::LogDeliveryServiceEnabled) return;
    AddMessage(std::make_shared<Logging::AdLoadedMessage>(std::string(mediation), std::string(adType), std::move(network),
                                                          true, std::nullopt));
}

void TarvoLoggingCollector::LogMaxBannerLoaded(std::string_view, const Platform::Ads::MaxAdInfo* adInfo) {
    AdLoaded("max", "banner", MaxNetwork(adInfo));
}

void TarvoLoggingCollector::LogMaxInterstitialLoaded(std::string_view, const Platform::Ads::MaxAdInfo* adInfo,
                                                     const char* adType) {
    // A null adType must be replaced before it becomes a string_view, which cannot be built from a
    // null pointer; an empty text is not null and is kept as it is.
    AdLoaded("max", adType ? adType : "interstitial", MaxNetwork(adInfo));
}

void TarvoLoggingCollector::LogMaxRewardedLoaded(std::string_view, const Platform::Ads::MaxAdInfo* adInfo) {
    AdLoaded("max", "rewarded", MaxNetwork(adInfo));
}

void TarvoLoggingCollector::LogAdMobBannerLoaded(std::string_view, const Platform::Ads::ResponseInfo* responseInfo) {
    AdLoaded("admob", "banner", AdMobNetwork(responseInfo));
}

void TarvoLoggingCollector::LogAdMobInterstitialLoaded(std::string_view, const Platform::Ads::ResponseInfo* responseInfo,
                                                       const char* adType) {
    // The fallback differs from the MAX one: a null adType is recorded here as
    // "interstitial_medium", not "interstitial".
    AdLoaded("admob", adType ? adType : "interstitial_medium", AdMobNetwork(responseInfo));
}

void TarvoLoggingCollector::LogAdMobRewardedLoaded(std::string_view, const Platform::Ads::ResponseInfo* responseInfo) {
    AdLoaded("admob", "rewarded", AdMobNetwork(responseInfo));
}

void TarvoLoggingCollector::LogAdMobBackfillRewardedLoaded(std::string_view, const Platform::Ads::ResponseInfo* adResponse) {
    // Only the mediation text sets this record apart from one made by LogAdMobRewardedLoaded.
    AdLoaded("admobbackfill", "rewarded", AdMobNetwork(adResponse));
}

void TarvoLoggingCollector::LogAdMobBackfillInterstitialLoaded(std::string_view,
                                                               const Platform::Ads::ResponseInfo* adResponse) {
    AdLoaded("admobbackfill", "interstitial", AdMobNetwork(adResponse));
}

void TarvoLoggingCollector::LogAdLoadFailure(std::string_view mediation, std::string_view adType,
                                             std::string_view errorMessage) {
    if (!LogDeliveryService::LogDeliveryServiceEnabled) return;
    // A failed load is the same record type with result false; no network is passed in, so the
    // unknown one is stored.
    AddMessage(std::make_shared<Logging::AdLoadedMessage>(std::string(mediation), std::string(adType), kUnknownNetwork,
                                                          false, std::string(errorMessage)));
}

void TarvoLoggingCollector::LogSdkInitSuccess(std::string_view sdkType) {
    if (!LogDeliveryService::LogDeliveryServiceEnabled) return;
    AddMessage(std::make_shared<Logging::SdkInitMessage>(std::string(sdkType), true, std::nullopt));
}

void TarvoLoggingCollector::LogSdkInitFailure(std::string_view sdkType, std::string_view errorMessage) {
    if (!LogDeliveryService::LogDeliveryServiceEnabled) return;
    AddMessage(std::make_shared<Logging::SdkInitMessage>(std::string(sdkType), false, std::string(errorMessage)));
    // Follows the error line the service has just printed for the record, so one failed start
    // gives two lines in the console.
    Engine::Log::Error("[TarvoSdkCheck] " + std::string(sdkType) + " SDK initialization failed: " + std::string(errorMessage));
}

void TarvoLoggingCollector::LogRemoteConfigValue(int stage, std::string_view key, std::string_view value) {
    // Does not consult LogDeliveryServiceEnabled: the value is printed and buffered even with the
    // flag off.
    AddMessage(std::make_shared<Logging::RemoteConfigMessage>(std::string(key), stage, std::string(value)));
}

void TarvoLoggingCollector::LogFirebaseRemoteConfigFetchStage(int stage) {
    // A console line only; no record is made, so nothing about the stage reaches the buffer or
    // sendHook.
    Engine::Log::InfoF("[TarvoSdkCheck] Firebase Remote Config - Stage {} (After Fetch)", stage);
}

}  // namespace Tarvo::Test
