// The daily rewarded button when home shows before a rewarded ad has loaded.
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/core/MyAdManager.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/home/MainScreenRewardedButton.h"
#include "platform/ads/AdNetwork.h"
#include "tests/game/screens/home/LateHomeGame.h"

#include <gtest/gtest.h>

namespace {

// Home is up long before the ad network answers its first rewarded load.
class SlowRewardedAdHome : public HomeTest::LateHomeGame {
protected:
    void SetUp() override {
        Platform::Ads::AdNetwork::Get("admob").Script().loadSeconds = 20.0;
        LateHomeGame::SetUp();
    }
};

TEST_F(SlowRewardedAdHome, TheButtonSlidesInWhenTheAdLoadsAfterHomeShowedItsButtons) {
    auto* home = Manager::MainScreenManager::instance().Get();
    ASSERT_NE(home, nullptr);
    DailyRewarded::MainScreenRewardedButton* rewarded = home->mainScreenRewardedButton.Get();
    ASSERT_NE(rewarded, nullptr);
    world.StepFor(2.0);  // home's buttons have slid in
    ASSERT_FALSE(MyAdManager::IsRewardedAdReady());
    const auto y = [rewarded] { return rewarded->rectTransform.Get()->AnchoredPosition().y; };
    EXPECT_FLOAT_EQ(y(), rewarded->hidePosition);

    ASSERT_TRUE(world.StepUntil([] { return MyAdManager::IsRewardedAdReady(); }, 60 * 40));
    world.StepFor(1.0);
    EXPECT_FLOAT_EQ(y(), rewarded->showPosition);
    EXPECT_TRUE(rewarded->button.Get()->IsInteractable());
}

}  // namespace
