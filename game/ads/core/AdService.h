#pragma once
// Owns the one active ad manager of the run. Until consent has let the ad layer start (and a
// manager exists) every operation does nothing and reports false.

#include "engine/async/Task.h"
#include "engine/core/Event.h"

#include <functional>

namespace Tarvo::Ads::Core {

class AdService {
public:
    static constexpr const char* kInitLog = "AdService.InitAdManager Init called...";

    // The start-up sequence, run once through the consent gate.
    static void InitAdManager();
    // How many times the ad layer was started in this run (the consent gate allows one).
    static int InitCount();

    static bool HasAdManager();
    static bool IsBannerViewVisible();
    static bool ShouldDisplayBannerView();
    static bool IsInterstitialAdReady();
    static bool IsRewardedAdReady();
    static void ShowBanner();
    static void HideBanner();
    static void DestroyBanner();
    static void ShowInterstitial(std::function<void(bool)> onComplete);
    static Engine::Task<bool> ShowInterstitialAsync(std::function<void(bool)> onComplete);
    static void ShowRewardedAd(std::function<void(bool)> onComplete);
    static Engine::Task<bool> ShowRewardedAdAsync(std::function<void(bool)> onComplete);

    static Engine::Event<>& RewardedAdLoaded();
};

}  // namespace Tarvo::Ads::Core
