#include "engine/core/Log.h"
#include "game/core/util/TarvoConfig.h"
#include "game/core/util/TarvoLogger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Tarvo::Utilities::TarvoLogger;
using Level = TarvoLogger::LogLevel;

class TarvoLoggerTest : public ::testing::Test {
protected:
    void TearDown() override { TarvoLogger::CurrentLevel = Level::Debug; }
    Engine::ScopedLogCapture log;
};

TEST_F(TarvoLoggerTest, WritesOnlyTheLevelsTheCurrentLevelAllows) {
    struct Case {
        Level current;
        bool info, warning, error;
    };
    const Case cases[] = {
        {Level::Debug, true, true, true}, {Level::Info, true, true, true},     {Level::Warning, false, true, true},
        {Level::Error, false, false, true}, {Level::None, false, false, false},
    };
    for (const Case& c : cases) {
        log.Sink().Clear();
        TarvoLogger::CurrentLevel = c.current;
        TarvoLogger::Log("i");
        TarvoLogger::LogWarning("w");
        TarvoLogger::LogError("e");
        int level = static_cast<int>(c.current);
        EXPECT_EQ(log.Contains("[INFO] i", Engine::LogLevel::Info), c.info) << level;
        EXPECT_EQ(log.Contains("[WARN] w", Engine::LogLevel::Warning), c.warning) << level;
        EXPECT_EQ(log.Contains("[ERROR] e", Engine::LogLevel::Error), c.error) << level;
    }
}

TEST_F(TarvoLoggerTest, LevelTagComesFirstAndTheModuleTagAfterIt) {
    TarvoLogger::Log("[TarvoAPI] Request sent");
    auto entries = log.Sink().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "[INFO] [TarvoAPI] Request sent");
    EXPECT_EQ(TarvoLogger::Format("WARN", "x"), "[WARN] x");
}

TEST_F(TarvoLoggerTest, SessionTokenIsRedactedInALogLine) {
    const std::string token =
        "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJ1aWQiOiIxMjM0NTY3OCIsImV4cCI6MTcwMDAwMDAwMH0.c2lnbmF0dXJl";
    TarvoLogger::Log("[TarvoAuth] Session restored: " + token);
    auto entries = log.Sink().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "[INFO] [TarvoAuth] Session restored: [REDACTED]");
    EXPECT_EQ(entries[0].message.find("eyJ"), std::string::npos);
}

TEST_F(TarvoLoggerTest, TokensKeysAndSecretsNeverAppearInTheClear) {
    // The build's attribution token is registered as a secret when the configuration is made.
    const std::string& appToken = Tarvo::Core::Config::TarvoConfig::Instance().AdjustAppToken();
    ASSERT_FALSE(appToken.empty());
    struct Case {
        std::string message, expected;
    };
    const Case cases[] = {
        {"refresh_token=r3fr3shV4lue&user=7", "refresh_token=[REDACTED]&user=7"},
        {R"({"serverKey": "defaultkey123", "port": 7350})", R"({"serverKey": "[REDACTED]", "port": 7350})"},
        {"Authorization: Bearer abc.def", "Authorization: Bearer [REDACTED]"},
        {"api_key: 9f8e7d6c", "api_key: [REDACTED]"},
        {"Adjust started with app token " + appToken, "Adjust started with app token [REDACTED]"},
        // Ordinary lines stay as they are.
        {"[Almedia] Disabled: no integration key; not starting.", "[Almedia] Disabled: no integration key; not starting."},
        {"Fetch completed successfully!", "Fetch completed successfully!"},
    };
    for (const Case& c : cases) EXPECT_EQ(TarvoLogger::Redact(c.message), c.expected) << c.message;
}

}  // namespace
