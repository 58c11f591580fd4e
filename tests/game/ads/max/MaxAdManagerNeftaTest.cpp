/*
 * Tests two MAX managers that work with several units per ad kind: one runs units A and B side by
 * side with floors from Nefta's insights, the other tries three units from high to main. Load
 * results are scripted per unit in the order they are used up, so the length of each list decides
 * which attempt succeeds. The Nefta tests start through the MAX-first manager with remote type 3;
 * the cascade is built by hand after another manager's start has set the shared settings.
 */
#include "game/ads/admob/AdManagerAdmobOnly.h"
#include "game/ads/max/AdManagerMaxAdmob.h"
#include "game/ads/max/MaxAdManagerNefta.h"
#include "game/ads/max/MaxAdManagerW3.h"
#include "platform/ads/MaxSdk.h"
#include "platform/ads/NeftaSdk.h"
#include "tests/game/ads/AdTestRig.h"

#include <gtest/gtest.h>

namespace {
using namespace Tarvo::Ads;
using Core::BannerPosition;
using Core::MediationType;
using Max::AdManagerMaxAdmob;
using Max::MaxAdManagerNefta;
using Platform::Ads::AdFormat;
using Platform::Ads::AdNetwork;
using AdState = MaxAdManagerNefta::AdState;

struct NeftaRun : AdTests::Run {
    NeftaRun() : AdTests::Run(AdTests::Remote{{"ad_manager_type_android", "3"}}) {}
    void Start() {
        AdManagerMaxAdmob::Instance()->Init(&settings, BannerPosition::BottomCenter, std::nullopt, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, false);
        // The cast gives null if the selection chose another MAX manager, so nefta is usable only
        // after Start() and only when the Nefta manager was picked.
        nefta = dynamic_cast<MaxAdManagerNefta*>(AdManagerMaxAdmob::Instance()->MaxManager());
    }
    // Dereferences the request directly, so Start() must have run and the unit must be one the
    // manager knows.
    const MaxAdManagerNefta::AdRequest& Interstitial(char unit) const { return *nefta->Request(AdFormat::Interstitial, unit); }
    Core::AdManagerSettings settings = [] {
        Core::AdManagerSettings s = AdTests::FullSettings(MediationType::MaxAndAdmob);
        s._amazonAndroidAppId.reset();  // no header bids: their loads of unit A would mix with the manager's
        return s;
    }();
    MaxAdManagerNefta* nefta = nullptr;
};

// Unit A asks for insights and loads with the floor it is given. Unit B stays idle until A's first
// answer, and if A fails it loads at once without a floor, so that an ad is still on its way while
// A waits to retry.
TEST(MaxAdManagerNeftaTest, UnitAAsksForInsightsFirstAndUnitBLoadsWithoutAFloorOnceAFails) {
    NeftaRun run;
    AdNetwork::Get("applovin").Script().unitLoadResults["max-inter-a"] = {false};
    Platform::Ads::NeftaSdk::Get().floors = {0.5};
    run.Start();
    ASSERT_NE(run.nefta, nullptr);
    run.When("applovin", "load interstitial max-inter-a");
    EXPECT_EQ(run.Interstitial('A').State, AdState::LoadingWithInsights);
    EXPECT_EQ(run.Interstitial('B').State, AdState::Idle);  // waits for A's first answer
    // Held as a reference, so the reads for unit B further down see parameters written after this
    // line.
    const auto& extras = Platform::Ads::MaxSdk::Get().ExtraParameters();
    // The floor is passed as text with four decimals: 0.5 becomes "0.5000".
    EXPECT_EQ(extras.at("interstitial max-inter-a jC7Fp"), "0.5000");
    EXPECT_EQ(extras.at("interstitial max-inter-a disable_auto_retries"), "true");
    double failed = run.When("applovin", "failed to load interstitial max-inter-a");
    double bLoads = run.When("applovin", "load interstitial max-inter-b");
    EXPECT_LT(bLoads - failed, 0.1);  // at once, in the default form
    // The default form sets an empty floor and leaves MAX's own retries on, the reverse of what
    // unit A got above.
    EXPECT_EQ(extras.at("interstitial max-inter-b jC7Fp"), "");
    EXPECT_EQ(extras.at("interstitial max-inter-b disable_auto_retries"), "false");
    EXPECT_TRUE(run.log.Contains("MaxAdManagerNefta: Scheduling Interstitial max-inter-a retry in 2s"));
    double aAgain = run.When("applovin", "load interstitial max-inter-a", 2);
    // Two waits add up here: the 2 s retry delay, then the time the insights take to answer, as
    // the load cannot start before the floor is known.
    EXPECT_NEAR(aAgain - failed, 2.0 + Platform::Ads::NeftaSdk::Get().answerSeconds, 0.1);  // its retry asks for insights again
}

TEST(MaxAdManagerNeftaTest, EachUnitRetriesByItsOwnTableAndTheRicherReadyUnitIsShown) {
    NeftaRun run;
    // Seven failures, then a success. Failure n waits 2^min(n, 6) seconds, so the sixth and the
    // seventh both wait 64 s, which shows the cap.
    AdNetwork::Get("applovin").Script().unitLoadResults["max-inter-a"] = {false, false, false, false, false, false, false, true};
    AdNetwork::Get("applovin").Script().unitRevenues["max-inter-b"] = {0.003};
    run.Start();
    run.When("applovin", "failed to load interstitial max-inter-a", 7, 200000);
    run.world.StepFor(0.1);  // the answer reaches the main thread
    std::vector<std::string> lines = run.Logged("MaxAdManagerNefta: Scheduling Interstitial max-inter-a retry in");
    std::vector<std::string> delays;
    // Keeps what follows the last space of the log line, such as "2s" from "retry in 2s".
    for (const std::string& line : lines) delays.push_back(line.substr(line.rfind(' ') + 1));
    EXPECT_EQ(delays, (std::vector<std::string>{"2s", "4s", "8s", "16s", "32s", "64s", "64s"}));
    run.When("applovin", "loaded interstitial max-inter-a", 1, 20000);
    run.world.StepFor(0.1);
    EXPECT_EQ(run.Interstitial('A').ConsecutiveAdFails, 0);  // a success resets the count
    ASSERT_EQ(run.Interstitial('A').State, AdState::Ready);
    ASSERT_EQ(run.Interstitial('B').State, AdState::Ready);
    // Unit A has no scripted revenue, so it carries the fake network's usual 0.0015, half of the
    // 0.003 set for unit B.
    EXPECT_DOUBLE_EQ(run.Interstitial('A').Revenue, 0.0015);
    run.nefta->ShowInterstitial(nullptr);
    EXPECT_TRUE(AdNetwork::Get("applovin").Logged("show interstitial max-inter-b"));  // 0.003 beats 0.0015
    EXPECT_EQ(run.Interstitial('B').State, AdState::Shown);
    // The revenue is cleared as soon as the ad is shown, since it belonged to an ad that is now
    // used up.
    EXPECT_EQ(run.Interstitial('B').Revenue, 0);
    run.WatchToTheEnd("applovin");
    // Checked as "not shown" and not as one exact state, because the next load may already have
    // moved the unit past idle.
    EXPECT_NE(run.Interstitial('B').State, AdState::Shown);  // idle again and loading
}

TEST(MaxAdManagerNeftaTest, AUnitThatFailedToDisplayGoesBackToIdleAndLoadsAgain) {
    NeftaRun run;
    run.Start();
    run.world.StepFor(8);
    ASSERT_EQ(run.Interstitial('A').State, AdState::Ready);
    AdNetwork::Get("applovin").Script().showResults[AdFormat::Interstitial] = {Platform::Ads::ShowOutcome::FailedToDisplay};
    // Starts as true, so the false below can only have come from the callback.
    bool answer = true;
    run.nefta->ShowInterstitial([&](bool shown) { answer = shown; });
    run.world.StepFor(0.1);
    EXPECT_FALSE(answer);
    EXPECT_NE(run.Interstitial('A').State, AdState::Shown);
    // Long enough for the unit to load again, which it could not do if the failed show had left it
    // in the shown state.
    run.world.StepFor(2.0);
    EXPECT_EQ(run.Interstitial('A').State, AdState::Ready);
}

// High is tried first, then medium, then main, and the first success ends the pass.
TEST(MaxAdManagerNeftaTest, TheThreeUnitCascadeStepsDownOnFailureAndShowsTheHighestReadyUnit) {
    AdTests::Run run;
    Core::AdManagerSettings settings = AdTests::FullSettings(MediationType::AdmobMediation);
    settings._maxIosInterstitialAdHighUnitId = "w3-high";
    settings._maxIosInterstitialAdMediumUnitId = "w3-medium";
    settings._maxIosInterstitialAdMainUnitId = "w3-main";
    // The shared settings reference is set by a manager's start; the cascade is built by hand.
    AdMob::AdManagerAdmobOnly::Instance()->Init(&settings, BannerPosition::BottomCenter, std::nullopt, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, false);
    AdNetwork& max = AdNetwork::Get("applovin");
    // The lists are sized for seven passes. In the first, high fails and medium loads, so main is
    // not asked. In the six after the show all three fail, which uses up seven results for high,
    // seven for medium and six for main.
    max.Script().unitLoadResults["w3-high"] = {false, false, false, false, false, false, false};
    max.Script().unitLoadResults["w3-medium"] = {true, false, false, false, false, false, false};
    max.Script().unitLoadResults["w3-main"] = {false, false, false, false, false, false};
    Max::MaxAdManagerW3 w3;
    w3.Init(Platform::Ads::MaxBannerPosition::BottomCenter, true, true, std::nullopt, nullptr, false);
    // The three units are reported to MAX in one comma-separated parameter, in cascade order.
    EXPECT_EQ(max.Logged("extra parameter disable_b2b_ad_unit_ids=w3-high,w3-medium,w3-main"), true);
    run.When("applovin", "loaded interstitial w3-medium");
    run.world.StepFor(0.1);
    EXPECT_FALSE(max.Logged("load interstitial w3-main"));  // the cascade stops at the first success
    bool shown = false;
    w3.ShowInterstitial([&](bool s) { shown = s; });
    EXPECT_TRUE(max.Logged("show interstitial w3-medium"));
    run.WatchToTheEnd("applovin");
    EXPECT_TRUE(shown);
    // After the show every unit restarts from the high one; full cascade failures wait 2^min(n, 6) s.
    std::vector<double> pauses;
    for (int n = 1; n <= 6; ++n) {
        double failed = run.When("applovin", "failed to load interstitial w3-main", n, 200000);
        // High has already loaded twice before the first full failure, once at the start and once
        // after the show, so the restart after failure n is its load number n + 2.
        double restart = run.When("applovin", "load interstitial w3-high", n + 2, 200000);
        pauses.push_back(restart - failed);
    }
    const double expected[] = {2, 4, 8, 16, 32, 64};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(pauses[i], expected[i], 0.1) << "cascade failure " << i + 1;
}

}  // namespace
