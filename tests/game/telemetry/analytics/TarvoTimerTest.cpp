/*
 * Steps a simulated world by chosen amounts of time and compares the timer's live total with the
 * total kept in PlayerPrefs. The two are read separately because they may differ between one store
 * and the next. The preferences are shared by the whole process, so the tests clear them at both
 * ends, and each builds its world before asking for the timer.
 */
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
    // Four whole seconds fit in 4.5 s, giving 104, and half a second is carried over. No multiple
    // of five is reached, so the stored value stays 100.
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

TEST(TarvoTimerTest, ALongFrameCountsOneSecondAtATimeAndAMinuteIsFlushedToDisk) {
    PlayerPrefs::DeleteAll();
    Engine::World world;
    TarvoTimer* timer = TarvoTimer::Instance();
    timer->StartTimer();
    timer->SetSecondsPast(57);
    world.Step(3.0);
    EXPECT_EQ(timer->SecondsPast(), 58);  // one second per frame; the rest follows
    // Zero-length frames bring no time of their own, so 59 and 60 can come only from the rest of
    // the 3 s frame.
    world.Step(0.0);
    world.Step(0.0);
    EXPECT_EQ(timer->SecondsPast(), 60);
    EXPECT_EQ(PlayerPrefs::GetInt(TarvoTimer::kSecondsPastKey, 0), 60);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());  // flushed at the minute
    PlayerPrefs::DeleteAll();
}

TEST(TarvoTimerTest, PausingStoresAndSkipsTheFirstFrameAfterwards) {
    PlayerPrefs::DeleteAll();
    Engine::World world;
    TarvoTimer* timer = TarvoTimer::Instance();
    timer->StartTimer();
    world.Step(1.0);
    // The total is 1, not a multiple of five, so the pause itself must have stored it.
    timer->SetIsPaused(true);
    EXPECT_EQ(PlayerPrefs::GetInt(TarvoTimer::kSecondsPastKey, 0), 1);
    world.Step(1.0);
    timer->SetIsPaused(false);
    world.Step(1.0);  // skipped
    EXPECT_EQ(timer->SecondsPast(), 1);
    world.Step(1.0);
    EXPECT_EQ(timer->SecondsPast(), 2);

    timer->AddPlayerTimeForMigration(300);
    EXPECT_EQ(PlayerPrefs::GetInt(TarvoTimer::kSecondsPastKey, 0), 302);
    timer->StopTimer();
    world.Step(1.0);
    EXPECT_EQ(timer->SecondsPast(), 302);
    timer->ResetTimer();
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt(TarvoTimer::kSecondsPastKey, -1), 0);
    PlayerPrefs::DeleteAll();
}

}  // namespace
