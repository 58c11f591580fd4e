// The link reward's coins and its flag are one grant: a process killed in the middle of it
// keeps both or neither, and the reward is paid once in all after the restart.

#include "tests/support/AwaitTask.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/KillRestart.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/backend/client/Configuration.h"
#include "game/backend/model/Model.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/KillPoints.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/online/backend_services/TarvoApi.h"
#include "game/online/offer_wall/AlmediaKeys.h"
#include "game/online/offer_wall/AlmediaRemoteConfig.h"
#include "game/online/offer_wall/AlmediaService.h"
#include "game/online/offer_wall/AlmediaServiceRunner.h"
#include "platform/offerwall/OfferWallSdk.h"

#include <gtest/gtest.h>

namespace {

using Lexora::Almedia::AlmediaKeys;
using Lexora::Almedia::AlmediaService;
using Tarvo::Api::Core::TarvoApi;

const std::string kKey = "7c2f9a04e8b13d5f6a90c2e4b7d18f35";

class OfferWallKillTest : public TestSupport::KillRestartTest {
protected:
    // Signs in against a fake back end, starts the offer wall and the game data, and reports a
    // completed link; returns the coins held before it.
    int LinkOnce(Engine::World& world) {
        TestSupport::FakeBackend backend;
        TarvoApi::ResetForTests();
        Backend::Client::SetBackendRoot(backend.Url());
        Tarvo::Utilities::ThreadDispatcher::Init();
        Lexora::Almedia::AlmediaIntegrationKeys::SetKeyForTests(&kKey);
        std::string error;
        EXPECT_TRUE(Lexora::Almedia::AlmediaRemoteConfig::TrySetDebugConfigOverride(R"({"link_reward":25})", error));
        auto& hooks = AlmediaService::Services();
        hooks.vendorId = [] { return Engine::Tasks::FromResult(std::string("g-1234")); };
        hooks.adjustId = [] { return Engine::Tasks::FromResult(std::string("a-5678")); };
        hooks.idfv = [] { return Engine::Tasks::FromResult(std::string()); };
        auto* data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        Engine::Task<void> start = TarvoApi::InitAsync("b94e07fd-1c5b-4f8a-9e26-3d80c5f1a7b4");
        EXPECT_TRUE(TestSupport::AwaitTask(world, start, 60.0));
        AlmediaServiceRunner::Bootstrap();
        EXPECT_TRUE(TestSupport::StepUntil(world, [] { return AlmediaService::InitializedFingerprint().has_value(); }));
        const int before = data->CoinCredit;
        Platform::OfferWall::OfferWallSdk::Instance().CompleteLink("now");
        world.StepFor(1.0);
        TarvoApi::ResetForTests();
        Backend::Client::SetBackendRoot("");
        Backend::Model::SerializerSettings::SetDefaults({});
        Lexora::Almedia::AlmediaIntegrationKeys::SetKeyForTests(nullptr);
        return before;
    }
};

TEST_F(OfferWallKillTest, AKillMidGrantKeepsTheCoinsAndTheFlagTogether) {
    for (const char* point : {"grant:almedia_link_reward:written", "grant:almedia_link_reward:saved"}) {
        SCOPED_TRACE(point);
        World();
        FreshStore({{GameDataController::kCoinCreditKey, 100}});
        world_.reset();
        EXPECT_KILLED_AT(point, { LinkOnce(World()); });
        if (InKilledChild()) continue;
        Engine::World& world = World();
        const bool saved = std::string(point) == "grant:almedia_link_reward:saved";
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), saved ? 125 : 100);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(AlmediaKeys::RewardGranted, 0), saved ? 1 : 0) << "with the coins, never alone";
        // The partner reports the link again after the restart: paid once in all.
        LinkOnce(world);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), 125);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(AlmediaKeys::RewardGranted, 0), 1);
    }
}

}  // namespace
