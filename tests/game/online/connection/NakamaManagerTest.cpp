#include "game/online/connection/NakamaManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/GameDataController.h"
#include "game/core/data/AvatarEventLocalInfoController.h"
#include "game/core/data/DisplayName.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/online/connection/DeviceIdentity.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/TlsTunnel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

using namespace TarvoStudio::Auth;
using TestSupport::AwaitTask;
using TestSupport::FakeGameServer;
using TestSupport::StepUntil;

namespace {

// One start of the game against the fake: a world, the manager and a client pointed at the
// fake. The preferences store outlives it, as it outlives a real restart.
struct GameStart {
    // The fake's own address, or another one in front of it (with the certificates to trust).
    explicit GameStart(FakeGameServer& fake, std::string baseUrl = {}, std::string caFile = {}) : server(fake) {
        manager = Engine::GameObject::Create("NakamaManager")->AddComponent<NakamaManager>();
        Platform::GameServer::ClientConfig config;
        config.baseUrl = baseUrl.empty() ? fake.Url() : baseUrl;
        config.caFile = std::move(caFile);
        config.serverKey = fake.ServerKey();
        config.unixNow = [&fake] { return fake.Now(); };
        config.jitter = [] { return 1.0; };
        manager->SetClient(Platform::GameServer::GameServerClient::Create(config));
        world.Step();  // the manager starts and wires its handlers
    }

    AuthenticationResponse Connect() {
        Engine::Task<AuthenticationResponse> connect = manager->ConnectAsync();
        EXPECT_TRUE(AwaitTask(world, connect));
        return connect.Result();
    }

    // Steps until the fake has seen no new request for a while (the handlers' work is done).
    void Settle() {
        size_t seen = server.Requests().size();
        int quiet = 0;
        StepUntil(world, [&] {
            size_t now = server.Requests().size();
            quiet = now == seen ? quiet + 1 : 0;
            seen = now;
            return quiet > 200;
        });
    }

    FakeGameServer& server;
    Engine::World world;
    NakamaManager* manager = nullptr;
};

class NakamaManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Save();
        AvatarEventLocalInfoController::ResetForTests();
    }
    void TearDown() override {
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Save();
        AvatarEventLocalInfoController::ResetForTests();
    }

    FakeGameServer fake_{"mosprigent"};
};

}  // namespace

TEST_F(NakamaManagerTest, FirstStartCreatesTheAccountAndRunsTheHandlersInOrder) {
    Engine::ScopedLogCapture log;
    GameStart start(fake_);
    std::vector<std::string> order;
    start.manager->OnNewAccountCreated.Add([&] { order.push_back("OnNewAccountCreated"); });
    NakamaManager::ConnectionSuccess().Add([&] { order.push_back("ConnectionSuccess"); });
    start.manager->OnConnectionSuccess.Add([&] {
        // The new account's name and avatar are written before the connection counts as done.
        const auto& user = start.manager->Account()->user;
        order.push_back("OnConnectionSuccess " + user.displayName.substr(0, 6) + " " + std::to_string(user.displayName.size()));
    });

    EXPECT_EQ(start.Connect(), AuthenticationResponse::NewAccountCreated);
    ASSERT_TRUE(StepUntil(start.world, [&] { return order.size() == 3; }));
    // No language is stored and no texts loaded: the fallback language's (English) prefix.
    EXPECT_EQ(order, (std::vector<std::string>{"OnNewAccountCreated", "ConnectionSuccess", "OnConnectionSuccess Player 15"}));

    std::string deviceId = Engine::PlayerPrefs::GetString(DeviceIdentity::kDeviceIdKey);
    ASSERT_EQ(deviceId.size(), 32u);
    auto account = fake_.AccountOfDevice(deviceId);
    ASSERT_TRUE(account);
    std::optional<long long> avatar = Engine::Strings::ParseLong(account->avatarUrl);
    ASSERT_TRUE(avatar);
    EXPECT_GE(*avatar, 0);
    EXPECT_LE(*avatar, 9);
    // The token of the sign-in is stored (the session refreshes its own copy before calls).
    auto stored = NakamaSession::Restore(Engine::PlayerPrefs::GetString(NakamaManager::kAuthTokenKey));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->UserId(), account->userId);
    auto requests = fake_.Requests();
    EXPECT_EQ(requests[0].query, "create=false");
    EXPECT_EQ(requests[1].query, "create=true");
    ASSERT_TRUE(StepUntil(start.world, [&] { return fake_.SocketCount() == 1; }));
    ASSERT_TRUE(start.manager->IsConnected());
    EXPECT_TRUE(start.manager->IsConnected()->Value());

    start.Settle();
    // Tokens are secrets: no log line carries one.
    for (const auto& r : fake_.Requests()) {
        if (r.authorization.starts_with("Bearer ")) {
            EXPECT_FALSE(log.Contains(r.authorization.substr(7)));
        }
    }
}

TEST_F(NakamaManagerTest, RestartRestoresTheStoredSessionWithoutSigningIn) {
    {
        GameStart first(fake_);
        EXPECT_EQ(first.Connect(), AuthenticationResponse::NewAccountCreated);
        first.Settle();
    }
    int signIns = fake_.Count("POST", "/v2/account/authenticate/device");
    GameStart second(fake_);
    std::vector<std::string> order;
    second.manager->OnConnectionSuccess.Add([&] { order.push_back("OnConnectionSuccess"); });
    NakamaManager::ConnectionSuccess().Add([&] { order.push_back("ConnectionSuccess"); });
    EXPECT_EQ(second.Connect(), AuthenticationResponse::Authenticated);
    EXPECT_EQ(order, (std::vector<std::string>{"OnConnectionSuccess", "ConnectionSuccess"}));
    EXPECT_EQ(fake_.Count("POST", "/v2/account/authenticate/device"), signIns);
    EXPECT_TRUE(second.manager->UserInfo());
    EXPECT_FALSE(second.manager->Account()->user.displayName.empty());
}

TEST_F(NakamaManagerTest, AStoredTokenThatExpiredOrIsRefusedLeadsToADeviceSignIn) {
    struct Case {
        const char* what;
        std::function<void(FakeGameServer&)> between;
    };
    for (const Case& c : {Case{"expired", [](FakeGameServer& f) { f.AdvanceClock(120); }},
                          Case{"refused with 401", [](FakeGameServer& f) { f.RevokeSessions(); }}}) {
        FakeGameServer fake("mosprigent");
        Engine::PlayerPrefs::DeleteAll();
        std::string firstToken;
        {
            GameStart first(fake);
            first.Connect();
            first.Settle();
            firstToken = Engine::PlayerPrefs::GetString(NakamaManager::kAuthTokenKey);
        }
        c.between(fake);
        int signIns = fake.Count("POST", "/v2/account/authenticate/device");
        GameStart second(fake);
        EXPECT_EQ(second.Connect(), AuthenticationResponse::Authenticated) << c.what;
        EXPECT_EQ(fake.Count("POST", "/v2/account/authenticate/device"), signIns + 1) << c.what;
        std::string signInQuery;
        for (const auto& r : fake.Requests()) {
            if (r.path == "/v2/account/authenticate/device") signInQuery = r.query;
        }
        EXPECT_EQ(signInQuery, "create=false") << c.what;
        std::string stored = Engine::PlayerPrefs::GetString(NakamaManager::kAuthTokenKey);
        EXPECT_NE(stored, firstToken) << c.what;
    }
}

TEST_F(NakamaManagerTest, SessionRequestsSignInOnlyWhenTheSessionExpiredOrWasRefused) {
    GameStart start(fake_);
    start.Connect();
    start.Settle();
    std::string stored = Engine::PlayerPrefs::GetString(NakamaManager::kAuthTokenKey);
    auto signIns = [&] { return fake_.Count("POST", "/v2/account/authenticate/device"); };
    int before = signIns();

    Engine::Task<void> fresh = start.manager->RefreshSessionAsync(false);
    ASSERT_TRUE(AwaitTask(start.world, fresh));
    EXPECT_EQ(signIns(), before);

    fake_.AdvanceClock(120);
    Engine::Task<void> expired = start.manager->RefreshSessionAsync(false);
    ASSERT_TRUE(AwaitTask(start.world, expired));
    EXPECT_TRUE(expired.IsCompletedSuccessfully());
    EXPECT_EQ(signIns(), before + 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(NakamaManager::kAuthTokenKey), stored);  // memory only

    // A call refused with 401 makes the next request sign in again.
    fake_.RevokeSessions();
    Engine::Task<void> refused = start.manager->UpdateUserAccount("Someone", std::nullopt, std::nullopt);
    ASSERT_TRUE(AwaitTask(start.world, refused));
    Engine::Task<void> again = start.manager->UpdateUserAccount("Someone", std::nullopt, std::nullopt);
    ASSERT_TRUE(AwaitTask(start.world, again));
    EXPECT_EQ(signIns(), before + 2);
    EXPECT_EQ(start.manager->Account()->user.displayName, "Someone");
}

TEST_F(NakamaManagerTest, OverlappingConnectsRunOnceAndTheKeepAliveReconnectsADroppedSocket) {
    GameStart start(fake_);
    start.Connect();
    start.Settle();
    int successes = 0;
    start.manager->OnConnectionSuccess.Add([&] { ++successes; });
    Engine::Task<AuthenticationResponse> a = start.manager->ConnectAsync();
    Engine::Task<AuthenticationResponse> b = start.manager->ConnectAsync();
    ASSERT_TRUE(AwaitTask(start.world, a));
    ASSERT_TRUE(AwaitTask(start.world, b));
    EXPECT_EQ(successes, 1);
    start.Settle();
    ASSERT_TRUE(StepUntil(start.world, [&] { return fake_.SocketCount() == 1; }));

    // With the socket up the loop asks nothing; once dropped it connects again within 10 s.
    auto socketRequests = [&] { return fake_.Count("GET", "/ws"); };
    int before = socketRequests();
    start.world.StepFor(25);
    EXPECT_EQ(socketRequests(), before);
    fake_.DropSockets();
    ASSERT_TRUE(StepUntil(start.world, [&] { return !start.manager->Socket()->IsConnected(); }));
    double dropped = Engine::Time::unscaledTime();
    ASSERT_TRUE(StepUntil(start.world, [&] { return start.manager->Socket()->IsConnected(); }));
    EXPECT_LE(Engine::Time::unscaledTime() - dropped, 10.5);
    EXPECT_EQ(socketRequests(), before + 1);
}

// The avatar lists are merged (the server's are never dropped) and the level count pushed.
TEST_F(NakamaManagerTest, MetadataSyncWritesTheWholeCurrentDocument) {
    struct Case {
        std::vector<int> local;
        std::vector<int> server;
        int serverLevel;
        int localLevel;
        std::vector<int> expectedAvatars;
        int expectedLevel;
        int writes;
    };
    for (const Case& c : {Case{{3, 5}, {3}, 30, 35, {3, 5}, 35, 2}, Case{{3}, {3, 7}, 40, 35, {3, 7}, 40, 0},
                          Case{{3, 5}, {3, 7}, 40, 40, {3, 7, 5}, 40, 1}}) {
        FakeGameServer fake("mosprigent");
        Engine::PlayerPrefs::DeleteAll();
        AvatarEventLocalInfoController::ResetForTests();
        for (int index : c.local) AvatarEventLocalInfoController::AddCollectedAvatarIndex(index);
        std::string device = DeviceIdentity::GetOrCreate();
        auto account = fake.AddAccount(device, "Ann");
        nlohmann::json metadata = {{"crownPoint", 250}, {"levelIndex", c.serverLevel},
                                   {"collectedAvatars", c.server}, {"crownPoints", {10, 20, 30, 40}}};
        fake.EditAccount(account.userId, [&](FakeGameServer::Account& a) {
            a.metadata = metadata.dump();
            a.avatarUrl = "2";
            a.location = "TR";
        });
        GameStart start(fake);
        auto* data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        data->HighestPuzzleIndex = c.localLevel;
        EXPECT_EQ(start.Connect(), AuthenticationResponse::Authenticated);
        start.Settle();
        nlohmann::json written = nlohmann::json::parse(fake.AccountOfUser(account.userId)->metadata);
        EXPECT_EQ(written["collectedAvatars"].get<std::vector<int>>(), c.expectedAvatars);
        EXPECT_EQ(written["levelIndex"], c.expectedLevel);
        // What the sync does not touch stays as the server had it.
        EXPECT_EQ(written["crownPoint"], 250);
        EXPECT_EQ(written["crownPoints"], nlohmann::json({10, 20, 30, 40}));
        EXPECT_EQ(fake.Count("POST", "/v2/rpc/update_user_metadata"), c.writes);
        EXPECT_EQ(start.manager->UserInfo()->UserMetadata.levelIndex, c.expectedLevel);
    }
}

TEST_F(NakamaManagerTest, RemovedAdsAreMarkedInTheWalletOnce) {
    for (bool alreadyMarked : {false, true}) {
        FakeGameServer fake("mosprigent");
        Engine::PlayerPrefs::DeleteAll();
        auto account = fake.AddAccount(DeviceIdentity::GetOrCreate(), "Ann");
        fake.EditAccount(account.userId, [&](FakeGameServer::Account& a) {
            a.avatarUrl = "1";
            a.location = "TR";
            if (alreadyMarked) a.wallet[NakamaManager::kNoAdsSaleProduct] = 1;
        });
        GameStart start(fake);
        GameDataController::Services().adsRemoved = [] { return true; };
        start.Connect();
        start.Settle();
        EXPECT_EQ(fake.Count("POST", "/v2/rpc/update_wallet"), alreadyMarked ? 0 : 1);
        EXPECT_EQ(fake.AccountOfUser(account.userId)->wallet.contains(NakamaManager::kNoAdsBeforeKey), !alreadyMarked);
    }
    GameDataController::Services().adsRemoved = nullptr;
}

TEST_F(NakamaManagerTest, WithoutAServerTheConnectionFailsAndSessionRequestsFail) {
    Engine::World world;
    Engine::ScopedLogCapture log;
    auto* manager = Engine::GameObject::Create("NakamaManager")->AddComponent<NakamaManager>();
    world.Step();
    int failures = 0;
    manager->OnConnectionFailure.Add([&] { ++failures; });
    Engine::Task<AuthenticationResponse> connect = manager->ConnectAsync();
    ASSERT_TRUE(AwaitTask(world, connect));
    EXPECT_EQ(connect.Result(), AuthenticationResponse::Error);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.Contains(NakamaManager::kCannotConnectLog));
    Engine::Task<void> refresh = manager->RefreshSessionAsync(false);
    ASSERT_TRUE(AwaitTask(world, refresh));
    EXPECT_TRUE(refresh.IsFaulted());

    manager->serverType = static_cast<NakamaManager::ServerType>(5);
    manager->SetClient(nullptr);
    EXPECT_THROW(manager->Client(), std::runtime_error);
}

TEST(UserMetadataTest, ReadsDefaultsAndRepairsTheSeasonList) {
    struct Case {
        const char* json;
        int crownPoint;
        int levelIndex;
        std::vector<int> avatars;
        std::vector<int> crownPoints;
    };
    for (const Case& c : {Case{"{}", 0, 0, {}, {0, 0, 0, 0}},
                          Case{R"({"crownPoint":7,"levelIndex":3,"collectedAvatars":[4],"crownPoints":[1,2,3]})", 7, 3, {4}, {0, 0, 0, 0}},
                          Case{R"({"crownPoints":[1,2,3,4]})", 0, 0, {}, {1, 2, 3, 4}}}) {
        UserMetadata m = UserMetadata::FromJson(c.json);
        EXPECT_EQ(m.crownPoint, c.crownPoint) << c.json;
        EXPECT_EQ(m.levelIndex, c.levelIndex) << c.json;
        EXPECT_EQ(m.collectedAvatars, c.avatars) << c.json;
        EXPECT_EQ(m.crownPoints, c.crownPoints) << c.json;
    }
    EXPECT_EQ(UserMetadata::FromJson(R"({"crownPoints":[1,2,3,4]})").ToJson(),
              R"({"crownPoint":0,"levelIndex":0,"collectedAvatars":[],"crownPoints":[1,2,3,4]})");

    Engine::ScopedLogCapture log;
    ApiAccount account;
    account.user.metadata = "not json";
    account.user.avatarUrl = "abc";
    UserInfo info(account);
    EXPECT_EQ(info.UserMetadata.crownPoints, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(info.avatarSprite);
    EXPECT_TRUE(log.Contains("SetMetadata -->"));
}

// Each member broken in turn: it alone takes its default, the others read as stored, and a
// write (the level sync's) sends the broken member back as the server had it.
TEST(UserMetadataTest, ABadMemberTakesItsDefaultAloneAndIsWrittenBackUnchanged) {
    const nlohmann::json good = {{"crownPoint", 250}, {"levelIndex", 30}, {"collectedAvatars", {3, 7}}, {"crownPoints", {10, 20, 30, 40}}};
    struct Case {
        const char* member;
        nlohmann::json bad;
    };
    const Case cases[] = {
        {"crownPoint", "250"},           {"crownPoint", 1.5},         {"crownPoint", 1e12},
        {"levelIndex", nlohmann::json::array({30})},               {"levelIndex", true},
        {"collectedAvatars", "3,7"},     {"collectedAvatars", {3, "seven"}}, {"collectedAvatars", {3, 7.5}},
        {"crownPoints", {{"winter", 10}}}, {"crownPoints", {10, 20, "30", 40}},
    };
    for (const Case& c : cases) {
        nlohmann::json stored = good;
        stored[c.member] = c.bad;
        stored["future"] = "kept";
        Engine::ScopedLogCapture log;
        UserMetadata m = UserMetadata::FromJson(stored.dump());
        const std::string member = c.member;
        SCOPED_TRACE(member + " = " + c.bad.dump());
        EXPECT_EQ(m.crownPoint, member == "crownPoint" ? 0 : 250);
        EXPECT_EQ(m.levelIndex, member == "levelIndex" ? 0 : 30);
        const std::vector<int> avatars = member == "collectedAvatars" ? std::vector<int>{} : std::vector<int>{3, 7};
        const std::vector<int> seasons = member == "crownPoints" ? std::vector<int>{0, 0, 0, 0} : std::vector<int>{10, 20, 30, 40};
        EXPECT_EQ(m.collectedAvatars, avatars);
        EXPECT_EQ(m.crownPoints, seasons);
        EXPECT_TRUE(log.Contains("The metadata member '" + member + "' cannot be read", Engine::LogLevel::Warning));

        if (member != "levelIndex") m.levelIndex = 35;
        nlohmann::json written = nlohmann::json::parse(m.ToJson());
        EXPECT_EQ(written[c.member], c.bad) << "the server's value goes back as it was";
        EXPECT_EQ(written["future"], "kept");
        for (const char* other : {"crownPoint", "collectedAvatars", "crownPoints"}) {
            if (member == other) continue;
            EXPECT_EQ(written[other], good[other]) << other;
        }
    }
    // A whole number written with a zero fraction part is that number.
    UserMetadata decimal = UserMetadata::FromJson(R"({"crownPoint":250.0,"levelIndex":30,"collectedAvatars":[3.0],"crownPoints":[1,2,3,4.0]})");
    EXPECT_EQ(decimal.crownPoint, 250);
    EXPECT_EQ(decimal.collectedAvatars, std::vector<int>{3});
    EXPECT_EQ(decimal.crownPoints, (std::vector<int>{1, 2, 3, 4}));
    // A member the game changed is written as the game has it, even when it was unreadable.
    UserMetadata changed = UserMetadata::FromJson(R"({"crownPoint":"x"})");
    changed.crownPoint = 80;
    EXPECT_EQ(nlohmann::json::parse(changed.ToJson())["crownPoint"], 80);
}

// The level sync over a document with one badly typed member: the crown points, season
// totals and avatars the server holds survive the write.
TEST_F(NakamaManagerTest, TheLevelSyncOverABadlyTypedMemberErasesNothing) {
    FakeGameServer fake("mosprigent");
    Engine::PlayerPrefs::DeleteAll();
    AvatarEventLocalInfoController::ResetForTests();
    auto account = fake.AddAccount(DeviceIdentity::GetOrCreate(), "Ann");
    fake.EditAccount(account.userId, [&](FakeGameServer::Account& a) {
        a.metadata = R"({"crownPoint":250.0,"levelIndex":"thirty","collectedAvatars":[3,7],"crownPoints":[10,20,30,40]})";
        a.avatarUrl = "2";
        a.location = "TR";
    });
    GameStart start(fake);
    Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>()->HighestPuzzleIndex = 35;
    EXPECT_EQ(start.Connect(), AuthenticationResponse::Authenticated);
    start.Settle();
    nlohmann::json written = nlohmann::json::parse(fake.AccountOfUser(account.userId)->metadata);
    EXPECT_EQ(written["crownPoint"], 250);
    EXPECT_EQ(written["levelIndex"], 35);
    EXPECT_EQ(written["collectedAvatars"], nlohmann::json({3, 7}));
    EXPECT_EQ(written["crownPoints"], nlohmann::json({10, 20, 30, 40}));
}

TEST(NakamaSettingsTest, AnAddressWithoutAPortTakesItsSchemesDefault) {
    struct Case {
        const char* url;
        const char* scheme;
        const char* host;
        int port;
        bool refused;
    };
    const Case cases[] = {
        {"http://127.0.0.1:7351", "http", "127.0.0.1", 7351, false},
        {"https://127.0.0.1", "https", "127.0.0.1", 443, false},
        {"http://localhost/", "http", "localhost", 80, false},
        {"HTTPS://[::1]", "https", "[::1]", 443, false},
        {"https://[::1]:8443/v2", "https", "[::1]", 8443, false},
        {"ftp://127.0.0.1", "http", "127.0.0.1", 7350, true},
        {"127.0.0.1:7350", "http", "127.0.0.1", 7350, true},
        {"http://:7350", "http", "127.0.0.1", 7350, true},
        {"http://127.0.0.1:0", "http", "127.0.0.1", 7350, true},
        {"http://127.0.0.1:port", "http", "127.0.0.1", 7350, true},
    };
    for (const Case& c : cases) {
        Engine::ScopedLogCapture log;
        NakamaSettings settings = NakamaSettings::FromAddress(c.url, "key-1");
        EXPECT_EQ(settings.Scheme, c.scheme) << c.url;
        EXPECT_EQ(settings.Host, c.host) << c.url;
        EXPECT_EQ(settings.Port, c.port) << c.url;
        EXPECT_EQ(settings.ServerKey, "key-1") << c.url;
        EXPECT_EQ(log.Contains("is not scheme://host[:port]", Engine::LogLevel::Error), c.refused) << c.url;
    }
}

// The prefix of a new account's name comes from the stored language's packaged texts (or the
// fallback language's before one is chosen), so it is the same whether the account is made
// before or after the texts load; a language without the text gives the guest prefix.
TEST(NakamaManagerNames, RandomNamesHaveFifteenCharactersAfterTheStoredLanguagesPrefix) {
    struct Case {
        const char* stored;  // nullptr: no language chosen yet
        const char* device;
        const char* prefix;
    };
    std::string alphabet = NakamaManager::kNameAlphabet;
    for (const Case& c : {Case{"de", "en", "Spieler_"}, Case{nullptr, "ja", "プレイヤー_"}, Case{nullptr, "ar", "Player_"},
                          Case{"xx", "tr", "Oyuncu_"}}) {
        SCOPED_TRACE(c.prefix);
        Engine::World world;
        Engine::PlayerPrefs::DeleteAll();
        Manager::LocalizationManager::DeviceLanguage() = [device = std::string(c.device)] { return device; };
        if (c.stored) LanguageDetectController::SetLanguage(c.stored);
        auto* manager = Engine::GameObject::Create("NakamaManager")->AddComponent<NakamaManager>();
        const std::string before = manager->GetRandomDisplayName();
        // The texts load (in another language, as a player's first choice may be) after it.
        Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>()->ChangeLanguage("fr");
        for (const std::string& name : {before, manager->GetRandomDisplayName()}) {
            EXPECT_TRUE(name.starts_with(c.prefix)) << name;
            EXPECT_EQ(Engine::Strings::ToUtf16(name).size(), 15u) << name;
            for (char ch : name.substr(std::string(c.prefix).size())) EXPECT_NE(alphabet.find(ch), std::string::npos) << name;
            EXPECT_TRUE(Profile::HasDefaultName(name)) << name;
        }
    }
    Manager::LocalizationManager::DeviceLanguage() = nullptr;
    Engine::PlayerPrefs::DeleteAll();
}

TEST_F(NakamaManagerTest, TheDormantSocialSignInCreatesLinksAndReportsRefusalsAsErrors) {
    auto social = std::make_shared<Platform::Social::LocalSocialSignIn>();
    Platform::Social::SocialSignIn::Install(social);
    Engine::PlayerPrefs::SetInt(NakamaManager::kFacebookEnabledKey, 1);
    GameStart start(fake_);
    std::vector<std::string> heard;
    start.manager->OnFacebookAccountCreated.Add([&] { heard.push_back("created"); });
    start.manager->OnConnectionSuccess.Add([&] { heard.push_back("success"); });
    start.manager->OnConnectionSuccessWithFacebook.Add([&] { heard.push_back("with facebook"); });

    // Nobody logged in: the device sign-in runs instead.
    start.manager->ConnectUser();
    ASSERT_TRUE(StepUntil(start.world, [&] { return start.manager->Session() != nullptr; }));
    EXPECT_EQ(fake_.Count("POST", "/v2/account/authenticate/facebook"), 0);
    start.Settle();
    heard.clear();

    // A token the server does not know: a second sign-in creates the account.
    social->SetLoggedIn("fb-token-1");
    start.manager->ConnectUser();
    ASSERT_TRUE(StepUntil(start.world, [&] { return std::count(heard.begin(), heard.end(), "with facebook") == 1; }));
    EXPECT_EQ(heard[0], "created");
    EXPECT_EQ(heard[1], "success");
    EXPECT_EQ(fake_.Count("POST", "/v2/account/authenticate/facebook"), 2);
    start.Settle();

    // Any other refusal is an error, not a link.
    fake_.FailNext("/v2/account/authenticate/facebook", 403);
    auto refused = start.manager->AuthenticateFacebookAsync();
    ASSERT_TRUE(AwaitTask(start.world, refused));
    EXPECT_EQ(refused.Result(), FacebookResponse::Error);

    // Linking a token that belongs to another player is a conflict.
    fake_.AddFacebookAccount("fb-token-2", "Other");
    social->SetLoggedIn("fb-token-2");
    auto conflict = start.manager->LinkFacebookAsync({});
    ASSERT_TRUE(AwaitTask(start.world, conflict));
    EXPECT_EQ(conflict.Result(), FacebookResponse::Conflict);
    Platform::Social::SocialSignIn::Install(nullptr);
}

TEST_F(NakamaManagerTest, TheWholeConnectionRunsOverTlsToAServerWithATrustedCertificate) {
    std::string url = fake_.Url();
    TestSupport::TlsTunnel tunnel(std::stoi(url.substr(url.rfind(':') + 1)),
                                  TestSupport::TlsTunnel::MakeCertificate({"127.0.0.1"}));
    std::string secure = "https://127.0.0.1:" + std::to_string(tunnel.Port());
    {
        // A certificate no trusted root vouches for: nothing reaches the server.
        GameStart untrusted(fake_, secure);
        EXPECT_EQ(untrusted.Connect(), AuthenticationResponse::Error);
        EXPECT_TRUE(fake_.Requests().empty());
    }
    GameStart start(fake_, secure, tunnel.CertificateFile().string());
    EXPECT_EQ(start.Connect(), AuthenticationResponse::NewAccountCreated);
    ASSERT_TRUE(StepUntil(start.world, [&] { return fake_.SocketCount() == 1; }));
    EXPECT_TRUE(start.manager->Socket()->IsConnected());
    EXPECT_GE(tunnel.Handshakes(), 2);  // the HTTP calls' connection and the socket's
    EXPECT_TRUE(fake_.AccountOfDevice(start.manager->DeviceId()));
}

TEST(NakamaLeaderboardDataTest, WritesItsKeysInOrderWithTheMetadataOnlyOnceSet) {
    EXPECT_EQ(NakamaLeaderboardData().ToJson(), R"({"lifetimeScore":0,"periodicScore":0,"regionSuffix":""})");
    EXPECT_EQ(NakamaLeaderboardData(1218, 18, "Ada", 3, "TR").ToJson(),
              R"({"lifetimeScore":1218,"periodicScore":18,"regionSuffix":"TR",)"
              R"("leaderboardRecordMetadata":{"displayName":"Ada","avatarIndex":3,"crownPoint":0}})");
}

#if LEXORA_DEVELOPER

namespace {

// Steps with a few milliseconds of real time per frame, so the network answers within the
// developer loops' one-second waits.
void StepSlowlyFor(Engine::World& world, double seconds) {
    double end = Engine::Time::unscaledTime() + seconds;
    while (Engine::Time::unscaledTime() < end) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Answers the procedure, keeping each payload it was sent.
void RecordPayloads(FakeGameServer& fake, const std::string& id, std::mutex& mutex, std::vector<nlohmann::json>& into) {
    fake.SetProcedure(id, [&mutex, &into](const std::string&, const std::string& payload) {
        std::lock_guard lock(mutex);
        into.push_back(nlohmann::json::parse(payload));
        return FakeGameServer::Reply{200, R"({"GlobalPeriodicResult":1})", {}};
    });
}

}  // namespace

TEST_F(NakamaManagerTest, DeveloperRecordsGoToTheDebugCollectionAndFailuresAreLogged) {
    GameStart start(fake_);
    ASSERT_EQ(start.Connect(), AuthenticationResponse::NewAccountCreated);
    std::string user = start.manager->Session()->UserId();
    auto adjust = start.manager->WriteAdjustLog(R"({"event":"purchase"})");
    auto playTime = start.manager->WritePlayTimeLog(R"({"minutes":12})");
    ASSERT_TRUE(AwaitTask(start.world, adjust));
    ASSERT_TRUE(AwaitTask(start.world, playTime));
    EXPECT_EQ(fake_.StorageValue("Adjust_Debug", "EventFailure", user), R"({"event":"purchase"})");
    EXPECT_EQ(fake_.StorageValue("Adjust_Debug", "PlayTime", user), R"({"minutes":12})");

    Engine::ScopedLogCapture log;
    start.manager->Disconnect();
    auto failed = start.manager->WritePlayTimeLog("{}");
    ASSERT_TRUE(AwaitTask(start.world, failed));
    EXPECT_TRUE(failed.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains("WriteAdjustLog--> "));
}

TEST_F(NakamaManagerTest, DeveloperScorePostsSendThePayloadAndGiveEmptyTextOnFailure) {
    std::mutex mutex;
    std::vector<nlohmann::json> posts;
    RecordPayloads(fake_, "submit_score_rpc", mutex, posts);
    GameStart start(fake_);
    ASSERT_EQ(start.Connect(), AuthenticationResponse::NewAccountCreated);
    Engine::ScopedLogCapture log;
    auto sent = start.manager->SendLeaderboardData(NakamaLeaderboardData(50, 5, "Ada", 2, "US"));
    ASSERT_TRUE(AwaitTask(start.world, sent));
    EXPECT_EQ(sent.Result(), R"({"GlobalPeriodicResult":1})");
    EXPECT_TRUE(log.Contains("Leaderboard Data Sent Successfully, Response: "));
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0], nlohmann::json::parse(NakamaLeaderboardData(50, 5, "Ada", 2, "US").ToJson()));
    }

    fake_.FailNext("/v2/rpc/submit_score_rpc", 400);
    auto refused = start.manager->SendLeaderboardData(NakamaLeaderboardData());
    ASSERT_TRUE(AwaitTask(start.world, refused));
    EXPECT_EQ(refused.Result(), "");
    EXPECT_TRUE(log.Contains("Error: "));
}

TEST_F(NakamaManagerTest, TestUserLoopsSignInAgainEachPassAndPostForTheSamePlayer) {
    std::mutex mutex;
    std::vector<nlohmann::json> posts;
    RecordPayloads(fake_, "submit_score_rpc", mutex, posts);
    GameStart start(fake_);
    start.manager->testUserPasses = 2;
    int joins = 0;
    NakamaManager::Hooks().joinTournamentTest = [&joins] {
        ++joins;
        return Engine::Tasks::CompletedTask();
    };

    start.manager->CreateTestUsers();
    StepSlowlyFor(start.world, 13.0);
    auto account = fake_.AccountOfDevice(start.manager->DeviceId());
    ASSERT_TRUE(account);
    // The first pass found no location and set one; both posts are the one player's.
    EXPECT_TRUE(account->location == "EN" || account->location == "TR" || account->location == "US") << account->location;
    EXPECT_EQ(fake_.Count("PUT", "/v2/account"), 1);
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(posts.size(), 2u);
        EXPECT_EQ(posts[0]["regionSuffix"], account->location);
        for (const auto& post : posts) {
            EXPECT_GE(post["lifetimeScore"].get<int>(), 0);
            EXPECT_LE(post["lifetimeScore"].get<int>(), 999);
            EXPECT_LE(post["periodicScore"].get<int>(), 499);
            EXPECT_EQ(post["leaderboardRecordMetadata"]["displayName"], account->displayName);
        }
    }
    // Each pass dropped the stored token and signed in by device again.
    EXPECT_EQ(fake_.Count("POST", "/v2/account/authenticate/device"), 3);  // 404, create, sign in

    start.manager->CreateTestUsersForTournament();
    StepSlowlyFor(start.world, 11.0);
    EXPECT_EQ(joins, 2);
    EXPECT_EQ(fake_.Count("POST", "/v2/account/authenticate/device"), 5);
    NakamaManager::Hooks().joinTournamentTest = nullptr;
}

#endif  // LEXORA_DEVELOPER
