/*
 * Asks the Amazon SDK for bids and, once a bid answers with success or failure, starts the
 * matching MAX load or creates the MAX banner. Init runs a coroutine that starts the SDK, polls
 * until it is up and then calls the Request methods. The callbacks of a request post their work
 * together with the lifetime token, put the answer on the MAX unit and only then call the method
 * that creates or loads that unit. The two video formats ask for a bid on the first call and later
 * go straight to the MAX load, while a banner call makes a new request.
 */
#include "game/ads/max/AmazonAdManager.h"

#include "game/ads/core/AbstractAdManager.h"
#include "game/ads/core/AdBlockHelper.h"
#include "game/core/util/TarvoLogger.h"
#include "platform/ads/MaxSdk.h"

#include <exception>

namespace Tarvo::Ads::Max {
namespace {

using Core::AdConstants;
using Platform::Ads::AmazonSdk;
using Platform::Ads::MaxSdk;
using Utilities::TarvoLogger;

// The default value, with empty ids and test mode off, stands for missing settings. Run then
// stops, because appId is empty.
struct Slots {
    std::string appId, banner, interstitial, rewarded;
    bool testMode = false;
};
// Reads the settings again at each call, so the methods that load a MAX unit check the slot id as
// it is when the bid answers, not as it was when the bid was requested.
Slots Read() {
    const auto* s = Core::AbstractAdManager::ADManagerSettings();
    if (!s) return {};
    return {s->AmazonAppId(), s->AmazonBannerSlotId(), s->AmazonVideoInterstitialSlotId(), s->AmazonRewardedVideoSlotId(),
            s->IsAmazonTestModeActive()};
}

}  // namespace

bool AmazonAdManager::Blocked(const char* adType) const { return Core::AdBlockHelper::IsAdTypeBlocked(AdConstants::AmazonAPS, adType, 0); }

void AmazonAdManager::SetConsent(bool hasUserConsent) { AmazonSdk::Get().Network().SetHasUserConsent(hasUserConsent); }
void AmazonAdManager::SetDoNotSell(bool doNotSell) { AmazonSdk::Get().Network().SetDoNotSell(doNotSell); }

Engine::Task<bool> AmazonAdManager::Init(bool initializeBannerView, bool initializeInterstitial) {
    return Run(this, lifetime_.Token(), initializeBannerView, initializeInterstitial);
}

// Static, with the token passed in, so that after a wait the coroutine can test the token before
// it touches self again. The result is false when the network is blocked, when the app id is
// empty, or when the token turned false during a wait.
Engine::Task<bool> AmazonAdManager::Run(AmazonAdManager* self, std::shared_ptr<bool> alive, bool initializeBannerView,
                                        bool initializeInterstitial) {
    Slots slots = Read();
    if (self->Blocked(AdConstants::All) || slots.appId.empty()) co_return false;
    AmazonSdk& sdk = AmazonSdk::Get();
    sdk.Initialize(slots.appId);
    sdk.SetMRAIDPolicy("custom");
    sdk.SetAdNetworkInfo("MAX");
    sdk.SetMRAIDSupportedVersions({"1.0", "2.0", "3.0"});
    // The state is tested before the first wait, so an SDK that is already up goes on without
    // delay. The bid requests below start only after this loop.
    while (!AmazonSdk::Get().IsInitialized()) {
        co_await Core::AdLifetime::Wait(1000);
        if (!*alive) co_return false;
    }
    if (!slots.rewarded.empty()) self->RequestRewardedVideo();
    if (initializeBannerView && !slots.banner.empty()) self->RequestBanner();
    if (initializeInterstitial && !slots.interstitial.empty()) self->RequestVideoInterstitial();
    if (slots.testMode) {
        AmazonSdk::Get().EnableTesting(true);
        AmazonSdk::Get().EnableLogging(true);
    }
    TarvoLogger::Log("========> AMAZON MAX SDK INITIALIZED");
    co_return true;
}

void AmazonAdManager::RequestBanner() {
    if (Blocked(AdConstants::Banner)) return;
    try {
        // A repeated call replaces the request, so the fetch manager of the old one is destroyed
        // before the pointer to it is overwritten.
        if (_bannerAdRequest) _bannerAdRequest->DestroyFetchManager();
        _bannerAdRequest = AmazonSdk::Get().CreateBannerAdRequest(kBannerWidth, kBannerHeight, Read().banner);
        std::shared_ptr<bool> alive = lifetime_.Token();
        // Both callbacks are attached before LoadAd, so an answer cannot arrive before there is a
        // handler. A failed bid also leads to CreateMaxBannerAd, and only the extra parameter
        // differs.
        _bannerAdRequest->OnFailure.Add([this, alive](std::string error) {
            Core::AdLifetime::Post(alive, [this, error] {
                TarvoLogger::Log("=== Amazon Banner Request FAILED");
                MaxSdk::Get().SetBannerLocalExtraParameter(units_.banner(), "amazon_ad_error", error);
                CreateMaxBannerAd();
            });
        });
        _bannerAdRequest->OnSuccess.Add([this, alive](std::string response) {
            Core::AdLifetime::Post(alive, [this, response] {
                TarvoLogger::Log("=== Amazon Banner Request SUCCESS");
                MaxSdk::Get().SetBannerLocalExtraParameter(units_.banner(), "amazon_ad_response", response);
                CreateMaxBannerAd();
            });
        });
        _bannerAdRequest->LoadAd();
    } catch (const std::exception& e) {
        TarvoLogger::LogError(e.what());
    }
}

void AmazonAdManager::CreateMaxBannerAd() {
    // The Amazon slot id decides whether a banner is made, but the banner itself is created under
    // the MAX unit id.
    if (Read().banner.empty()) return;
    // The bid's banner sits at the bottom centre whatever the configured position is.
    MaxSdk::Get().CreateBanner(units_.banner(), Platform::Ads::MaxBannerPosition::BottomCenter);
    MaxSdk::Get().SetBannerPlacement(units_.banner(), kBannerPlacement);
}

void AmazonAdManager::RequestVideoInterstitial() {
    if (Blocked(AdConstants::Inter)) return;
    if (_isVideoInterstitialAdInitialized) return LoadMaxVideoInterstitialAd();
    try {
        // Set before the request exists, so if creating it throws, the next call takes the MAX
        // load path above instead of asking for a bid again.
        _isVideoInterstitialAdInitialized = true;
        _videoInterstitialAdRequest = AmazonSdk::Get().CreateVideoAdRequest(kVideoWidth, kVideoHeight, Read().interstitial);
        std::shared_ptr<bool> alive = lifetime_.Token();
        _videoInterstitialAdRequest->OnSuccess.Add([this, alive](std::string response) {
            Core::AdLifetime::Post(alive, [this, response] {
                MaxSdk::Get().SetInterstitialLocalExtraParameter(units_.interstitial(), "amazon_ad_response", response);
                LoadMaxVideoInterstitialAd();
            });
        });
        _videoInterstitialAdRequest->OnFailure.Add([this, alive](std::string error) {
            Core::AdLifetime::Post(alive, [this, error] {
                MaxSdk::Get().SetInterstitialLocalExtraParameter(units_.interstitial(), "amazon_ad_error", error);
                LoadMaxVideoInterstitialAd();
            });
        });
        _videoInterstitialAdRequest->LoadAd();
    } catch (const std::exception& e) {
        TarvoLogger::LogError(e.what());
    }
}

void AmazonAdManager::LoadMaxVideoInterstitialAd() {
    if (!Read().interstitial.empty()) MaxSdk::Get().LoadInterstitial(units_.interstitial());
}

void AmazonAdManager::RequestRewardedVideo() {
    if (Blocked(AdConstants::Rewarded)) return;
    if (_isRewardedAdInitialized) return LoadMaxRewardedAd();
    try {
        _isRewardedAdInitialized = true;
        _rewardedVideoAdRequest = AmazonSdk::Get().CreateVideoAdRequest(kVideoWidth, kVideoHeight, Read().rewarded);
        std::shared_ptr<bool> alive = lifetime_.Token();
        _rewardedVideoAdRequest->OnSuccess.Add([this, alive](std::string response) {
            Core::AdLifetime::Post(alive, [this, response] {
                TarvoLogger::Log("========> AMAZON REWARDED VIDEO LOADED");
                MaxSdk::Get().SetRewardedAdLocalExtraParameter(units_.rewarded(), "amazon_ad_response", response);
                LoadMaxRewardedAd();
            });
        });
        _rewardedVideoAdRequest->OnFailure.Add([this, alive](std::string error) {
            Core::AdLifetime::Post(alive, [this, error] {
                TarvoLogger::Log("========> AMAZON REWARDED VIDEO LOADING FAILED ===> " + error);
                MaxSdk::Get().SetRewardedAdLocalExtraParameter(units_.rewarded(), "amazon_ad_error", error);
                LoadMaxRewardedAd();
            });
        });
        _rewardedVideoAdRequest->LoadAd();
    } catch (const std::exception& e) {
        // Catching here lets Run go on: the rewarded request is the first it makes, and an
        // exception leaving this method would end the coroutine before the banner and the
        // interstitial had their turn.
        TarvoLogger::LogError(e.what());
    }
}

void AmazonAdManager::LoadMaxRewardedAd() {
    if (!Read().rewarded.empty()) MaxSdk::Get().LoadRewardedAd(units_.rewarded());
}

}  // namespace Tarvo::Ads::Max
