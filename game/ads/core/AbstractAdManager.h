#pragma once
// The contract of every ad manager: events, readiness, start with the rules, banner and the
// full-screen shows. Outcomes reach the game only as bools; failures never throw to callers.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/ads/core/AdManagerConfig.h"
#include "game/ads/core/AdManagerSettings.h"
#include "platform/ads/AdInfo.h"

#include <functional>
#include <optional>
#include <string_view>

namespace Tarvo::Ads::Core {

// The paid value of an AdMob impression: micros and the ISO currency code.
using AdValue = Platform::Ads::AdValue;

class AbstractAdManager {
public:
    enum class InitState { NotInitialized = 0, Initializing = 1, Initialized = 2 };
    enum class LoadState { NotLoaded = 0, Loading = 1, Loaded = 2 };
    enum class RewardedAdResult { NotInitialized = 0, NotLoaded = 1, Rewarded = 2, Cancelled = 3, FailedToDisplay = 4, FailedToLoad = 5 };

    virtual ~AbstractAdManager() = default;
    static std::string_view StateName(InitState state);

    static const AdManagerSettings* ADManagerSettings();
    // One text of the settings (a unit id, an app id); empty while there are no settings.
    static std::string SettingText(std::string (AdManagerSettings::*read)() const);
    bool IsBannerViewVisible = false;
    bool ShouldDisplayBannerView = false;

    Engine::Event<> AdMobInitialized;
    Engine::Event<> BannerAdClicked;
    Engine::Event<const AdValue&> AdMobAdPaid;
    Engine::Event<> InterstitialAdClosed;
    Engine::Event<> RewardedAdLoaded;
    Engine::Event<> BannerAdShown;
    Engine::Event<> BannerAdHidden;
    Engine::Event<> AnyBannerAdLoadFailed;
    Engine::Event<> AdMobBannerAdLoadFailed;

    virtual bool IsInterstitialAdReady() const = 0;
    virtual bool IsRewardedAdReady() const = 0;
    virtual void Init(const AdManagerSettings* adManagerSettings, BannerPosition bannerPosition,
                      std::optional<Engine::Color> bannerBackgroundColor, std::function<bool()> shouldLoadBannerViewGetter,
                      std::function<bool()> shouldShowBannerViewGetter, std::function<bool()> shouldLoadInterstitialGetter,
                      std::function<bool()> shouldShowInterstitialGetter, std::function<int()> interstitialShowIntervalGetter,
                      std::function<void(bool)> audioMuteStateSetter, bool cmpDoNotSell) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual Engine::Task<bool> ShowInterstitialAsync() = 0;
    virtual void ShowInterstitial(std::function<void(bool)> interstitialCallback) = 0;
    virtual Engine::Task<bool> ShowRewardedAdAsync() = 0;
    virtual void ShowRewardedAd(std::function<void(bool)> onComplete) = 0;

    // What every network of the manager is told: consent from the consent gate's answer (false
    // until it has answered), and the do-not-sell choice, also when it changes later.
    virtual void SetConsent(bool hasUserConsent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;

protected:
    static void SetSettings(const AdManagerSettings* settings);
};

}  // namespace Tarvo::Ads::Core
