#pragma once
// Header bids for the mediation's units: once the mediation SDK is up, it starts the bidding
// SDK, then asks one bid each for the rewarded unit, the banner and the video interstitial and
// hands each answer (or error) to the matching unit as a local extra parameter before that unit
// loads.

#include "engine/async/Task.h"
#include "game/ads/core/AdLifetime.h"
#include "platform/ads/AmazonSdk.h"

#include <functional>
#include <memory>
#include <string>

namespace Tarvo::Ads::Max {

class AmazonAdManager {
public:
    static constexpr int kBannerWidth = 320, kBannerHeight = 50, kVideoWidth = 320, kVideoHeight = 480;
    static constexpr const char* kBannerPlacement = "MY_BANNER_PLACEMENT";

    // The mediation's unit ids, asked at each use.
    struct Units {
        std::function<std::string()> banner, interstitial, rewarded;
    };
    explicit AmazonAdManager(Units units) : units_(std::move(units)) {}

    // True when the SDK came up and the bids were asked; false when blocked or without an app id.
    Engine::Task<bool> Init(bool initializeBannerView, bool initializeInterstitial);
    void RequestBanner();
    void RequestVideoInterstitial();
    void RequestRewardedVideo();
    void SetConsent(bool hasUserConsent);
    void SetDoNotSell(bool doNotSell);

private:
    static Engine::Task<bool> Run(AmazonAdManager* self, std::shared_ptr<bool> alive, bool initializeBannerView,
                                  bool initializeInterstitial);
    void CreateMaxBannerAd();
    void LoadMaxVideoInterstitialAd();
    void LoadMaxRewardedAd();
    bool Blocked(const char* adType) const;

    Units units_;
    Core::AdLifetime lifetime_;
    bool _isRewardedAdInitialized = false;
    bool _isVideoInterstitialAdInitialized = false;
    std::shared_ptr<Platform::Ads::AmazonAdRequest> _bannerAdRequest, _videoInterstitialAdRequest, _rewardedVideoAdRequest;
};

}  // namespace Tarvo::Ads::Max
