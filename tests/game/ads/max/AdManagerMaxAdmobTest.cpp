/*
 * Runs the MAX-first ad manager and its AdMob backfill against scripted ad networks, from the
 * choice of the MAX manager to the revenue reports. A test scripts the networks' answers, starts
 * the manager through MaxRun, steps the world, then reads the network logs and the manager's
 * events. Scripts for the first loads must be in place before Start(), because loading begins
 * there; show results can be set just before a show. Networks and manager are reached through
 * process-wide accessors, so the MaxRun comes before anything that uses them.
 */
#include "game/ads/max/AdManagerMaxAdmob.h"
#include "game/ads/max/MaxAdManagerNefta.h"
#include "game/ads/max/MaxAdManagerW3.h"
#include "game/ads/admob/AdManagerAdmobOnly.h"
#include "game/ads/core/AdReporting.h"
#include "platform/ads/AmazonSdk.h"
#include "platform/ads/MaxSdk.h"
#include "platform/ads/NeftaSdk.h"
#include "platform/attribution/AttributionService.h"
#include "platform/social/SocialSdk.h"
#include "tests/game/ads/AdTestRig.h"

#include <gtest/gtest.h>

#include <thread>

namespace {
using namespace Tarvo::Ads;
using Core::AdManagerSettings;
using Core::BannerPosition;
using Core::MediationType;
using Max::AdManagerMaxAdmob;
using Platform::Ads::AdFormat;
using Platform::Ads::AdNetwork;
using Platform::Ads::ShowOutcome;

// Settings without header bids, whose own loads of the MAX units would mix with the manager's.
AdManagerSettings WithoutBids() {
    AdManagerSettings s = AdTests::FullSettings(MediationType::MaxAndAdmob);
    s._amazonAndroidAppId.reset();
    return s;
}

// The MAX-first manager started as the ad service starts it, with the remote manager type.
struct MaxRun : AdTests::Run {
    // The manager type goes to the base class as remote text, so it is in place before Start()
    // calls Init.
    explicit MaxRun(int managerType = 1, AdManagerSettings s = WithoutBids())
        : AdTests::Run(AdTests::Remote{{"ad_manager_type_android", std::to_string(managerType)}}), settings(std::move(s)) {}
    void Start(std::function<int()> interval = nullptr, bool doNotSell = false) {
        // Init gets the address of the settings member and a callback that holds this, so the run
        // has to outlive the manager's use of both.
        manager().Init(&settings, BannerPosition::BottomCenter, std::nullopt, nullptr, nullptr, nullptr, nullptr, std::move(interval),
                       [this](bool mute) { mutes.push_back(mute); }, doNotSell);
    }
    AdManagerMaxAdmob& manager() { return *AdManagerMaxAdmob::Instance(); }
    AdManagerSettings settings;
    std::vector<bool> mutes;
};

// Raw 7 with an incomplete Nefta set goes through every rule: out of range falls back to 2, 2 is
// raised to 3, and 3 without its units selects MaxAdManager. effectiveRc still reads 3 there,
// because it names the resolved value and not the manager that was chosen. The reasons are joined
// by spaces in the order in which the rules applied.
TEST(AdManagerMaxAdmobTest, TheMaxManagerIsChosenByTheRemoteValueWithItsReasonLine) {
    const std::string w3 = AdManagerMaxAdmob::kW3Reason, nefta = AdManagerMaxAdmob::kNeftaReason;
    struct Case {
        int raw;
        bool neftaComplete;
        const char* selected;
        int effective;
        std::string reason;
    };
    const Case cases[] = {
        {1, true, "MaxAdManager", 1, "none"},
        {2, true, "MaxAdManagerNefta", 3, w3},
        {3, true, "MaxAdManagerNefta", 3, "none"},
        {3, false, "MaxAdManager", 3, nefta},
        {7, false, "MaxAdManager", 3, "Invalid RC value (7), fallback to 2. " + w3 + " " + nefta},
        {0, true, "MaxAdManagerNefta", 3, "Invalid RC value (0), fallback to 2. " + w3},
        {-1, true, "MaxAdManagerNefta", 3, "Invalid RC value (-1), fallback to 2. " + w3},
    };
    for (const Case& c : cases) {
        AdManagerSettings settings = WithoutBids();
        // One absent id, the second rewarded unit, is enough to make the Nefta set incomplete.
        if (!c.neftaComplete) settings._maxAndroidRewardedAdUnitIdB.reset();
        MaxRun run(c.raw, settings);
        run.Start();
        ASSERT_NE(run.manager().MaxManager(), nullptr);
        EXPECT_STREQ(run.manager().MaxManager()->TypeName(), c.selected) << c.raw;
        std::string line = "AdManagerMaxAdmob: manager selection rawRc=" + std::to_string(c.raw) + ", effectiveRc=" +
                           std::to_string(c.effective) + ", selected=" + c.selected + ", reason=" + c.reason;
        EXPECT_TRUE(run.log.Contains(line)) << line;
    }
}

TEST(AdManagerMaxAdmobTest, TheKindsComeUpInStagesAndFailedLoadsWaitTwoToTheFailuresCappedAtFive) {
    MaxRun run;
    AdNetwork& max = AdNetwork::Get("applovin");
    // Six failures and then a success: enough to see the pause reach its cap and stay there, and
    // then to see the count reset.
    max.Script().unitLoadResults["max-inter-a"] = {false, false, false, false, false, false, true};
    run.Start();
    // The three start times are compared with each other and not with the start of the run: the
    // interstitial follows the banner by 3 s and the rewarded ad follows the interstitial by 2 s.
    double banner = run.When("applovin", "load banner max-banner");
    double interstitial = run.When("applovin", "load interstitial max-inter-a");
    double rewarded = run.When("applovin", "load rewarded max-rewarded-a");
    EXPECT_NEAR(interstitial - banner, 3.0, 0.1);
    EXPECT_NEAR(rewarded - interstitial, 2.0, 0.1);
    // The pause after failure n is 2^min(n, 5) seconds, so the fifth gives 32 and the sixth gives
    // 32 again, not 64.
    std::vector<double> pauses = run.RetryPauses("applovin", "interstitial", "max-inter-a", 6);
    const double expected[] = {2, 4, 8, 16, 32, 32};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(pauses[i], expected[i], 0.1) << "failure " << i + 1;
    // Leaves time for the seventh load, the scripted success, to arrive.
    run.world.StepFor(1.5);
    EXPECT_TRUE(run.manager().MaxManager()->IsInterstitialReady());
    EXPECT_EQ(run.manager().MaxManager()->RetryAttempts(AdFormat::Interstitial), 0);  // a success resets the count
    // Consent is the gate's answer (none given here), never assumed.
    EXPECT_FALSE(max.HasUserConsent());
    EXPECT_TRUE(max.Logged("creative debugger false"));
}

TEST(AdManagerMaxAdmobTest, InterstitialsFallBackToTheBackfillAndStampTheirIntervalBeforeTheCallerHears) {
    MaxRun run;
    run.Start([] { return 60; });
    run.world.StepFor(20);  // both networks loaded (the backfill's interstitial comes 8 s after its start)
    AdManagerMaxAdmob& m = run.manager();
    ASSERT_TRUE(m.IsInterstitialAdReady());
    std::vector<std::string> order;
    // The time is read inside the handler, because a check after the show could not tell whether
    // the stamp came before or after the event.
    Engine::EventToken closed = m.InterstitialAdClosed.Subscribe([&] {
        order.push_back(m.LastInterstitialShownTime() > 0 ? "closed, stamped" : "closed, not stamped");
    });
    m.ShowInterstitial([&](bool shown) { order.push_back(shown ? "shown" : "not shown"); });
    ASSERT_NE(AdNetwork::Get("applovin").CurrentAd(), nullptr);
    run.WatchToTheEnd("applovin");
    EXPECT_EQ(order, (std::vector<std::string>{"closed, stamped", "shown"}));
    // The game is muted once for the ad and unmuted once after it; a second pair would mean that
    // two ads had played or that one had been reported twice.
    EXPECT_EQ(run.mutes, (std::vector<bool>{true, false}));

    // Within the interval nothing is asked of any network; at 60 s it is allowed again.
    double stamped = m.LastInterstitialShownTime();
    // Stops a tenth of a second short of the interval, so the refusal comes from the 60 s rule at
    // its very edge.
    run.world.StepUntil([&] { return Engine::Time::realtimeSinceStartup() - stamped >= 59.9; });
    EXPECT_FALSE(m.IsInterstitialAdReady());
    run.world.StepUntil([&] { return Engine::Time::realtimeSinceStartup() - stamped >= 60.0; });
    EXPECT_TRUE(m.ShouldShowInterstitial());

    // MAX not ready: the backfill shows it, and its end stamps the interval too.
    AdNetwork::Get("applovin").Script().showResults[AdFormat::Interstitial] = {ShowOutcome::FailedToDisplay};
    // Emptied so that the second show can be compared as a whole list; the subscription to the
    // closed event from the first show is still active.
    order.clear();
    m.ShowInterstitial([&](bool shown) { order.push_back(shown ? "shown" : "not shown"); });
    // The show call returns before MAX's failure has been handled, so a short step is needed until
    // the backfill's ad is on screen.
    run.world.StepFor(0.1);
    ASSERT_NE(AdNetwork::Get("admob").CurrentAd(), nullptr);
    run.WatchToTheEnd("admob");
    EXPECT_EQ(order, (std::vector<std::string>{"closed, stamped", "shown"}));
    // A later stamp than the first shows that the interval now counts from the backfill's ad.
    EXPECT_GT(m.LastInterstitialShownTime(), stamped);
}

// The backfill is asked when MAX could not display its ad, not whenever no reward was earned. A
// player who closes the MAX ad early gets the answer false and no second ad, while a display
// failure leads to an AdMob ad that can still earn the reward.
TEST(AdManagerMaxAdmobTest, RewardedFallbackFollowsTheMaxOutcome) {
    struct Case {
        const char* name;
        ShowOutcome maxOutcome;
        bool backfillShows;
        bool rewarded;
    };
    for (Case c : {Case{"watched", ShowOutcome::Completed, false, true}, Case{"closed early: no second ad", ShowOutcome::ClosedEarly, false, false},
                   Case{"failed to display: the backfill", ShowOutcome::FailedToDisplay, true, true}}) {
        MaxRun run;
        run.Start();
        run.world.StepFor(30);  // the backfill's rewarded ads come 18 s after its start
        ASSERT_TRUE(run.manager().Backfill()->IsRewardedReady()) << c.name;
        AdNetwork::Get("applovin").Script().showResults[AdFormat::Rewarded] = {c.maxOutcome};
        // Collected in a list and not in one bool, so that a caller who is answered twice, once
        // for MAX and once for the backfill, would show up.
        std::vector<bool> answers;
        run.manager().ShowRewardedAd([&](bool r) { answers.push_back(r); });
        run.world.StepFor(0.1);
        if (c.maxOutcome == ShowOutcome::Completed) run.WatchToTheEnd("applovin");
        // An ad closed early ends by itself, so time is stepped here instead of watching it to the
        // end.
        if (c.maxOutcome == ShowOutcome::ClosedEarly) run.world.StepFor(3.0);
        if (c.backfillShows) {
            ASSERT_NE(AdNetwork::Get("admob").CurrentAd(), nullptr) << c.name;
            run.WatchToTheEnd("admob");
        }
        // Gives a late second answer the time to arrive before the list is compared.
        run.world.StepFor(1.5);
        EXPECT_EQ(AdNetwork::Get("admob").Logged("show rewarded backfill-rewarded-1"), c.backfillShows) << c.name;
        EXPECT_EQ(answers, std::vector<bool>{c.rewarded}) << c.name;  // answered once
    }
}

TEST(AdManagerMaxAdmobTest, TheMaxBannerWinsOverTheBackfillBanner) {
    MaxRun run;
    AdNetwork::Get("applovin").Script().loadSeconds = 3.0;  // the backfill's banner arrives first
    run.Start();
    AdManagerMaxAdmob& m = run.manager();
    // 2.6 s is less than the 3 s a MAX load takes here, so the backfill alone can have a banner
    // when ShowBanner is called. The further 3 s below bring the run to 5.6 s, by which time MAX's
    // banner has arrived and taken over.
    run.world.StepFor(2.6);
    m.ShowBanner();
    m.ShowBanner();  // the second call does nothing
    EXPECT_TRUE(m.ShouldDisplayBannerView);
    ASSERT_TRUE(m.Backfill()->IsBannerViewVisible());  // shown by the backfill's own arrival or the call
    run.world.StepFor(3.0);  // the MAX banner loads: it is shown and the backfill's is hidden
    EXPECT_TRUE(m.MaxManager()->IsBannerAdVisible);
    EXPECT_FALSE(m.Backfill()->IsBannerViewVisible());
    // One show in the network's log covers both ShowBanner calls and the banner's later arrival.
    EXPECT_EQ(run.Count("applovin", "show banner max-banner"), 1);
    int hidden = 0;
    Engine::EventToken token = m.BannerAdHidden.Subscribe([&] { ++hidden; });
    m.HideBanner();
    m.HideBanner();
    // Unlike showing, hiding has no guard against repetition, so subscribers must cope with a
    // hidden event for a banner that is already hidden.
    EXPECT_EQ(hidden, 2);  // raised on every call
    EXPECT_FALSE(m.ShouldDisplayBannerView);
}

TEST(AdManagerMaxAdmobTest, PaidImpressionsReachAnalyticsAttributionAndTheSocialNetwork) {
    MaxRun run;
    std::vector<std::pair<std::string, std::vector<Platform::AnalyticsParameter>>> events;
    // Takes the place of the analytics sender, so names and parameters can be compared as the
    // reporting code passes them. It is set before Start() so that no impression is missed.
    Core::AdReporting::Services().sendFirebaseEvent = [&](const std::string& name, const std::vector<Platform::AnalyticsParameter>& p) {
        events.emplace_back(name, p);
    };
    Platform::SocialSdk::Instance().Init(nullptr, nullptr);
    AdNetwork::Get("admob").Script().revenue = 1.5;
    AdNetwork::Get("admob").Script().currency = "EUR";
    AdNetwork::Get("applovin").Script().unitRevenues["max-rewarded-a"] = {0.0042, 0.0042};  // the bid's load and the own one
    run.Start();
    run.world.StepFor(30);
    // A MAX impression goes to analytics as "ad_impression" with its six parameters in order.
    run.manager().ShowRewardedAd(nullptr);
    run.WatchToTheEnd("applovin");
    ASSERT_FALSE(events.empty());
    // The last entry is the one compared, because impressions from before this show may already be
    // in the list.
    EXPECT_EQ(events.back().first, "ad_impression");
    // The comparison covers order and type as well: the revenue is passed as a number, the other
    // five parameters as text.
    EXPECT_EQ(events.back().second, (std::vector<Platform::AnalyticsParameter>{{"ad_platform", "AppLovin"},
                                                                               {"ad_source", "TestNetwork"},
                                                                               {"ad_unit_name", "max-rewarded-a"},
                                                                               {"ad_format", "REWARDED"},
                                                                               {"value", 0.0042},
                                                                               {"currency", "USD"}}));
    // An AdMob impression of 1,500,000 micros in euros is 1.5 euros to attribution and the social network.
    AdNetwork::Get("applovin").Script().showResults[AdFormat::Rewarded] = {ShowOutcome::FailedToDisplay};
    run.world.StepFor(2);
    run.manager().ShowRewardedAd(nullptr);
    run.world.StepFor(0.1);
    run.WatchToTheEnd("admob");
    const auto& revenue = Platform::AttributionService::Instance().TrackedAdRevenue();
    ASSERT_FALSE(revenue.empty());
    EXPECT_EQ(revenue.back().source, "admob_sdk");
    // The amount stays in the ad's own currency: 1,500,000 / 1,000,000 = 1.5, reported with EUR
    // and not converted to dollars.
    EXPECT_DOUBLE_EQ(revenue.back().revenue, 1.5);
    EXPECT_EQ(revenue.back().currency, "EUR");
    const auto& social = Platform::SocialSdk::Instance();
    ASSERT_FALSE(social.AppEvents().empty());
    EXPECT_EQ(social.AppEvents().back(), (std::pair<std::string, double>{"AdImpression", 1.5}));
    EXPECT_EQ(social.AppEventParameters().back(), (std::vector<std::pair<std::string, std::string>>{
                                                       {"fb_currency", "EUR"}, {"ad_type", "Rewarded"},
                                                       {"ad_unit_id", "backfill-rewarded-1"}, {"ad_network", "AdmobBackfill"}}));
    // The sender holds a reference to the local events list, so it is taken out before that list
    // is destroyed.
    Core::AdReporting::Services().sendFirebaseEvent = nullptr;
}

TEST(AdManagerMaxAdmobTest, HeaderBidsGoToTheirUnitsOnceTheSdkAnswersInitialised) {
    // Uses the full settings, as WithoutBids() would remove the Amazon app id that header bidding
    // needs.
    MaxRun run(1, AdTests::FullSettings(MediationType::MaxAndAdmob));
    // Two checks are answered with false and the third with true. At one check per second that
    // puts the true answer 2 s after the first false one, which is the distance measured below.
    Platform::Ads::AmazonSdk::Get().checksBeforeInitialized = 2;
    Platform::Ads::AmazonSdk::Get().bidSucceeds["amazon-banner"] = false;
    run.Start();
    double first = run.When("amazonaps", "is initialized false");
    double ready = run.When("amazonaps", "is initialized true");
    EXPECT_NEAR(ready - first, 2.0, 0.1);  // asked again every second
    run.world.StepFor(1.0);
    const auto& extras = Platform::Ads::MaxSdk::Get().ExtraParameters();
    // A successful bid is handed to MAX under amazon_ad_response and a failed one under
    // amazon_ad_error. Either way the unit gets a parameter, so the ad's load does not depend on
    // winning a bid.
    EXPECT_EQ(extras.count("rewarded local max-rewarded-a amazon_ad_response"), 1u);
    EXPECT_EQ(extras.count("interstitial local max-inter-a amazon_ad_response"), 1u);
    EXPECT_EQ(extras.count("banner local max-banner amazon_ad_error"), 1u);  // a failed bid still creates the banner
    EXPECT_TRUE(AdNetwork::Get("applovin").Logged("banner placement max-banner MY_BANNER_PLACEMENT"));
    EXPECT_TRUE(AdNetwork::Get("amazonaps").Logged("banner request 320x50 amazon-banner"));
    EXPECT_TRUE(AdNetwork::Get("amazonaps").Logged("video request 320x480 amazon-rewarded"));
    EXPECT_TRUE(run.log.Contains("========> AMAZON MAX SDK INITIALIZED"));
}

// The loaded event has to reach game code on the thread that steps the world, whichever thread the
// SDK reports on.
TEST(AdManagerMaxAdmobTest, SdkCallbacksFromAWorkerThreadActOnlyOnTheMainThread) {
    MaxRun run;
    run.Start();
    run.world.StepFor(8);
    // A default-made id belongs to no running thread, so the final check also fails if the event
    // never arrives.
    std::thread::id handler;
    // Subscribed after the first 8 s, so the handler records the reload that follows the show.
    Engine::EventToken token = run.manager().RewardedAdLoaded.Subscribe([&] { handler = std::this_thread::get_id(); });
    AdNetwork::Get("applovin").Script().showResults[AdFormat::Rewarded] = {ShowOutcome::ClosedEarly};
    run.manager().ShowRewardedAd(nullptr);
    run.world.StepFor(4.0);  // closed early, hidden, reloaded
    EXPECT_EQ(handler, std::this_thread::get_id());
}

}  // namespace
