#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/core/AdManagerSettings.h"
#include "game/ads/core/AdService.h"
#include "game/ads/core/MyAdManager.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/rewards/ads/RemoveAdsScreenManager.h"
#include "tests/game/rewards/RewardRig.h"

#include <gtest/gtest.h>

namespace {

using ScreenManager::RemoveAdsScreenManager;

class RemoveAdsStateTest : public RewardTest::RewardRig {
protected:
    // The ad layer started as the consent gate starts it, for a player past the first
    // interstitial level; the networks' preloads filled.
    void StartAds() {
        Tarvo::Utilities::ThreadDispatcher::Init();
        data->HighestPuzzleIndex = 12;
        settings._isAdMobTestModeActive = true;
        Tarvo::Ads::Core::AdService::InitAdManager(&settings);
        Pass(8.0);
    }
    Tarvo::Ads::Core::AdManagerSettings settings;
};

// 0: no interstitial yet; 1: one was shown (the notice follows it); 2: the notice was closed,
// for good. The notice before an ad also needs a ready interstitial and both switches on.
TEST_F(RemoveAdsStateTest, TheStartAdsStatesAndWhatEachDecides) {
    EXPECT_FALSE(RemoveAdsScreenManager::DecideIfShowBeforeAds()) << "no interstitial ready";
    StartAds();
    ASSERT_TRUE(MyAdManager::IsInterstitialAdReady());
    const struct {
        int write;
        int stored;
        bool afterAds;
        bool beforeAds;
    } steps[] = {{-1, 0, false, true}, {1, 1, true, true},  {0, 0, false, true},
                 {1, 1, true, true},   {2, 2, false, false}, {1, 2, false, false}, {0, 2, false, false}};
    for (const auto& step : steps) {
        if (step.write == 2) RemoveAdsScreenManager::MarkStartAdsPopUpClosed();
        else if (step.write >= 0) RemoveAdsScreenManager::SetInterstitialShowed(step.write);
        EXPECT_EQ(RemoveAdsScreenManager::GetInterstitialShowed(), step.stored) << step.write;
        EXPECT_EQ(RemoveAdsScreenManager::DecideIfShow(), step.afterAds) << step.write;
        EXPECT_EQ(RemoveAdsScreenManager::DecideIfShowBeforeAds(), step.beforeAds) << step.write;
    }
    Restart();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(RemoveAdsScreenManager::REMOVE_ADS_POP_UP_SHOWED, 0), 2) << "stored at once";
}

TEST_F(RemoveAdsStateTest, TheNoticeBeforeTheAdFollowsItsTwoSwitches) {
    StartAds();
    ASSERT_TRUE(MyAdManager::IsInterstitialAdReady());
    const struct {
        const char* config;
        bool beforeAds;
    } cases[] = {{R"({})", true},
                 {R"({"start_ads_popup_show_before_ad": false})", false},
                 {R"({"start_ads_popup_enabled": false})", false}};
    for (const auto& c : cases) {
        rig->Activate(c.config);
        EXPECT_EQ(RemoveAdsScreenManager::DecideIfShowBeforeAds(), c.beforeAds) << c.config;
    }
}

}  // namespace
