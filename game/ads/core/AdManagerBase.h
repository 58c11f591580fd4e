#pragma once
// What both ad managers share above their networks: the rule getters kept at start, the
// interstitial gate with the minimum interval measured from the end of the last interstitial,
// the banner's rule test, and the asynchronous show forms, which complete on the main thread
// one dispatcher run after the callback form has answered.

#include "game/ads/core/AbstractAdManager.h"
#include "game/ads/core/AdLifetime.h"

namespace Tarvo::Ads::Core {

class AdManagerBase : public AbstractAdManager {
public:
    bool ShouldShowInterstitial() const;
    // Stamps the interval at the current real time since start.
    void ResetInterstitialShownTime();
    Engine::Task<bool> ShowInterstitialAsync() override;
    Engine::Task<bool> ShowRewardedAdAsync() override;
    // Real seconds since start-up when the last interstitial ended; 0 = none yet.
    double LastInterstitialShownTime() const { return _lastInterstitialShownTime; }

protected:
    void KeepRules(const AdManagerSettings* settings, std::function<bool()> shouldLoadBannerViewGetter,
                   std::function<bool()> shouldShowBannerViewGetter, std::function<bool()> shouldLoadInterstitialGetter,
                   std::function<bool()> shouldShowInterstitialGetter, std::function<int()> interstitialShowIntervalGetter);
    bool InitializeBannerView() const { return !_shouldLoadBannerViewGetter || _shouldLoadBannerViewGetter(); }
    bool InitializeInterstitial() const { return !_shouldLoadInterstitialGetter || _shouldLoadInterstitialGetter(); }
    // The banner rules and flags let a new ShowBanner through.
    bool BannerMayShow() const;

    AdLifetime lifetime_;
    std::function<bool()> _shouldLoadBannerViewGetter, _shouldShowBannerViewGetter, _shouldLoadInterstitialGetter,
        _shouldShowInterstitialGetter;
    std::function<int()> _interstitialShowIntervalGetter;
    double _lastInterstitialShownTime = 0;
};

}  // namespace Tarvo::Ads::Core
