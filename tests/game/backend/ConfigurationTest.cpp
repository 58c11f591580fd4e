/*
 * Checks where a configuration's values come from: the service's description, the back-end root,
 * an environment variable, constructor arguments, or the merge of two configurations. The root and
 * the environment belong to the whole process, so the tests that set them reset them before they
 * end, or later tests would see other addresses. The remaining tests work on configurations they
 * build themselves.
 */
#include "tests/game/backend/SampleService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace Backend::Client;
using SampleConfiguration = Tarvo::BSampleApi::Client::Configuration;
using SampleGlobal = Tarvo::BSampleApi::Client::GlobalConfiguration;

TEST(Configuration, DefaultsComeFromTheService) {
    SetBackendRoot("https://root.example/");
    SampleConfiguration config;
    // The root is read while the configuration is built, so resetting it here leaves BasePath as
    // it was. The slash at the root's end is not doubled in the result.
    SetBackendRoot("");
    EXPECT_EQ(*config.BasePath, "https://root.example/sample-api");
    EXPECT_EQ(*config.UserAgent, "OpenAPI-Generator%2F1.0.0%2Fcsharp");
    EXPECT_EQ(config.Timeout.count(), 100000);
    EXPECT_EQ(config.DateTimeFormat(), "o");
    EXPECT_FALSE(config.AccessToken);
    // The sample service has a second server at index 1, so 2 is the first index out of range.
    EXPECT_EQ(config.GetServerUrl(1), "http://localhost:8080");
    EXPECT_THROW((void)config.GetServerUrl(2), InvalidOperationException);
    EXPECT_FALSE(config.GetOperationServerUrl("Get", 0));

    ServiceInfo plain{.package = "p", .settingsKey = "none", .builtInBaseUrl = "https://x.example", .urlEncodedUserAgent = false};
    // Without URL encoding the slashes of the user agent stay. The sample service above has them
    // as %2F.
    EXPECT_EQ(*Configuration(plain).UserAgent, "OpenAPI-Generator/1.0.0/csharp");
    try {
        (void)Configuration(plain).GetServerUrl(1);
        FAIL();
    } catch (const InvalidOperationException& error) {
        // The limit in the message is exclusive: with one built-in address only index 0 is valid.
        EXPECT_STREQ(error.what(), "Invalid index 1 when selecting the server. Must be less than 1.");
    }
}

// A service's own address beats its folder under the root, which beats the built-in address.
TEST(Configuration, BaseAddressPrecedence) {
    // The settings key yields both names used below: the folder ad-event-service under the root
    // and the middle part of the environment variable.
    ServiceInfo suffixed{.package = "p", .settingsKey = "adEventService", .builtInBaseUrl = "https://x.example",
                         .pathSuffix = "/ad-events"};
    ServiceInfo keyless{.package = "p", .builtInBaseUrl = "https://x.example"};
    SetBackendRoot("http://127.0.0.1:4000");
    EXPECT_EQ(suffixed.DefaultBasePath(), "http://127.0.0.1:4000/ad-event-service/ad-events");
    // Without a settings key there is no folder to look for under the root, so the built-in
    // address holds even while a root is set.
    EXPECT_EQ(keyless.DefaultBasePath(), "https://x.example");
    setenv("LEXORA_AD_EVENT_SERVICE_URL", "http://127.0.0.1:5000/own", 1);
    // The service's own address is used exactly as given, without the /ad-events suffix that the
    // root's address gets.
    EXPECT_EQ(suffixed.DefaultBasePath(), "http://127.0.0.1:5000/own");
    unsetenv("LEXORA_AD_EVENT_SERVICE_URL");
    SetBackendRoot("");
    EXPECT_EQ(ServiceFolder("gameApi"), "game-api");
    EXPECT_EQ(ServiceFolder("authServer"), "auth-server");
}

TEST(Configuration, ApiKeyPrefixRule) {
    struct Case {
        std::map<std::string, std::string> keys;
        std::map<std::string, std::string> prefixes;
        std::optional<std::string> expected;
    };
    // A prefix without a key still gives a value, with the joining space at its end: "game-1 ". A
    // key alone is returned bare, and with neither there is no value at all.
    const Case cases[] = {
        {{}, {{"X-GAME-ID", "game-1"}}, "game-1 "},
        {{{"X-GAME-ID", "k"}}, {}, "k"},
        {{{"X-GAME-ID", "k"}}, {{"X-GAME-ID", "Token"}}, "Token k"},
        {{}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SampleConfiguration config;
        config.ApiKey = c.keys;
        config.ApiKeyPrefix = c.prefixes;
        EXPECT_EQ(config.GetApiKeyWithPrefix("X-GAME-ID"), c.expected);
    }
}

TEST(Configuration, MergeLaysTheSecondOverTheFirst) {
    auto first = std::make_shared<SampleConfiguration>();
    first->DefaultHeaders["A"] = "1";
    first->ApiKey["K"] = "key";
    first->AccessToken = "old";
    first->Username = "ann";
    first->Timeout = std::chrono::milliseconds(5);
    auto second = std::make_shared<SampleConfiguration>();
    second->DefaultHeaders["A"] = "2";
    second->AccessToken = "new";

    // The merge builds a new configuration. Header A is in both and takes the second's "2", while
    // key K and the user name are in the first alone and carry over.
    auto merged = SampleConfiguration::MergeConfigurations(first, second);
    EXPECT_EQ(merged->DefaultHeaders.at("A"), "2");
    EXPECT_EQ(merged->ApiKey.at("K"), "key");
    EXPECT_EQ(*merged->AccessToken, "new");
    EXPECT_EQ(*merged->Username, "ann");
    // The timeout is taken from the second even though nobody set it there: its default of 100000
    // replaces the first's 5.
    EXPECT_EQ(merged->Timeout.count(), 100000);
    EXPECT_EQ(first->DefaultHeaders.at("A"), "1");

    // These compare pointers. With nothing to lay over it the first comes back itself, not a copy,
    // so changing the result changes the original. With two nulls it is the shared global
    // configuration.
    EXPECT_EQ(SampleConfiguration::MergeConfigurations(first, nullptr), first);
    EXPECT_EQ(SampleConfiguration::MergeConfigurations(nullptr, nullptr), SampleGlobal::Instance());
}

TEST(Configuration, CheckedConstructorAndSetters) {
    try {
        // A base path of spaces counts as missing, and the exception names the parameter at fault.
        SampleConfiguration config({}, {}, {}, "  ");
        FAIL();
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "The provided basePath is invalid.");
        EXPECT_EQ(error.ParamName(), "basePath");
    }
    SampleConfiguration config({{"H", "v"}}, {{"K", "k"}}, {{"K", "P"}}, "https://other.example");
    EXPECT_EQ(*config.BasePath, "https://other.example");
    EXPECT_EQ(config.GetApiKeyWithPrefix("K"), "P k");

    config.SetDateTimeFormat("");
    EXPECT_EQ(config.DateTimeFormat(), "o");
    std::string folder = (std::filesystem::temp_directory_path() / ("backend-temp-" + std::to_string(::getpid()))).string();
    // The setter creates the folder if needed and ends the path with a slash, so a file name can
    // be put straight after it.
    config.SetTempFolderPath(folder);
    EXPECT_EQ(config.TempFolderPath(), folder + "/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::filesystem::remove_all(folder);
}
