/*
 * Checks the facts reported for the desktop machine, the rule that tells tablets from phones, and
 * that a screen or facts set by hand last only as long as their World. The static DeviceInfo calls
 * read the current World, so tests that use its state create one first.
 */
#include "engine/device/DeviceInfo.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {
using namespace Engine;

TEST(DeviceInfoTest, DesktopReportsItsOwnMachine) {
    World world;
    const DeviceFacts& f = DeviceInfo::Facts();
    EXPECT_FALSE(f.deviceModel.empty());
    EXPECT_GT(f.systemMemorySize, 64) << "megabytes of this machine";
    EXPECT_NE(f.operatingSystem.find("Linux"), std::string::npos);
    EXPECT_GE(f.processorCount, 1);
    EXPECT_FALSE(DeviceInfo::IsTablet()) << "the headless default is phone-shaped";
    EXPECT_NEAR(DeviceInfo::ScreenDiagonalInches(), 5.2f, 0.1f);
}

// The sides are compared regardless of which is longer, so a turned phone stays a phone. 9:16 is
// 0.5625 and not a tablet, 10:16 is 0.625 and is one; a zero side gives false.
TEST(DeviceInfoTest, TabletIsDecidedByAspect) {
    struct Case {
        int w, h;
        bool tablet;
    } cases[] = {
        {1080, 1920, false},  // exactly 9:16
        {1920, 1080, false},  // the same phone turned
        {1080, 2400, false},  // taller phone
        {1536, 2048, true},   // 3:4
        {1600, 2560, true},   // 10:16
        {405, 720, false},    // the desktop window
        {0, 720, false},
    };
    for (const Case& c : cases) EXPECT_EQ(DeviceInfo::IsTabletScreen(c.w, c.h), c.tablet) << c.w << "x" << c.h;
}

TEST(DeviceInfoTest, WindowScreenAndOverridesAreSeenAndDieWithTheWorld) {
    {
        World world;
        DeviceInfo::SetScreen(768, 1024, 132);
        EXPECT_TRUE(DeviceInfo::IsTablet());
        DeviceFacts custom;
        custom.deviceModel = "Pixel 7";
        custom.systemMemorySize = 8192;
        DeviceInfo::Override(custom);
        EXPECT_EQ(DeviceInfo::deviceModel(), "Pixel 7");
        EXPECT_EQ(DeviceInfo::systemMemorySize(), 8192);
    }
    World world;
    // Neither the custom model nor the 768 pixel width carries over.
    EXPECT_EQ(DeviceInfo::deviceModel(), DeviceInfo::ReadDesktopFacts().deviceModel);
    EXPECT_EQ(DeviceInfo::Facts().screenWidth, 1080);
}

}  // namespace
