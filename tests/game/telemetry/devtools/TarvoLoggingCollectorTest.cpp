/*
 * Checks that collector calls print their tagged lines, that most of them also leave a record in
 * the buffer of the shared LogDeliveryService, and that the service later hands those records to a
 * hook. The service is one instance used by all the tests, so the fixture empties its buffer and
 * resets its switch, hook and test mode around them. Delivery depends on both the stepped World
 * and calls to OnUpdate, which the timing test makes itself.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/telemetry/devtools/LogDeliveryService.h"
#include "game/telemetry/devtools/TarvoLoggingCollector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Engine::LogLevel;
using Tarvo::Test::TarvoLoggingCollector;
using Tarvo::Test::Logging::LogDeliveryService;
using Platform::Ads::MaxAdInfo;
using Platform::Ads::ResponseInfo;

class TarvoLoggingCollectorTest : public ::testing::Test {
protected:
    // Starts with the switch on and an empty buffer, because the tests compare exact record
    // counts.
    void SetUp() override {
        LogDeliveryService::LogDeliveryServiceEnabled = true;
        Service().Buffer().Clear();
    }
    void TearDown() override {
        Service().OnTestModeChanged(false);
        Service().sendHook = nullptr;
        Service().Buffer().Clear();
        LogDeliveryService::LogDeliveryServiceEnabled = true;
    }
    static LogDeliveryService& Service() { return LogDeliveryService::Instance(); }
    Engine::World world;
    Engine::ScopedLogCapture log;
};

TEST_F(TarvoLoggingCollectorTest, EachRecordPrintsItsTaggedLine) {
    MaxAdInfo filled{"Pangle"};
    ResponseInfo admob{"AdMob Network"};
    struct Case {
        std::function<void()> call;
        std::vector<std::pair<std::string, LogLevel>> lines;
    };
    // A null ad info prints as "Unknown", and the unit or placement argument does not appear in
    // the line. The failed SDK start is the one call that prints two lines, yet it leaves a single
    // record.
    const Case cases[] = {
        {[] { TarvoLoggingCollector::LogSdkInitFailure("adjust", "no token"); },
         {{"[TarvoSdkCheck] adjust SDK init: FAILED - no token", LogLevel::Error},
          {"[TarvoSdkCheck] adjust SDK initialization failed: no token", LogLevel::Error}}},
        {[] { TarvoLoggingCollector::LogSdkInitSuccess("max"); }, {{"[TarvoSdkCheck] [SDK] max SDK init: SUCCESS", LogLevel::Info}}},
        {[] { TarvoLoggingCollector::LogMaxBannerLoaded("unit", nullptr); },
         {{"[TarvoSdkCheck] [ADLOAD] Ad loaded: max banner from Unknown", LogLevel::Info}}},
        {[&] { TarvoLoggingCollector::LogMaxInterstitialLoaded("unit", &filled); },
         {{"[TarvoSdkCheck] [ADLOAD] Ad loaded: max interstitial from Pangle", LogLevel::Info}}},
        {[&] { TarvoLoggingCollector::LogAdMobInterstitialLoaded("preload", &admob); },
         {{"[TarvoSdkCheck] [ADLOAD] Ad loaded: admob interstitial_medium from AdMob Network", LogLevel::Info}}},
        {[&] { TarvoLoggingCollector::LogAdMobBackfillRewardedLoaded("preload", &admob); },
         {{"[TarvoSdkCheck] [ADLOAD] Ad loaded: admobbackfill rewarded from AdMob Network", LogLevel::Info}}},
        {[] { TarvoLoggingCollector::LogAdLoadFailure("admob", "banner", "No fill"); },
         {{"[TarvoSdkCheck] Ad load failed: admob banner - No fill", LogLevel::Error}}},
        {[] { TarvoLoggingCollector::LogRemoteConfigValue(2, "network", "Organic"); },
         {{"[TarvoSdkCheck] [RC] RemoteConfig 2-network:Organic", LogLevel::Warning}}},
        {[] { TarvoLoggingCollector::LogFirebaseRemoteConfigFetchStage(1); },
         {{"[TarvoSdkCheck] Firebase Remote Config - Stage 1 (After Fetch)", LogLevel::Info}}},
    };
    for (const Case& c : cases) {
        // Each case has its own capture, so a line printed by an earlier case can't satisfy a
        // later one.
        Engine::ScopedLogCapture capture;
        c.call();
        for (const auto& [line, level] : c.lines) EXPECT_TRUE(capture.Contains(line, level)) << line;
    }
    // Nine calls were made and one of them leaves no record, hence eight.
    EXPECT_EQ(Service().Buffer().Count(), 8u);  // the fetch stage is a line only

    LogDeliveryService::LogDeliveryServiceEnabled = false;
    TarvoLoggingCollector::LogSdkInitSuccess("max");
    TarvoLoggingCollector::LogRemoteConfigValue(1, "campaign", "spring");  // recorded whatever the switch says
    // With the switch off the SDK record is dropped and the remote config record is kept: 8 + 0 +
    // 1 = 9.
    EXPECT_EQ(Service().Buffer().Count(), 9u);
}

TEST_F(TarvoLoggingCollectorTest, TheBufferKeepsTheNewestRecordsWithinItsCapacity) {
    // Five records too many push out the five oldest, key0 to key4, so key5 is now at the front.
    const size_t total = Tarvo::Test::Logging::LogBuffer::kCapacity + 5;
    for (size_t i = 0; i < total; ++i) TarvoLoggingCollector::LogRemoteConfigValue(1, "key" + std::to_string(i), "v");
    // Taking the records also empties the buffer, which the last check relies on.
    auto records = Service().Buffer().GetAndClearSessionMessages();
    ASSERT_EQ(records.size(), Tarvo::Test::Logging::LogBuffer::kCapacity);
    EXPECT_EQ(records.front()->LogData.front().second, "key5");
    EXPECT_EQ(Service().Buffer().Count(), 0u);
}

TEST_F(TarvoLoggingCollectorTest, TestModeDeliversAfterOneSecondThenEveryFiveAndAtTheStop) {
    std::vector<std::string> delivered;
    // Keeps the first value of each record, which for a successful SDK start is the name passed
    // in.
    Service().sendHook = [&](const Tarvo::Test::Logging::LogMessage& m) { delivered.push_back(*m.LogData.front().second); };
    // Recorded before test mode is on, so it waits in the buffer until the first delivery.
    TarvoLoggingCollector::LogSdkInitSuccess("early");
    Service().OnTestModeChanged(true);
    // The first delivery is due at 1 s: 0.9 s falls short of it, and 0.2 s more makes 1.1 s.
    world.StepFor(0.9);
    EXPECT_TRUE(delivered.empty());
    world.StepFor(0.2);
    EXPECT_EQ(delivered, std::vector<std::string>{"early"});
    TarvoLoggingCollector::LogSdkInitSuccess("later");
    // At 60 steps a second this loop adds 3 s, reaching about 4.1 s, so "later" still waits. The
    // second loop reaches about 7.1 s and passes the 5 s mark.
    for (int i = 0; i < 60 * 3; ++i) {
        world.Step();
        Service().OnUpdate();
    }
    EXPECT_EQ(delivered.size(), 1u);  // not yet 5 s since the start
    for (int i = 0; i < 60 * 3; ++i) {
        world.Step();
        Service().OnUpdate();
    }
    EXPECT_EQ(delivered, (std::vector<std::string>{"early", "later"}));
    TarvoLoggingCollector::LogSdkInitSuccess("last");
    // Turning test mode off delivers what is still in the buffer at once, without waiting for the
    // next interval.
    Service().OnTestModeChanged(false);
    EXPECT_EQ(delivered.back(), "last");
    EXPECT_TRUE(log.Contains("[TarvoSdkCheck] LogDeliveryService stopped"));
}

}  // namespace
