#pragma once
// The classic one-ad-at-a-time loader that both ad managers use as their second source: one
// banner view, one interstitial kept loaded, and one rewarded ad kept loaded per configured
// backfill rewarded unit. It brings the kinds up one after another with long pauses (banner at
// once, interstitial 8 s later, rewarded 10 s after that), retries failed loads (banner and
// rewarded 2^min(n, 6) s, interstitial 2^min(n, 5) s), reports each show's outcome through a
// callback and raises its paid impressions with a format name and the unit id. Every SDK
// callback is carried over to the main thread before it acts.

#include "engine/core/Event.h"
#include "game/ads/core/AbstractAdManager.h"
#include "game/ads/admob/AdMobBanner.h"
#include "game/ads/core/AdLifetime.h"
#include "platform/ads/GoogleMobileAds.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tarvo::Ads::AdMob {

using Core::AbstractAdManager;
using Core::AdValue;
using InitState = AbstractAdManager::InitState;
using LoadState = AbstractAdManager::LoadState;
using RewardedAdResult = AbstractAdManager::RewardedAdResult;
using Platform::Ads::AdPosition;

class AdMobBackfillManager : public AdMobBannerEvents {
public:
    static constexpr int kBannerRetryCap = 6, kInterstitialRetryCap = 5, kRewardedRetryCap = 6;
    static constexpr int kInterstitialWaitMs = 8000, kRewardedWaitMs = 10000;
    static constexpr const char* kPrefix = "AdManager::AdMobBackfillManager: ";

    // One backfill rewarded unit.
    class RewardedAdElement {
    public:
        void InitRewardedElement(AdMobBackfillManager* parent, std::string rewardedAdUnitId, int rewardedIndex);
        void RequestRewardedAd();
        void DestroyRewardedAd();
        bool ShowRewardedAd(std::function<void(RewardedAdResult)> callback);
        bool IsRewardedAdReady() const { return _rewardedAd && _rewardedAd->CanShowAd(); }
        const std::string& AdUnitId() const { return _rewardedAdUnitId; }
        int Index() const { return _rewardedIndex; }
        LoadState State() const { return _rewardedLoadState; }
        int RetryAttempts() const { return _retryAttemptRewardedAd; }

    private:
        void Answer(RewardedAdResult result);
        AdMobBackfillManager* _parent = nullptr;
        std::string _rewardedAdUnitId;
        int _rewardedIndex = 0;
        std::shared_ptr<Platform::Ads::RewardedAd> _rewardedAd;
        std::function<void(RewardedAdResult)> _rewardedAdCallback;
        int _retryAttemptRewardedAd = 0;
        bool _isRewardedAdRewardEarned = false;
        LoadState _rewardedLoadState = LoadState::NotLoaded;
    };

    AdMobBackfillManager();
    AdMobBackfillManager(const AdMobBackfillManager&) = delete;
    AdMobBackfillManager& operator=(const AdMobBackfillManager&) = delete;

    bool IsBannerViewVisible() const { return banner_.IsBannerViewVisible; }
    Engine::Event<> Initialized;
    Engine::Event<const std::string&, const std::string&, const AdValue&> BannerViewAdPaid;
    Engine::Event<const std::string&, const std::string&, const AdValue&> InterstitialAdPaid;
    Engine::Event<> RewardedAdLoaded;
    Engine::Event<const std::string&, const std::string&, const AdValue&> RewardedAdPaid;

    std::string BannerAdUnitId() const;
    std::string InterstitialAdUnitId() const;
    // The settings' rewarded units without empty or repeated entries, built once; null when none.
    const std::vector<std::string>* RewardedAdUnitIds();

    void Init(AdPosition bannerViewPosition, bool initializeBannerView, bool initializeInterstitialAd);
    void InitWithoutMobileAdsInitialization(AdPosition bannerViewPosition, bool initializeBannerView, bool initializeInterstitialAd);
    InitState InitializationState() const { return _initializationState; }

    bool TryShowBannerView();
    void HideBannerView();
    void DestroyBannerView();

    bool IsInterstitialReady() const;
    void ShowInterstitial(std::function<void(bool)> onComplete);
    bool IsRewardedReady() const;
    void ShowRewardedAd(std::function<void(RewardedAdResult)> callback);

    // Read by tests.
    LoadState InterstitialLoadState() const { return _interstitialLoadState; }
    int InterstitialRetryAttempts() const { return _retryAttemptInterstitialAd; }
    int BannerRetryAttempts() const { return banner_.RetryAttempts(); }
    const std::vector<std::unique_ptr<RewardedAdElement>>& RewardedAdElements() const { return _rewardedAdElements; }

private:
    void InitCompleteCallback();
    static Engine::Task<void> StartSequence(AdMobBackfillManager* self, std::shared_ptr<bool> alive);
    void RequestInterstitialAd();
    void DestroyInterstitialAd();
    void OnInterstitialLoaded(std::shared_ptr<Platform::Ads::InterstitialAd> ad, std::optional<Platform::Ads::AdError> error);
    void InterstitialLoadFailed(const std::string& message);
    void AnswerInterstitial(bool shown);
    bool Blocked(const char* adType, int index = 0) const;

    Core::AdLifetime lifetime_;
    std::vector<std::string> _tempAdMobRewardedAdUnitIds;
    bool _isAdMobRewardedAdUnitListCreated = false;
    LoadState _interstitialLoadState = LoadState::NotLoaded;
    std::function<void(bool)> _interstitialAdCallback;
    int _retryAttemptInterstitialAd = 0;
    std::shared_ptr<Platform::Ads::InterstitialAd> _interstitialAd;
    InitState _initializationState = InitState::NotInitialized;
    AdPosition _bannerViewPosition = AdPosition::Bottom;
    std::vector<std::unique_ptr<RewardedAdElement>> _rewardedAdElements;
    bool _initializeBannerView = true;
    bool _initializeInterstitialAd = true;
    bool _shouldLoadBackFillBannerView = true;
    AdMobBanner banner_;
};

}  // namespace Tarvo::Ads::AdMob
