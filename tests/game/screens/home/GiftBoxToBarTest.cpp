// A gift box opened over the real currency bar and the real icon flights: the doubled gifts
// are stored the moment the rewarded ad pays, the icons then land on the bar and its counter
// ends on the stored balance; a world torn down while the icons fly keeps the balances,
// credited once.

#include "engine/core/GameObject.h"
#include "engine/ui/text/Text.h"
#include "game/rewards/flights/RewardFlights.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "tests/game/rewards/RewardRig.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace RewardTest;
using ScreenManager::ButtonsScreenManager;

class GiftBoxToBarTest : public RewardRig {
protected:
    void SetUp() override {
        RewardRig::SetUp();
        BuildBar();
    }
    void BuildBar() {
        Engine::GameObject* object = Engine::GameObject::Create("ButtonsScreenManager");
        ScreenManager::AddButtonsScreenManager(object);
        bar = object->GetComponent<ButtonsScreenManager>();
        flights = Engine::GameObject::Create("RewardFlights")->AddComponent<RewardFlights>();
        world->Step();
    }
    void OpenAndDouble(int coins, int hammers) {
        screen = Engine::GameObject::Create("GenericGiftBoxScreenManager")->AddComponent<GenericGiftBoxScreenManager>();
        screen->OpenScreen(0, coins, 0, hammers, 0, {0, 0, 100, 100}, [this] { ++granted; }, FirebaseEventKeys::c_dailyevent_gift);
        ASSERT_TRUE(world->StepUntil([this] { return screen->IsCollectButtonReady(); }, 900));
        ASSERT_TRUE(screen->IsDoubleButtonShown());
        screen->OnClickDoubleCollectButton();
        FinishAd(true);
    }
    int IconsInTheAir() const {
        int moving = 0;
        for (const auto& icon : flights->movingCoins) moving += icon->transform()->localScale.x > 0 ? 1 : 0;
        return moving;
    }
    std::string BarCoins() const { return bar->coinText->GetText(); }

    ButtonsScreenManager* bar = nullptr;
    RewardFlights* flights = nullptr;
    GenericGiftBoxScreenManager* screen = nullptr;
    int granted = 0;
};

TEST_F(GiftBoxToBarTest, TheDoubledGiftIsStoredAtOnceAndCountsUpOnTheBar) {
    const int start = data->CoinCredit;
    ASSERT_EQ(BarCoins(), std::to_string(start));
    OpenAndDouble(40, 2);
    EXPECT_EQ(Coins(), start + 80) << "stored when the ad paid";
    EXPECT_EQ(Stored(kHammers), 4);
    EXPECT_EQ(BarCoins(), std::to_string(start)) << "the bar waits for the icons";
    ASSERT_TRUE(world->StepUntil([this] { return IconsInTheAir() > 0; }, 200));
    Pass(5);
    EXPECT_EQ(IconsInTheAir(), 0);
    EXPECT_EQ(BarCoins(), std::to_string(start + 80));
    EXPECT_EQ(granted, 1);
    Restart();
    EXPECT_EQ(Coins(), start + 80);
    EXPECT_EQ(Stored(kHammers), 4);
}

TEST_F(GiftBoxToBarTest, AWorldTornDownWhileTheIconsFlyKeepsTheCreditOnce) {
    const int start = data->CoinCredit;
    OpenAndDouble(25, 1);
    ASSERT_TRUE(world->StepUntil([this] { return IconsInTheAir() > 0; }, 200));
    Restart();
    EXPECT_EQ(Coins(), start + 50);
    EXPECT_EQ(Stored(kHammers), 3);
    // The next run's bar shows the stored balance, and nothing is paid again.
    StartWorld();
    BuildBar();
    EXPECT_EQ(BarCoins(), std::to_string(start + 50));
    Pass(5);
    EXPECT_EQ(Coins(), start + 50);
    EXPECT_EQ(granted, 0) << "the screen never finished";
}

}  // namespace
