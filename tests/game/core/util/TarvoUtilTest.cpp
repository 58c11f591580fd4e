#include "engine/core/World.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/core/startup/BuildSettings.h"
#include "game/core/util/TarvoConfig.h"
#include "game/core/util/TarvoUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

namespace {
using Tarvo::Common::TarvoUtil;

TEST(TarvoUtilTest, GameNameLosesItsSpacesAndIsCutToFiveCharacters) {
    struct Case {
        const char* productName;
        const char* expected;
    };
    const Case cases[] = {
        {"Ab Cd", "AbCd"}, {"Abc Defgh", "AbcDe"}, {"Lexora", "Lexor"}, {"Word", "Word"}, {"", ""}, {"  ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TarvoUtil::ShortenAndCleanGameName(c.productName), c.expected) << c.productName;
    EXPECT_EQ(TarvoUtil::GetShortenedAndCleanedGameName(), "Lexor");  // the shipped product name
}

TEST(TarvoUtilTest, ConfigurationComesFromTheShippedSettingsFile) {
    const auto& config = Tarvo::Core::Config::TarvoConfig::Instance();
    EXPECT_EQ(config.GameId(), "b94e07fd-1c5b-4f8a-9e26-3d80c5f1a7b4");
    EXPECT_EQ(config.AdjustAppToken(), "q7hwm3rnexbd");
    EXPECT_EQ(config.GetAdjustEnvironment(), Tarvo::Core::Config::AdjustEnvironment::Production);
}

TEST(TarvoUtilTest, ConvertToTaskCompletesOnTheCallersThreadAndIgnoresASecondCall) {
    Engine::World world;
    std::function<void(int)> callback;
    auto task = TarvoUtil::ConvertToTask<int>([&](std::function<void(int)> cb) { callback = std::move(cb); });
    EXPECT_FALSE(task.IsCompleted());
    callback(7);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    callback(8);
    EXPECT_EQ(task.Result(), 7);
}

TEST(TarvoUtilTest, ConvertToTaskOnMainThreadCompletesInALaterFrame) {
    Engine::World world;
    Tarvo::Utilities::ThreadDispatcher::Init();
    auto task = TarvoUtil::ConvertToTaskOnMainThread<std::string>([](std::function<void(std::string)> cb) {
        std::thread([cb] {
            cb("adid-1");
            cb("adid-2");
        }).join();
    });
    EXPECT_FALSE(task.IsCompleted());
    world.Step();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), "adid-1");
}

}  // namespace
