/*
 * Checks the rules that decide whether interstitials and banners may load or show and how far
 * apart interstitials are, then the settings that supply ad unit IDs. RulesRig provides the
 * completed level count and the remote values, and the new-player caps also draw on bookkeeping in
 * the stored preferences. Those preferences outlive a rig, so the test that writes them clears
 * them before each case and at the end. The rules are asked directly, with no ad network involved.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/CultureInfo.h"
#include "engine/system/DateTime.h"
#include "game/ads/core/AdManagerConfig.h"
#include "game/ads/core/AdManagerSettings.h"
#include "game/ads/core/MyAdManager.h"
#include "game/core/data/GameDataController.h"
#include "game/core/navigation/UIManager.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/game/ads/AdTestRig.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {
using Tarvo::Ads::Core::AdManagerConfig;
using Tarvo::Ads::Core::AdManagerSettings;
using Engine::PlayerPrefs;

using AdTests::MapRemoteConfig;

// A run with the counters, the remote values and, for new players, the session bookkeeping.
struct RulesRig {
    // The rules member is already created when this body runs, so the remote values and the level
    // take effect only because the rules read them when asked.
    RulesRig(int completed, std::map<std::string, std::string, std::less<>> remote = {}) {
        Platform::RemoteConfigService::SetDefaultInstance(std::make_shared<MapRemoteConfig>(std::move(remote)));
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        data->HighestPuzzleIndex = completed;
    }
    Engine::World world;
    Engine::ScopedLogCapture log;
    // Tests raise the level through this pointer while the rig is running.
    GameDataController* data = nullptr;
    // Declared after the world, so the instance is created inside the new one.
    AdManagerConfig& rules = AdManagerConfig::CreateInstance();
};

void ClearBookkeeping() {
    for (const char* key : {MyAdManager::kNewPlayerKey, MyAdManager::kInstallTimeKey, MyAdManager::kSessionCountKey}) PlayerPrefs::DeleteKey(key);
}

TEST(AdRulesTest, TheInterstitialShowRuleFollowsTheStartLevelAndTheNewPlayerCaps) {
    const std::string installCap = R"({"interstitial_cap_first_install_enabled": true, "interstitial_cap_first_install_hour": 24})";
    // With both caps on, only the install cap counts: 5 hours pass the limit of 0, and the session
    // cap of 99 would have refused a first session.
    const std::string bothCaps = R"({"interstitial_cap_first_install_enabled": true, "interstitial_cap_first_install_hour": 0,
                                     "interstitial_cap_session_enabled": true, "interstitial_cap_session_count": 99})";
    const std::string sessionCap = R"({"interstitial_cap_session_enabled": true, "interstitial_cap_session_count": 3})";
    struct Case {
        const char* name;
        int completed;
        std::map<std::string, std::string, std::less<>> remote;
        bool newPlayer;
        // This and the session count are used only when newPlayer is set.
        double hoursSinceInstall;
        int sessions;
        bool shows;
    };
    // Caps must be exceeded, not just reached. Install time counts in whole hours, so 24.98 h
    // counts as 24 and is refused by a cap of 24, while 25 h passes. A session cap of 3 refuses
    // the third start and lets the fourth through. Caps that cannot be parsed hold nothing back.
    const Case cases[] = {
        {"defaults, 9 completed", 9, {}, false, 0, 0, false},
        {"defaults, 10 completed", 10, {}, false, 0, 0, true},
        {"multicap starts at 5", 5, {{"interstitial_multicap_enabled_android", "true"}, {"interstitial_multicap_caps_start_levels_android", "5,20,30"}}, false, 0, 0, true},
        {"install cap, 24 h 59 min", 12, {{"session_based_config_for_interstitial_android", installCap}}, true, 24.98, 1, false},
        {"install cap, 25 h", 12, {{"session_based_config_for_interstitial_android", installCap}}, true, 25.0, 1, true},
        {"both caps: only the install cap", 12, {{"session_based_config_for_interstitial_android", bothCaps}}, true, 5, 1, true},
        {"session cap, third start", 12, {{"session_based_config_for_interstitial_android", sessionCap}}, true, 0, 3, false},
        {"session cap, fourth start", 12, {{"session_based_config_for_interstitial_android", sessionCap}}, true, 0, 4, true},
        {"never a new player", 12, {{"session_based_config_for_interstitial_android", sessionCap}}, false, 0, 0, true},
        {"malformed caps", 12, {{"session_based_config_for_interstitial_android", "{oops"}}, true, 0, 1, true},
    };
    for (const Case& c : cases) {
        ClearBookkeeping();
        if (c.newPlayer) {
            PlayerPrefs::SetInt(MyAdManager::kNewPlayerKey, 1);
            // Stores one less than the case asks for, because the bookkeeping call below counts
            // the current start: for 3 sessions it stores 2 and the call makes it 3.
            PlayerPrefs::SetInt(MyAdManager::kSessionCountKey, c.sessions - 1);
            Engine::DateTime install = Engine::DateTime::UtcNow().AddHours(-c.hoursSinceInstall);
            // The format drops the seconds, which can make the install look up to a minute older.
            // 24.98 h is 24 h 58.8 min, so it still stays under 25 h.
            PlayerPrefs::SetString(MyAdManager::kInstallTimeKey, install.ToString("yyyy-MM-dd HH:mm", Engine::CultureInfo::Invariant()));
        }
        RulesRig rig(c.completed, c.remote);
        if (c.newPlayer) MyAdManager::SetSessionBasedConfigForRewardedAdUser();  // a later start: counts it
        EXPECT_EQ(rig.rules.ShouldShowInterstitialGetter(), c.shows) << c.name;
        // The interstitial is still allowed in this case, so the logged error is the only sign
        // that the caps were unreadable.
        if (std::string(c.name) == "malformed caps") {
            EXPECT_TRUE(rig.log.Contains("ShouldShowInterstitialGetter()-->", Engine::LogLevel::Error)) << c.name;
        }
    }
    // Leaves no new-player state behind for the tests that follow.
    ClearBookkeeping();
}

// A cap is the number sent or the caps are refused: one that does not fit an int never reads
// as another number (2^32 + 3 sessions as 3).
TEST(AdRulesTest, NewPlayerCapsBeyondAWholeNumberAreRefused) {
    using Tarvo::Ads::Core::SessionBasedConfigForInterstitialAd;
    // Besides the wrapping example, these are the values just past either end of a 32-bit int and
    // the extremes of the 64-bit types, so a parser that narrows from a wider type is caught as
    // well.
    for (const char* number : {"4294967299", "2147483648", "-2147483649", "18446744073709551615", "-9223372036854775808"}) {
        for (const char* key : {"interstitial_cap_first_install_hour", "interstitial_cap_session_count"}) {
            const std::string text = std::string("{\"") + key + "\": " + number + "}";
            EXPECT_THROW(SessionBasedConfigForInterstitialAd::Parse(text), std::invalid_argument) << text;
        }
    }
    // Both ends of the int range are themselves accepted.
    const auto widest = SessionBasedConfigForInterstitialAd::Parse(
        R"({"interstitial_cap_first_install_hour": 2147483647, "interstitial_cap_session_count": -2147483648})");
    EXPECT_EQ(widest.InterstitialCapFirstInstallHour, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would have
    // a wider type.
    EXPECT_EQ(widest.InterstitialCapSessionCount, -2147483647 - 1);
}

TEST(AdRulesTest, TheIntervalFollowsTheCapsByLevel) {
    struct Case {
        const char* name;
        int completed;
        std::map<std::string, std::string, std::less<>> remote;
        int interval;
    };
    const std::string on = "true";
    // The level is the completed count plus one, so 18 completed means level 19. With the default
    // caps the interval is 90 s there, drops to 60 s on reaching level 20 and to 30 s on reaching
    // level 30. A single listed cap serves level 26 as well, and a list without any number gives
    // way to the single cap, here 45 s.
    const Case cases[] = {
        {"single cap", 3, {}, 60},
        {"multicap, level 19", 18, {{"interstitial_multicap_enabled_android", on}}, 90},
        {"multicap, level 20", 19, {{"interstitial_multicap_enabled_android", on}}, 60},
        {"multicap, level 29", 28, {{"interstitial_multicap_enabled_android", on}}, 60},
        {"multicap, level 30", 29, {{"interstitial_multicap_enabled_android", on}}, 30},
        {"fewer caps than start levels", 25, {{"interstitial_multicap_enabled_android", on}, {"interstitial_multicap_caps_android", "90"}}, 90},
        {"no readable cap falls back to the single cap", 25,
         {{"interstitial_multicap_enabled_android", on}, {"interstitial_multicap_caps_android", "x, ,y"}, {"interstitial_cap_in_seconds", "45"}}, 45},
    };
    for (const Case& c : cases) {
        RulesRig rig(c.completed, c.remote);
        EXPECT_EQ(AdManagerConfig::GetInterstitialCap(), c.interval) << c.name;
    }
}

TEST(AdRulesTest, BannerAndLoadRulesFollowTheScreenTheLevelAndTheSubscription) {
    RulesRig rig(0);
    // Loading does not wait for the level that showing needs, so an ad can be ready in advance.
    EXPECT_TRUE(rig.rules.ShouldLoadInterstitialGetter());
    EXPECT_FALSE(rig.rules.ShouldShowBannerGetter());  // level 1 not yet completed
    // The same rules object sees the change, so the level is read on each call and not remembered.
    rig.data->HighestPuzzleIndex = 1;
    EXPECT_TRUE(rig.rules.ShouldShowBannerGetter());
    Manager::AddUIManager(Engine::GameObject::Create("UIManager"));
    EXPECT_FALSE(rig.rules.ShouldShowBannerGetter());  // the home screen is showing
    int owner = 0;
    // A gameplay entry on the back stack means the player has left the home screen, which brings
    // the banner back.
    Manager::UIManager::instance()->AddToBackButtonStack(
        Manager::BackAction(Engine::Action::Named(&owner, "gameplay", [] {}), "gameplay"), Manager::MenuType::Gameplay);
    EXPECT_TRUE(rig.rules.ShouldShowBannerGetter());

    // With both hooks answering true, the load allowed at the start and the banner allowed just
    // above are refused.
    AdManagerConfig::Services().vipSubscriptionExists = [] { return true; };
    AdManagerConfig::Services().hasSubscription = [] { return true; };
    EXPECT_FALSE(rig.rules.ShouldLoadInterstitialGetter());
    EXPECT_FALSE(rig.rules.ShouldShowBannerGetter());
    EXPECT_FALSE(rig.rules.ShouldShowInterstitialGetter());
}

TEST(AdManagerSettingsTest, TestModeAndTheBackfillListCleaning) {
    AdManagerSettings settings;
    settings._adMobAndroidMainBannerAdUnitId = "  main-banner ";
    // Entries are trimmed, and those that are missing or blank are dropped; the remaining two keep
    // their order.
    settings._adMobAndroidBackfillRewardedAdUnitIds =
        std::vector<std::optional<std::string>>{"  first  ", "", std::nullopt, " \t", "second"};
    EXPECT_EQ(settings.AdMobPreloadBannerAdUnitId(), "main-banner");
    EXPECT_EQ(settings.AdMobBackfillRewardedAdUnitIds(), (std::vector<std::string>{"first", "second"}));
    // Test mode wins over IDs that are filled in, and the backfill list shrinks from two entries
    // to the one test ID.
    settings._isAdMobTestModeActive = true;
    EXPECT_EQ(settings.AdMobPreloadBannerAdUnitId(), AdManagerSettings::AdMobBannerAdTestID);
    EXPECT_EQ(settings.AdMobAppOpenAdUnitId(), AdManagerSettings::AdMobAppOpenAdTestID);
    EXPECT_EQ(settings.AdMobBackfillRewardedAdUnitIds(), std::vector<std::string>{AdManagerSettings::AdMobRewardedAdTestID});
    EXPECT_FALSE(settings.IsNeftaActive());
    // An unknown mediation name yields no settings at all instead of falling back to a default.
    EXPECT_FALSE(AdManagerSettings::Parse(R"({"androidMediation": "Other"})").settings);
    EXPECT_EQ(AdManagerSettings::Shipped().AndroidMediation(), Tarvo::Ads::Core::MediationType::AdmobMediation);
}

}  // namespace
