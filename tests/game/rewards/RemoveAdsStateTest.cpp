#include "engine/prefs/PlayerPrefs.h"
#include "game/rewards/ads/RemoveAdsScreenManager.h"
#include "tests/game/rewards/RewardRig.h"

#include <gtest/gtest.h>

namespace {

using ScreenManager::RemoveAdsScreenManager;

class RemoveAdsStateTest : public RewardTest::RewardRig {};

// 0: no interstitial yet; 1: one was shown (the notice follows it); 2: the notice was closed,
// for good.
TEST_F(RemoveAdsStateTest, TheStartAdsStatesAndWhatEachDecides) {
    const struct {
        int write;
        int stored;
        bool afterAds;
    } steps[] = {{-1, 0, false}, {1, 1, true}, {0, 0, false}, {1, 1, true}, {2, 2, false}, {1, 2, false}, {0, 2, false}};
    for (const auto& step : steps) {
        if (step.write == 2) RemoveAdsScreenManager::MarkStartAdsPopUpClosed();
        else if (step.write >= 0) RemoveAdsScreenManager::SetInterstitialShowed(step.write);
        EXPECT_EQ(RemoveAdsScreenManager::GetInterstitialShowed(), step.stored) << step.write;
        EXPECT_EQ(RemoveAdsScreenManager::DecideIfShow(), step.afterAds) << step.write;
        // No ad manager, so no interstitial is ready: never before the ad.
        EXPECT_FALSE(RemoveAdsScreenManager::DecideIfShowBeforeAds()) << step.write;
    }
    Restart();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(RemoveAdsScreenManager::REMOVE_ADS_POP_UP_SHOWED, 0), 2) << "stored at once";
}

}  // namespace
