/*
 * Runs the analytics log end to end and reads the file back line by line. An environment variable
 * names the file, so it is set before the first world and service are used and unset once the last
 * record is written. The first world logs two events and a user property and has one event
 * refused; a second world appends one more event, which makes four lines.
 */
#include "engine/core/World.h"
#include "platform/analytics/AnalyticsService.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
using Platform::AnalyticsParameter;
using Platform::AnalyticsService;

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AnalyticsServiceTest, AppendsEveryRecordAsAJsonLineInTheCallersOrder) {
    std::filesystem::path dir = TestSupport::ScratchDir("analytics");
    std::filesystem::create_directories(dir);
    std::filesystem::path file = dir / "events.jsonl";
    ::setenv(AnalyticsService::kLogFileVariable, file.c_str(), 1);
    {
        Engine::World world;
        AnalyticsService& service = AnalyticsService::Instance();
        EXPECT_EQ(service.LogFile(), file.string());
        world.StepFor(1.5);
        // "level" comes before "language", so a writer that sorted its members by name would fail
        // the comparison below. "0001" has to stay a string with its zeros, while 41 and 0.5 are
        // written as bare numbers.
        service.LogEvent("c_complete_level", {AnalyticsParameter("level", "0001"), AnalyticsParameter("language", "en"),
                                              AnalyticsParameter("duration", 41), AnalyticsParameter("ratio", 0.5)});
        service.LogEvent("c_open_game");
        service.SetUserProperty("network", "Organic");
        service.FailNextCalls(1);
        EXPECT_THROW(service.LogEvent("c_refused"), std::runtime_error);
        // The user property does not count as an event, and the refused event is not kept.
        EXPECT_EQ(service.Events().size(), 2u);
    }
    {
        Engine::World secondRun;  // a new run appends
        AnalyticsService::Instance().LogEvent("c_again");
    }
    ::unsetenv(AnalyticsService::kLogFileVariable);
    std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 4u);
    // The comparison starts at "event", so what the line holds before that member is left open.
    EXPECT_EQ(lines[0].substr(lines[0].find("\"event\"")),
              R"("event":"c_complete_level","parameters":{"level":"0001","language":"en","duration":41,"ratio":0.5}})");
    EXPECT_EQ(lines[1].substr(lines[1].find("\"event\"")), R"("event":"c_open_game"})");
    EXPECT_EQ(lines[2].substr(lines[2].find("\"userProperty\"")), R"("userProperty":"network","value":"Organic"})");
    EXPECT_EQ(lines[3].substr(lines[3].find("\"event\"")), R"("event":"c_again"})");
    std::filesystem::remove_all(dir);
}

}  // namespace
