#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/telemetry/analytics/TarvoTimer.h"

#include <gtest/gtest.h>

namespace {
using Engine::PlayerPrefs;

TEST(TarvoTimerTest, CountsWholeRealSecondsFromTheSavedTotalAndStoresEveryFifth) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(TarvoTimer::kSecondsPastKey, 100);
    Engine::World world;
    TarvoTimer* timer = TarvoTimer::Instance();
    ASSERT_EQ(TarvoTimer::Instance(), timer);
    world.StepFor(2);
    EXPECT_EQ(timer->SecondsPast(), 0);  // not started: nothing counted, nothing loaded

    timer->StartTimer();
    EXPECT_EQ(timer->SecondsPast(), 100);
    world.TimeValues().timeScale = 0;  // real time counts, whatever the scale
    world.StepFor(4.5);
    EXPECT_EQ(timer->SecondsPast(), 104);
    EXPECT_EQ(PlayerPrefs::GetInt(TarvoTimer::kSecondsPastKey, 0), 100);
    world.StepFor(1);
    EXPECT_EQ(timer->SecondsPast(), 105);
    EXPECT_EQ(PlayerPrefs::GetInt(TarvoTimer::kSecondsPastKey, 0), 105);

    world.SendApplicationPause(true);
    world.StepFor(3);
    EXPECT_EQ(timer->SecondsPast(), 105);
    PlayerPrefs::DeleteAll();
}

}  // namespace
