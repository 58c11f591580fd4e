/*
 * Gates banners and interstitials through optional getters, where an unset getter does not block,
 * and turns the callback show calls into awaitable tasks. The interval test counts from the stamp
 * written by ResetInterstitialShownTime, so without that stamp no interval is enforced.
 */
#include "game/ads/core/AdManagerBase.h"

#include "engine/core/Time.h"

namespace Tarvo::Ads::Core {

void AdManagerBase::KeepRules(const AdManagerSettings* settings, std::function<bool()> shouldLoadBannerViewGetter,
                              std::function<bool()> shouldShowBannerViewGetter, std::function<bool()> shouldLoadInterstitialGetter,
                              std::function<bool()> shouldShowInterstitialGetter, std::function<int()> interstitialShowIntervalGetter) {
    SetSettings(settings);
    _shouldLoadBannerViewGetter = std::move(shouldLoadBannerViewGetter);
    _shouldShowBannerViewGetter = std::move(shouldShowBannerViewGetter);
    _shouldLoadInterstitialGetter = std::move(shouldLoadInterstitialGetter);
    _shouldShowInterstitialGetter = std::move(shouldShowInterstitialGetter);
    _interstitialShowIntervalGetter = std::move(interstitialShowIntervalGetter);
}

// Both rules must pass before the interval counts. With interval 30 and a stamp of 100, 129.9 is
// refused and 130 passes; an interval or stamp of 0 passes at once.
bool AdManagerBase::ShouldShowInterstitial() const {
    if (_shouldLoadInterstitialGetter && !_shouldLoadInterstitialGetter()) return false;
    if (_shouldShowInterstitialGetter && !_shouldShowInterstitialGetter()) return false;
    if (!_interstitialShowIntervalGetter) return true;
    int interval = _interstitialShowIntervalGetter();
    if (interval == 0 || _lastInterstitialShownTime == 0) return true;
    return static_cast<float>(Engine::Time::realtimeSinceStartup() - _lastInterstitialShownTime) >= static_cast<float>(interval);
}

void AdManagerBase::ResetInterstitialShownTime() { _lastInterstitialShownTime = Engine::Time::realtimeSinceStartup(); }

// Either flag refuses too, so a banner already visible or already asked for is not shown a second
// time.
bool AdManagerBase::BannerMayShow() const {
    if (_shouldLoadBannerViewGetter && !_shouldLoadBannerViewGetter()) return false;
    if (_shouldShowBannerViewGetter && !_shouldShowBannerViewGetter()) return false;
    return !IsBannerViewVisible && !ShouldDisplayBannerView;
}

Engine::Task<bool> AdManagerBase::ShowInterstitialAsync() {
    Engine::TaskCompletionSource<bool> source;
    std::shared_ptr<bool> alive = lifetime_.Token();
    // The callback holds copies of the source and the life token, not `this`, so a late answer
    // touches no destroyed manager; its result is then dropped and the task is not completed by
    // it.
    ShowInterstitial([source, alive](bool shown) mutable {
        AdLifetime::Post(alive, [source, shown]() mutable { source.TrySetResult(shown); });
    });
    return source.Task();
}

Engine::Task<bool> AdManagerBase::ShowRewardedAdAsync() {
    Engine::TaskCompletionSource<bool> source;
    std::shared_ptr<bool> alive = lifetime_.Token();
    ShowRewardedAd([source, alive](bool rewarded) mutable {
        AdLifetime::Post(alive, [source, rewarded]() mutable { source.TrySetResult(rewarded); });
    });
    return source.Task();
}

}  // namespace Tarvo::Ads::Core
