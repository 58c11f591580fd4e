/*
 * Bootstrap without an integration key leaves an Info line in the log and creates neither a runner
 * nor its game object; the test sets no key itself, so it relies on none being in force.
 */
#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/online/offer_wall/AlmediaServiceRunner.h"

#include <gtest/gtest.h>

namespace {

TEST(AlmediaServiceRunnerTest, BootstrapWithoutAnIntegrationKeyLogsAndStartsNothing) {
    Engine::World world;
    Engine::ScopedLogCapture log;
    AlmediaServiceRunner::Bootstrap();
    EXPECT_FALSE(AlmediaServiceRunner::IsEnabled());
    EXPECT_TRUE(log.Contains(AlmediaServiceRunner::kNoKeyLog, Engine::LogLevel::Info));
    EXPECT_EQ(AlmediaServiceRunner::Instance(), nullptr);
    EXPECT_EQ(Engine::GameObject::Find(AlmediaServiceRunner::kObjectName), nullptr);
}


}  // namespace
