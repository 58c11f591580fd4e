/*
 * Runs the AdMob ad manager, and in the last test the ad service above it, against scripted ad
 * networks, and checks when ads load, retry, show and report. A test scripts a network's results
 * first, then starts the manager and steps the world. It then reads the network's call log and
 * call times, or the answers the manager gave. Expected times are differences between logged
 * calls, so they do not depend on when the run began.
 */
#include "game/ads/admob/AdManagerAdmobOnly.h"
#include "game/ads/core/AdManagerConfig.h"
#include "game/ads/core/AdService.h"
#include "game/ads/max/AdManagerMaxAdmob.h"
#include "platform/ads/GoogleMobileAds.h"
#include "platform/attribution/AttributionService.h"
#include "tests/game/ads/AdTestRig.h"

#include <gtest/gtest.h>

namespace {
using namespace Tarvo::Ads;
using AdMob::AdManagerAdmobOnly;
using Core::BannerPosition;
using Core::MediationType;
using Platform::Ads::AdFormat;
using Platform::Ads::AdNetwork;
using Platform::Ads::ShowOutcome;
using RewardedAdResult = Core::AbstractAdManager::RewardedAdResult;

// Start is kept apart from construction so that a test can script load failures or revenue before
// Init sets any loading going. The settings are a member because Init takes them by pointer, so
// they have to outlive the call.
struct AdMobRun : AdTests::Run {
    void Start(std::function<bool()> shouldLoadInterstitial = nullptr, std::function<int()> interval = nullptr) {
        manager().Init(&settings, BannerPosition::BottomCenter, std::nullopt, nullptr, nullptr, std::move(shouldLoadInterstitial), nullptr,
                       std::move(interval), nullptr, false);
    }
    AdManagerAdmobOnly& manager() { return *AdManagerAdmobOnly::Instance(); }
    Core::AdManagerSettings settings = AdTests::FullSettings(MediationType::AdmobMediation);
};

TEST(AdManagerAdmobOnlyTest, ThePreloadsAndTheBackfillComeUpInStages) {
    AdMobRun run;
    run.Start();
    // When steps the world only until the line is in the log and returns the time it was written,
    // not the current time. A line that was already logged during an earlier wait therefore still
    // gives its own time.
    double sdk = run.When("admob", "initialized");
    double banner = run.When("admob", "create banner view admob-banner at bottom");
    double interstitial = run.When("admob", "preload interstitial admob-inter unit admob-inter buffer 2");
    double rewarded = run.When("admob", "preload rewarded admob-rewarded unit admob-rewarded buffer 3");
    double backfillInterstitial = run.When("admob", "load interstitial backfill-inter");
    double backfillRewarded = run.When("admob", "load rewarded backfill-rewarded-1");
    EXPECT_LT(banner - sdk, 0.1);
    // Counted from the SDK's start, the interstitial preload comes at 3 s, the rewarded preload at
    // 3 + 2 = 5 s, the backfill interstitial at 8 s and the backfill rewarded ads at 8 + 10 = 18
    // s.
    EXPECT_NEAR(interstitial - sdk, 3.0, 0.1);
    EXPECT_NEAR(rewarded - interstitial, 2.0, 0.1);
    EXPECT_NEAR(backfillInterstitial - sdk, 8.0, 0.1);  // the backfill starts with the SDK, on it
    EXPECT_NEAR(backfillRewarded - backfillInterstitial, 10.0, 0.1);
    // Nothing has stepped the world since the first backfill rewarded load was found, so the
    // second unit must have been requested by then too.
    EXPECT_TRUE(AdNetwork::Get("admob").Logged("load rewarded backfill-rewarded-2"));
    EXPECT_EQ(Platform::Ads::GoogleMobileAds::Get().Initializations(), 1);  // started once
    EXPECT_FALSE(AdNetwork::Get("admob").Logged("create banner view backfill-banner at bottom"));  // no backfill banner here
    run.world.StepFor(1.5);
    // The counts match the buffer sizes in the preload lines above, so both buffers have filled.
    EXPECT_EQ(Platform::Ads::AdPreloader::Interstitial().Available("admob-inter"), 2u);
    EXPECT_EQ(Platform::Ads::AdPreloader::Rewarded().Available("admob-rewarded"), 3u);
}

TEST(AdManagerAdmobOnlyTest, WithoutTheInterstitialRuleNoInterstitialIsPreloadedButRewardedAdsAre) {
    AdMobRun run;
    run.Start([] { return false; });
    // The rewarded preload comes about 5 s after the SDK in the staged start, so 8 s leaves it
    // time to load.
    run.world.StepFor(8);
    EXPECT_FALSE(run.manager().Preload()->InterstitialPreload().has_value());
    EXPECT_TRUE(run.log.Contains("AdMobMediationManager --> GetPreloadConfiguration()  Ad format: INTERSTITIAL --> initializeAdFlag is : False"));
    EXPECT_TRUE(run.manager().IsRewardedAdReady());
}

TEST(AdManagerAdmobOnlyTest, BackfillRetriesWaitByTheirTables) {
    struct Case {
        const char* kind;
        const char* unit;
        std::vector<double> pauses;
    };
    // Each wait doubles from 2 s up to a cap, 32 s for the interstitial and 64 s for the rewarded
    // ad. The cap is listed twice to show that the wait stops growing there.
    for (const Case& c : {Case{"interstitial", "backfill-inter", {2, 4, 8, 16, 32, 32}}, Case{"rewarded", "backfill-rewarded-1", {2, 4, 8, 16, 32, 64, 64}}}) {
        AdMobRun run;
        // One failure is scripted per expected pause. A pause runs from failure i to load i + 1,
        // so six failures need a seventh load to be measured.
        std::deque<bool> failures(c.pauses.size(), false);
        AdNetwork::Get("admob").Script().unitLoadResults[c.unit] = failures;
        run.Start();
        std::vector<double> pauses = run.RetryPauses("admob", c.kind, c.unit, static_cast<int>(c.pauses.size()));
        for (size_t i = 0; i < pauses.size(); ++i) EXPECT_NEAR(pauses[i], c.pauses[i], 0.1) << c.kind << " failure " << i + 1;
    }
}

TEST(AdManagerAdmobOnlyTest, ShowsFallBackFromThePreloadToTheBackfillButNeverAfterACancel) {
    struct Case {
        const char* name;
        ShowOutcome preload;
        bool backfillShows;
        bool rewarded;
    };
    // Only a failure to display moves on to the backfill, and watching that ad still earns the
    // reward. An ad closed early answers false and shows nothing more.
    for (Case c : {Case{"preload watched", ShowOutcome::Completed, false, true},
                   Case{"preload closed early", ShowOutcome::ClosedEarly, false, false},
                   Case{"preload failed to display", ShowOutcome::FailedToDisplay, true, true}}) {
        AdMobRun run;
        run.Start();
        // The backfill rewarded ads are first requested about 18 s after the SDK, so 22 s lets
        // them be ready before the preloaded ad is shown.
        run.world.StepFor(22);
        ASSERT_TRUE(run.manager().Backfill()->IsRewardedReady()) << c.name;
        AdNetwork& admob = AdNetwork::Get("admob");
        admob.Script().showResults[AdFormat::Rewarded] = {c.preload};
        std::vector<bool> answers;
        run.manager().ShowRewardedAd([&](bool r) { answers.push_back(r); });
        run.world.StepFor(0.1);
        if (c.preload == ShowOutcome::Completed) run.WatchToTheEnd("admob");
        if (c.preload == ShowOutcome::ClosedEarly) run.world.StepFor(3.0);  // closed half way, answered a second later
        if (c.backfillShows) {
            ASSERT_NE(admob.CurrentAd(), nullptr) << c.name;
            run.WatchToTheEnd("admob");
        }
        // The extra time would let a late second answer arrive. Comparing the whole list below
        // then requires exactly one callback per show.
        run.world.StepFor(2.0);
        EXPECT_EQ(admob.Logged("show rewarded backfill-rewarded-1"), c.backfillShows) << c.name;
        EXPECT_EQ(answers, std::vector<bool>{c.rewarded}) << c.name;
    }
}

TEST(AdManagerAdmobOnlyTest, APreloadedInterstitialStampsTheIntervalAndRevenueIsMicrosOverAMillion) {
    AdMobRun run;
    AdNetwork::Get("admob").Script().revenue = 1.5;
    AdNetwork::Get("admob").Script().currency = "EUR";
    run.Start(nullptr, [] { return 60; });
    run.world.StepFor(6);
    std::vector<std::string> order;
    Engine::EventToken closed = run.manager().InterstitialAdClosed.Subscribe([&] { order.push_back("closed"); });
    std::vector<int64_t> paid;
    Engine::EventToken paidToken = run.manager().AdMobAdPaid.Subscribe([&](const Core::AdValue& v) { paid.push_back(v.Value); });
    Engine::Task<bool> shown = run.manager().ShowInterstitialAsync();
    run.WatchToTheEnd("admob");
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(shown.Result());
    EXPECT_EQ(order, std::vector<std::string>{"closed"});
    EXPECT_GT(run.manager().LastInterstitialShownTime(), 0);
    EXPECT_FALSE(run.manager().IsInterstitialAdReady());  // within the 60 s interval
    // The paid event carries micros, 1.5 × 1,000,000 = 1,500,000, while the attribution service
    // below gets 1.5 in whole currency units.
    EXPECT_EQ(paid, std::vector<int64_t>{1'500'000});
    const auto& revenue = Platform::AttributionService::Instance().TrackedAdRevenue();
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].source, "admob_sdk");
    EXPECT_DOUBLE_EQ(revenue[0].revenue, 1.5);
    EXPECT_EQ(revenue[0].currency, "EUR");
}

TEST(AdManagerAdmobOnlyTest, BannerFailuresRetryByTheirTableAndAShownBannerWaitsForItsLoad) {
    AdMobRun run;
    AdNetwork::Get("admob").Script().unitLoadResults["admob-banner"] = {false, false, false, false, false, false, false};
    run.Start();
    // Both calls come before any banner has loaded, so the request to show has to be remembered
    // through all seven failures.
    run.manager().ShowBanner();
    run.manager().ShowBanner();
    EXPECT_FALSE(run.manager().IsBannerViewVisible);
    std::vector<double> pauses = run.RetryPauses("admob", "banner", "admob-banner", 7);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(pauses[i], expected[i], 0.1) << "banner failure " << i + 1;
    // RetryPauses returns once the eighth load has been requested, and this gives that load time
    // to finish.
    run.world.StepFor(1.2);
    EXPECT_TRUE(run.manager().Preload()->IsBannerViewVisible());  // shown once it loaded
    EXPECT_TRUE(AdNetwork::Get("admob").IsBannerShowing());
}

// The flags every network is told, for each answer of the consent gate and each do-not-sell
// choice, at start and when the choice changes later.
TEST(AdManagerAdmobOnlyTest, ConsentAndDoNotSellReachEveryNetworkForEachAnswer) {
    struct Case {
        const char* name;
        std::optional<bool> consent;  // nothing: the gate has not answered
        bool doNotSell;
    };
    const Case cases[] = {{"no answer", std::nullopt, false}, {"refused", false, false}, {"given", true, false}, {"given, do not sell", true, true}};
    for (MediationType mediation : {MediationType::MaxAndAdmob, MediationType::AdmobMediation}) {
        for (const Case& c : cases) {
            AdTests::Run run(AdTests::Remote{{"ad_manager_type_android", "3"}});
            Core::AdManagerSettings settings = AdTests::FullSettings(mediation);
            // Consent is set before the networks start, and left unset when the gate has not
            // answered. The networks must then report no consent, the same as after a refusal.
            if (c.consent) Core::AdService::SetConsent(*c.consent);
            Core::AdManagerConfig::Services().isDoNotSell = [&c] { return c.doNotSell; };
            Core::AdService::InitAdManager(&settings);
            run.world.StepFor(1.0);
            std::vector<const char*> networks = {"admob"};
            if (mediation == MediationType::MaxAndAdmob) networks = {"admob", "applovin", "nefta", "amazonaps"};
            for (const char* network : networks) {
                EXPECT_EQ(AdNetwork::Get(network).HasUserConsent(), c.consent.value_or(false)) << c.name << " " << network;
                EXPECT_EQ(AdNetwork::Get(network).DoNotSell(), c.doNotSell) << c.name << " " << network;
            }
            // Flipping the choice makes a real change in every case: three go from false to true,
            // the last from true to false.
            Core::AdService::SetDoNotSell(!c.doNotSell);
            for (const char* network : networks) EXPECT_EQ(AdNetwork::Get(network).DoNotSell(), !c.doNotSell) << c.name << " " << network << " later";
            // The rule holds a reference to this test's own case, so it is cleared before that
            // case goes away.
            Core::AdManagerConfig::Services().isDoNotSell = nullptr;
        }
    }
}

}  // namespace
