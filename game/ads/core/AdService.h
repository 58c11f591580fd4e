#pragma once
// Owns the one active ad manager of the run. Until consent has let the ad layer start (and a
// manager exists) every operation does nothing and reports false. Around every full-screen
// show it sets the app-open ads' watching flag, so that a return to the game during the ad
// shows no app-open ad.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "game/ads/core/AbstractAdManager.h"

#include <functional>

namespace Tarvo::Ads::Core {

class AdService {
public:
    static constexpr const char* kInitLog = "AdService.InitAdManager Init called...";

    // The start-up sequence, run once through the consent gate.
    static void InitAdManager(const AdManagerSettings* adManagerSettings);
    static void InitializeAppOpenAdManager();
    // How many times the ad layer was started in this run (the consent gate allows one).
    static int InitCount();

    static AbstractAdManager* AdManager();
    static const AdManagerSettings* AdManagerSettingsAsset();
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

    // What the ad networks are told about consent, from the consent gate's answer; and the
    // do-not-sell choice whenever it changes.
    static void SetConsent(bool hasUserConsent);
    static void SetDoNotSell(bool doNotSell);

    static Engine::Event<>& RewardedAdLoaded();
};

}  // namespace Tarvo::Ads::Core
