#pragma once
// The advertising facade the game calls: banner, interstitial and rewarded ads, and whether
// they are ready. Every call goes to the ad service; nothing about ads starts before consent:
// when the component starts it hands its start-up operation to the consent gate. It also keeps
// the session bookkeeping the interstitial rules read and the RewardedAdWatched list through
// which features learn of every rewarded show.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "game/ads/core/AdManagerSettings.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <functional>
#include <string>

class MyAdManager : public SingletonBehaviour<MyAdManager> {
public:
    static constexpr const char* kNewPlayerKey = "com.tarvo.ads.sessionBasedUser";
    static constexpr const char* kInstallTimeKey = "com.tarvo.ads.installTimeUtc";
    static constexpr const char* kSessionCountKey = "com.tarvo.ads.sessionCount";
    static constexpr const char* kInstallTimeFormat = "yyyy-MM-dd HH:mm";

    static void ShowBanner();
    static void HideBanner();
    static void DestroyBanner();
    static bool IsBannerViewVisible();
    static bool ShouldDisplayBannerView();
    static bool IsInterstitialAdReady();
    static bool IsRewardedAdReady();
    static void ShowInterstitial(std::function<void(bool)> onComplete);
    static Engine::Task<bool> ShowInterstitialAsync(std::function<void(bool)> onComplete = {});
    static void ShowRewardedAd(std::function<void(bool)> onComplete);
    static Engine::Task<bool> ShowRewardedAdAsync(std::function<void(bool)> onComplete = {});

    // The once-per-start bookkeeping of a new player's sessions (asked by the level timer).
    static void SetSessionBasedConfigForRewardedAdUser();
    static bool SessionBasedConfigForInterstitialAdUser();
    static int SessionBasedConfigForInterstitialAdTotalSessionCount();

    // Raised with the result of every rewarded show made through the facade.
    static Engine::Event<bool>& RewardedAdWatched();
    static Engine::Event<>& RewardedAdLoaded();

    // The settings handed to the ad service (the shipped ones unless a scene sets others).
    const Tarvo::Ads::Core::AdManagerSettings* _adManagerSettings = &Tarvo::Ads::Core::AdManagerSettings::Shipped();

    // The ad start handed to the consent gate.
    void InitAdManager();

    // The consent gate sits above the ads: the composition hands it the ad start through this
    // hook (an unset hook starts nothing, as without consent).
    struct Hooks {
        std::function<void(std::function<void()> initAdManager)> initAfterConsent;
    };
    static Hooks& Services();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::EventToken rewardedLoadedToken_;
};
