/*
 * Checks that JSON text laid over a set of base values changes the keys it names and leaves the
 * others, and that text breaking a rule yields no settings but an exact reason.
 */
#include "game/core/startup/BuildSettings.h"

#include <gtest/gtest.h>

namespace {
using Game::BuildSettings;
using Game::ParseBuildSettings;

TEST(BuildSettingsTest, OverrideReplacesOnlyTheKeysItNames) {
    BuildSettings base = BuildSettings::Current();
    auto parsed = ParseBuildSettings(R"({"adjustAppToken": "abcdef123456", "almediaIntegrationKey": "k"})", base);
    ASSERT_TRUE(parsed.settings) << parsed.error;
    EXPECT_EQ(parsed.settings->adjustAppToken, "abcdef123456");
    EXPECT_EQ(parsed.settings->almediaIntegrationKey, "k");
    // A key missing from the text keeps the value of the base passed in.
    EXPECT_EQ(parsed.settings->gameId, base.gameId);
    EXPECT_EQ(parsed.settings->productName, "Lexora");
}

// Each text breaks one rule, from the outer shape down to the form of a single value. [1, 2] is
// valid JSON and is still refused, because the settings have to be an object. The messages are
// compared word for word, so rewording one means changing it here too.
TEST(BuildSettingsTest, MalformedSettingsAreRefusedWithAReason) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"{", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"gameId": 5})", "gameId is not a text"},
        {R"({"gameId": "b94e07fd-1c5b-4f8a-9e26"})", "gameId is not a UUID text"},
        {R"({"adjustAppToken": "Q7HWM3RNEXBD"})", "adjustAppToken is not 12 lower-case letters and digits"},
        {R"({"adjustEnvironment": "staging"})", "adjustEnvironment is neither production nor sandbox"},
        {R"({"almediaEnabled": "yes"})", "almediaEnabled is not true or false"},
    };
    for (const Case& c : cases) {
        auto parsed = ParseBuildSettings(c.json);
        EXPECT_FALSE(parsed.settings) << c.json;
        EXPECT_EQ(parsed.error, c.error) << c.json;
    }
}

}  // namespace
