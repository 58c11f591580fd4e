#pragma once
// The advertising facade as gameplay calls it: the banner and the interstitial. Until an ad
// manager is installed (no ad network is set up yet), every call does what the game expects
// without ads: the banner calls do nothing and no interstitial is shown.

#include "engine/async/Task.h"

#include <functional>

class MyAdManager {
public:
    // What an installed ad manager provides; an unset operation counts as "no ad manager".
    struct AdServices {
        std::function<void()> showBanner;
        std::function<void()> hideBanner;
        std::function<bool()> isInterstitialAdReady;
        // Shows an interstitial; completes with whether one was shown.
        std::function<Engine::Task<bool>()> showInterstitial;
    };
    static AdServices& Services();

    static void ShowBanner();
    static void HideBanner();
    static bool IsInterstitialAdReady();
    // Shows an interstitial when possible; `onComplete` hears whether one was shown, and the
    // task completes after it.
    static Engine::Task<bool> ShowInterstitialAsync(std::function<void(bool)> onComplete);
};
