#pragma once
// The first source of the AdMob-only manager: starts the Google Mobile Ads SDK, shows one
// banner, and keeps interstitial and rewarded ads ready through the SDK's preloaders (buffers of
// 2 interstitials and 3 rewarded ads, started 3 s and 5 s after the SDK is up); each show takes
// one ready ad out of its buffer. It applies no business rule. Every SDK callback is carried
// over to the main thread before it acts.

#include "game/ads/admob/AdMobBackfillManager.h"

namespace Tarvo::Ads::AdMob {

class AdMobMediationManager : public AdMobBannerEvents {
public:
    static constexpr int kInterstitialBuffer = 2, kRewardedBuffer = 3;
    static constexpr int kInterstitialWaitMs = 3000, kRewardedWaitMs = 2000;
    static constexpr const char* kPrefix = "AdManager::AdMobMediationManager: ";

    AdMobMediationManager();
    AdMobMediationManager(const AdMobMediationManager&) = delete;
    AdMobMediationManager& operator=(const AdMobMediationManager&) = delete;

    bool IsBannerViewVisible() const { return banner_.IsBannerViewVisible; }
    Engine::Event<> Initialized;
    Engine::Event<const AdValue&> BannerViewAdPaid;
    Engine::Event<const AdValue&> InterstitialAdPaid;
    Engine::Event<> RewardedAdLoaded;
    Engine::Event<const AdValue&> RewardedAdPaid;

    std::string BannerAdUnitId() const;
    std::string InterstitialAdUnitId() const;
    std::string RewardedAdUnitId() const;

    void Init(AdPosition bannerViewPosition, bool initializeBannerView, bool initializeInterstitialAd);
    InitState InitializationState() const { return _initializationState; }
    bool TryShowBannerView();
    void HideBannerView();
    void DestroyBannerView();
    bool IsInterstitialReady() const;
    void PollAndShowInterstitialAd(std::function<void(bool)> onComplete);
    bool IsRewardedReady() const;
    void PollAndShowRewardedAd(std::function<void(RewardedAdResult)> callback);

    // Read by tests.
    const std::optional<Platform::Ads::PreloadConfiguration>& InterstitialPreload() const { return _preloadConfigInterstitial; }
    const std::optional<Platform::Ads::PreloadConfiguration>& RewardedPreload() const { return _preloadConfigRewarded; }
    int BannerRetryAttempts() const { return banner_.RetryAttempts(); }

private:
    static Engine::Task<void> StartSequence(AdMobMediationManager* self, std::shared_ptr<bool> alive);
    void PreloadInterstitialAd();
    void PreloadRewardedAd();
    std::optional<Platform::Ads::PreloadConfiguration> GetPreloadConfiguration(Platform::Ads::AdFormat adFormat,
                                                                               const std::string& adUnitId, bool initializeAdFlag,
                                                                               int bufferSize) const;
    bool Blocked(const char* adType) const;
    void AnswerInterstitial(bool shown);
    void AnswerRewarded(RewardedAdResult result);

    Core::AdLifetime lifetime_;
    std::optional<Platform::Ads::PreloadConfiguration> _preloadConfigInterstitial, _preloadConfigRewarded;
    std::function<void(RewardedAdResult)> _rewardedAdCallback;
    bool _isRewardedAdRewardEarned = false;
    std::shared_ptr<Platform::Ads::InterstitialAd> currentInterstitialAd;
    std::shared_ptr<Platform::Ads::RewardedAd> currentRewardedAd;
    std::function<void(bool)> _interstitialAdCallback;
    InitState _initializationState = InitState::NotInitialized;
    AdPosition _bannerViewPosition = AdPosition::Bottom;
    bool _initializeBannerView = true;
    bool _initializeInterstitialAd = true;
    AdMobBanner banner_;
};

}  // namespace Tarvo::Ads::AdMob
