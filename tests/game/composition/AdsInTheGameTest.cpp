#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "tests/game/composition/StartGame.h"
#include "tests/support/VisibleButtons.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/core/AdService.h"
#include "game/ads/core/MyAdManager.h"
#include "game/ads/admob/AdManagerAdmobOnly.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/rewards/common/RewardServices.h"
#include "game/rewards/video/RewardedVideoScreenManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/telemetry/consent/PointerTaps.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {
using Platform::Ads::AdFormat;
using Platform::Ads::AdNetwork;
using Platform::Ads::ShowOutcome;

TEST(AdsInTheGameTest, TheLevelEndInterstitialAndARewardedAdGoThroughTheFacade) {
    TestSupport::KeepNetworkServicesOnTheMachine();
    Engine::PlayerPrefs::DeleteAll();
    Engine::World world;
    Engine::ScopedLogCapture log;
    Platform::ConsentService::Instance().SetScript(Platform::ConsentScript::Obtained);  // consent given before
    Game::RegisterScenes();
    world.LoadScene(Game::kStartupSceneIndex);
    ASSERT_TRUE(world.StepUntil([&] { return world.ActiveScene().Name() == "Main"; }, 600));
    world.StepFor(8.0);  // consent settled, the ad layer started, the preload buffers filled
    ASSERT_EQ(Tarvo::Ads::Core::AdService::InitCount(), 1);
    // The shipped settings choose the AdMob-only manager; the SDK calls back from its own thread.
    EXPECT_EQ(Tarvo::Ads::Core::AdService::AdManager(), Tarvo::Ads::AdMob::AdManagerAdmobOnly::Instance());
    AdNetwork& admob = AdNetwork::Get("admob");
    EXPECT_TRUE(admob.Script().workerThreadCallbacks);
    EXPECT_TRUE(admob.HasUserConsent());
    GameDataController::instance()->HighestPuzzleIndex = 12;  // past the first interstitial level

    // The level end asks for its interstitial; the player closes it once it may close.
    ASSERT_TRUE(MyAdManager::IsInterstitialAdReady());
    Engine::Task<bool> interstitial = MyAdManager::ShowInterstitialAsync();
    ASSERT_NE(admob.CurrentAd(), nullptr);
    world.StepFor(admob.Script().adSeconds + 0.2);
    ASSERT_TRUE(PointerTaps::Press(world, admob.CurrentAd(), AdNetwork::kCloseLabel));
    ASSERT_TRUE(interstitial.IsCompleted());
    EXPECT_TRUE(interstitial.Result());

    // A rewarded ad watched to its end pays; one closed early does not.
    std::vector<bool> watched;
    Engine::EventToken token = MyAdManager::RewardedAdWatched().Subscribe([&watched](bool r) { watched.push_back(r); });
    world.StepFor(2.0);
    Engine::Task<bool> rewarded = MyAdManager::ShowRewardedAdAsync();
    world.StepFor(admob.Script().adSeconds + 0.2);
    ASSERT_TRUE(PointerTaps::Press(world, admob.CurrentAd(), AdNetwork::kCloseLabel));
    EXPECT_TRUE(rewarded.Result());
    world.StepFor(2.0);
    admob.Script().showResults[AdFormat::Rewarded] = {ShowOutcome::ClosedEarly};
    Engine::Task<bool> early = MyAdManager::ShowRewardedAdAsync();
    world.StepFor(admob.Script().adSeconds + 1.5);  // closed half way; answered a second after the close
    ASSERT_TRUE(early.IsCompleted());
    EXPECT_FALSE(early.Result());
    EXPECT_EQ(watched, (std::vector<bool>{true, false}));

    // The gift screens reach the same facade through their hooks.
    world.StepFor(2.0);
    const Rewards::RewardServices& rewards = Rewards::RewardServices::Services();
    ASSERT_TRUE(rewards.isRewardedAdReady && rewards.isRewardedAdReady());
    bool paid = false;
    rewards.showRewardedAd([&paid](bool r) { paid = r; });
    world.StepFor(admob.Script().adSeconds + 0.2);
    ASSERT_TRUE(PointerTaps::Press(world, admob.CurrentAd(), AdNetwork::kCloseLabel));
    EXPECT_TRUE(paid);
    EXPECT_EQ(watched.size(), 3u);

    // The rewarded-video popup pays its price once for a video watched to the end, and nothing
    // for one the player closes early.
    world.StepFor(3.0);
    auto* popup = ScreenManager::RewardedVideoScreenManager::instance().Get();
    ASSERT_NE(popup, nullptr);
    GameDataController* data = GameDataController::instance().Get();
    popup->OpenScreen();
    ASSERT_TRUE(world.StepUntil([&] { return popup->State() == ScreenManager::RewardedVideoScreenManager::VideoButtonState::Ready; }, 60 * 10));
    const int coins = data->CoinCredit;
    const int price = popup->RewardedVideoPrice();
    ASSERT_GT(price, 0);
    popup->OnClickWatchVideoButton();
    ASSERT_NE(admob.CurrentAd(), nullptr);
    world.StepFor(admob.Script().adSeconds + 0.2);
    ASSERT_TRUE(PointerTaps::Press(world, admob.CurrentAd(), AdNetwork::kCloseLabel));
    world.StepFor(6.0);
    EXPECT_EQ(data->CoinCredit, coins + price);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey), coins + price);
    ASSERT_TRUE(world.StepUntil([&] { return popup->State() == ScreenManager::RewardedVideoScreenManager::VideoButtonState::Ready; }, 60 * 10));
    admob.Script().showResults[AdFormat::Rewarded] = {ShowOutcome::ClosedEarly};
    popup->OnClickWatchVideoButton();
    ASSERT_NE(admob.CurrentAd(), nullptr);
    world.StepFor(admob.Script().adSeconds + 6.0);
    EXPECT_EQ(admob.CurrentAd(), nullptr);
    EXPECT_EQ(data->CoinCredit, coins + price);  // nothing for the cancelled one
    EXPECT_EQ(watched.size(), 5u);
    Engine::PlayerPrefs::DeleteAll();
}

}  // namespace

// The ad's Close lies over the popup's Watch button; the tap that closes the ad ends there and
// starts nothing under it, whether its press and release come in one frame or two.
TEST(AdsInTheGameTest, TheTapThatClosesTheAdPressesNothingUnderIt) {
    TestSupport::KeepNetworkServicesOnTheMachine();
    Engine::PlayerPrefs::DeleteAll();
    Engine::World world;
    ASSERT_TRUE(CompositionTest::StartTheMainScene(world));
    world.StepFor(8.0);
    AdNetwork& admob = AdNetwork::Get("admob");
    int started = 0;
    Engine::EventToken token = MyAdManager::RewardedAdWatched().Subscribe([&started](bool) { ++started; });
    auto* popup = ScreenManager::RewardedVideoScreenManager::instance().Get();
    ASSERT_NE(popup, nullptr);
    popup->OpenScreen();
    using State = ScreenManager::RewardedVideoScreenManager::VideoButtonState;
    for (bool oneFrame : {false, true}) {
        SCOPED_TRACE(oneFrame ? "press and release in one frame" : "press and release in two frames");
        ASSERT_TRUE(world.StepUntil([&] { return popup->State() == State::Ready && !admob.CurrentAd(); }, 60 * 20));
        world.StepFor(1.0);
        const int before = started;
        PointerTaps::Tap(world, PointerTaps::Centre(popup->watchVideoButton->gameObject()));
        ASSERT_NE(admob.CurrentAd(), nullptr) << "the Watch button starts an ad";
        world.StepFor(admob.Script().adSeconds + 0.2);
        Engine::GameObject* close = Platform::PlaceholderPanel::FindButton(admob.CurrentAd(), AdNetwork::kCloseLabel);
        ASSERT_NE(close, nullptr);
        const Engine::Vector2 at = PointerTaps::Centre(close);
        {
            const Engine::Graphic* top = Engine::EventSystem::RaycastUI(at);
            ASSERT_NE(top, nullptr);
            ASSERT_TRUE(TestSupport::IsWithin(top->gameObject(), close)) << TestSupport::PathOf(top->gameObject());
        }
        if (oneFrame) {
            Engine::Input::SimulatePointerDown(at.x, at.y, Engine::PointerKind::Mouse);
            Engine::Input::SimulatePointerUp(at.x, at.y, Engine::PointerKind::Mouse);
            world.Step();
        } else {
            Engine::Input::SimulatePointerMove(at.x, at.y, Engine::PointerKind::Mouse);
            world.Step();
            Engine::Input::SimulatePointerDown(at.x, at.y, Engine::PointerKind::Mouse);
            for (int i = 0; i < 6; ++i) world.Step();
            Engine::Input::SimulatePointerUp(at.x, at.y, Engine::PointerKind::Mouse);
            world.Step();
        }
        EXPECT_EQ(admob.CurrentAd(), nullptr) << "the tap closes the ad";
        // Long enough for the next ad to be loaded and the Watch button ready again.
        world.StepFor(6.0);
        const Engine::Graphic* under = Engine::EventSystem::RaycastUI(at);
        ASSERT_NE(under, nullptr);
        EXPECT_TRUE(TestSupport::IsWithin(under->gameObject(), popup->watchVideoButton->gameObject()))
            << "the Close lay over the Watch button, not " << TestSupport::PathOf(under->gameObject());
        EXPECT_EQ(admob.CurrentAd(), nullptr) << "no second ad starts";
        EXPECT_EQ(started, before + 1) << "Close pressed once gives one ad";
    }
    Engine::PlayerPrefs::DeleteAll();
}

// In the game's window an ad waits for its Close. One that went by itself while the player was
// reaching for the Close let that tap start the next ad from the popup it uncovered. It pays when
// watched to its end, not at the Close; the back key meanwhile is the ad's, not the popup's under it.
TEST(AdsInTheGameTest, InTheWindowTheAdWaitsForItsCloseAndKeepsTheBackKey) {
    TestSupport::KeepNetworkServicesOnTheMachine();
    Engine::PlayerPrefs::DeleteAll();
    AdNetwork::SetPlayerClosesAds(true);
    struct Restore {
        ~Restore() { AdNetwork::SetPlayerClosesAds(false); }
    } restore;
    Engine::World world;
    ASSERT_TRUE(CompositionTest::StartTheMainScene(world));
    world.StepFor(8.0);
    AdNetwork& admob = AdNetwork::Get("admob");
    auto shows = [&admob] {
        return std::count_if(admob.CallLog().begin(), admob.CallLog().end(),
                             [](const std::string& line) { return line.starts_with("show rewarded"); });
    };
    auto* popup = ScreenManager::RewardedVideoScreenManager::instance().Get();
    ASSERT_NE(popup, nullptr);
    popup->OpenScreen();
    using State = ScreenManager::RewardedVideoScreenManager::VideoButtonState;
    ASSERT_TRUE(world.StepUntil([&] { return popup->State() == State::Ready && !admob.CurrentAd(); }, 60 * 20));
    world.StepFor(1.0);
    const int coins = GameDataController::instance()->CoinCredit;
    PointerTaps::Tap(world, PointerTaps::Centre(popup->watchVideoButton->gameObject()));
    ASSERT_NE(admob.CurrentAd(), nullptr) << "the Watch button starts an ad";
    const auto started = shows();
    // The player takes a long look at the finished ad before reaching for its Close.
    world.StepFor(admob.Script().adSeconds + AdNetwork::kAutoCloseSeconds + 10.0);
    ASSERT_NE(admob.CurrentAd(), nullptr) << "the ad waits for its Close";
    // Watched to its end, it has paid, and the pay is stored: a kill before the Close loses nothing.
    EXPECT_GT(GameDataController::instance()->CoinCredit, coins);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey), GameDataController::instance()->CoinCredit);
    // The popup offers the next ad again under it, out of the pointer's reach.
    {
        const Engine::Graphic* top = Engine::EventSystem::RaycastUI(PointerTaps::Centre(popup->watchVideoButton->gameObject()));
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(TestSupport::IsWithin(top->gameObject(), admob.CurrentAd())) << TestSupport::PathOf(top->gameObject());
    }
    Engine::GameObject* close = Platform::PlaceholderPanel::FindButton(admob.CurrentAd(), AdNetwork::kCloseLabel);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->ActiveInHierarchy());
    // The back key is the ad's while it shows: the popup under it stays.
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    world.StepFor(1.0);
    EXPECT_TRUE(popup->IsOpen()) << "the back key reached the popup under the ad";
    ASSERT_NE(admob.CurrentAd(), nullptr);
    PointerTaps::Tap(world, PointerTaps::Centre(close));
    EXPECT_EQ(admob.CurrentAd(), nullptr) << "the tap closes the ad";
    world.StepFor(6.0);
    EXPECT_EQ(popup->State(), State::Ready) << "the popup offers the next ad";
    EXPECT_EQ(admob.CurrentAd(), nullptr) << "and starts none by itself";
    EXPECT_EQ(shows(), started);
    // With the ad gone the back key is the game's again.
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    world.StepFor(1.0);
    EXPECT_FALSE(popup->IsOpen()) << "the back key closes the popup";
    Engine::PlayerPrefs::DeleteAll();
}
