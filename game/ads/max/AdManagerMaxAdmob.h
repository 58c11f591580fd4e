#pragma once
// The MAX-first ad manager: the mediation SDK first, through the MAX manager that remote
// configuration chooses at start (plain or with floor insights), and the AdMob backfill second.
// It applies the interstitial rules and interval, arbitrates which network's banner is on
// screen, falls back from MAX to AdMob per ad kind (never after a rewarded ad the player
// closed early), starts header bids once MAX is up, and reports revenue to analytics,
// attribution and the social network.

#include "game/ads/admob/AdMobBackfillManager.h"
#include "game/ads/core/AdManagerBase.h"
#include "game/ads/max/AmazonAdManager.h"
#include "game/ads/max/MaxAdManager.h"

#include <memory>

namespace Tarvo::Ads::Max {

class AdManagerMaxAdmob : public Core::AdManagerBase {
public:
    static constexpr const char* kClass = "AdManagerMaxAdmob";
    static constexpr const char* kW3Reason = "Android does not support W3, mapped 2 to 3 (Nefta).";
    static constexpr const char* kInvalidReason = "Invalid RC value ({0}), fallback to {1}.";
    static constexpr const char* kNeftaReason = "Nefta selected but settings are incomplete, fallback to MaxAdManager.";
    static constexpr const char* kDecisionLine = "{0}: manager selection rawRc={1}, effectiveRc={2}, selected={3}, reason={4}";

    static AdManagerMaxAdmob* Instance();
    ~AdManagerMaxAdmob() override;

    Engine::Event<> MaxAdInitialized;
    Engine::Event<> MaxBannerAdLoadFailed;
    Engine::Event<> MaxAdRevenuePaid;

    bool IsInterstitialAdReady() const override;
    bool IsRewardedAdReady() const override;
    void Init(const Core::AdManagerSettings* adManagerSettings, Core::BannerPosition bannerPosition,
              std::optional<Engine::Color> bannerBackgroundColor, std::function<bool()> shouldLoadBannerViewGetter,
              std::function<bool()> shouldShowBannerViewGetter, std::function<bool()> shouldLoadInterstitialGetter,
              std::function<bool()> shouldShowInterstitialGetter, std::function<int()> interstitialShowIntervalGetter,
              std::function<void(bool)> audioMuteStateSetter, bool cmpDoNotSell) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void ShowInterstitial(std::function<void(bool)> interstitialCallback) override;
    void ShowRewardedAd(std::function<void(bool)> onComplete) override;
    void SetConsent(bool hasUserConsent) override;
    void SetDoNotSell(bool doNotSell) override;

    // Builds the MAX manager that "ad_manager_type_android" names and logs the decision.
    std::unique_ptr<MaxAdManager> SelectMaxAdManagerByRc();
    static std::string AppendFallbackReason(const std::string& currentReason, const std::string& newReason);
    static void SendToFacebook(const std::string& adNetwork, const std::string& adFormat, const std::string& adUnitId, double revenue,
                               const std::string& currency);

    bool CanUseMax() const;
    bool CanUseAdMob() const;
    bool HasInit() const;
    MaxAdManager* MaxManager() const { return _maxAdManager.get(); }
    AdMob::AdMobBackfillManager* Backfill() const { return _adMobBackfillManager.get(); }
    AmazonAdManager* Amazon() const { return _amazonAdManager.get(); }

    static Platform::Ads::MaxBannerPosition MaxPosition(Core::BannerPosition position);
    static Platform::Ads::AdPosition AdMobPosition(Core::BannerPosition position);

private:
    void OnMaxAdInitialized();
    void OnMaxAdRevenuePaid(const std::string& adUnitId, const MaxAdInfo& adInfo);
    void OnAdMobAdPaid(const std::string& adFormat, const std::string& adUnitId, const Core::AdValue& adValue);
    void OnMaxBannerAdLoaded();
    void OnAdMobBannerAdLoaded();
    void OnMaxBannerAdShown();
    void OnInterstitialAdClosed();
    void ShowBackfillInterstitial(std::function<void(bool)> callback);
    void ShowBackfillRewarded(std::function<void(bool)> callback);

    std::unique_ptr<MaxAdManager> _maxAdManager;
    std::unique_ptr<AdMob::AdMobBackfillManager> _adMobBackfillManager;
    std::unique_ptr<AmazonAdManager> _amazonAdManager;
    std::vector<Engine::EventToken> tokens_;
    std::vector<std::function<void()>> sdkUnsubscribe_;
    bool hasUserConsent_ = false;
};

}  // namespace Tarvo::Ads::Max
