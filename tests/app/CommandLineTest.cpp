/*
 * Checks the command-line parser through its result, which holds either the parsed options or an
 * error text. The argument lists start at the first option, without a program name. Tests that
 * read option values assert first that options exist, because reading an empty result would be
 * undefined.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ParsesEveryOption) {
    auto r = App::ParseCommandLine({"--headless", "--seconds", "2.5", "--screenshot", "a.png", "--window", "360x640"});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_DOUBLE_EQ(*r.options->seconds, 2.5);
    EXPECT_EQ(r.options->screenshot, "a.png");
    EXPECT_EQ(r.options->windowWidth, 360);
    EXPECT_EQ(r.options->windowHeight, 640);
}

TEST(CommandLine, RejectsBadArguments) {
    // In order: a missing value, a non-number, a negative time, a size without a height, a zero
    // width, text after a valid size, a missing file name and an unknown option.
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"}, {"--seconds", "abc"}, {"--seconds", "-1"}, {"--window", "100"},
        {"--window", "0x5"}, {"--window", "10x10x"}, {"--screenshot"}, {"--what"},
    };
    for (const auto& args : bad) {
        auto r = App::ParseCommandLine(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(CommandLine, HeadlessWithoutSecondsStillEnds) {
    auto r = App::ParseCommandLine({"--headless"});
    ASSERT_TRUE(r.options);
    // The parser itself must supply a time limit here, since none was given.
    EXPECT_TRUE(r.options->seconds.has_value());
}

}  // namespace

TEST(CommandLine, AutoplayTakesALevelCountAndRunsHeadless) {
    auto r = App::ParseCommandLine({"--headless", "--autoplay", "3"});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->autoplayLevels, 3);
    // Comparing the optional with a plain value also fails when it is empty, so this checks that a
    // default was set.
    EXPECT_EQ(r.options->seconds, App::kAutoplaySeconds);
    auto timed = App::ParseCommandLine({"--headless", "--autoplay", "3", "--seconds", "600"});
    ASSERT_TRUE(timed.options);
    EXPECT_EQ(timed.options->seconds, 600);
    // The last case has a valid count but lacks --headless, which autoplay requires.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--headless", "--autoplay", "0"},
                                         {"--headless", "--autoplay", "x"},
                                         {"--headless", "--autoplay"},
                                         {"--autoplay", "2"}}) {
        EXPECT_FALSE(App::ParseCommandLine(bad).options) << bad.back();
    }
}

TEST(CommandLine, FrameStatsTakesAFileName) {
    auto r = App::ParseCommandLine({"--frame-stats", "frames.csv", "--window", "720x1280"});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->frameStats, "frames.csv");
    EXPECT_FALSE(App::ParseCommandLine({"--frame-stats"}).options);
    EXPECT_FALSE(App::ParseCommandLine({"--frame-stats", ""}).options);
}
