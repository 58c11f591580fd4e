#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/EconomyController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/rewards/video/RewardedVideoScreenManager.h"
#include "tests/game/rewards/RewardRig.h"

#include <gtest/gtest.h>

namespace {

using ScreenManager::RewardedVideoScreenManager;
using State = RewardedVideoScreenManager::VideoButtonState;

class RewardedVideoScreenTest : public RewardTest::RewardRig {
protected:
    void SetUp() override {
        RewardRig::SetUp();
        Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>()->ChangeLanguage("en");
        Manager::AddUIManager(Engine::GameObject::Create("UIManager"));
        screen = Engine::GameObject::Create("RewardedVideoScreenManager")->AddComponent<RewardedVideoScreenManager>();
        world->Step();
        Lexora::Economy::EconomyController::NewPriceSet().Invoke(100, 25);
    }
    std::string Label() const { return screen->watchVideoButtonText->GetText(); }
    bool Tappable() const { return screen->watchVideoButton->IsInteractable(); }
    Manager::MenuType Top() const { return Manager::UIManager::instance()->ActiveMenu(); }

    RewardedVideoScreenManager* screen = nullptr;
};

// Opening with no ad ready reads "wait"; opening starts no polling, so an ad that becomes
// ready later does not change the button during that opening.
TEST_F(RewardedVideoScreenTest, OpeningWithoutAReadyAdWaitsAndPollsNothing) {
    adReady = false;
    screen->OpenScreen();
    Pass(1.0);
    EXPECT_TRUE(screen->gameObject()->ActiveSelf());
    EXPECT_EQ(Top(), Manager::MenuType::RewardedVideoScreen);
    EXPECT_EQ(screen->State(), State::Waiting);
    EXPECT_EQ(Label(), "Please wait...");
    EXPECT_FALSE(Tappable());
    adReady = true;
    Pass(3.0);
    EXPECT_EQ(screen->State(), State::Waiting);
    Lexora::Economy::EconomyController::NewPriceSet().Invoke(100, 40);
    EXPECT_EQ(Label(), "Please wait...") << "a new price waits for the next switch to ready";
    EXPECT_EQ(screen->RewardedVideoPrice(), 40);
}

// Each watched video pays the price fixed when it started; the button comes back only when the
// polling finds the next ad.
TEST_F(RewardedVideoScreenTest, TwoVideosPayTwiceAtThePriceFixedWhenEachStarts) {
    screen->OpenScreen();
    Pass(1.0);
    EXPECT_EQ(screen->State(), State::Ready);
    EXPECT_EQ(Label(), "Watch for 25 coins");
    const int coins = data->CoinCredit;
    screen->OnClickWatchVideoButton();
    EXPECT_EQ(screen->State(), State::Waiting);
    EXPECT_FALSE(Tappable());
    adReady = false;
    Lexora::Economy::EconomyController::NewPriceSet().Invoke(100, 40);  // while the ad plays
    FinishAd(true);
    Pass(1.0);
    EXPECT_EQ(Coins(), coins + 25);
    Pass(3.0);
    EXPECT_EQ(screen->State(), State::Waiting) << "no ad ready yet";
    adReady = true;
    Pass(1.1);
    EXPECT_EQ(screen->State(), State::Ready);
    EXPECT_EQ(Label(), "Watch for 40 coins");
    screen->OnClickWatchVideoButton();
    FinishAd(true);
    Pass(1.0);
    EXPECT_EQ(Coins(), coins + 65);
    EXPECT_TRUE(screen->IsOpen()) << "it stays open after a reward";
}

// A refused ad pays nothing; the polling it starts runs on after a close and leaves the button
// ready for the next opening.
TEST_F(RewardedVideoScreenTest, ARefusedAdPaysNothingAndThePollingOutlivesTheClose) {
    screen->OpenScreen();
    Pass(1.0);
    const int coins = data->CoinCredit;
    screen->OnClickWatchVideoButton();
    adReady = false;
    FinishAd(false);
    Pass(1.0);
    EXPECT_EQ(data->CoinCredit, coins);
    screen->CloseScreen();
    Pass(1.0);
    EXPECT_FALSE(screen->gameObject()->ActiveSelf());
    EXPECT_NE(Top(), Manager::MenuType::RewardedVideoScreen);
    EXPECT_EQ(screen->State(), State::Waiting);
    adReady = true;
    Pass(1.1);
    EXPECT_EQ(screen->State(), State::Ready);
    EXPECT_EQ(screen->icon->localRotationZ, 20.0f) << "the icon rests tilted";
}

}  // namespace
