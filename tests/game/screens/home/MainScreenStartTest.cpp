/*
 * Checks two start-up decisions of MainScreenManager as truth tables, with plain values in and no
 * world built: the route a start takes, and whether the wheel is queued.
 */
#include "game/screens/home/MainScreenManager.h"

#include <gtest/gtest.h>

namespace {

using Manager::MainScreenManager;
using Route = MainScreenManager::StartRoute;

TEST(MainScreenStartTest, StartDecisions) {
    const struct {
        // A missing language wins over progress: 12 completed levels still lead to the language
        // choice.
        bool languageSet;
        int completed;
        Route expected;
    } cases[] = {
        {false, 0, Route::LanguageSelection}, {false, 12, Route::LanguageSelection}, {true, 0, Route::FirstLevel},
        {true, -1, Route::FirstLevel},        {true, 1, Route::HomeScreen},          {true, 500, Route::HomeScreen},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainScreenManager::DecideStart(c.languageSet, c.completed), c.expected) << c.languageSet << " " << c.completed;
}

TEST(MainScreenStartTest, TheWheelIsQueuedOnlyWhenAllowedConnectedAndSpinLeft) {
    // The three low bits of mask are the inputs, so 0 to 7 covers each combination.
    for (int mask = 0; mask < 8; ++mask) {
        const bool remote = mask & 1, connected = mask & 2, spin = mask & 4;
        EXPECT_EQ(MainScreenManager::QueueWheelAtStart(remote, connected, spin), mask == 7) << mask;
    }
}

}  // namespace
