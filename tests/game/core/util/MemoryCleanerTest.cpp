#include "engine/core/World.h"
#include "game/core/routines/CoroutineManager.h"
#include "game/core/util/MemoryCleaner.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryCleanerTest, RunsOnePassAtATime) {
    Engine::World world;
    MemoryCleaner::CleanUp();
    MemoryCleaner::CleanUp();  // same frame: dropped
    ASSERT_NE(Tarvo::Utilities::CoroutineManager::Instance(), nullptr);
    EXPECT_EQ(Tarvo::Utilities::CoroutineManager::Instance()->RunningCoroutineCount(), 1u);
    EXPECT_TRUE(MemoryCleaner::IsRunning());

    world.StepFrames(2);
    EXPECT_FALSE(MemoryCleaner::IsRunning());
    MemoryCleaner::CleanUp();  // a request after the pass starts a new one
    EXPECT_TRUE(MemoryCleaner::IsRunning());
}

}  // namespace
