#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SplashScreen.h"
#include "engine/core/World.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/core/startup/SplashController.h"
#include "game/core/util/PlayingTimeHelper.h"
#include "game/online/connection/NakamaManager.h"
#include "game/online/offer_wall/AlmediaServiceRunner.h"
#include "game/telemetry/analytics/FirebaseManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {
using Engine::GameObject;
using Engine::World;

// What the start-up scene shows in one frame.
struct FrameRecord {
    uint64_t frame;
    std::string scene;
    int targetFrameRate;
    float bar;  // -1: no bar
};

class StartupSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::RegisterScenes();
        world.LoadScene(Game::kStartupSceneIndex);
    }
    static Engine::Slider* Bar() {
        GameObject* slider = GameObject::Find(std::string(Game::kStartupCanvasName) + "/" + Game::kSliderName);
        return slider ? slider->GetComponent<Engine::Slider>() : nullptr;
    }
    // Steps until the main scene is active, recording each frame.
    std::vector<FrameRecord> RunUntilMainScene(int maxFrames = 400) {
        std::vector<FrameRecord> frames;
        for (int i = 0; i < maxFrames && world.ActiveScene().BuildIndex() != Game::kMainSceneIndex; ++i) {
            world.Step();
            Engine::Slider* bar = Bar();
            frames.push_back({Engine::Time::frameCount(), world.ActiveScene().Name(), Engine::Application::targetFrameRate(),
                              bar ? bar->Value() : -1.0f});
        }
        return frames;
    }
    World world;
    Engine::ScopedLogCapture log;
};

TEST_F(StartupSceneTest, LoadsTheMainSceneAfterOneSecondWithTheBarFollowingTheLoad) {
    world.Step();
    GameObject* label = GameObject::Find(std::string(Game::kStartupCanvasName) + "/" + Game::kWaitingTextName);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Engine::Text>()->GetText(), SplashController::kWaitingText);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Bar()->Value(), 0);

    std::vector<FrameRecord> frames = RunUntilMainScene();
    ASSERT_GE(frames.size(), 60u);
    // Frames 2..60: the 1 s wait, no frame-rate target yet.
    for (size_t i = 0; i <= 58; ++i) {  // frames[i] is frame i + 2
        EXPECT_EQ(frames[i].targetFrameRate, -1) << frames[i].frame;
        EXPECT_EQ(frames[i].bar, 0) << frames[i].frame;
    }
    // The engine splash has long finished: in frame 61 the target is set, the load starts and
    // the bar gets its first value; then progress 0.3, 0.6, 0.9 show as a third, two thirds and
    // full, and the main scene takes over.
    struct Expected {
        uint64_t frame;
        const char* scene;
        int fps;
        float bar;
    };
    const Expected expected[] = {
        {60, "Startup", -1, 0},      {61, "Startup", 60, 0},   {62, "Startup", 60, 1.0f / 3},
        {63, "Startup", 60, 2.0f / 3}, {64, "Startup", 60, 1}, {65, "Main", 60, -1},
    };
    for (const Expected& e : expected) {
        const FrameRecord& r = frames[e.frame - 2];
        ASSERT_EQ(r.frame, e.frame);
        EXPECT_EQ(r.scene, e.scene) << e.frame;
        EXPECT_EQ(r.targetFrameRate, e.fps) << e.frame;
        EXPECT_NEAR(r.bar, e.bar, 1e-5f) << e.frame;
    }
    EXPECT_EQ(frames.size(), 64u);  // frames 2 to 65
    EXPECT_TRUE(log.Contains(AlmediaServiceRunner::kNoKeyLog));
}

TEST_F(StartupSceneTest, WaitsForTheEngineSplashBeforeLoading) {
    Engine::SplashScreen::SetDuration(2.0);
    std::vector<FrameRecord> frames = RunUntilMainScene();
    uint64_t firstTargetFrame = 0;
    for (const FrameRecord& r : frames) {
        if (r.targetFrameRate == 60) {
            firstTargetFrame = r.frame;
            break;
        }
    }
    EXPECT_EQ(firstTargetFrame, 120u);  // 2 s of real time at 60 frames a second
    EXPECT_EQ(frames.back().frame, 124u);
}

TEST_F(StartupSceneTest, MainSceneHoldsItsManagersInTheWrittenOrderAndTheStartUpServicesLiveOn) {
    RunUntilMainScene();
    world.StepFrames(3);
    ASSERT_EQ(world.ActiveScene().Name(), "Main");
    EXPECT_TRUE(GameDataController::instance());
    EXPECT_TRUE(PlayingTimeHelper::instance());
    EXPECT_TRUE(TarvoStudio::Auth::NakamaManager::instance());
    EXPECT_TRUE(GameDataController::instance()->IsGamedataReady);

    // Each manager's object stands in its scene (the main one, or the persistent one it moved
    // to) in the written order, the next-frame ones included.
    std::vector<std::string> written;
    for (const Game::ManagerEntry& entry : Game::MainSceneManagers()) written.push_back(entry.objectName);
    size_t found = 0;
    for (const Engine::Scene* scene : {&world.PersistentScene(), &world.ActiveScene()}) {
        std::vector<std::string> standing;
        for (const auto& root : scene->Roots()) {
            if (std::find(written.begin(), written.end(), root->Name()) != written.end()) standing.push_back(root->Name());
        }
        std::vector<std::string> expected;
        std::copy_if(written.begin(), written.end(), std::back_inserter(expected), [&](const std::string& name) {
            return std::find(standing.begin(), standing.end(), name) != standing.end();
        });
        EXPECT_EQ(standing, expected) << scene->Name();
        found += standing.size();
    }
    EXPECT_EQ(found, written.size());

    // The analytics manager and the dispatcher came from the start-up scene and stay.
    ASSERT_NE(FirebaseManager::Instance(), nullptr);
    EXPECT_NE(Tarvo::Utilities::ThreadDispatcher::Instance(), nullptr);
    EXPECT_TRUE(FirebaseManager::IsInitialized());
    EXPECT_TRUE(FirebaseManager::IsRemoteConfigInitialized());  // no remote file: nothing fetched
    EXPECT_EQ(GameObject::Find(Game::kSplashControllerName), nullptr);
}

TEST(SplashControllerTest, BarShowsLoadProgressOverNineTenthsClamped) {
    struct Case {
        float progress, bar;
    };
    const Case cases[] = {{-0.2f, 0}, {0, 0}, {0.45f, 0.5f}, {0.9f, 1}, {0.95f, 1}, {1, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(SplashController::BarValue(c.progress), c.bar) << c.progress;
}

TEST(SplashControllerTest, WithoutABarTheLoadStillGoesOn) {
    World world;
    world.RegisterScene(Game::kStartupSceneIndex, "Bare", [](Engine::Scene&) {
        GameObject::Create(Game::kSplashControllerName)->AddComponent<SplashController>();
    });
    world.RegisterScene(Game::kMainSceneIndex, "Main", &Game::BuildMainScene);
    world.LoadScene(Game::kStartupSceneIndex);
    EXPECT_TRUE(world.StepUntil([&] { return world.ActiveScene().Name() == "Main"; }, 200));
    EXPECT_EQ(Engine::Time::frameCount(), 65u);
}

}  // namespace
