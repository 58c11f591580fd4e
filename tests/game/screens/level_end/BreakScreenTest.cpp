// The break before an interstitial: what it promises, that it pays that amount once and only
// after it was announced, that a close pays nothing; and its decorations' hops and steam.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameDataController.h"
#include "game/screens/level_end/Bean.h"
#include "game/screens/level_end/CoffeeSmoke.h"
#include "game/screens/level_end/InterstitialAdScreenManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "tests/game/core/config/RemoteConfigRig.h"
#include "tests/support/KillRestart.h"

#include <gtest/gtest.h>

namespace {

using ScreenManager::InterstitialAdScreenManager;

class BreakScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        ScreenManager::AddInterstitialAdScreenManager(Engine::GameObject::Create("InterstitialAdScreenManager"));
        screen = InterstitialAdScreenManager::instance().Get();
        world.StepFrames(2);
    }
    int StoredCoins() const { return Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, -1); }

    Engine::World world;
    Engine::ScopedLogCapture log;
    GameDataController* data = nullptr;
    InterstitialAdScreenManager* screen = nullptr;
};

TEST_F(BreakScreenTest, TheAnnouncedCoinsArePaidOnceAfterTheAd) {
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsShown());
    const int before = data->CoinCredit;

    screen->OpenScreenBeforeAds();
    EXPECT_EQ(screen->coinCountText->GetText(), "+6 <size=%110><sprite name=coin>");
    EXPECT_FLOAT_EQ(screen->CoffeeMug->AnchoredPosition().y, InterstitialAdScreenManager::kMugStartY);
    EXPECT_FALSE(screen->beans->ActiveSelf());
    world.StepFor(screen->ShowTimeBeforeAds * 2);
    // Faded in, the mug risen, beans, coins and steam out.
    EXPECT_TRUE(screen->IsShown());
    EXPECT_FLOAT_EQ(screen->canvasGroup->alpha, 1);
    EXPECT_NEAR(screen->CoffeeMug->AnchoredPosition().y, 0, 1);
    EXPECT_TRUE(screen->beans->ActiveSelf());
    EXPECT_TRUE(screen->smokes->ActiveSelf());
    EXPECT_EQ(data->CoinCredit, before);

    screen->OpenScreenAfterAds();
    // Paid and on disk the moment the ad is over; the screen only shows the coins.
    EXPECT_EQ(data->CoinCredit, before + 6);
    Engine::PlayerPrefs::ReloadForTests();
    EXPECT_EQ(StoredCoins(), before + 6);
    world.StepFor(screen->ShowTimeAfterAds + 0.4);
    EXPECT_EQ(data->CoinCredit, before + 6) << "the collect effect credits nothing";
    EXPECT_FALSE(screen->IsShown());

    // A second report of the same ad pays nothing more.
    screen->OpenScreenAfterAds();
    world.StepFor(1.0);
    EXPECT_EQ(data->CoinCredit, before + 6);
    EXPECT_TRUE(log.Contains(InterstitialAdScreenManager::kUnpairedLog));
}

TEST_F(BreakScreenTest, NoBreakNoPayAndAClosedBreakPaysNothing) {
    const int before = data->CoinCredit;
    // An interstitial without an announced break: nothing shown, nothing paid.
    screen->OpenScreenAfterAds();
    world.StepFor(1.0);
    EXPECT_EQ(data->CoinCredit, before);
    EXPECT_FALSE(screen->IsShown());

    screen->OpenScreenBeforeAds();
    world.StepFor(1.0);
    screen->CloseScreen();
    world.StepFor(0.3);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_FALSE(screen->IsAnnounced());
    screen->OpenScreenAfterAds();  // a late "shown" after a close pays nothing either
    world.StepFor(1.0);
    EXPECT_EQ(data->CoinCredit, before);
}

TEST_F(BreakScreenTest, TheRemoteAmountAndSwitchAreRead) {
    RemoteConfigRig rig;
    rig.Activate(R"({"interstitial_ad_reward_coin_count": 9, "interstitial_ad_reward_enabled": false})");
    // Off by configuration (and no ad is ready without an ad manager either).
    EXPECT_FALSE(InterstitialAdScreenManager::DecideShowInterstitialAdRewardScreen());
    screen->OpenScreenBeforeAds();
    EXPECT_EQ(screen->coinCount, 9);
    EXPECT_EQ(screen->coinCountText->GetText(), "+9 <size=%110><sprite name=coin>");
}

TEST_F(BreakScreenTest, ABeanHopsFromItsRestingPlaceEachTimeItIsShown) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>("Bean");
    object->transform()->localPosition = {10, 20, 0};
    auto* bean = object->AddComponent<Bean>();  // rests where it is made
    object->SetActive(false);
    bean->delay = 0.1f;
    bean->moveYpos = 40;
    for (int hop = 0; hop < 2; ++hop) {
        SCOPED_TRACE(hop);
        // Wherever it was left, the hop rises to the resting height plus the hop.
        object->transform()->localPosition = {10, 5, 0};
        object->SetActive(true);
        world.StepFor(bean->delay + bean->durationUp + 0.01);
        EXPECT_NEAR(object->transform()->localPosition.y, 60, 2);
        world.StepFor(bean->durationDown + 0.05);
        EXPECT_FLOAT_EQ(object->transform()->localPosition.y, 20);
        EXPECT_TRUE(bean->Hop().IsComplete() || !bean->Hop().IsActive());
        object->SetActive(false);
    }
}

TEST_F(BreakScreenTest, SteamDropsBackWhenHiddenAndRisesFromThereWhenShown) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>("Smoke");
    object->AddComponent<Engine::Image>();
    object->SetActive(false);
    auto* smoke = object->AddComponent<CoffeeSmoke>();
    smoke->duration = 0.5f;
    object->SetActive(true);
    world.StepFor(CoffeeSmoke::kShakeSeconds + 0.1);
    EXPECT_FLOAT_EQ(smoke->image->fillAmount, 1);
    EXPECT_FLOAT_EQ(object->transform()->localScale.x, 1);
    EXPECT_FLOAT_EQ(smoke->image->color.a, 1);
    object->SetActive(false);
    EXPECT_FLOAT_EQ(smoke->image->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(object->transform()->localScale.x, 0);
    object->SetActive(true);
    world.StepFor(0.25);
    EXPECT_GT(smoke->image->fillAmount, 0.5f);
    EXPECT_LT(smoke->image->fillAmount, 1);
    EXPECT_GT(object->transform()->localScale.x, 0);
}

}  // namespace

// The break's coins are granted under the level end that pays them: a run killed right after
// the grant, restarted on the same data into the same level end, pays nothing more.
class BreakScreenKillTest : public TestSupport::KillRestartTest {
protected:
    void Start() {
        World();
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        Engine::GameObject::Create("PuzzleMetaData")->AddComponent<PuzzleMetaData>();
        ScreenManager::AddInterstitialAdScreenManager(Engine::GameObject::Create("InterstitialAdScreenManager"));
        screen = InterstitialAdScreenManager::instance().Get();
        world_->StepFrames(2);
    }
    // The level end of level 10 (index 9): the break announced, the ad shown.
    void BreakAndAd() {
        data->HighestPuzzleIndex = 9;
        screen->OpenScreenBeforeAds();
        Pass(1.0);
        screen->OpenScreenAfterAds();
        Pass(1.0);
    }
    static int StoredCoins() { return Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0); }

    GameDataController* data = nullptr;
    InterstitialAdScreenManager* screen = nullptr;
};

TEST_F(BreakScreenKillTest, TheBreakOfALevelEndPaysOnceWhereverTheRunIsKilled) {
    struct Case {
        const char* point;
        int coins;  // on disk after the kill
    };
    for (const Case& c : {Case{"grant:interstitial_gift:before", 100}, Case{"grant:interstitial_gift:written", 100},
                          Case{"grant:interstitial_gift:saved", 106}}) {
        SCOPED_TRACE(c.point);
        Start();
        FreshStore({{GameDataController::kCoinCreditKey, 100}, {GameDataController::kHighestPuzzleIndexKey, 9}});
        EXPECT_KILLED_AT(c.point, {
            Start();
            BreakAndAd();
        });
        Start();
        EXPECT_EQ(StoredCoins(), c.coins);
        BreakAndAd();  // the same level end again
        EXPECT_EQ(StoredCoins(), 106) << "the level end's 6 coins, once";
        EXPECT_EQ(data->CoinCredit, 106);
    }
    // The next level's end pays its own break.
    data->HighestPuzzleIndex = 10;
    screen->OpenScreenBeforeAds();
    screen->OpenScreenAfterAds();
    EXPECT_EQ(StoredCoins(), 112);
}
