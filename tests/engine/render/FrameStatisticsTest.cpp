// Frame statistics as --frame-stats and the window benchmark report them: means of each part,
// the nearest-rank percentiles of the whole frame, frames over a 60 Hz refresh, and the CSV.

#include "engine/render/FrameStatistics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
using namespace Engine;

TEST(FrameStatisticsTest, SummariesSplitTheFrameAndCountTheSlowOnes) {
    FrameStatistics stats;
    EXPECT_EQ(stats.Summarise().frames, 0u);
    // 98 frames of 10 ms (4 + 5 + 1), one of 20 ms and one of 40 ms.
    for (int i = 0; i < 98; ++i) stats.Add({0.004, 0.005, 0.001});
    stats.Add({0.010, 0.009, 0.001});
    stats.Add({0.030, 0.009, 0.001}, false);
    const FrameSummary s = stats.Summarise();
    EXPECT_EQ(s.frames, 100u);
    EXPECT_EQ(s.drawn, 99u);
    EXPECT_EQ(s.over, 2u);
    EXPECT_NEAR(s.meanUpdate, (98 * 4 + 10 + 30) / 100.0, 1e-9);
    EXPECT_NEAR(s.meanDraw, (98 * 5 + 9 + 9) / 100.0, 1e-9);
    EXPECT_NEAR(s.meanPresent, 1.0, 1e-9);
    EXPECT_NEAR(s.p50, 10, 1e-9);
    EXPECT_NEAR(s.p99, 20, 1e-9) << "the 99th of 100 frames in order";
    EXPECT_NEAR(s.worst, 40, 1e-9);
    EXPECT_NE(stats.SummaryLine().find("100 frames (99 drawn)"), std::string::npos) << stats.SummaryLine();
    EXPECT_NE(stats.SummaryLine().find("2 over 16.7 ms"), std::string::npos) << stats.SummaryLine();
}

TEST(FrameStatisticsTest, TheCsvHasALinePerFrame) {
    FrameStatistics stats;
    stats.Add({0.001, 0.002, 0.0005});
    stats.Add({0.003, 0, 0}, false);
    const auto path = std::filesystem::path(std::getenv("LEXORA_DATA_DIR")) / "frames.csv";
    ASSERT_TRUE(stats.WriteCsv(path.string()));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "frame,update_ms,draw_ms,present_ms,total_ms,drawn\n"
                          "1,1.000,2.000,0.500,3.500,1\n"
                          "2,3.000,0.000,0.000,3.000,0\n");
    std::string error;
    EXPECT_FALSE(stats.WriteCsv((path / "no" / "such" / "folder.csv").string(), &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
