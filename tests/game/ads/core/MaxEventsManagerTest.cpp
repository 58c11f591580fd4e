/*
 * Sends in-app events before and after the SDK is marked ready and reads back the list of sent
 * ones. Readiness is process-wide state, so each test sets it at the point it needs: an event sent
 * too early is lost, not delayed.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/core/MaxEventsManager.h"

#include <gtest/gtest.h>

namespace {
using Event = MaxEventsManager::InAppEvent;

TEST(MaxEventsManagerTest, EventsBeforeTheSdkIsReadyAreDroppedWithAWarning) {
    Engine::World world;
    Engine::ScopedLogCapture log;
    MaxEventsManager::LevelStart(3);
    EXPECT_TRUE(log.Contains(MaxEventsManager::kNotInitializedWarning, Engine::LogLevel::Warning));
    MaxEventsManager::SetSdkInitialized(true);
    EXPECT_TRUE(MaxEventsManager::SentEvents().empty());  // never queued
}

TEST(MaxEventsManagerTest, EachEventCarriesOnlyItsOwnParameters) {
    Engine::World world;
    MaxEventsManager::SetSdkInitialized(true);
    MaxEventsManager::VirtualResourceTransaction(-50, "COINS");
    MaxEventsManager::LevelComplete(12);
    // An empty resource type leaves out its parameter instead of sending an empty one. The amount
    // is sent as text without padding: -50 becomes "-50" and 2.5 becomes "2.5".
    MaxEventsManager::VirtualResourceTransaction(2.5, "");
    MaxEventsManager::UseProp();
    MaxEventsManager::Order();
    std::vector<Event> expected{{"virtual_resource_transaction", {{"value", "-50"}, {"resource_type", "COINS"}}},
                                {"level_complete", {{"value", "12"}}},
                                {"virtual_resource_transaction", {{"value", "2.5"}}},
                                {"use_prop", {}},
                                {"order", {}}};
    EXPECT_EQ(MaxEventsManager::SentEvents(), expected);
}

}  // namespace
