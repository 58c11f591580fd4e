#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/DateTime.h"
#include "game/online/connection/NakamaManager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using TarvoStudio::Auth::INakamaClient;
using TarvoStudio::Auth::NakamaManager;
using TarvoStudio::Auth::NakamaSession;

std::string Base64Url(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (unsigned char c : bytes) {
        bits = (bits << 8) | c;
        count += 8;
        while (count >= 6) {
            count -= 6;
            out += digits[(bits >> count) & 63];
        }
    }
    if (count > 0) out += digits[(bits << (6 - count)) & 63];
    return out;
}

// A session token as the server signs it (the client reads the payload, not the signature).
std::string Token(const std::string& uid, int64_t exp) {
    return Base64Url(R"({"alg":"HS256","typ":"JWT"})") + "." +
           Base64Url(fmt::format(R"({{"tid":"t","uid":"{}","usn":"player","exp":{}}})", uid, exp)) + ".c2ln";
}

int64_t Now() { return Engine::DateTime::UtcNow().ToUnixSeconds(); }

// Records the device ids it is asked to log in with; each login gives a fresh hour-long token.
class RecordingClient : public INakamaClient {
public:
    std::vector<std::string> deviceIds;

    Engine::Task<std::shared_ptr<const NakamaSession>> AuthenticateDeviceAsync(std::string deviceId, bool) override {
        deviceIds.push_back(deviceId);
        auto session = std::make_shared<NakamaSession>();
        session->UserId = "user-" + std::to_string(deviceIds.size());
        session->ExpireTime = Now() + 3600;
        session->AuthToken = Token(session->UserId, session->ExpireTime);
        return Engine::Tasks::FromResult(std::shared_ptr<const NakamaSession>(session));
    }
    Engine::Task<TarvoStudio::Auth::ApiRpc> RpcAsync(std::shared_ptr<const NakamaSession>, std::string id,
                                                     std::string) override {
        return Engine::Tasks::FromResult(TarvoStudio::Auth::ApiRpc{id, "{}"});
    }
};

class NakamaManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::PlayerPrefs::DeleteAll(); }
    void TearDown() override { Engine::PlayerPrefs::DeleteAll(); }

    // A manager of a fresh start with its own client.
    NakamaManager* Start() {
        auto* manager = Engine::GameObject::Create("NakamaManager")->AddComponent<NakamaManager>();
        manager->SetClient(client);
        return manager;
    }
    static void Refresh(Engine::World& world, NakamaManager* manager, bool reauthenticate = false) {
        Engine::Task<void> refresh = manager->RefreshSessionAsync(reauthenticate);
        world.StepUntil([&] { return refresh.IsCompleted(); });
        refresh.Result();
    }

    std::shared_ptr<RecordingClient> client = std::make_shared<RecordingClient>();
};

TEST_F(NakamaManagerTest, WithoutAGameServerClientASessionRequestFails) {
    Engine::World world;
    auto* manager = Engine::GameObject::Create("NakamaManager")->AddComponent<NakamaManager>();
    EXPECT_EQ(NakamaManager::instance(), manager);
    EXPECT_EQ(manager->IsConnected(), nullptr);
    Engine::Task<void> refresh = manager->RefreshSessionAsync(false);
    EXPECT_TRUE(refresh.IsFaulted());
}

TEST_F(NakamaManagerTest, TheDeviceIdIsMadeOnceAndKeptAcrossStarts) {
    std::string first;
    {
        Engine::World world;
        NakamaManager* manager = Start();
        Refresh(world, manager, true);
        first = client->deviceIds.at(0);
        EXPECT_EQ(first.size(), 36u);
        EXPECT_EQ(first[14], '4');
    }
    {
        Engine::World world;
        Refresh(world, Start(), true);
    }
    ASSERT_EQ(client->deviceIds.size(), 2u);
    EXPECT_EQ(client->deviceIds[1], first);
    EXPECT_EQ(NakamaManager::DeviceId(), first);

    // Another installation (a fresh preferences store) has an id of its own.
    Engine::PlayerPrefs::DeleteAll();
    EXPECT_NE(NakamaManager::DeviceId(), first);
    // A stored id the server would refuse is replaced.
    Engine::PlayerPrefs::SetString(NakamaManager::kDeviceIdKey, "short");
    EXPECT_EQ(NakamaManager::DeviceId().size(), 36u);
}

TEST_F(NakamaManagerTest, ASavedTokenThatHasNotExpiredIsRestoredBeforeSigningInAnew) {
    {
        Engine::World world;
        NakamaManager* manager = Start();
        Refresh(world, manager);
        ASSERT_EQ(client->deviceIds.size(), 1u);
        EXPECT_EQ(Engine::PlayerPrefs::GetString(NakamaManager::kAuthTokenKey), manager->Session()->AuthToken);
    }
    Engine::World world;
    NakamaManager* manager = Start();
    Refresh(world, manager);
    EXPECT_EQ(client->deviceIds.size(), 1u) << "the saved token serves the next start";
    EXPECT_EQ(manager->Session()->UserId, "user-1");
    // Asked to sign in again, it does, whatever is saved.
    Refresh(world, manager, true);
    EXPECT_EQ(client->deviceIds.size(), 2u);
    EXPECT_EQ(manager->Session()->UserId, "user-2");
}

TEST_F(NakamaManagerTest, AnExpiredOrUnreadableSavedTokenLeadsToADeviceLogin) {
    const std::vector<std::string> saved = {Token("old", Now() - 5), Token("never", 0), "not a token", "a.%%%.b",
                                            Base64Url("{}") + "." + Base64Url(R"({"uid":7,"exp":1})") + ".x"};
    for (const std::string& token : saved) {
        Engine::World world;
        Engine::PlayerPrefs::SetString(NakamaManager::kAuthTokenKey, token);
        const size_t before = client->deviceIds.size();
        NakamaManager* manager = Start();
        Refresh(world, manager);
        EXPECT_EQ(client->deviceIds.size(), before + 1) << token;
        EXPECT_NE(manager->Session()->UserId, "old");
    }
}

}  // namespace
