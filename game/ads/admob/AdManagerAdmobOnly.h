#pragma once
// The AdMob-only ad manager: the preload source first (it starts the SDK, owns the banner and
// keeps buffers of ready ads) and the backfill second (started on the same SDK once it is up,
// without a banner). It applies the interstitial rules and interval, shows only the preload
// banner, falls back from preload to backfill per show (never after a rewarded ad the player
// closed early) and reports every paid impression to attribution.

#include "game/ads/admob/AdMobBackfillManager.h"
#include "game/ads/admob/AdMobMediationManager.h"
#include "game/ads/core/AdManagerBase.h"

#include <memory>

namespace Tarvo::Ads::AdMob {

class AdManagerAdmobOnly : public Core::AdManagerBase {
public:
    static AdManagerAdmobOnly* Instance();

    bool IsInterstitialAdReady() const override;
    bool IsRewardedAdReady() const override;
    void Init(const Core::AdManagerSettings* settings, Core::BannerPosition bannerPosition, std::optional<Engine::Color> bannerBackgroundColor,
              std::function<bool()> shouldLoadBannerViewGetter, std::function<bool()> shouldShowBannerViewGetter,
              std::function<bool()> shouldLoadInterstitialGetter, std::function<bool()> shouldShowInterstitialGetter,
              std::function<int()> interstitialShowIntervalGetter, std::function<void(bool)> audioMuteStateSetter, bool cmpDoNotSell) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void ShowInterstitial(std::function<void(bool)> callback) override;
    void ShowRewardedAd(std::function<void(bool)> callback) override;
    void SetConsent(bool hasUserConsent) override;
    void SetDoNotSell(bool doNotSell) override;

    bool CanUseAdMobPreload() const { return ADManagerSettings() && _adMobMediationManager; }
    bool CanUseAdMobBackfill() const { return ADManagerSettings() && _adMobBackfillManager; }
    AdMobMediationManager* Preload() const { return _adMobMediationManager.get(); }
    AdMobBackfillManager* Backfill() const { return _adMobBackfillManager.get(); }

private:
    void OnAdMobInitialized();
    void OnAdMobAdPaid(const Core::AdValue& adValue);
    void InitAdMobBackfill(AdPosition position, bool initializeBannerView, bool initializeInterstitial);
    std::function<void(bool)> InterstitialShowCallback(std::function<void(bool)> callback);
    void ShowBackfillRewarded(std::function<void(bool)> callback);

    std::unique_ptr<AdMobMediationManager> _adMobMediationManager;
    std::unique_ptr<AdMobBackfillManager> _adMobBackfillManager;
    std::vector<Engine::EventToken> tokens_;
};

}  // namespace Tarvo::Ads::AdMob
