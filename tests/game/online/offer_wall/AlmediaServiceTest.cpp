// The offer-wall service against the fake back end and the SDK stand-in: the start after the
// sign-in, the identifier passes on the virtual clock, the SDK's (re)initialisation, the gates,
// a tap's handoff, the one-time link reward and the analytics events.

#include "tests/game/online/backend_services/NewDevice.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FakeBackend.h"

#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/backend/client/Configuration.h"
#include "game/backend/model/Model.h"
#include "game/core/config/FirebaseRemoteConfigManager.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/online/backend_services/TarvoApi.h"
#include "game/online/offer_wall/AlmediaKeys.h"
#include "game/online/offer_wall/AlmediaRemoteConfig.h"
#include "game/online/offer_wall/AlmediaService.h"
#include "game/online/offer_wall/AlmediaServiceRunner.h"
#include "game/telemetry/analytics/FirebaseManager.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/offerwall/OfferWallSdk.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "platform/remoteconfig/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>

namespace {

using Lexora::Almedia::AlmediaIntegrationKeys;
using Lexora::Almedia::AlmediaKeys;
using Lexora::Almedia::AlmediaRemoteConfig;
using Lexora::Almedia::AlmediaService;
using Lexora::Almedia::AlmediaStatus;
using Platform::OfferWall::OfferWallSdk;
using Tarvo::Api::Core::TarvoApi;

// The game id SignIn starts with; it also forms the tail of the account id, after "device-1_".
constexpr const char* kGameId = "b94e07fd-1c5b-4f8a-9e26-3d80c5f1a7b4";
// Handed over by address, so it lives at namespace scope and stays valid for as long as an
// override may point at it.
const std::string kKey = "7c2f9a04e8b13d5f6a90c2e4b7d18f35";
// The configuration a test gets unless it sets its own: both entries active, no session delay, and
// the 25 coins that the reward test expects on top of the old balance.
constexpr const char* kOn =
    R"({"unlinked_active":true,"linked_active":true,"start_level":10,"show_info_first":true,"link_reward":25,)"
    R"("cash_reward":"$5","reshow_after_days":3,"reshow_interval_days":7,"daily_show_count":2,"level_interval":3,)"
    R"("session_delay_minutes":0})";

// Scripted answers of one identifier query: each pass takes the next, the last one repeats.
struct Answers {
    // Front is the next answer. With {"", "a-5678"} the first call gives "" and every later one
    // "a-5678"; with no values at all each call gives "".
    std::deque<std::string> values;
    Engine::Task<std::string> Next() {
        std::string value = values.empty() ? std::string() : values.front();
        // The last value stays in the queue; popping it would make an identifier that had already
        // arrived look lost on the next pass.
        if (values.size() > 1) values.pop_front();
        return Engine::Tasks::FromResult(value);
    }
};

// Runs the service in a virtual world with scripted identifiers. SetUp prepares everything but
// starts nothing: a test first adjusts the answers or the configuration, then calls Start, or
// SignIn and Bootstrap in the order it wants to examine.
class OfferWallService : public ::testing::Test {
protected:
    // The assertions in here are fatal on purpose: after a fatal failure in SetUp the framework
    // skips the test body but still runs TearDown.
    void SetUp() override {
        OnlineTest::StartAsANewDevice(backend.Url());
        AlmediaIntegrationKeys::SetKeyForTests(&kKey);
        // Analytics and remote configuration ready, so every event is recorded.
        remote = std::make_shared<Platform::LocalRemoteConfig>(
            (std::filesystem::path(Engine::Application::persistentDataPath()) / "offer_wall_remote.json").string());
        // The stream is a temporary that closes at the end of the statement, so the empty JSON
        // object is on disk before the instance is installed and analytics starts.
        std::ofstream(remote->FilePath()) << "{}";
        Platform::RemoteConfigService::SetDefaultInstance(remote);
        Engine::GameObject* firebase = Engine::GameObject::Create(FirebaseManager::kObjectName);
        firebase->AddComponent<FirebaseManager>();
        firebase->AddComponent<Lexora::FirebaseRemoteConfigManager>();
        // The task isn't awaited; the second of stepping below drives it, and the IsInitialized
        // check proves that it got there.
        Engine::Task<void> init = FirebaseManager::InitAsync();
        world.StepFor(1.0);
        ASSERT_TRUE(FirebaseManager::IsInitialized());
        std::string error;
        ASSERT_TRUE(AlmediaRemoteConfig::TrySetDebugConfigOverride(kOn, error)) << error;
        // The hooks read the Answers members when they are called, not now, so a test may replace
        // the values any time before the pass that should see them.
        auto& hooks = AlmediaService::Services();
        hooks.vendorId = [this] { return gaid.Next(); };
        hooks.adjustId = [this] { return adjust.Next(); };
        hooks.idfv = [this] { return idfv.Next(); };
        // Both ids on the first pass make the set complete, so by default there is no retry. idfv
        // keeps no values and answers "", which does not hold completion back.
        gaid.values = {"gaid-0000-1111"};
        adjust.values = {"adjust-2222-3333"};
    }
    // The captured log is printed only when the test has failed, and before the members go, since
    // the log is one of them.
    void TearDown() override {
        if (HasFailure())
            for (const Engine::LogEntry& entry : log.Sink().Entries()) std::printf("log: %s\n", entry.message.c_str());
        AlmediaIntegrationKeys::SetKeyForTests(nullptr);
        OnlineTest::ForgetTheDevice();
    }
    // A fatal assertion leaves only this helper, not the test that called it; the caller runs on
    // with the failure recorded.
    void SignIn() {
        Engine::Task<void> start = TarvoApi::InitAsync(kGameId);
        ASSERT_TRUE(TestSupport::AwaitTask(world, start, 60.0));
        ASSERT_TRUE(TarvoApi::IsAuthenticated());
    }
    // Signs in and starts the runner; steps until the passes end (or `seconds` of play).
    void Start(double seconds = 2.0) {
        // Signing in first means the runner finds the session ready. The default of 2 seconds
        // covers pass 1 alone, as pass 2 follows 5 seconds later; a test that needs retries must
        // ask for more.
        SignIn();
        AlmediaServiceRunner::Bootstrap();
        ASSERT_NE(AlmediaServiceRunner::Instance(), nullptr);
        world.StepFor(seconds);
    }
    // Gives one string for each recorded event of that name, in order: its first parameter as
    // "type=popup", or "" when it has none. That first parameter must hold a string, or std::get
    // throws.
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> types;
        for (const Platform::AnalyticsEvent& e : Platform::AnalyticsService::Instance().Events()) {
            if (e.name != name) continue;
            types.push_back(e.parameters.empty() ? "" : e.parameters.front().name + "=" + std::get<std::string>(e.parameters.front().value));
        }
        return types;
    }
    // Searches only what a test has copied into stamped, so it returns nothing until the test has
    // filled that list itself.
    std::vector<double> TimesOf(const std::string& prefix) const {
        std::vector<double> times;
        // Looking backwards from position 0 can only match at the very start of the line, which
        // makes this a prefix test.
        for (const auto& [at, line] : stamped) if (line.rfind(prefix, 0) == 0) times.push_back(at);
        return times;
    }

    // Members are destroyed in reverse order, so the back end outlives the world whose tasks may
    // still be talking to it.
    TestSupport::FakeBackend backend;
    Engine::World world;
    Engine::ScopedLogCapture log;
    std::shared_ptr<Platform::LocalRemoteConfig> remote;
    Answers gaid, adjust, idfv;
    // Time in seconds and text of log lines, in log order.
    std::vector<std::pair<double, std::string>> stamped;
};

// Bootstraps before the sign-in to show that the service waits for it, then again afterwards to
// show that neither a second runner nor a second SDK start results.
TEST_F(OfferWallService, StartsOnceAfterTheSignInWithAMaskedAccountId) {
    AlmediaServiceRunner::Bootstrap();
    world.StepFor(1.0);
    EXPECT_TRUE(AlmediaService::Bootstrapped());
    EXPECT_TRUE(OfferWallSdk::Instance().Initializations().empty()) << "nothing before the sign-in";
    SignIn();
    world.StepFor(1.0);
    AlmediaServiceRunner* first = AlmediaServiceRunner::Instance();
    AlmediaServiceRunner::Bootstrap();
    EXPECT_EQ(AlmediaServiceRunner::Instance(), first) << "no second runner";
    // IsCompleted is checked with no step in between, so the call must return a finished task
    // rather than one that waits for a frame.
    Engine::Task<void> again = AlmediaService::BootstrapAsync({});
    EXPECT_TRUE(again.IsCompleted()) << "a second bootstrap ends at once";

    const std::string account = AlmediaService::AccountId();
    EXPECT_EQ(account, "device-1_" + std::string(kGameId));
    // The three bytes are the UTF-8 ellipsis. The account id ends in "a7b4", so the line reads
    // accountId=, the ellipsis and a7b4.
    EXPECT_TRUE(log.Contains("[Almedia] Authenticated; accountId=\xE2\x80\xA6" + account.substr(account.size() - 4) + "."));
    EXPECT_FALSE(log.Contains("device-1_")) << "the full id never reaches the log";
    // Has to be fatal, because front() on an empty list is undefined.
    ASSERT_EQ(OfferWallSdk::Instance().Initializations().size(), 1u);
    const Platform::OfferWall::Settings& settings = OfferWallSdk::Instance().Initializations().front();
    EXPECT_EQ(settings.accountId, account);
    EXPECT_EQ(settings.googleAdvertisingId, "gaid-0000-1111");
    // The single advertising id fills both the Google field and the idfa field.
    EXPECT_EQ(settings.idfa, "gaid-0000-1111");
    EXPECT_EQ(settings.adjustDeviceId, "adjust-2222-3333");
    EXPECT_EQ(settings.androidIntegrationKey, kKey);
    EXPECT_TRUE(log.Contains("[Almedia] Identifier set complete; retry loop finished."));
}

TEST_F(OfferWallService, IdentifiersThatNeverCompleteTakeSevenPassesOnTheRetryDelays) {
    // One empty answer is enough, since the last value repeats for all passes.
    gaid.values = {""};
    adjust.values = {""};
    SignIn();
    // Starts behind the lines already logged by the sign-in, so only what follows the bootstrap
    // gets a time.
    auto sink = log.Sink().Entries().size();
    AlmediaServiceRunner::Bootstrap();
    // The six delays add up to 315 seconds. At 60 frames a second the loop plays 400, which leaves
    // some 85 seconds after the seventh pass for an unwanted eighth to show.
    for (int frame = 0; frame < 60 * 400; ++frame) {
        world.Step();
        const auto& entries = log.Sink().Entries();
        // Lines are stamped right after the step that wrote them, so a time is off by a frame at
        // most, well within the 0.1 allowed below.
        for (; sink < entries.size(); ++sink) stamped.emplace_back(Engine::Time::realtimeSinceStartup(), entries[sink].message);
    }
    const std::vector<double> passes = TimesOf("[Almedia] Identifier pass ");
    ASSERT_EQ(passes.size(), 7u) << "no eighth pass";
    EXPECT_TRUE(log.Contains("[Almedia] Identifier pass 1/7: gaid=<empty>, adjust=<empty>, idfv=<empty>."));
    EXPECT_TRUE(log.Contains("[Almedia] Identifier pass 7/7: "));
    // Each wait is twice the one before; seven passes have six gaps between them.
    const double delays[] = {5, 10, 20, 40, 80, 160};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(passes[i + 1] - passes[i], delays[i], 0.1) << "after pass " << i + 1;
    // The same number as the passes: each one tries to initialise and is held off because both ids
    // are empty. One of the two would do, as the case with the attribution id alone shows.
    EXPECT_EQ(TimesOf("[Almedia] Initialize held off: Android with neither a GAID nor an Adjust id yet.").size(), 7u);
    EXPECT_TRUE(log.Contains("[Almedia] Identifier set still incomplete after the last retry; the SDK keeps whatever arrived.",
                             Engine::LogLevel::Warning));
    EXPECT_TRUE(OfferWallSdk::Instance().Initializations().empty());
}

// Which pass initialises the SDK, and which initialises it again, as identifiers arrive.
struct ReinitCase {
    const char* name;
    // What the two queries answer pass by pass; the last entry repeats.
    std::deque<std::string> gaids, adjusts;
    // How often the SDK is initialised in all, the first time included.
    size_t initializations;
    const char* lastAdjust;
};

// Adds the case parameter to the service fixture, so each case gets its own fresh SetUp.
class OfferWallReinit : public OfferWallService, public ::testing::WithParamInterface<ReinitCase> {};

// Plays each script through and counts the SDK's starts. The 40 seconds hold the passes at about
// 0, 5, 15 and 35 seconds, enough for the slowest case, which completes at the third.
TEST_P(OfferWallReinit, TheSdkIsInitialisedAgainOnlyWhenTheIdentifierSetChanges) {
    const ReinitCase& c = GetParam();
    gaid.values = c.gaids;
    adjust.values = c.adjusts;
    Start(40.0);
    const auto& inits = OfferWallSdk::Instance().Initializations();
    ASSERT_EQ(inits.size(), c.initializations);
    EXPECT_EQ(inits.back().adjustDeviceId, c.lastAdjust);
    EXPECT_EQ(inits.back().googleAdvertisingId, "g-1234");
    // The message must be present when there was a second start and absent when there was not, so
    // one comparison covers both directions.
    EXPECT_EQ(log.Contains("[Almedia] Identifiers changed; re-initializing the SDK (this resets the session)."),
              c.initializations > 1);
    EXPECT_TRUE(log.Contains("[Almedia] Calling Initialize for the first time."));
    EXPECT_TRUE(log.Contains("[Almedia] Identifier set complete; retry loop finished."));
    // A tap's top-up that finds the same identifiers initialises nothing more.
    AlmediaService::StartLinking(Lexora::Almedia::PlacementType::Popup);
    world.StepFor(2.0);
    EXPECT_EQ(OfferWallSdk::Instance().Initializations().size(), c.initializations);
}

// In the second case pass 1 starts the SDK with the advertising id alone and pass 2 brings
// "a-5678", which makes two starts. In the last, passes 1 and 2 have nothing to start with, so
// pass 3 is the first and only one. Test names may hold only letters, digits and underscores,
// hence the index instead of the readable name.
INSTANTIATE_TEST_SUITE_P(
    Passes, OfferWallReinit,
    ::testing::Values(ReinitCase{"complete at once", {"g-1234"}, {"a-5678"}, 1, "a-5678"},
                      ReinitCase{"advertising id first, attribution id at pass 2", {"g-1234"}, {"", "a-5678"}, 2, "a-5678"},
                      ReinitCase{"attribution id alone first", {"", "g-1234"}, {"a-5678"}, 2, "a-5678"},
                      ReinitCase{"nothing at pass 1, both at pass 3", {"", "", "g-1234"}, {"", "", "a-5678"}, 1, "a-5678"}),
    [](const ::testing::TestParamInfo<ReinitCase>& info) { return "Case" + std::to_string(info.index); });

// First follows one status change through the log and the event, then runs a table of status,
// configuration and force flag against the three entry gates.
TEST_F(OfferWallService, StatusReportsDriveTheGates) {
    Start();
    OfferWallSdk& sdk = OfferWallSdk::Instance();
    std::vector<AlmediaStatus> heard;
    Engine::EventToken token = AlmediaService::StatusChanged().Subscribe([&](AlmediaStatus s) { heard.push_back(s); });
    sdk.ReportStatus(AlmediaStatus::Linked);
    EXPECT_TRUE(log.Contains("[Almedia] Status Eligible -> Linked."));
    // Compared after a single report, before the table below sends its own.
    EXPECT_EQ(heard, (std::vector<AlmediaStatus>{AlmediaStatus::Linked}));

    struct Case {
        AlmediaStatus status;
        // The first three are inputs, the last two the expected answers of the unlinked and the
        // linked gate.
        bool unlinkedActive, linkedActive, force, unlinked, linked;
    };
    // The unlinked entry needs Eligible and unlinked_active, the linked one Linked and
    // linked_active. Force stands in for the status only: NotInitialized with force shows the
    // unlinked entry, but not once unlinked_active is false.
    const Case cases[] = {
        {AlmediaStatus::Eligible, true, true, false, true, false},
        {AlmediaStatus::Eligible, false, true, false, false, false},
        {AlmediaStatus::Linked, true, true, false, false, true},
        {AlmediaStatus::Linked, true, false, false, false, false},
        {AlmediaStatus::NotInitialized, true, true, true, true, false},
        {AlmediaStatus::NotInitialized, false, true, true, false, false},
        {AlmediaStatus::Blocked, true, true, false, false, false},
        {AlmediaStatus::NotAvailable, true, true, false, false, false},
        {AlmediaStatus::Disabled, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << AlmediaService::StatusName(c.status) << " unlinked_active " << c.unlinkedActive
                                        << " linked_active " << c.linkedActive << " force " << c.force);
        std::string error;
        const std::string json = std::string(R"({"unlinked_active":)") + (c.unlinkedActive ? "true" : "false") +
                                 R"(,"linked_active":)" + (c.linkedActive ? "true" : "false") + "}";
        // Configuration, status and force flag are all set anew for each row, so no row depends on
        // the one before it.
        ASSERT_TRUE(AlmediaRemoteConfig::TrySetDebugConfigOverride(json, error));
        sdk.ReportStatus(c.status);
        AlmediaService::DebugForceEligible() = c.force;
        EXPECT_EQ(AlmediaService::CanShowUnlinkedEntry(), c.unlinked);
        EXPECT_EQ(AlmediaService::CanShowLinkedEntry(), c.linked);
        // The home entry is open whenever either of the other two is.
        EXPECT_EQ(AlmediaService::CanShowHomeEntry(), c.unlinked || c.linked);
    }
}

TEST_F(OfferWallService, TheQuietPeriodRestartsAtEachResume) {
    std::string error;
    // Replaces the fixture's delay of 0, and does so before Start so that the ten minutes apply
    // from the beginning.
    ASSERT_TRUE(AlmediaRemoteConfig::TrySetDebugConfigOverride(R"({"session_delay_minutes":10})", error));
    Start();
    EXPECT_FALSE(AlmediaService::SessionDelayElapsed());
    // With the 2 seconds from Start this makes about 542 of the 600 seconds; the 61 below bring it
    // to about 603, just past the limit.
    world.StepFor(9 * 60.0);
    EXPECT_FALSE(AlmediaService::SessionDelayElapsed());
    world.StepFor(61.0);
    EXPECT_TRUE(AlmediaService::SessionDelayElapsed());
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    world.Step();
    EXPECT_FALSE(AlmediaService::SessionDelayElapsed()) << "a resume starts a new play period";
    // The skip flag wins even though the new period has only begun.
    AlmediaService::DebugSkipSessionDelay() = true;
    EXPECT_TRUE(AlmediaService::SessionDelayElapsed());
}

// Reports the same link twice and checks each place the grant leaves a trace: the live balance,
// the stored balance, the flag, the grant record, the coin text and the analytics event.
TEST_F(OfferWallService, TheLinkRewardIsPaidOnceWithItsFlagInTheSameGrant) {
    Start();
    auto* data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
    // The game data needs some frames before it is ready, and the balance is read only after that.
    world.StepFor(0.5);
    ASSERT_TRUE(data->IsGamedataReady);
    const int before = data->CoinCredit;
    int refreshes = 0;
    AlmediaService::Services().refreshCoinText = [&] { ++refreshes; };
    OfferWallSdk::Instance().CompleteLink("2026-03-02T10:00:00Z");
    world.StepFor(0.5);
    EXPECT_EQ(data->CoinCredit, before + 25);
    // The stored balance must match the live one, since a restart sees only the stored one.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), before + 25);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AlmediaKeys::RewardGranted, 0), 1);
    EXPECT_TRUE(Lexora::Grants::IsGranted(AlmediaService::kRewardGrantId));
    EXPECT_EQ(refreshes, 1);
    // One entry that is empty means one event without parameters, not a missing event.
    EXPECT_EQ(Events(AlmediaService::kEventLinkSuccess), (std::vector<std::string>{""}));
    EXPECT_TRUE(log.Contains("[Almedia] Link completed (linkedAt=2026-03-02T10:00:00Z)."));
    EXPECT_TRUE(log.Contains("[Almedia] Granting link reward of 25 coins."));

    // The timestamp differs from the first report, so it is the grant and not the link time that
    // stops a second payment.
    OfferWallSdk::Instance().CompleteLink("again");
    world.StepFor(0.5);
    EXPECT_EQ(data->CoinCredit, before + 25);
    EXPECT_TRUE(log.Contains("[Almedia] Link reward already granted; nothing to pay."));
    EXPECT_EQ(Events(AlmediaService::kEventLinkSuccess).size(), 1u);
}

TEST_F(OfferWallService, AZeroRewardIsFlaggedWithoutPayingAndStillReported) {
    for (const char* amount : {"0", "-3"}) {
        SCOPED_TRACE(amount);
        // The first amount leaves the reward marked as granted. Unless the flag and the grant
        // record are both removed, "-3" would start from a reward already given instead of testing
        // the amount.
        Engine::PlayerPrefs::DeleteKey(AlmediaKeys::RewardGranted);
        Engine::PlayerPrefs::DeleteKey(std::string(Lexora::Grants::kGivenKeyPrefix) + AlmediaService::kRewardGrantId);
        std::string error;
        ASSERT_TRUE(AlmediaRemoteConfig::TrySetDebugConfigOverride(std::string(R"({"link_reward":)") + amount + "}", error));
        // Runner and game data survive from the first amount to the second, so each is created
        // only once.
        if (!AlmediaServiceRunner::Instance()) Start();
        if (!GameDataController::instance().Get()) Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        world.StepFor(0.5);
        const int before = GameDataController::instance().Get()->CoinCredit;
        // Events pile up over both amounts, so the check is for one more than before rather than
        // for a total.
        const size_t successes = Events(AlmediaService::kEventLinkSuccess).size();
        OfferWallSdk::Instance().CompleteLink("now");
        world.StepFor(0.5);
        EXPECT_EQ(GameDataController::instance().Get()->CoinCredit, before);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(AlmediaKeys::RewardGranted, 0), 1);
        EXPECT_TRUE(log.Contains("[Almedia] link_reward is 0; flagged as granted without paying."));
        EXPECT_EQ(Events(AlmediaService::kEventLinkSuccess).size(), successes + 1);
    }
}

TEST_F(OfferWallService, ATapWaitsAtMostForTheSdkAndIsForwardedAnyway) {
    ::setenv("LEXORA_OFFER_WALL_STATUS", "none", 1);
    // The variable has to be set while the service starts, and is removed right after so that it
    // cannot reach later tests.
    Start();
    ::unsetenv("LEXORA_OFFER_WALL_STATUS");
    ASSERT_EQ(AlmediaService::Status(), AlmediaStatus::NotInitialized);
    const double tapped = Engine::Time::realtimeSinceStartup();
    AlmediaService::StartLinking(Lexora::Almedia::PlacementType::Popup);
    // Checked before any frame has run: the click is counted when the player taps, not when the
    // SDK receives it.
    EXPECT_EQ(Events(AlmediaService::kEventLinkClick), (std::vector<std::string>{"type=popup"})) << "sent at once";
    // A negative value means not forwarded yet and keeps the loop going, for at most 600 frames.
    double forwarded = -1;
    for (int frame = 0; frame < 60 * 10 && forwarded < 0; ++frame) {
        world.Step();
        if (!OfferWallSdk::Instance().LinkStarts().empty()) forwarded = Engine::Time::realtimeSinceStartup() - tapped;
    }
    ASSERT_GT(forwarded, 0);
    // The tap is held for at least 5 seconds in the hope of a status; the upper bound leaves 0.85
    // seconds for the handoff itself.
    EXPECT_GE(forwarded, 5.0);
    EXPECT_LE(forwarded, 5.85);
    EXPECT_TRUE(log.Contains("[Almedia] SDK never left NotInitialized; this tap will be a no-op.", Engine::LogLevel::Warning));
    EXPECT_EQ(OfferWallSdk::Instance().Wall(), nullptr) << "the SDK ignores it";

    // Engage: a linked player opens the partner, anyone else is counted as a link click.
    OfferWallSdk::Instance().ReportStatus(AlmediaStatus::Linked);
    AlmediaService::Engage();
    world.StepFor(1.0);
    // Engage takes no placement here and is reported as the home button.
    EXPECT_EQ(Events(AlmediaService::kEventRpOpen), (std::vector<std::string>{"type=home_button"}));
    EXPECT_EQ(OfferWallSdk::Instance().Engagements(), 1);
    EXPECT_NE(OfferWallSdk::Instance().Wall(), nullptr) << "the placeholder wall is up";
}

TEST_F(OfferWallService, SdkErrorsAndLogLinesAreForwarded) {
    Start();
    OfferWallSdk::Instance().ReportError(Platform::OfferWall::ErrorCode::NetworkFailure, "no route");
    OfferWallSdk::Instance().ReportLog(Platform::OfferWall::LogLevel::Error, "native failure");
    OfferWallSdk::Instance().ReportLog(Platform::OfferWall::LogLevel::Debug, "detail");
    // The whole list is compared, so the log line of level Error must not have produced an event
    // of its own.
    EXPECT_EQ(Events(AlmediaService::kEventError), (std::vector<std::string>{"code=NetworkFailure"}));
    // Levels are mapped, not copied: a reported error becomes a Warning, while SDK log lines of
    // level Error and Debug become Error and Info.
    EXPECT_TRUE(log.Contains("[Almedia] NetworkFailure: no route", Engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("[Almedia] native failure", Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("[Almedia] detail", Engine::LogLevel::Info));
    // After the runner's end the SDK's events reach the service no more.
    Engine::GameObject::Destroy(AlmediaServiceRunner::Instance()->gameObject());
    // Lets the destruction take effect before the late error is sent.
    world.Step();
    OfferWallSdk::Instance().ReportError(Platform::OfferWall::ErrorCode::ServerError, "late");
    EXPECT_EQ(Events(AlmediaService::kEventError).size(), 1u);
    EXPECT_TRUE(log.Contains("[Almedia] Teardown; unsubscribing from SDK callbacks."));
}

TEST(OfferWallMask, MasksKeepTheLastFourCharacters) {
    EXPECT_EQ(AlmediaService::Mask(""), "<empty>");
    // Text of up to four characters is shown whole behind the ellipsis. The literal is split
    // because a, b and c are hex digits and would otherwise be read as part of the escape.
    EXPECT_EQ(AlmediaService::Mask("abc"), "\xE2\x80\xA6" "abc");
    EXPECT_EQ(AlmediaService::Mask("device-1_b94e"), "\xE2\x80\xA6" "b94e");
    EXPECT_EQ(AlmediaService::PlacementName(Lexora::Almedia::PlacementType::RewardHub), "reward_hub");
    // A value cast from a bare number still yields a usable name for analytics.
    EXPECT_EQ(AlmediaService::PlacementName(static_cast<Lexora::Almedia::PlacementType>(7)), "popup");
}

// Uses no fixture, as neither sign-in nor back end should come into play; a tap must also end
// quietly, with a log line and no analytics event.
TEST(OfferWallRunner, WithoutAnIntegrationKeyNothingStarts) {
    Engine::World world;
    Engine::ScopedLogCapture log;
    const std::string none;
    AlmediaIntegrationKeys::SetKeyForTests(&none);
    AlmediaServiceRunner::Bootstrap();
    EXPECT_TRUE(log.Contains(AlmediaServiceRunner::kNoKeyLog, Engine::LogLevel::Info));
    EXPECT_EQ(AlmediaServiceRunner::Instance(), nullptr);
    AlmediaService::StartLinking(Lexora::Almedia::PlacementType::Popup);
    world.Step();
    EXPECT_TRUE(log.Contains("[Almedia] Disabled (no key); tap ignored."));
    EXPECT_TRUE(Platform::AnalyticsService::Instance().Events().empty());
    // The override was given the address of a local, so it has to go before that local does.
    AlmediaIntegrationKeys::SetKeyForTests(nullptr);
}

}  // namespace
