/*
 * Runs the game's static back-end entry point against a fake back end: sign-in and stored
 * accounts, level records, the profile, and the logger service's tags and log uploads. Tests that
 * need a signed-in game call Start; the others call InitAsync themselves, to act while the sign-in
 * runs or fails. Levels completed before a sign-in wait in LevelsAwaitingSignIn and are sent once
 * one succeeds. Because the entry point's state is static, it is reset before and after each
 * fixture test, and a reset inside a test plays the part of a restart. Sends finish after their
 * caller has returned, so checks on what the fake received follow SendsSettle or StepUntil.
 */
#include "tests/support/AwaitTask.h"
#include "tests/support/FakeBackend.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/api/config/ProfilerLogRestControllerApi.h"
#include "game/api/auth/TokenManager.h"
#include "game/api/facade/ApiUtil.h"
#include "game/api/game/api/UserTagRestControllerApi.h"
#include "game/backend/client/Configuration.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/online/backend_services/TarvoApi.h"
#include "tests/game/online/backend_services/NewDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

using Tarvo::Api::Core::TarvoApi;

namespace {

constexpr const char* kGameId = "b94e07fd-1c5b-4f8a-9e26-3d80c5f1a7b4";

// SetUp only prepares the device and does not sign in, so a test can still change preferences,
// hooks, clock or back-end address before it starts.
class BackendStart : public ::testing::Test {
protected:
    void SetUp() override {
        OnlineTest::StartAsANewDevice(backend.Url());
    }
    void TearDown() override {
        // The captured log is printed only for a failed test; HasFailure also counts EXPECT
        // failures that let the test run on.
        if (HasFailure()) {
            for (const Engine::LogEntry& entry : log.Sink().Entries()) std::printf("log: %s\n", entry.message.c_str());
        }
        OnlineTest::ForgetTheDevice();
    }
    // Success here means the start ran to its end, not that an account is held; where that matters
    // the test also checks IsAuthenticated.
    void Start() {
        Engine::Task<void> start = TarvoApi::InitAsync(kGameId);
        ASSERT_TRUE(TestSupport::AwaitTask(world, start, 60.0));
        ASSERT_TRUE(start.IsCompletedSuccessfully());
    }
    // Steps the world until no send is pending. Signed out there is no progress service, which
    // counts as settled, so queued levels do not hold it up.
    void SendsSettle() {
        ASSERT_TRUE(TestSupport::StepUntil(world, [] { return !TarvoApi::Progress() || TarvoApi::Progress()->PendingSends() == 0; }));
    }

    TestSupport::FakeBackend backend;
    Engine::World world;
    Engine::ScopedLogCapture log;
};

}  // namespace

TEST_F(BackendStart, SignsInThenReportsEachCompletedLevel) {
    int early = 0;
    Start();
    ASSERT_TRUE(TarvoApi::IsAuthenticated());
    ASSERT_EQ(backend.Accounts().size(), 1u);
    EXPECT_EQ(backend.Accounts().front().deviceId, "device-1");
    EXPECT_EQ(backend.GameIdSeen(), kGameId);
    // The sign-in is already over, so the handler runs inside the subscribe call and the count is
    // 1 without a step of the world.
    TarvoApi::Authentication()->SubscribeOnAuthenticated([&] { ++early; });
    EXPECT_EQ(early, 1) << "a handler after the sign-in runs at once";

    Engine::Task<void> send = TarvoApi::Progress()->SendLevelCompleteEventAsync(3);
    // The task is complete on return, before the record has been delivered, so it says nothing
    // about the outcome. Delivery is checked after SendsSettle.
    EXPECT_TRUE(send.IsCompleted()) << "the caller never waits for the network";
    SendsSettle();
    ASSERT_EQ(backend.ProgressRecords().size(), 1u);
    const nlohmann::json record = backend.ProgressRecords().front();
    EXPECT_EQ(record["levelType"], "TYPE_1");
    EXPECT_EQ(record["platform"], "ANDROID");
    EXPECT_EQ(record["level"], 3);
    EXPECT_EQ(record["deviceId"], "device-1");
    // An absent offer is left out of the record, not written as null.
    EXPECT_FALSE(record.contains("offerId"));
    // rfind with position 0 tests whether the raw body starts with this text. It pins the order of
    // the keys, which the parsed record above cannot show.
    EXPECT_EQ(backend.RequestsTo("/level-api/v2/progress").front().body.rfind(R"({"levelType":"TYPE_1","platform":"ANDROID","level":3,)", 0), 0u);
}

TEST_F(BackendStart, ARecordSentAfterTheTokenChangedCarriesTheNewToken) {
    Start();
    // With the first token revoked, the record can arrive only if the send uses the token of the
    // second registration, although the progress service dates from the first sign-in.
    backend.RevokeAccessTokens();
    auto request = std::make_shared<AuthClient::UserRegistrationRequest>();
    request->DeviceId = "device-1";
    Engine::Task<void> again = TarvoApiClient::ApiUtil::Authentication()->RegisterAnonymously(request);
    ASSERT_TRUE(TestSupport::AwaitTask(world, again));
    (void)TarvoApi::Progress()->SendLevelCompleteEventAsync(4);
    SendsSettle();
    ASSERT_EQ(backend.ProgressRecords().size(), 1u);
    EXPECT_EQ(backend.ProgressRecords().front()["level"], 4);
}

TEST_F(BackendStart, ASecondStartRestoresTheStoredAccount) {
    Start();
    // The reset clears the state in memory but leaves the account folder alone, so the second
    // start finds the stored account.
    TarvoApi::ResetForTests();
    Start();
    EXPECT_TRUE(TarvoApi::IsAuthenticated());
    // Still the one registration of the first start: restoring the account registers nobody.
    EXPECT_EQ(backend.RequestsTo("/auth-server/v1/users").size(), 1u);
}

// A fresh install's first level can end while the sign-in still waits for its answers: it is
// stored and sent once the sign-in has succeeded; a level after that goes out after it.
TEST_F(BackendStart, ALevelCompletedWhileTheSignInRunsIsSentOnceItSucceeds) {
    // The first registration is refused, so the sign-in has to try again before it can succeed.
    // That leaves time to complete a second level while it still runs.
    backend.FailNext("/auth-server/v1/users", 503);
    Engine::Task<void> start = TarvoApi::InitAsync(kGameId);
    TarvoApi::SendLevelCompleteEvent(1);
    // Level 1 was completed before the world took a step, level 2 after the registration reached
    // the fake; both moments fall before the sign-in and must queue alike.
    ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return !backend.RequestsTo("/auth-server/v1/users").empty(); }));
    TarvoApi::SendLevelCompleteEvent(2);
    EXPECT_EQ(TarvoApi::LevelsAwaitingSignIn(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(backend.ProgressRecords().empty());
    ASSERT_TRUE(TestSupport::AwaitTask(world, start, 60.0));
    ASSERT_TRUE(TarvoApi::IsAuthenticated());
    // Sent straight after the sign-in, when levels 1 and 2 may still be on their way; it must not
    // overtake them.
    TarvoApi::SendLevelCompleteEvent(3);
    SendsSettle();
    EXPECT_TRUE(TarvoApi::LevelsAwaitingSignIn().empty());
    std::vector<int> levels;
    for (const nlohmann::json& record : backend.ProgressRecords()) {
        EXPECT_EQ(record["levelType"], "TYPE_1");
        EXPECT_EQ(record["deviceId"], "device-1");
        levels.push_back(record["level"].get<int>());
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3})) << "one at a time, in the order played";
}

TEST_F(BackendStart, WithTheBackEndDownTheGamePlaysOnSignedOutAndKeepsTheRecords) {
    using Tarvo::Api::Core::Services::UnsentProgress;
    // The fake keeps running, but the game is pointed at an address where no back end answers, so
    // the sign-in cannot succeed.
    Backend::Client::SetBackendRoot("http://127.0.0.1:9");
    Engine::Task<void> start = TarvoApi::InitAsync(kGameId);
    // Kept up to the bound; past it the oldest goes, with a log line.
    for (int level = 1; level <= static_cast<int>(UnsentProgress::kMaxRecords) + 1; ++level) TarvoApi::SendLevelCompleteEvent(level);
    std::vector<int> kept = TarvoApi::LevelsAwaitingSignIn();
    ASSERT_EQ(kept.size(), UnsentProgress::kMaxRecords);
    EXPECT_EQ(kept.front(), 2);
    EXPECT_EQ(kept.back(), static_cast<int>(UnsentProgress::kMaxRecords) + 1);
    EXPECT_TRUE(log.Contains("A progress record (type=TYPE1, value=1) is dropped unsent: more than 200 wait for the back end.",
                             Engine::LogLevel::Warning));
    ASSERT_TRUE(TestSupport::AwaitTask(world, start, 60.0));
    EXPECT_FALSE(TarvoApi::IsAuthenticated());
    // Signed out, both services are absent, so callers must test the pointer before they use it.
    EXPECT_FALSE(TarvoApi::Progress());
    EXPECT_FALSE(TarvoApi::Logger());
    EXPECT_TRUE(log.Contains("Back-end sign-in failed; playing signed out: "));
    EXPECT_TRUE(log.Contains("200 progress records wait for the next sign-in.", Engine::LogLevel::Warning));
    // The queue goes on taking levels after the failed start has ended.
    TarvoApi::SendLevelCompleteEvent(300);
    EXPECT_EQ(TarvoApi::LevelsAwaitingSignIn().back(), 300) << "kept for a later sign-in";

    // A progress service before the sign-in refuses every send.
    Tarvo::Api::Core::Services::ProgressService early([] { return false; });
    early.Init();
    (void)early.SendLevelCompleteEventAsync(1);
    EXPECT_TRUE(log.Contains("Cannot run SendLevelCompleteEventAsync. Authentication is not completed.", Engine::LogLevel::Warning));
    EXPECT_EQ(early.PendingSends(), 0);
}

// Levels completed in a run that never signed in are sent, in order, after the sign-in of the
// next start.
TEST_F(BackendStart, ProgressCompletedBeforeTheSignInArrivesAfterItAcrossARestart) {
    Backend::Client::SetBackendRoot("http://127.0.0.1:9");
    Engine::Task<void> offline = TarvoApi::InitAsync(kGameId);
    for (int level : {1, 2, 3}) TarvoApi::SendLevelCompleteEvent(level);
    ASSERT_TRUE(TestSupport::AwaitTask(world, offline, 60.0));
    ASSERT_FALSE(TarvoApi::IsAuthenticated());
    // Levels 1 to 3 were completed while the start ran, this one after it had failed; both kinds
    // must survive the restart.
    TarvoApi::SendLevelCompleteEvent(4);
    // The reload below reads the preferences back from disk, so the waiting levels have to be
    // written out first.
    Engine::PlayerPrefs::SaveAndWait();

    // The next start, from what reached the disk.
    TarvoApi::ResetForTests();
    // Drops the preferences held in memory, so levels that arrive later can only have come from
    // the disk. StartAsANewDevice would not do here, as it deletes the preferences.
    Engine::PlayerPrefs::ReloadForTests();
    Backend::Client::SetBackendRoot(backend.Url());
    Start();
    SendsSettle();
    std::vector<int> levels;
    for (const nlohmann::json& record : backend.ProgressRecords()) levels.push_back(record["level"].get<int>());
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(TarvoApi::LevelsAwaitingSignIn().empty());
}

// Two-second tokens: each record goes out with a live token (renewed ahead of the call), so
// the back end takes every one. A send may still be on its way while the clock moves on a
// second, but not while it jumps past a token's life: that would be a send slower than the
// token lives, which no renewal ahead of the call outruns. So before each jump the back end
// holds every record sent so far.
TEST_F(BackendStart, WithTwoSecondTokensEveryRecordIsSentWithALiveToken) {
    backend.SetAccessTokenLifetime(2);
    // From here time moves only through AdvanceClock, so a token's expiry does not depend on how
    // fast the test runs.
    backend.StopClock();
    // The game and the fake read the same clock, so both agree on when a token expires.
    AuthClient::TokenManager::SetClockForTests([this] { return backend.ServiceNow(); });
    Start();
    // The start's own calls (the profile, after a refresh) are answered before the clock moves.
    ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return !backend.RequestsTo("/profile-api/v1/profiles").empty(); }));
    for (int level = 1; level <= 8; ++level) {
        // Levels 3 and 6 jump five seconds, past a two-second token's life; the others move one
        // second. Counted from the start, the levels are completed at seconds 1, 2, 7, 8, 9, 14,
        // 15 and 16.
        const bool jump = level % 3 == 0;
        if (jump) {
            // The levels sent before this one: 2 ahead of the jump at level 3, and 5 ahead of the
            // jump at level 6.
            const size_t sent = static_cast<size_t>(level - 1);
            ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return backend.ProgressRecords().size() >= sent; }));
        }
        backend.AdvanceClock(jump ? 5 : 1);
        TarvoApi::SendLevelCompleteEvent(level);
        // Settling only after even levels leaves an odd level's send free to be still under way
        // when the clock moves on for the next one.
        if (level % 2 == 0) SendsSettle();
    }
    SendsSettle();
    // The clock function holds this fixture's address, so it must not stay in the static token
    // manager after the test.
    AuthClient::TokenManager::SetClockForTests({});
    std::vector<int> levels;
    for (const nlohmann::json& record : backend.ProgressRecords()) levels.push_back(record["level"].get<int>());
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The list of levels would also be right if a refused send had been repeated. Checking each
    // request's status shows that none was refused.
    for (const auto& request : backend.RequestsTo("/level-api/v2/progress")) EXPECT_EQ(request.status, 200);
    // Tokens were renewed on the existing account; a second registration would show here.
    EXPECT_EQ(backend.RequestsTo("/auth-server/v1/users").size(), 1u);
}

// The install registers with an id of its own when the attribution module has none, and a
// stored account registered without one is registered again with the install's id.
TEST_F(BackendStart, RegistrationAlwaysCarriesADeviceId) {
    using Tarvo::Api::Core::Services::AuthService;
    // SetUp stored this id; without it the start has to make one of its own.
    Engine::PlayerPrefs::DeleteKey("AdjustAdId");
    Start();
    ASSERT_EQ(backend.Accounts().size(), 1u);
    const std::string own = Engine::PlayerPrefs::GetString(AuthService::kDeviceIdKey);
    EXPECT_EQ(own.size(), 32u);
    EXPECT_EQ(backend.Accounts().front().deviceId, own);
    TarvoApi::SendLevelCompleteEvent(1);
    SendsSettle();
    ASSERT_EQ(backend.ProgressRecords().size(), 1u);
    EXPECT_EQ(backend.ProgressRecords().front()["deviceId"], own) << "records carry the id the account was made with";

    // An account stored by an earlier version without a device id.
    TarvoApi::ResetForTests();
    // With the install's own id gone and the attribution id back, the next registration has only
    // "device-1" to use.
    Engine::PlayerPrefs::DeleteKey(AuthService::kDeviceIdKey);
    Engine::PlayerPrefs::SetString("AdjustAdId", "device-1");
    auto blank = std::make_shared<AuthClient::UserRegistrationRequest>();
    blank->DeviceId = "";
    // Goes past InitAsync, which would supply an id, and registers directly. The account folder
    // and game id are the same, so the next start finds this account as its stored one.
    TarvoApiClient::ApiUtil::Init(kGameId, TarvoApi::AccountFolder(), nullptr);
    Engine::Task<void> old = TarvoApiClient::ApiUtil::Authentication()->RegisterAnonymously(blank);
    ASSERT_TRUE(TestSupport::AwaitTask(world, old));
    // Makes sure the blank account is really in place; otherwise the start below would have
    // nothing to replace.
    ASSERT_EQ(TarvoApiClient::ApiUtil::Authentication()->User().DeviceId.value_or(""), "");
    TarvoApi::ResetForTests();
    Start();
    EXPECT_TRUE(log.Contains("The stored back-end account has no device id; the device registers again.", Engine::LogLevel::Warning));
    EXPECT_EQ(TarvoApiClient::ApiUtil::Authentication()->User().DeviceId.value_or(""), "device-1");
    // The fake keeps the earlier accounts as well, so the newest one is last.
    EXPECT_EQ(backend.Accounts().back().deviceId, "device-1");
}

// Unlike a level that waits for a sign-in, a record the back end refuses is neither kept nor sent
// again. Only one answer is made to fail, so a second try would have been stored and would show in
// ProgressRecords.
TEST_F(BackendStart, AFailedSendIsLoggedAndDropped) {
    Start();
    backend.FailNext("/level-api/v2/progress", 500);
    (void)TarvoApi::Progress()->SendLevelCompleteEventAsync(2);
    SendsSettle();
    EXPECT_TRUE(backend.ProgressRecords().empty());
    EXPECT_TRUE(log.Contains("[TarvoAPI] Exception ProgressLog send failed (type=TYPE1, value=2): ", Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("[TarvoAPI] ProgressLogException : 500 - ", Engine::LogLevel::Error));
}


TEST_F(BackendStart, TheProfileFollowsTheGameServerNameAndKeepsWhatTheServiceHolds) {
    // Set before the start, because the account is created during it. The name and avatar values
    // are ones the game will replace; gender, age, region, data and background must come through
    // the update unchanged.
    backend.SetNewProfile({{"displayName", "Old"}, {"avatarIconUrl", "1"}, {"gender", "FEMALE"}, {"age", 30}, {"region", "DE"},
                           {"platform", "ANDROID"}, {"avatarIconIndex", 1}, {"backgroundIndex", 4}, {"frameIndex", 5},
                           {"data", {{"g", {{"k", 1}}}}}});
    std::string name = "Old";
    auto& hooks = TarvoApi::Services();
    // The hook reads the local name at each call, so assigning to it later changes what the game
    // server reports.
    hooks.gameServerDisplayName = [&] { return name; };
    hooks.gameServerAvatarUrl = [] { return std::string("7"); };
    hooks.avatarIndex = [] { return 7; };
    Start();
    // The start may end before the profile has arrived, so it is awaited separately.
    ASSERT_TRUE(TestSupport::StepUntil(world, [] { return TarvoApi::TarvoUserProfile() != nullptr; }));
    EXPECT_EQ(TarvoApi::TarvoUserProfile()->DisplayName, "Old");

    int changed = 0;
    Engine::EventToken token = TarvoApi::TarvoServerProfileDataChanged().Subscribe([&] { ++changed; });
    // The name alone decides whether to send: the avatar hooks already answer 7 while the profile
    // holds 1, yet with both names "Old" the only profile request remains the start's read.
    Engine::Task<void> same = TarvoApi::UpdateProfileAsync();
    ASSERT_TRUE(TestSupport::AwaitTask(world, same));
    EXPECT_TRUE(backend.RequestsTo("/profile-api/v1/profiles").size() == 1u) << "an equal name sends nothing";

    name = "Ann";
    Engine::Task<void> update = TarvoApi::UpdateProfileAsync();
    ASSERT_TRUE(TestSupport::AwaitTask(world, update));
    // The subscription was made before both updates, so a count of 1 also shows that the unchanged
    // one raised no event.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(TarvoApi::TarvoUserProfile()->DisplayName, "Ann");
    const auto put = backend.RequestsTo("/profile-api/v1/profiles").back();
    EXPECT_EQ(put.method, "PUT");
    // The PUT carries the whole profile: the new avatar values stand beside the fields the game
    // never touched.
    const nlohmann::json body = nlohmann::json::parse(put.body);
    EXPECT_EQ(body["gender"], "FEMALE");
    EXPECT_EQ(body["age"], 30);
    EXPECT_EQ(body["region"], "DE");
    EXPECT_EQ(body["data"]["g"]["k"], 1);
    EXPECT_EQ(body["avatarIconUrl"], "7");
    EXPECT_EQ(body["avatarIconIndex"], 7);
    EXPECT_EQ(body["backgroundIndex"], 4);
    // The first hook refers to a local variable of this test, so the static hooks are cleared
    // before it goes out of scope.
    hooks = {};
}

// The start builds the logger service's clients with the token of the sign-in and calls none
// of its operations.
TEST_F(BackendStart, ASignedInStartBuildsTheLoggerServiceAndCallsNothing) {
    Start();
    auto logger = TarvoApi::Logger();
    ASSERT_TRUE(logger);
    ASSERT_TRUE(logger->UserTagApi());
    ASSERT_TRUE(logger->ProfilerApi());
    const std::string token = TarvoApiClient::ApiUtil::Authentication()->AccessToken();
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(logger->UserTagApi()->GetConfiguration()->AccessToken, token);
    EXPECT_EQ(logger->ProfilerApi()->GetConfiguration()->AccessToken, token);
    // Thirty frames give an unwanted request time to reach the fake before the lists are checked
    // for being empty.
    for (int frame = 0; frame < 30; ++frame) world.Step();
    SendsSettle();
    EXPECT_TRUE(backend.RequestsTo("/game-api/v1/user-tags").empty());
    EXPECT_TRUE(backend.RequestsTo("/config-api/v1/profiler-log").empty());
}

TEST_F(BackendStart, TheLoggerServiceSavesAndReadsTheTagAndUploadsLogsInOrder) {
    Start();
    auto logger = TarvoApi::Logger();
    ASSERT_TRUE(logger);
    logger->SetUserTag("vip", "acme");
    // Checked before the world is stepped; the request itself is awaited on the next line.
    EXPECT_TRUE(log.Contains("User Tag Saved : vip"));
    ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return backend.RequestsTo("/game-api/v1/user-tags").size() == 1; }));
    const auto save = backend.RequestsTo("/game-api/v1/user-tags").front();
    EXPECT_EQ(save.method, "POST");
    // The whole query is compared, so a further parameter would fail the test.
    EXPECT_EQ(save.query, (std::map<std::string, std::string>{{"company", "acme"}, {"tag", "vip"}}));
    Engine::Task<std::shared_ptr<Tarvo::BGameApi::Model::UserTag>> read = logger->GetUserTag();
    ASSERT_TRUE(TestSupport::AwaitTask(world, read));
    ASSERT_TRUE(read.Result());
    EXPECT_EQ(read.Result()->Tag, "vip");
    EXPECT_TRUE(log.Contains("User Tag is : class UserTag {"));

    using Tarvo::Api::Core::Services::PerformanceLogFile;
    // Makes a log that differs from the others only in its version name, which is how the cases
    // tell uploads apart. The entry's 60 is what later appears as "fps" in the body.
    auto file = [](const char* version) {
        auto made = std::make_shared<PerformanceLogFile>();
        made->VersionName = version;
        made->VersionCode = 7;
        made->DeviceModel = "Pixel";
        made->DeviceRAM = 4096;
        made->ProfilerDatas.push_back(Tarvo::BConfigApi::Model::PerformanceLogEntry::Create(1, 60, 16.5f, 100, 20, 120));
        return std::shared_ptr<const PerformanceLogFile>(made);
    };
    // One call with a list of logs and what must come of it. The callback has three outcomes: true
    // when the list is done, an empty one included, false when an upload is refused, and no call
    // at all when a log is absent.
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<const PerformanceLogFile>> files;
        int failFirst;                     // status of the first upload's answer, 0 for none
        std::vector<std::string> uploaded;  // version names that reached the back end, in order
        std::optional<bool> completed;      // what onComplete heard, none when not called
        const char* line;
    };
    const Case cases[] = {
        {"two logs", {file("1.0"), file("1.1")}, 0, {"1.0", "1.1"}, true, "Profiler log data has been sent successfully!"},
        {"an empty list", {}, 0, {}, true, "Profiler log data has been sent successfully!"},
        {"an absent log stops there", {file("2.0"), nullptr, file("2.1")}, 0, {"2.0"}, std::nullopt, "Profiler Recorder log returned null or empty!"},
        {"a refused upload", {file("3.0"), file("3.1")}, 500, {}, false, "SendProfilerRecorderDataToServerAsync --> "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake's request list grows over all the cases; starting from this count leaves out
        // the uploads of earlier ones.
        const size_t before = backend.RequestsTo("/config-api/v1/profiler-log").size();
        // Only the next upload is refused. In the last case "3.1" would therefore be accepted if
        // it were sent, so an empty list of uploads shows that the first refusal ends the run.
        if (c.failFirst) backend.FailNext("/config-api/v1/profiler-log", c.failFirst);
        // Stays empty unless the callback runs, which keeps "not called" apart from "called with
        // false".
        std::optional<bool> heard;
        Engine::Task<void> upload = logger->SendProfilerRecorderDataToServerAsync(c.files, [&](bool ok) { heard = ok; });
        ASSERT_TRUE(TestSupport::AwaitTask(world, upload));
        EXPECT_EQ(heard, c.completed);
        EXPECT_TRUE(log.Contains(c.line));
        std::vector<std::string> uploaded;
        const auto requests = backend.RequestsTo("/config-api/v1/profiler-log");
        for (size_t i = before; i < requests.size(); ++i) {
            // A refused upload is in the request list too, but its log was not taken.
            if (requests[i].status != 200) continue;
            const nlohmann::json body = nlohmann::json::parse(requests[i].body);
            EXPECT_EQ(body["platform"], "ANDROID");
            EXPECT_EQ(body["device"], "Pixel");
            EXPECT_EQ(body["profilerData"][0]["fps"], 60);
            uploaded.push_back(body["versionName"]);
        }
        EXPECT_EQ(uploaded, c.uploaded);
    }
}

TEST_F(BackendStart, TheLoggerServiceSendsNothingBeforeTheSignIn) {
    // The game itself is signed in here, so it is only the service's own function, which answers
    // no, that holds the calls back.
    Start();
    Tarvo::Api::Core::Services::LoggerService early([] { return false; });
    early.Init();
    early.SetUserTag("vip", std::nullopt);
    bool called = false;
    // The list holds an absent log, but the warning checked below is the one about the sign-in,
    // and the callback is not called.
    Engine::Task<void> upload = early.SendProfilerRecorderDataToServerAsync({nullptr}, [&](bool) { called = true; });
    ASSERT_TRUE(TestSupport::AwaitTask(world, upload));
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("Cannot run SetUserTag. Authentication is not completed.", Engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("Cannot run SendProfilerRecorderDataToServerAsync. Authentication is not completed.", Engine::LogLevel::Warning));
    for (int frame = 0; frame < 30; ++frame) world.Step();
    EXPECT_TRUE(backend.RequestsTo("/game-api/v1/user-tags").empty());
    EXPECT_TRUE(backend.RequestsTo("/config-api/v1/profiler-log").empty());
}

namespace {

// AccountFolder returns the path, creates the folder when it is missing, and sets its permissions
// to the owner's alone on a later call as well.
TEST(TarvoApiAccountFolder, IsTheUsersAloneHoweverItWasLeft) {
    Engine::World world;
    const std::filesystem::path folder =
        std::filesystem::path(Engine::Application::persistentDataPath()) / TarvoApi::kAccountFolder;
    // Reads the permissions from the disk at each call. The mask keeps the read, write and execute
    // bits of owner, group and others and drops special bits, so the result can be compared with
    // owner_all, octal 700.
    auto mode = [&folder] {
        return std::filesystem::status(folder).permissions() & std::filesystem::perms::all;
    };
    std::filesystem::remove_all(folder);
    EXPECT_EQ(TarvoApi::AccountFolder(), folder.string());
    EXPECT_EQ(mode(), std::filesystem::perms::owner_all);
    // Opened up by something else, it is closed again; left as it is, it stays.
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    TarvoApi::AccountFolder();
    EXPECT_EQ(mode(), std::filesystem::perms::owner_all);
    TarvoApi::AccountFolder();
    EXPECT_EQ(mode(), std::filesystem::perms::owner_all);
    // Leaves no folder behind for the tests that run after this one.
    std::filesystem::remove_all(folder);
}

}  // namespace
