/*
 * Checks how network settings are put together: JSON text is parsed over a base, and environment
 * variables are then laid over the result. A parse yields either settings or an error, so the
 * tests look at the settings before using them. Variables belong to the whole process, so each
 * test that sets some removes or restores them before it ends.
 */
#include "platform/net/NetworkSettings.h"

#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Platform::Net;

TEST(NetworkSettings, ShippedFileParsesAndNamesEveryAddress) {
    std::optional<std::string> text = Engine::Resources::LoadText("settings/network.json");
    ASSERT_TRUE(text);
    // Parsed without ApplyEnvironment, so the variables a test run sets cannot hide what the file
    // holds.
    NetworkSettingsParseResult parsed = ParseNetworkSettings(*text);
    ASSERT_TRUE(parsed.settings) << parsed.error;
    EXPECT_FALSE(parsed.settings->ntpServer.empty());
    // 123 is the standard NTP port.
    EXPECT_EQ(parsed.settings->ntpPort, 123);
    EXPECT_TRUE(parsed.settings->ipInfoUrl.starts_with("https://"));
    EXPECT_TRUE(parsed.settings->connectivityProbeUrl.starts_with("https://"));
    // One root for the maker's back end; no service has an address of its own.
    EXPECT_TRUE(parsed.settings->backendUrl.starts_with("https://"));
    EXPECT_TRUE(parsed.settings->backendUrls.empty());
    EXPECT_TRUE(parsed.settings->proxyCheckUrl.starts_with("https://"));
    EXPECT_TRUE(parsed.settings->proxyCheckKey.empty()) << "no service key is built in";
}

// A test run reaches no service off the machine: every address the game would look up is the
// closed loopback port the test programs start with.
TEST(NetworkSettings, ATestRunPointsEveryServiceAtTheMachine) {
    const NetworkSettings& now = NetworkSettings::Current();
    // A bare host without scheme or port, unlike the web addresses below, so it is compared whole.
    EXPECT_EQ(now.ntpServer, "127.0.0.1");
    for (const std::string& url : {now.ipInfoUrl, now.connectivityProbeUrl, now.geoIpUrl, now.gameServerUrl,
                                   now.backendUrl, now.proxyCheckUrl})
        EXPECT_TRUE(url.starts_with("http://127.0.0.1:")) << url;
}

TEST(NetworkSettings, BackendAddressesComeFromTheFileAndTheEnvironment) {
    // The name is split before each capital, upper-cased and put between LEXORA_ and _URL: gameApi
    // becomes GAME_API, then LEXORA_GAME_API_URL.
    EXPECT_EQ(BackendUrlVariable("gameApi"), "LEXORA_GAME_API_URL");
    EXPECT_EQ(BackendUrlVariable("authServer"), "LEXORA_AUTH_SERVER_URL");
    NetworkSettingsParseResult parsed = ParseNetworkSettings(R"({"backend":{"gameApi":"https://a.example","levelApi":"https://b.example"}})");
    ASSERT_TRUE(parsed.settings);
    setenv("LEXORA_LEVEL_API_URL", "http://127.0.0.1:9", 1);
    // The variable is removed again right after this call, yet levelApi still gives its value
    // below: ApplyEnvironment stores what it finds in the settings it returns.
    NetworkSettings applied = ApplyEnvironment(*parsed.settings);
    unsetenv("LEXORA_LEVEL_API_URL");
    EXPECT_EQ(applied.BackendUrl("gameApi"), "https://a.example");
    EXPECT_EQ(applied.BackendUrl("levelApi"), "http://127.0.0.1:9");
    // With neither an entry in the file nor a variable, the answer is an empty address, not a
    // failure.
    EXPECT_EQ(applied.BackendUrl("unknown"), "");
    // A service the file does not name still takes its variable; the root takes its own.
    const char* given = std::getenv("LEXORA_BACKEND_URL");
    // Copied before any setenv, which may invalidate the pointer that getenv returned. Unset and
    // empty both become an empty string and are restored as unset.
    std::string before = given ? given : "";
    setenv("LEXORA_REWARD_URL", "http://127.0.0.1:8", 1);
    setenv("LEXORA_BACKEND_URL", "http://127.0.0.1:7", 1);
    // This variable was set after applied was made, so for a service missing from the file
    // BackendUrl consults the environment at the time of the call.
    EXPECT_EQ(applied.BackendUrl("reward"), "http://127.0.0.1:8");
    EXPECT_EQ(ApplyEnvironment(*parsed.settings).backendUrl, "http://127.0.0.1:7");
    unsetenv("LEXORA_REWARD_URL");
    // Puts the root address back, since a test run points the back end at this machine and later
    // tests count on that.
    if (before.empty()) {
        unsetenv("LEXORA_BACKEND_URL");
    } else {
        setenv("LEXORA_BACKEND_URL", before.c_str(), 1);
    }
    // A list in place of the object, an empty address and a number: one bad entry refuses the
    // whole text instead of being skipped.
    for (const char* bad : {R"({"backend":[]})", R"({"backend":{"gameApi":""}})", R"({"backend":{"gameApi":1}})"})
        EXPECT_FALSE(ParseNetworkSettings(bad).settings) << bad;
}

TEST(NetworkSettings, KeysReplaceTheBaseAndBadValuesAreErrors) {
    NetworkSettings base;
    NetworkSettingsParseResult partial = ParseNetworkSettings(R"({"ntpServer":"127.0.0.1","ntpPort":5123})", base);
    ASSERT_TRUE(partial.settings);
    EXPECT_EQ(partial.settings->ntpServer, "127.0.0.1");
    EXPECT_EQ(partial.settings->ntpPort, 5123);
    // A key the text leaves out keeps the value of the base passed in.
    EXPECT_EQ(partial.settings->ipInfoUrl, base.ipInfoUrl);

    // Ports run from 1 to 65535, so 0 and 70000 fall just outside and well outside. A number in
    // quotes is not converted, and [] is valid JSON but not the object expected.
    for (const char* bad : {"[]", "{", R"({"ntpPort":0})", R"({"ntpPort":70000})", R"({"ntpPort":"123"})",
                            R"({"ipInfoUrl":""})", R"({"connectivityProbeUrl":5})"}) {
        EXPECT_FALSE(ParseNetworkSettings(bad).settings) << bad;
    }
}

TEST(NetworkSettings, EnvironmentOverridesTheFile) {
    setenv("LEXORA_NTP_SERVER", "127.0.0.1", 1);
    setenv("LEXORA_NTP_PORT", "40123", 1);
    setenv("LEXORA_CONNECTIVITY_URL", "http://127.0.0.1:1/", 1);
    // Starts from default settings, so the differences checked below come from the three
    // variables.
    NetworkSettings applied = ApplyEnvironment({});
    EXPECT_EQ(applied.ntpServer, "127.0.0.1");
    EXPECT_EQ(applied.ntpPort, 40123);
    EXPECT_EQ(applied.connectivityProbeUrl, "http://127.0.0.1:1/");

    EXPECT_EQ(MaxAnswerBytes(), 4u << 20);
    // MaxAnswerBytes takes up a change between two calls, so the variable is read each time and
    // not remembered from the first.
    setenv("LEXORA_MAX_ANSWER_BYTES", "65536", 1);
    EXPECT_EQ(MaxAnswerBytes(), 65536u);
    setenv("LEXORA_MAX_ANSWER_BYTES", "lots", 1);
    // Text that is no number gives the built-in 4194304 again, not the 65536 that held before.
    EXPECT_EQ(MaxAnswerBytes(), 4u << 20);
    unsetenv("LEXORA_MAX_ANSWER_BYTES");

    setenv("LEXORA_NTP_PORT", "port", 1);
    // An unreadable port leaves the default 123 in place; unlike in the file, a bad value here is
    // no error.
    EXPECT_EQ(ApplyEnvironment({}).ntpPort, 123);
    unsetenv("LEXORA_NTP_SERVER");
    unsetenv("LEXORA_NTP_PORT");
    unsetenv("LEXORA_CONNECTIVITY_URL");
}
