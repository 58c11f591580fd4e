/*
 * Runs the app-open ad manager against a simulated world and ad network, and judges it by what is
 * on screen after the player leaves and comes back. AppOpenRig does the start-up in its
 * constructor, so the tests built on it begin with an ad already loaded. Tests that need failing
 * loads or a blocked device call Init themselves, because that setup has to come before it. Waits
 * are explicit world steps, and refusals are told apart by the captured log line.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ads/app_open/AppOpenAdManager.h"
#include "game/ads/core/AdBlockHelper.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "platform/ads/AdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {
using Platform::Ads::AdNetwork;
using Tarvo::Ads::AppOpenAd::AppOpenAdManager;

// App-open ads started as the ad service starts them; `hooks` may set the optional hooks.
struct AppOpenRig {
    // Mind the order of the hooks: this constructor takes the safe-exit hook first, while Init
    // takes the cooldown first. The network is initialised and given a second before Init. The
    // event callback captures this, so the rig has to stay where it was built.
    explicit AppOpenRig(std::function<int()> safeExit = nullptr, std::function<int()> cooldown = nullptr) {
        Tarvo::Utilities::ThreadDispatcher::Init();
        AdNetwork::Get("admob").Initialize(nullptr);
        world.StepFor(1.0);
        AppOpenAdManager::Init(nullptr, nullptr, nullptr, nullptr, std::move(cooldown), std::move(safeExit),
                               [this](const std::string& e) { events.push_back(e); });
        world.StepFor(1.5);  // loaded
    }
    // The player leaves for `away` seconds and comes back.
    void LeaveAndReturn(double away) {
        world.SendApplicationPause(true);
        world.Step(away);  // one long frame away from the game
        world.SendApplicationPause(false);
        // Callers look at the screen right after this, so these frames give the resume handling
        // time to put an ad up.
        world.StepFrames(2);
    }
    bool AdOnScreen() { return AdNetwork::Get("admob").CurrentAd() != nullptr; }
    void CloseAd() {
        // The extra 0.1 s carries the clock past the ad's scripted length before the close is
        // requested.
        world.StepFor(AdNetwork::Get("admob").Script().adSeconds + 0.1);
        AdNetwork::Get("admob").CloseCurrentAd();
        world.StepFor(1.5);  // the next one loads
    }
    // Declared first, so the world exists before the log capture and is destroyed after it.
    Engine::World world;
    Engine::ScopedLogCapture log;
    // Names handed to the last Init callback, in order of arrival.
    std::vector<std::string> events;
};

TEST(AppOpenAdManagerTest, WithTheGamesUnsetHooksAnAdShowsOnEveryReturnButNotAtStart) {
    AppOpenRig rig;
    EXPECT_FALSE(rig.AdOnScreen());  // no start ad
    EXPECT_TRUE(AppOpenAdManager::CanShowAd());
    rig.LeaveAndReturn(10);
    EXPECT_TRUE(rig.AdOnScreen());
    rig.CloseAd();
    // The exact comparison also shows that the start itself reported no event.
    EXPECT_EQ(rig.events, (std::vector<std::string>{"c_ad_openads_onresume_total", "c_ad_openads_impression_total"}));
    EXPECT_TRUE(AppOpenAdManager::CanShowAd());  // the next one was loaded
}

TEST(AppOpenAdManagerTest, ReturnsThatShowNothing) {
    // The before hook runs once the ad is loaded and before the player leaves. The log text is the
    // reason expected for the first return, and laterReturnShows is the outcome of a second return
    // after 10 s.
    struct Case {
        const char* name;
        std::function<void(AppOpenRig&)> before;
        double away;
        const char* log;
        bool laterReturnShows;
    };
    const Case cases[] = {
        {"watching a rewarded ad", [](AppOpenRig&) { AppOpenAdManager::SetWatchingAdsStatus(true); }, 10,
         "Player is already watching ads, do not show the app open ad.", true},
        {"purchase: safe exit until the return", [](AppOpenRig&) { AppOpenAdManager::SetSafeExit(0); }, 10,
         "Player previously exited safely, do not show the app open ad.", true},
        {"banner click, back within 0.1 s", [](AppOpenRig&) { AppOpenAdManager::SetSafeExit(0.1f); }, 0.05,
         "Player previously exited safely, do not show the app open ad.", true},
        // The expired ad is replaced at that attempt, so the next return has a fresh one.
        {"four hours after the load", [](AppOpenRig&) {}, 4 * 3600 + 1, "App open ad cannot be shown!", true},
    };
    for (const Case& c : cases) {
        AppOpenRig rig;
        c.before(rig);
        rig.LeaveAndReturn(c.away);
        EXPECT_FALSE(rig.AdOnScreen()) << c.name;
        EXPECT_TRUE(rig.log.Contains(c.log)) << c.name;
        // Only the first case sets this flag, and left on it would refuse the second return as
        // well. Nothing here clears the safe-exit mark: the second return shows an ad because the
        // mark lasts no longer than the first.
        AppOpenAdManager::SetWatchingAdsStatus(false);
        rig.LeaveAndReturn(10);
        EXPECT_EQ(rig.AdOnScreen(), c.laterReturnShows) << c.name;
    }
}

TEST(AppOpenAdManagerTest, AFailedLoadIsTriedAgainAfterAGrowingPause) {
    Engine::World world;
    Engine::ScopedLogCapture log;
    Tarvo::Utilities::ThreadDispatcher::Init();
    AdNetwork& admob = AdNetwork::Get("admob");
    admob.Initialize(nullptr);
    world.StepFor(1.0);
    // Scripted before Init, so that the very first load attempt already takes a failure from the
    // list.
    admob.Script().loadResults[Platform::Ads::AdFormat::AppOpen] = {false, false, false};
    AppOpenAdManager::Init(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    std::vector<double> loads;
    const std::string line = "load appopen " + AppOpenAdManager::AppOpenAdUnitId();
    for (int n = 1; n <= 4; ++n) {
        // Steps until the n-th load of this ad unit appears in the call log, so the time stored
        // next is the start of attempt n.
        ASSERT_TRUE(world.StepUntil([&] { return std::count(admob.CallLog().begin(), admob.CallLog().end(), line) >= n; }, 20000));
        loads.push_back(Engine::Time::realtimeSinceStartup());
    }
    // Each attempt takes the stand-in's second; the pauses after the failures are 2, 4 and 8 s.
    const double expected[] = {3, 5, 9};
    // Four starts give three gaps, each the load second plus the pause: 1 + 2, 1 + 4 and 1 + 8.
    for (size_t i = 0; i + 1 < loads.size(); ++i) EXPECT_NEAR(loads[i + 1] - loads[i], expected[i], 0.1) << "after failure " << i + 1;
    // The loop stops as the fourth attempt begins, so that load still needs its second to finish.
    world.StepFor(1.5);
    EXPECT_TRUE(AppOpenAdManager::CanShowAd());
}

TEST(AppOpenAdManagerTest, ABannerClickThroughLongerThanItsMarkShowsAnAd) {
    AppOpenRig rig;
    AppOpenAdManager::SetSafeExit(0.1f);
    // The 0.1 s mark runs out while the player is still in the game, so the later return counts as
    // an ordinary one.
    rig.world.StepFor(0.2);
    EXPECT_FALSE(AppOpenAdManager::IsSafeExit());
    EXPECT_TRUE(rig.log.Contains("SafeExitAutoResetRoutine was called."));
    rig.LeaveAndReturn(10);
    EXPECT_TRUE(rig.AdOnScreen());
}

TEST(AppOpenAdManagerTest, QuickReturnAndCooldownHooks) {
    AppOpenRig rig([] { return 5; }, [] { return 60; });
    rig.world.StepFor(60);  // the cooldown counts from the start too
    rig.LeaveAndReturn(3);
    EXPECT_TRUE(rig.log.Contains("Player returned very fast, do not show the app open ad."));
    EXPECT_FALSE(rig.AdOnScreen());
    // 6 s away is above the hook's 5 s minimum, where 3 s was not.
    rig.LeaveAndReturn(6);
    ASSERT_TRUE(rig.AdOnScreen());
    rig.CloseAd();
    rig.LeaveAndReturn(10);  // 10 s after the close, within the 60 s cooldown
    EXPECT_TRUE(rig.log.Contains("Still in cooldown, do not show the app open ad."));
    EXPECT_FALSE(rig.AdOnScreen());
    // About 1.5 + 10 + 60 s have now passed since the close, which is beyond the 60 s cooldown.
    rig.LeaveAndReturn(60);
    EXPECT_TRUE(rig.AdOnScreen());
}

TEST(AppOpenAdManagerTest, BlockedOnThisDeviceItNeverStarts) {
    Engine::World world;
    Tarvo::Utilities::ThreadDispatcher::Init();
    // The block list has to be armed before Init, which is where the manager decides whether to
    // start.
    Tarvo::Ads::Core::AdBlockHelper::Init([] { return std::string(R"({"appopen": {"all": "Desktop"}})"); },
                                          [] { return std::string(); }, nullptr);
    AppOpenAdManager::Init(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(AppOpenAdManager::IsInitialized());
    AppOpenAdManager::SetSafeExit(0.1f);  // only the mark; no timer without the component
    world.StepFor(1.0);
    EXPECT_TRUE(AppOpenAdManager::IsSafeExit());
}

}  // namespace
