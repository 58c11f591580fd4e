/*
 * Follows ads from the service start through MyAdManager, the entry point callers use, to the
 * network's outcome and back. AdsRig starts the service and waits for the loads, while tests of
 * the state before that use a bare world. A rewarded result comes back by two routes, the callback
 * given to the show call and the RewardedAdWatched event, and both write to one list so that their
 * order can be checked. The remaining tests cover the factory's choice of manager and the count of
 * a new player's starts.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/app_open/AppOpenAdManager.h"
#include "game/ads/core/AdManagerFactory.h"
#include "game/ads/core/AdService.h"
#include "game/ads/core/MyAdManager.h"
#include "game/ads/admob/AdManagerAdmobOnly.h"
#include "game/ads/max/AdManagerMaxAdmob.h"
#include "game/core/data/GameDataController.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "platform/ads/AdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace Tarvo::Ads::Core;
using Platform::Ads::AdFormat;
using Platform::Ads::AdNetwork;
using Platform::Ads::ShowOutcome;
using Tarvo::Ads::AppOpenAd::AppOpenAdManager;
using Engine::PlayerPrefs;

// Test mode makes the settings answer with test unit IDs, so none have to be filled in here.
AdManagerSettings Settings(MediationType mediation) {
    AdManagerSettings settings;
    settings._androidMediation = mediation;
    settings._isAdMobTestModeActive = true;
    return settings;
}

// Ads started through the service, as the consent gate starts them, for a player past the
// first interstitial level; the networks have loaded.
struct AdsRig {
    explicit AdsRig(MediationType mediation = MediationType::AdmobMediation) : settings(Settings(mediation)) {
        Tarvo::Utilities::ThreadDispatcher::Init();
        // Created before the service starts, so the level is there for whatever asks. By default
        // interstitials need 10 completed levels, and 12 is past that.
        Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>()->HighestPuzzleIndex = 12;
        watched = MyAdManager::RewardedAdWatched().Subscribe([this](bool r) { calls.push_back(std::string("watched ") + (r ? "true" : "false")); });
        // The service gets a pointer to the rig's own member, which lives as long as the rig.
        AdService::InitAdManager(&settings);
        world.StepFor(8.0);  // the SDK up, the preloads 3 s and 5 s later filled
    }
    // Plays the ad on screen to its end (the player presses Close once it may close).
    void WatchToTheEnd(AdNetwork& network) {
        world.StepFor(network.Script().adSeconds + 0.1);
        network.CloseCurrentAd();
        // One more frame, so that the result reaches the callbacks before the test reads calls.
        world.Step();
    }
    Engine::World world;
    Engine::ScopedLogCapture log;
    AdManagerSettings settings;
    std::vector<std::string> calls;
    Engine::EventToken watched;
};

TEST(AdFacadeTest, BeforeConsentEveryCallAnswersFalse) {
    Engine::World world;
    std::vector<std::string> calls;
    Engine::EventToken token = MyAdManager::RewardedAdWatched().Subscribe([&calls](bool r) { calls.push_back(r ? "watched true" : "watched false"); });
    MyAdManager::ShowRewardedAd([&calls](bool r) { calls.push_back(r ? "done true" : "done false"); });
    // No world step comes before this check: without a service the show call answers at once,
    // first through its own callback and then through the event.
    EXPECT_EQ(calls, (std::vector<std::string>{"done false", "watched false"}));
    EXPECT_FALSE(AppOpenAdManager::IsWatchingAds());
    EXPECT_FALSE(MyAdManager::IsInterstitialAdReady());
    EXPECT_FALSE(MyAdManager::IsRewardedAdReady());
    Engine::Task<bool> shown = MyAdManager::ShowInterstitialAsync();
    // The task is already complete when returned, so reading its result needs no wait.
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(shown.Result());
    MyAdManager::ShowBanner();
    EXPECT_FALSE(MyAdManager::IsBannerViewVisible());
}

TEST(AdFacadeTest, TheFactoryBuildsTheManagerTheSettingsChoose) {
    {
        // The inner scope ends this world and with it the kept manager, which lets the next block
        // build a different one.
        Engine::World world;
        AdManagerSettings settings = Settings(MediationType::AdmobMediation);
        AbstractAdManager* manager = AdManagerFactory::GetAdManager(&settings);
        EXPECT_EQ(manager, Tarvo::Ads::AdMob::AdManagerAdmobOnly::Instance());
        EXPECT_EQ(AdManagerFactory::GetAdManager(nullptr), manager);  // kept for the run
    }
    {
        Engine::World world;
        AdManagerSettings settings = Settings(MediationType::MaxAndAdmob);
        EXPECT_EQ(AdManagerFactory::GetAdManager(&settings), Tarvo::Ads::Max::AdManagerMaxAdmob::Instance());
    }
    Engine::World world;
    Engine::ScopedLogCapture log;
    // Calls the creating step directly. GetAdManager accepted null above only because it already
    // had a manager to return.
    EXPECT_EQ(AdManagerFactory::CreatePlatformSpecificAdManager(nullptr), nullptr);
    EXPECT_TRUE(log.Contains("AdManagerSettings cannot be null!"));
}

TEST(AdFacadeTest, RewardedShowsReportTheRewardAndEveryFeatureHearsIt) {
    struct Case {
        const char* name;
        ShowOutcome outcome;
        bool rewarded;
    };
    for (Case c : {Case{"watched", ShowOutcome::Completed, true}, Case{"closed early", ShowOutcome::ClosedEarly, false},
                   Case{"failed", ShowOutcome::FailedToDisplay, false}}) {
        AdsRig rig;
        AdNetwork& admob = AdNetwork::Get("admob");
        ASSERT_TRUE(MyAdManager::IsRewardedAdReady()) << c.name;
        // Subscribed after the rig's own listener, so it is expected last in the list.
        Engine::EventToken second = MyAdManager::RewardedAdWatched().Subscribe([&rig](bool) { rig.calls.push_back("second feature"); });
        // Set once the ad has loaded; the next rewarded show takes this outcome.
        admob.Script().showResults[AdFormat::Rewarded] = {c.outcome};
        MyAdManager::ShowRewardedAd([&rig](bool r) { rig.calls.push_back(r ? "done true" : "done false"); });
        // A failed display puts no ad on screen, so there is nothing to watch or close in that
        // case.
        if (c.outcome != ShowOutcome::FailedToDisplay) {
            EXPECT_TRUE(AppOpenAdManager::IsWatchingAds()) << c.name;
            EXPECT_NE(admob.CurrentAd(), nullptr) << c.name;
            // Only the completed ad is closed by the test; the one closed early ends by itself as
            // time passes.
            if (c.outcome == ShowOutcome::Completed) rig.WatchToTheEnd(admob);
            else rig.world.StepFor(admob.Script().adSeconds + 1.5);  // closed half way; answered a second after the close
        } else {
            rig.world.Step();  // the SDK's answer reaches the main thread
        }
        std::string done = c.rewarded ? "done true" : "done false";
        std::string watched = c.rewarded ? "watched true" : "watched false";
        // The caller's callback comes before the event, and each listener is told exactly once,
        // also when no reward was earned.
        EXPECT_EQ(rig.calls, (std::vector<std::string>{done, watched, "second feature"})) << c.name;
        // Has to be cleared after failures too, because a flag left on keeps the app-open ad from
        // showing.
        EXPECT_FALSE(AppOpenAdManager::IsWatchingAds()) << c.name;
    }
}

TEST(AdFacadeTest, TheSessionBookkeepingCountsANewPlayersStarts) {
    // Stored preferences outlive a world, so traces of earlier tests have to go first. The same
    // persistence lets each start below act as a new launch of one installation.
    for (const char* key : {MyAdManager::kNewPlayerKey, MyAdManager::kInstallTimeKey, MyAdManager::kSessionCountKey}) PlayerPrefs::DeleteKey(key);
    // Plays one launch: a new world, the player's level, the bookkeeping call, then the new-player
    // flag and session count it left.
    auto start = [](int completed) {
        Engine::World world;
        Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>()->HighestPuzzleIndex = completed;
        MyAdManager::SetSessionBasedConfigForRewardedAdUser();
        return std::pair{MyAdManager::SessionBasedConfigForInterstitialAdUser(),
                         MyAdManager::SessionBasedConfigForInterstitialAdTotalSessionCount()};
    };
    // Repeated starts with no level completed stay at session 1; the count moves to 2 on the start
    // after a level is done.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(start(0), (std::pair{true, 1}));
    EXPECT_EQ(PlayerPrefs::GetString(MyAdManager::kInstallTimeKey).size(), 16u);  // "yyyy-MM-dd HH:mm"
    EXPECT_EQ(start(1), (std::pair{true, 2}));
    for (const char* key : {MyAdManager::kNewPlayerKey, MyAdManager::kInstallTimeKey, MyAdManager::kSessionCountKey}) PlayerPrefs::DeleteKey(key);
    EXPECT_EQ(start(7), (std::pair{false, 0}));  // levels completed before the bookkeeping existed
}

}  // namespace
