#pragma once
// Shows an app-open ad when the player comes back to the game from another app (and, when a
// hook allows, when the game starts). It keeps one loaded ad at a time, valid for four hours,
// and shows none over another ad, none after a safe exit (a purchase or a banner click-
// through), and none in cooldown. A failed load is retried with a growing pause and an ad that
// expired unshown is replaced at the next show attempt. Started by the ad service once AdMob has initialised.
// Expiry and cooldowns are measured on the engine's real-time clock, so a change of the
// device clock neither expires an ad early nor keeps a stale one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/system/DateTime.h"

#include <functional>
#include <string>

namespace Tarvo::Ads::AppOpenAd {

class AppOpenAdManager : public Engine::Behaviour {
public:
    static constexpr const char* kObjectName = "AppOpenAdManager";
    static constexpr const char* SHOW_ONRESUME_EVENT_NAME = "c_ad_openads_onresume_total";
    static constexpr const char* SHOW_ONSTART_EVENT_NAME = "c_ad_openads_onstart_total";
    static constexpr const char* AD_IMPRESSION_EVENT_NAME = "c_ad_openads_impression_total";
    static constexpr const char* AD_CLICK_EVENT_NAME = "c_ad_openads_click_total";
    static constexpr const char* LAST_SHOWN_DATE_KEY = "com.tarvo.appOpenAd.lastShownDate";
    static constexpr double kValidHours = 4;
    static constexpr int kRetryCap = 5;  // a failed load is tried again after 2^min(n, 5) s

    static void Init(std::function<bool()> shouldShowAppOpenAdGetter, std::function<bool()> shouldShowOnStartGetter,
                     std::function<bool()> shouldShowOnResumeGetter, std::function<int()> onStartShowIntervalInHoursGetter,
                     std::function<int()> onResumeShowIntervalInSecondsGetter,
                     std::function<int()> safeExitIntervalInSecondsGetter,
                     std::function<void(const std::string&)> logFirebaseEventAction);
    static void SetSafeExit(float autoResetDelay);
    static void SetWatchingAdsStatus(bool status);
    static bool IsWatchingAds();
    static bool IsSafeExit();
    static void SetIsSafeExit(bool value);
    static bool IsInitialized();
    static bool ShouldShowAppOpenAd();
    static bool CanShowAd();
    static std::string AppOpenAdUnitId();
    static void LoadAd(std::function<void()> onAdLoaded);
    static void ShowAd(std::function<void(bool)> callback);
    static void DestroyAd();
    static void TryShowStartAd();

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    static void OnForeground();
};

}  // namespace Tarvo::Ads::AppOpenAd
