// A race point across a kill: the level that earns it is completed, the run is killed with
// SIGKILL before or after the completion reaches the disk, and the next start (on the same data
// folder, against the same back end) leaves the service with the point exactly once, whether
// the level is played again or not. And the prize of the match that point wins, killed between
// its decision and any screen showing it, is paid exactly once.

#include "game/competition/nest_quest/NestQuestController.h"
#include "game/competition/nest_quest/NestQuestRules.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/backend/client/Configuration.h"
#include "game/core/data/GameDataController.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/online/backend_services/TarvoApi.h"
#include "game/core/grants/KillPoints.h"
#include "tests/game/core/config/RemoteConfigRig.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/KillRestart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using Tarvo::Api::Core::TarvoApi;
using Match = TestSupport::FakeBackend::RaceMatch;

namespace {

constexpr const char* kGameId = "b94e07fd-1c5b-4f8a-9e26-3d80c5f1a7b4";
constexpr const char* kMatchId = "7d3c9a10-5b2e-4f61-8e0a-2c4b6d8f0a1c";
// The killed child plays against the test's own back end, whose scores outlive the kill.
constexpr const char* kBackendVariable = "LEXORA_KILL_TEST_BACKEND";
constexpr const char* kSocketVariable = "LEXORA_KILL_TEST_RACE_SOCKET";
constexpr int kLevel = 30;
constexpr const char* kCompletionKillPoint = "level:completed";

class RacePointKillTest : public TestSupport::KillRestartTest {
protected:
    void SetUp() override {
        KillRestartTest::SetUp();
        if (!InKilledChild()) {
            backend = std::make_unique<TestSupport::FakeBackend>();
            setenv(kBackendVariable, backend->Url().c_str(), 1);
            setenv(kSocketVariable, backend->RaceSocketUrl().c_str(), 1);
        }
        Backend::Client::SetBackendRoot(std::getenv(kBackendVariable));
        setenv("LEXORA_TOURNAMENT_NOTIFICATION_URL", std::getenv(kSocketVariable), 1);
    }
    void TearDown() override {
        Stop();
        world_.reset();
        NestQuestController::Services() = {};
        LevelEndScreenController::popupQueue().clear();
        TarvoApi::ResetForTests();
        Backend::Client::SetBackendRoot("");
        unsetenv("LEXORA_TOURNAMENT_NOTIFICATION_URL");
        if (!InKilledChild()) {
            unsetenv(kBackendVariable);
            unsetenv(kSocketVariable);
        }
        KillRestartTest::TearDown();
    }
    void Stop() {
        if (!world_) return;
        if (NestQuestController* running = race.Get()) Engine::GameObject::Destroy(running->gameObject());
        world_->StepFrames(1);
    }

    // A start on the shared folder: signed in to the back end, the race's status checked, the
    // level driver's completion event and the level's completion as the board makes them.
    void Start(bool withRace = true) {
        Stop();
        World();
        TarvoApi::ResetForTests();
        Engine::PlayerPrefs::SetString("AdjustAdId", "device-1");
        Tarvo::Utilities::ThreadDispatcher::Init();
        LevelEndScreenController::popupQueue().clear();
        rig = std::make_unique<RemoteConfigRig>();
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        Manager::AddUIManager(Engine::GameObject::Create("UIManager"));
        Engine::GameObject::Create("LevelEndScreenController")->AddComponent<LevelEndScreenController>();
        NestQuestController::Services() = {};
        NestQuestController::Services().subscribeLevelCompleted = [this](NestQuestController::LevelHandler handler) {
            return levelCompleted.Subscribe(std::move(handler));
        };
        world_->StepFrames(1);
        Engine::Task<void> signIn = TarvoApi::InitAsync(kGameId);
        ASSERT_TRUE(TestSupport::AwaitTask(*world_, signIn, 60.0));
        ASSERT_TRUE(TarvoApi::IsAuthenticated());
        if (!withRace) return;
        race = Engine::Ref<NestQuestController>(Engine::GameObject::Create("NestQuestController")->AddComponent<NestQuestController>());
        ASSERT_TRUE(TestSupport::StepUntil(*world_, [this] { return race->NestQuestInfo.Details.Player != nullptr; }, 30.0));
        ASSERT_EQ(race->NestQuestInfo.Status, NestQuestStatus::Playing);
    }
    // The level's last word as the level driver runs it: the completion event, then the
    // completion's own transaction (the new count on disk).
    void CompleteTheLevel() {
        levelCompleted.Invoke(data->HighestPuzzleIndex, PuzzleType::RegularPuzzle);
        {
            Engine::PlayerPrefs::Transaction completion;
            data->IncreaseHighestPuzzleIndexOnlyPlayerPrefs();
            Lexora::KillPoints::At(kCompletionKillPoint);
            completion.Commit();
        }
        data->HighestPuzzleIndex = Engine::PlayerPrefs::GetInt(GameDataController::kHighestPuzzleIndexKey, 0);
    }
    // Let every submission and the owed check finish.
    void Settle() {
        world_->StepFor(3.0);
        ASSERT_TRUE(TestSupport::StepUntil(*world_, [] { return !Engine::PlayerPrefs::HasKey(NestQuestController::kOwedScoreKey); },
                                           30.0));
    }
    int ServiceScore() const { return backend->RaceMatches().front().players.front().score; }

    std::unique_ptr<TestSupport::FakeBackend> backend;
    std::unique_ptr<RemoteConfigRig> rig;
    GameDataController* data = nullptr;
    Engine::Ref<NestQuestController> race;
    Engine::Event<int, PuzzleType> levelCompleted;
};

TEST_F(RacePointKillTest, ALevelsPointKilledAroundItsCompletionReachesTheServiceOnce) {
    for (const char* point : {"grant:race_point:written", "grant:race_point:saved", kCompletionKillPoint}) {
        SCOPED_TRACE(point);
        if (!InKilledChild()) {
            World();
            FreshStore({{GameDataController::kHighestPuzzleIndexKey, kLevel}});
            Start(false);  // signed in: the back end knows the player
            const std::string player = backend->Accounts().front().id;
            backend->SetRaceMatches({Match{kMatchId, "STARTED", {{player, "a1b2c3d4-0000-4000-8000-000000000001", 2, false}}}});
        }
        EXPECT_KILLED_AT(point, {
            Start();
            CompleteTheLevel();
        });
        if (InKilledChild()) continue;
        // The next start: the level is done, or played again if its completion was lost.
        Start();
        if (data->HighestPuzzleIndex == kLevel) CompleteTheLevel();
        EXPECT_EQ(data->HighestPuzzleIndex, kLevel + 1);
        Settle();
        EXPECT_EQ(ServiceScore(), 3) << "the level's point, once";
        // And a start after that submits nothing more.
        Start();
        world_->StepFor(3.0);
        EXPECT_EQ(ServiceScore(), 3);
    }
}

TEST_F(RacePointKillTest, TheWinningPointsPrizeKilledAroundItsGrantIsPaidOnceAfterTheRestart) {
    for (const char* point : {"grant:race_prize:written", "grant:race_prize:saved"}) {
        SCOPED_TRACE(point);
        if (!InKilledChild()) {
            World();
            FreshStore({{GameDataController::kHighestPuzzleIndexKey, kLevel}, {GameDataController::kCoinCreditKey, 0}});
            Start(false);
            const std::string player = backend->Accounts().front().id;
            backend->SetRaceMatches({Match{kMatchId, "STARTED", {{player, "a1b2c3d4-0000-4000-8000-000000000001", 4, false}}}});
        }
        // The fifth point: the ranks bring it, and the first place's prize is decided.
        EXPECT_KILLED_AT(point, {
            Start();
            CompleteTheLevel();
            TestSupport::StepUntil(*world_, [] { return false; }, 30.0);
        });
        if (InKilledChild()) continue;
        // The next start finds the fifth point and pays what the kill left unpaid, once.
        Start(false);
        race = Engine::Ref<NestQuestController>(Engine::GameObject::Create("NestQuestController")->AddComponent<NestQuestController>());
        ASSERT_TRUE(TestSupport::StepUntil(*world_, [] { return NestQuest::NestQuestRules::IsPaid(kMatchId); }, 30.0));
        world_->StepFor(3.0);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), 300);
        // A further start pays nothing more.
        Start(false);
        race = Engine::Ref<NestQuestController>(Engine::GameObject::Create("NestQuestController")->AddComponent<NestQuestController>());
        world_->StepFor(3.0);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), 300);
    }
}

}  // namespace
