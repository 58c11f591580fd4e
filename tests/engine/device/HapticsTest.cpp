/*
 * Checks that played presets are recorded with frame and time, and that the record, the on/off
 * switch and the logging switch behave as set. The static Haptics calls work on the current World,
 * so each test that plays something creates one first and starts with an empty record.
 */
#include "engine/device/Haptics.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {
using namespace Engine;

TEST(HapticsTest, PlayedPresetsAreRecordedInOrderWithTheirFrame) {
    World world;
    world.Step();
    Haptics::PlayPreset(HapticPreset::Success);
    world.Step();
    Haptics::PlayPreset(HapticPreset::RigidImpact);
    const auto& played = Haptics::Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].preset, HapticPreset::Success);
    // One Step comes before each play, so the presets carry frames 1 and 2.
    EXPECT_EQ(played[0].frameCount, 1u);
    EXPECT_EQ(played[1].preset, HapticPreset::RigidImpact);
    EXPECT_EQ(played[1].frameCount, 2u);
    EXPECT_GT(played[1].time, played[0].time);
}

TEST(HapticsTest, SwitchedOffPlaysNothing) {
    World world;
    Haptics::SetHapticsActive(false);
    Haptics::PlayPreset(HapticPreset::Warning);
    EXPECT_TRUE(Haptics::Played().empty());
    Haptics::SetHapticsActive(true);
    Haptics::PlayPreset(HapticPreset::Failure);
    // The count is 1 and not 2: a preset played while switched off is dropped, not kept for later.
    EXPECT_EQ(Haptics::Played().size(), 1u);
}

TEST(HapticsTest, LogsOnlyWhenLoggingIsOn) {
    World world;
    ScopedLogCapture log;
    Haptics::PlayPreset(HapticPreset::LightImpact);
    // Nothing has touched the logging switch yet, so this also shows that it is off in a new
    // World.
    EXPECT_TRUE(log.Sink().Entries().empty());
    Haptics::SetLogging(true);
    Haptics::PlayPreset(HapticPreset::MediumImpact);
    EXPECT_TRUE(log.Contains("MediumImpact", LogLevel::Info));
}

TEST(HapticsTest, EachWorldStartsWithFreshState) {
    {
        World world;
        Haptics::SetHapticsActive(false);
        Haptics::PlayPreset(HapticPreset::Selection);
    }
    World world;
    // The first World was left switched off; this one is on again, and its record holds only its
    // own preset.
    EXPECT_TRUE(Haptics::HapticsActive());
    Haptics::PlayPreset(HapticPreset::SoftImpact);
    ASSERT_EQ(Haptics::Played().size(), 1u);
    EXPECT_EQ(Haptics::Played()[0].preset, HapticPreset::SoftImpact);
}

TEST(HapticsTest, EveryPresetHasItsName) {
    const std::pair<HapticPreset, const char*> names[] = {
        {HapticPreset::Selection, "Selection"},       {HapticPreset::Success, "Success"},
        {HapticPreset::Warning, "Warning"},           {HapticPreset::Failure, "Failure"},
        {HapticPreset::LightImpact, "LightImpact"},   {HapticPreset::MediumImpact, "MediumImpact"},
        {HapticPreset::HeavyImpact, "HeavyImpact"},   {HapticPreset::RigidImpact, "RigidImpact"},
        {HapticPreset::SoftImpact, "SoftImpact"},
    };
    for (auto [preset, name] : names) EXPECT_EQ(Haptics::PresetName(preset), name);
}

}  // namespace
