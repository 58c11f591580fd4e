#pragma once
// The mediation SDK's banner, interstitial and rewarded units, for the MAX-first manager: starts
// the SDK with the consent flags, brings the three kinds up one after another, keeps one ad of
// each full-screen kind loaded, retries failed loads after 2^min(n, 5) seconds and reports each
// show's outcome through a callback. It applies no business rule. The SDK's callbacks arrive on
// its own thread; every handler carries its work over to the main thread first. The variants
// (floor insights, three-unit cascade) replace some of its virtual operations.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/ads/core/AbstractAdManager.h"
#include "game/ads/core/AdLifetime.h"
#include "platform/ads/MaxSdk.h"

#include <functional>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

namespace Tarvo::Ads::Max {

using Core::AbstractAdManager;
using InitState = AbstractAdManager::InitState;
using LoadState = AbstractAdManager::LoadState;
using RewardedAdResult = AbstractAdManager::RewardedAdResult;
using Platform::Ads::MaxAdInfo;
using Platform::Ads::MaxErrorInfo;
using Platform::Ads::MaxSdk;

class MaxAdManager {
public:
    static constexpr int kRetryCap = 5;
    static constexpr const char* kClass = "MaxAdManager";

    MaxAdManager();
    virtual ~MaxAdManager();
    MaxAdManager(const MaxAdManager&) = delete;
    MaxAdManager& operator=(const MaxAdManager&) = delete;

    virtual const char* TypeName() const { return kClass; }

    Engine::Event<> Initialized;
    Engine::Event<> BannerAdInitialized;
    Engine::Event<> BannerAdLoaded;
    Engine::Event<> BannerAdLoadFailed;
    Engine::Event<> BannerAdShown;
    Engine::Event<> BannerAdDestroyed;
    Engine::Event<> BannerAdClicked;
    Engine::Event<> RewardedAdLoaded;
    Engine::Event<const std::string&, const MaxAdInfo&> AdRevenuePaid;

    bool IsBannerAdVisible = false;
    InitState InitializationState() const { return _initializationState; }

    std::string BannerAdUnitId() const;
    std::string InterstitialAdUnitId() const;
    std::string RewardedAdUnitId() const;
    std::string BannerAdUnitIdForAmazon() const { return BannerAdUnitId(); }
    std::string RewardedAdUnitIdForAmazon() const { return RewardedAdUnitId(); }
    virtual std::string InterstitialAdUnitIdForAmazon() const { return InterstitialAdUnitId(); }

    virtual void Init(Platform::Ads::MaxBannerPosition bannerPosition, bool initializeBannerView, bool initializeInterstitialAd,
                      std::optional<Engine::Color> bannerBackgroundColor, std::function<void(bool)> audioMuteStateSetter,
                      bool cmpDoNotSell);
    // The consent gate's answer, given to the SDK before its start and again when it changes.
    void SetHasUserConsent(bool consent);
    void SetDoNotSell(bool doNotSell);

    bool TryShowBanner();
    void HideBanner();
    void DestroyBanner();

    virtual void LoadInterstitial();
    virtual bool IsInterstitialReady() const;
    virtual void ShowInterstitial(std::function<void(bool)> onComplete);
    virtual void LoadRewardedAd();
    virtual bool IsRewardedReady() const;
    virtual void ShowRewardedAd(std::function<void(RewardedAdResult)> rewardedAdCallback);

    void InitializeBannerAds(Platform::Ads::MaxBannerPosition bannerPosition, std::optional<Engine::Color> bannerBackgroundColor);
    virtual void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void ShowMediationDebugger();
    void OnInitialized() { Initialized.Invoke(); }

    // Read by tests.
    LoadState InterstitialLoadState() const { return _interstitialLoadState; }
    LoadState RewardedLoadState() const { return _rewardedLoadState; }
    int RetryAttempts(Platform::Ads::AdFormat format) const;

protected:
    virtual void OnInterstitialLoadedEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);
    virtual void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo);
    virtual void OnRewardedAdLoadedEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);
    virtual void OnRewardedAdFailedToLoadEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo);
    void OnInterstitialFailedToDisplayEvent();
    void OnInterstitialDismissedEvent();
    void OnAdRevenuePaid(const std::string& adUnitId, const MaxAdInfo& adInfo);

    // Subscribes a handler to an SDK slot: it runs on the main thread while this object lives,
    // and is unsubscribed with the object.
    template <typename... Args>
    void Subscribe(Platform::Ads::SdkCallbacks<Args...>& slot, std::type_identity_t<std::function<void(Args...)>> handler, bool banner = false);
    void SubscribeFullScreen(Platform::Ads::AdFormat format);
    bool Blocked(const char* adType) const;
    // Runs the start sequence once the SDK has called back.
    void SubscribeSdkInitialized(std::function<void()> onInitialized);
    void StartSdk(bool cmpDoNotSell, const std::vector<std::string>& adUnitIds);
    // The block test and the values every start keeps; false when the start must not go on.
    bool BeginStart(Platform::Ads::MaxBannerPosition bannerPosition, bool initializeBannerView,
                    std::optional<Engine::Color> bannerBackgroundColor, std::function<void(bool)> audioMuteStateSetter);
    void Mute(bool mute) const;

    Core::AdLifetime lifetime_;
    InitState _initializationState = InitState::NotInitialized;
    InitState _bannerInitializationState = InitState::NotInitialized;
    InitState _interstitialInitializationState = InitState::NotInitialized;
    InitState _rewardedInitializationState = InitState::NotInitialized;
    LoadState _interstitialLoadState = LoadState::NotLoaded;
    LoadState _rewardedLoadState = LoadState::NotLoaded;
    std::function<void(bool)> _interstitialShown;
    std::function<void(RewardedAdResult)> _rewardedAdCallback;
    std::function<void(bool)> _audioMuteStateSetter;
    bool _isBannerAdLoaded = false;
    int _retryAttemptBanner = 0, _retryAttemptInterstitial = 0, _retryAttemptRewarded = 0;
    bool _isRewarded = false;
    Platform::Ads::MaxBannerPosition _bannerPosition = Platform::Ads::MaxBannerPosition::BottomCenter;
    std::optional<Engine::Color> _bannerBackgroundColor;
    bool _initializeBannerView = true;
    bool _initializeInterstitialAd = true;
    bool hasUserConsent_ = false;

private:
    static Engine::Task<void> StartSequence(MaxAdManager* self, std::shared_ptr<bool> alive);
    void AnswerRewarded(RewardedAdResult result);

    std::vector<std::function<void()>> unsubscribe_;
    std::vector<std::function<void()>> bannerUnsubscribe_;
};

template <typename... Args>
void MaxAdManager::Subscribe(Platform::Ads::SdkCallbacks<Args...>& slot, std::type_identity_t<std::function<void(Args...)>> handler, bool banner) {
    std::shared_ptr<bool> alive = lifetime_.Token();
    int id = slot.Add([alive, handler](Args... args) {
        // Any thread: only the hop to the main thread happens here.
        Core::AdLifetime::Post(alive, [handler, args...] { handler(args...); });
    });
    (banner ? bannerUnsubscribe_ : unsubscribe_).push_back(slot.Unsubscriber(id));
}

}  // namespace Tarvo::Ads::Max
