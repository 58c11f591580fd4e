#pragma once
// The ad rules: predicates the ad manager asks before it loads or shows a banner or an
// interstitial, and the interval between interstitials, made from remote configuration, the
// player's progress, the shop state and the session caps for new players. Built once when ads
// start; every rule reads its inputs at the moment it is asked.

#include "engine/core/Math.h"
#include "platform/analytics/AnalyticsService.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvo::Ads::Core {

enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

// The remote caps on interstitials for new players.
struct SessionBasedConfigForInterstitialAd {
    bool InterstitialCapFirstInstallEnabled = false;
    int InterstitialCapFirstInstallHour = 0;
    bool InterstitialCapSessionEnabled = false;
    int InterstitialCapSessionCount = 0;

    // Throws std::invalid_argument for a text that is not such a record.
    static SessionBasedConfigForInterstitialAd Parse(std::string_view json);
};

class AdManagerConfig {
public:
    static constexpr const char* kInstallTimeFormat = "yyyy-MM-dd HH:mm";

    // What the rules read above the ads, installed by the composition; unset: no subscription
    // feature, no subscriber, no analytics, no music, not "do not sell".
    struct Hooks {
        std::function<bool()> vipSubscriptionExists;
        std::function<bool()> hasSubscription;
        std::function<void(const std::string&, const std::vector<Platform::AnalyticsParameter>&)> logFirebaseEvent;
        std::function<void(bool)> muteMusic;
        std::function<bool()> isDoNotSell;
    };
    static Hooks& Services();

    static AdManagerConfig& CreateInstance();
    static AdManagerConfig* Instance();

    void Initialize();
    bool ShouldLoadInterstitialGetter() const;
    bool ShouldShowInterstitialGetter() const;
    bool ShouldShowBannerGetter() const;
    static int GetInterstitialCap();
    static int GetInterstitialCapByLevel();

    std::function<std::string()> AdBlockerDeviceJsonGetter;
    std::function<std::string()> AdBlockerRamJsonGetter;
    std::function<void(const std::string&, const std::vector<Platform::AnalyticsParameter>&)> AdBlockerLogFirebaseEventAction;
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
    Engine::Color bannerBackgroundColor{1, 1, 1, 0};
    std::function<bool()> shouldLoadBannerViewGetter, shouldShowBannerViewGetter, shouldLoadInterstitialGetter,
        shouldShowInterstitialGetter;
    std::function<int()> interstitialShowIntervalGetter;
    std::function<void(bool)> audioMuteAction;
    bool cmpDoNotSell = false;
    std::function<bool()> AppOpenAdShouldShowGetter, AppOpenAdShouldShowOnStartGetter, AppOpenAdShouldShowOnResumeGetter;
    std::function<int()> AppOpenAdSonStartShowIntervalInHoursGetter, AppOpenAdOnResumeShowIntervalInSecondGetter,
        AppOpenAdSafeExistIntervalInSecondGetter;
    std::function<void(const std::string&)> AppOpenAdSLogFirebaseEventAction;
};

}  // namespace Tarvo::Ads::Core
