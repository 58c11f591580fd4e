#include "tests/support/AwaitTask.h"
#include "tests/support/FakeBackend.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/api/facade/ApiUtil.h"
#include "game/backend/client/Configuration.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/online/backend_services/TarvoApi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using Tarvo::Api::Core::TarvoApi;

namespace {

constexpr const char* kGameId = "b94e07fd-1c5b-4f8a-9e26-3d80c5f1a7b4";

class BackendStart : public ::testing::Test {
protected:
    void SetUp() override {
        TarvoApi::ResetForTests();
        std::filesystem::remove_all(std::filesystem::path(Engine::Application::persistentDataPath()) / TarvoApi::kAccountFolder);
        Engine::PlayerPrefs::DeleteAll();
        // The attribution module's cached device id.
        Engine::PlayerPrefs::SetString("AdjustAdId", "device-1");
        Backend::Client::SetBackendRoot(backend.Url());
        // The attribution module answers through the main-thread dispatcher.
        Tarvo::Utilities::ThreadDispatcher::Init();
    }
    void TearDown() override {
        if (HasFailure()) {
            for (const Engine::LogEntry& entry : log.Sink().Entries()) std::printf("log: %s\n", entry.message.c_str());
        }
        TarvoApi::ResetForTests();
        Backend::Client::SetBackendRoot("");
        Backend::Model::SerializerSettings::SetDefaults({});
        Engine::PlayerPrefs::DeleteAll();
    }
    void Start() {
        Engine::Task<void> start = TarvoApi::InitAsync(kGameId);
        ASSERT_TRUE(TestSupport::AwaitTask(world, start, 60.0));
        ASSERT_TRUE(start.IsCompletedSuccessfully());
    }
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
    TarvoApi::Authentication()->SubscribeOnAuthenticated([&] { ++early; });
    EXPECT_EQ(early, 1) << "a handler after the sign-in runs at once";

    Engine::Task<void> send = TarvoApi::Progress()->SendLevelCompleteEventAsync(3);
    EXPECT_TRUE(send.IsCompleted()) << "the caller never waits for the network";
    SendsSettle();
    ASSERT_EQ(backend.ProgressRecords().size(), 1u);
    const nlohmann::json record = backend.ProgressRecords().front();
    EXPECT_EQ(record["levelType"], "TYPE_1");
    EXPECT_EQ(record["platform"], "ANDROID");
    EXPECT_EQ(record["level"], 3);
    EXPECT_EQ(record["deviceId"], "device-1");
    EXPECT_FALSE(record.contains("offerId"));
    EXPECT_EQ(backend.RequestsTo("/level-api/v2/progress").front().body.rfind(R"({"levelType":"TYPE_1","platform":"ANDROID","level":3,)", 0), 0u);
}

TEST_F(BackendStart, ARecordSentAfterTheTokenChangedCarriesTheNewToken) {
    Start();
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
    TarvoApi::ResetForTests();
    Start();
    EXPECT_TRUE(TarvoApi::IsAuthenticated());
    EXPECT_EQ(backend.RequestsTo("/auth-server/v1/users").size(), 1u);
}

TEST_F(BackendStart, WithTheBackEndDownTheGamePlaysOnSignedOutAndSendsNothing) {
    Backend::Client::SetBackendRoot("http://127.0.0.1:9");
    Start();
    EXPECT_FALSE(TarvoApi::IsAuthenticated());
    EXPECT_FALSE(TarvoApi::Progress());
    EXPECT_TRUE(log.Contains("Back-end sign-in failed; playing signed out: "));

    // A progress service before the sign-in refuses every send.
    Tarvo::Api::Core::Services::ProgressService early([] { return false; });
    early.Init();
    (void)early.SendLevelCompleteEventAsync(1);
    EXPECT_TRUE(log.Contains("Cannot run SendLevelCompleteEventAsync. Authentication is not completed.", Engine::LogLevel::Warning));
    EXPECT_EQ(early.PendingSends(), 0);
}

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
    backend.SetNewProfile({{"displayName", "Old"}, {"avatarIconUrl", "1"}, {"gender", "FEMALE"}, {"age", 30}, {"region", "DE"},
                           {"platform", "ANDROID"}, {"avatarIconIndex", 1}, {"backgroundIndex", 4}, {"frameIndex", 5},
                           {"data", {{"g", {{"k", 1}}}}}});
    std::string name = "Old";
    auto& hooks = TarvoApi::Services();
    hooks.gameServerDisplayName = [&] { return name; };
    hooks.gameServerAvatarUrl = [] { return std::string("7"); };
    hooks.avatarIndex = [] { return 7; };
    Start();
    ASSERT_TRUE(TestSupport::StepUntil(world, [] { return TarvoApi::TarvoUserProfile() != nullptr; }));
    EXPECT_EQ(TarvoApi::TarvoUserProfile()->DisplayName, "Old");

    int changed = 0;
    Engine::EventToken token = TarvoApi::TarvoServerProfileDataChanged().Subscribe([&] { ++changed; });
    Engine::Task<void> same = TarvoApi::UpdateProfileAsync();
    ASSERT_TRUE(TestSupport::AwaitTask(world, same));
    EXPECT_TRUE(backend.RequestsTo("/profile-api/v1/profiles").size() == 1u) << "an equal name sends nothing";

    name = "Ann";
    Engine::Task<void> update = TarvoApi::UpdateProfileAsync();
    ASSERT_TRUE(TestSupport::AwaitTask(world, update));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(TarvoApi::TarvoUserProfile()->DisplayName, "Ann");
    const auto put = backend.RequestsTo("/profile-api/v1/profiles").back();
    EXPECT_EQ(put.method, "PUT");
    const nlohmann::json body = nlohmann::json::parse(put.body);
    EXPECT_EQ(body["gender"], "FEMALE");
    EXPECT_EQ(body["age"], 30);
    EXPECT_EQ(body["region"], "DE");
    EXPECT_EQ(body["data"]["g"]["k"], 1);
    EXPECT_EQ(body["avatarIconUrl"], "7");
    EXPECT_EQ(body["avatarIconIndex"], 7);
    EXPECT_EQ(body["backgroundIndex"], 4);
    hooks = {};
}
