/*
 * Checks the remote configuration that is served from a local JSON file. A value is held as text
 * and converted when it is read, so the first tests pin down which texts each kind accepts and how
 * a JSON file becomes such texts. The fixture then follows a value through its stages: defaults
 * are set, a fetch reads the file, and activation puts the fetched values in front of the
 * defaults. Further tests script slow and failing fetches and check how the path of the file is
 * chosen.
 */
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {
using namespace Platform;

TEST(ConfigValueTest, ReadsEachKindOrRefusesClearly) {
    ConfigValue none;
    // A value made from nothing answers with empty, zero or false and does not throw, unlike an
    // empty text that came from the remote side, which is refused as a number further down.
    EXPECT_TRUE(none.ByteArrayValue().empty());
    EXPECT_EQ(none.LongValue(), 0);
    EXPECT_FALSE(none.BooleanValue());
    EXPECT_EQ(none.DoubleValue(), 0);

    // Blanks around a number are ignored. The same text is refused as a boolean, because 42 is not
    // one of the accepted words.
    ConfigValue remote(" 42 ", ValueSource::RemoteValue);
    EXPECT_EQ(remote.LongValue(), 42);
    EXPECT_EQ(remote.DoubleValue(), 42);
    EXPECT_THROW((void)remote.BooleanValue(), std::invalid_argument);

    for (const char* t : {"1", "TRUE", "t", "Yes", "y", "on"}) EXPECT_TRUE(ConfigValue(t, ValueSource::RemoteValue).BooleanValue()) << t;
    // Letter case does not matter in either list, and the empty text counts as false.
    for (const char* t : {"0", "false", "F", "no", "n", "OFF", ""}) EXPECT_FALSE(ConfigValue(t, ValueSource::RemoteValue).BooleanValue()) << t;

    EXPECT_THROW((void)ConfigValue("12x", ValueSource::RemoteValue).LongValue(), std::invalid_argument);
    EXPECT_THROW((void)ConfigValue("", ValueSource::RemoteValue).LongValue(), std::invalid_argument);
    // Twenty digits are a well-formed number but exceed the 64-bit limit of about 9.2e18, so the
    // error is out_of_range and not invalid_argument.
    EXPECT_THROW((void)ConfigValue("99999999999999999999", ValueSource::RemoteValue).LongValue(), std::out_of_range);
    EXPECT_DOUBLE_EQ(ConfigValue("1.5", ValueSource::RemoteValue).DoubleValue(), 1.5);
    EXPECT_THROW((void)ConfigValue("1,5", ValueSource::RemoteValue).DoubleValue(), std::invalid_argument);
}

TEST(LocalRemoteConfigParse, KeepsTextsAsTheyAreAndOtherValuesAsJsonText) {
    // A JSON string is kept exactly, inner blanks and empty items included. Other kinds become
    // compact JSON text, so {"k": [1]} loses its blank. A null drops its key, while an empty
    // string keeps it.
    auto parsed = LocalRemoteConfig::ParseValues(
        R"({"a": "8, 23 ,x,,45", "b": 120, "c": true, "d": 0.5, "e": {"k": [1]}, "f": null, "g": ""})");
    ASSERT_TRUE(parsed.values) << parsed.error;
    const auto& v = *parsed.values;
    EXPECT_EQ(v.at("a"), "8, 23 ,x,,45");
    EXPECT_EQ(v.at("b"), "120");
    EXPECT_EQ(v.at("c"), "true");
    EXPECT_EQ(v.at("d"), "0.5");
    EXPECT_EQ(v.at("e"), R"({"k":[1]})");
    EXPECT_EQ(v.count("f"), 0u);
    EXPECT_EQ(v.at("g"), "");
    // The top level must be an object: valid JSON of another kind, such as an array or a bare
    // string, is refused just like broken text.
    for (const char* bad : {"", "{", "[1,2]", "\"text\""}) EXPECT_FALSE(LocalRemoteConfig::ParseValues(bad).values) << bad;
}

class LocalRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = (std::filesystem::path(Engine::Application::persistentDataPath()) / "rc-test.json").string();
        // A file left by an earlier test would be fetched by this one, so each test starts without
        // it.
        std::filesystem::remove(path);
        service = std::make_shared<LocalRemoteConfig>(path);
        Engine::Task<void> defaults = service->SetDefaultsAsync({{"hint_price", int64_t{100}}, {"enabled", true}});
        ASSERT_TRUE(defaults.IsCompletedSuccessfully());
    }
    // Replaces the whole file. The unnamed stream closes at the end of the statement, so a fetch
    // on the next line sees the full text.
    void Write(const std::string& text) { std::ofstream(path) << text; }
    // Fetches and activates, stepping frames until the fetch has ended.
    bool FetchAndActivate() {
        Engine::Task<void> fetch = service->FetchAsync(std::chrono::milliseconds(0));
        world.StepUntil([&] { return fetch.IsCompleted(); }, 1000);
        // A false result has two meanings: the fetch failed, or it succeeded and there was nothing
        // new to activate. Tests that care which one it was call the two steps themselves.
        if (!fetch.IsCompletedSuccessfully()) return false;
        return service->ActivateAsync().Result();
    }
    Engine::World world;
    std::string path;
    std::shared_ptr<LocalRemoteConfig> service;
};

TEST_F(LocalRemoteConfigTest, DefaultsAnswerUntilFetchedValuesAreActivated) {
    Write(R"({"hint_price": "120", "new_key": 7})");
    EXPECT_EQ(service->GetValue("hint_price").LongValue(), 100);
    EXPECT_EQ(service->GetValue("hint_price").Source(), ValueSource::DefaultValue);
    EXPECT_EQ(service->GetValue("missing").Source(), ValueSource::StaticValue);

    Engine::Task<void> fetch = service->FetchAsync(std::chrono::milliseconds(0));
    // With no latency set the fetch ends inside the call, so no frame has to be stepped.
    ASSERT_TRUE(fetch.IsCompletedSuccessfully());
    EXPECT_EQ(service->GetValue("hint_price").LongValue(), 100);  // fetched, not yet active
    EXPECT_TRUE(service->ActivateAsync().Result());
    EXPECT_FALSE(service->ActivateAsync().Result());  // nothing new to activate
    EXPECT_EQ(service->GetValue("hint_price").LongValue(), 120);
    EXPECT_EQ(service->GetValue("hint_price").Source(), ValueSource::RemoteValue);
    EXPECT_TRUE(service->GetValue("enabled").BooleanValue());
    EXPECT_EQ(service->Info().lastFetchStatus, LastFetchStatus::Success);
    // The keys are the union of defaults and active values, sorted, with hint_price listed once
    // although both sides have it.
    EXPECT_EQ((std::vector<std::string>{"enabled", "hint_price", "new_key"}), service->Keys());
}

TEST_F(LocalRemoteConfigTest, NoFileMeansNothingIsFetched) {
    // A missing file counts as a successful fetch of no values, and even its activation reports
    // true; the defaults go on answering.
    EXPECT_TRUE(FetchAndActivate());
    EXPECT_EQ(service->Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(service->GetValue("hint_price").Source(), ValueSource::DefaultValue);
}

TEST_F(LocalRemoteConfigTest, MalformedFileEndsTheFetchWithAnErrorAndKeepsTheActiveValues) {
    Write(R"({"hint_price": 130})");
    ASSERT_TRUE(FetchAndActivate());
    Write("{ not json");
    Engine::Task<void> fetch = service->FetchAsync(std::chrono::milliseconds(0));
    // The parse error is carried by the task and is thrown when its result is read, not by
    // FetchAsync itself.
    ASSERT_TRUE(fetch.IsFaulted());
    EXPECT_THROW(fetch.Result(), RemoteConfigFetchError);
    EXPECT_EQ(service->Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(service->Info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_EQ(service->GetValue("hint_price").LongValue(), 130);
}

TEST_F(LocalRemoteConfigTest, ScriptedLatencyAndOutcomes) {
    Write(R"({"hint_price": 140})");
    service->SetLatency(1.5);
    world.TimeValues().timeScale = 0;  // real seconds: the time scale does not hold a fetch back
    Engine::Task<void> fetch = service->FetchAsync(std::chrono::milliseconds(0));
    // 1.4 of the 1.5 seconds have passed here, so the fetch is still pending; the next 0.2 bring
    // it to 1.6 and end it.
    world.StepFor(1.4);
    EXPECT_FALSE(fetch.IsCompleted());
    EXPECT_EQ(service->Info().lastFetchStatus, LastFetchStatus::Pending);
    world.StepFor(0.2);
    EXPECT_TRUE(fetch.IsCompletedSuccessfully());

    service->SetLatency(0);
    // The two Report outcomes complete the task normally and show the failure in Info() alone, so
    // a caller that checks just the task would miss it. FailWithError, below, faults the task
    // itself.
    service->SetFetchOutcome(LocalRemoteConfig::FetchOutcome::ReportThrottled);
    EXPECT_TRUE(service->FetchAsync(std::chrono::milliseconds(0)).IsCompletedSuccessfully());
    EXPECT_EQ(service->Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_GT(service->Info().throttledEndTime, std::chrono::system_clock::now());

    service->SetFetchOutcome(LocalRemoteConfig::FetchOutcome::ReportFailure);
    EXPECT_TRUE(service->FetchAsync(std::chrono::milliseconds(0)).IsCompletedSuccessfully());
    EXPECT_EQ(service->Info().lastFetchFailureReason, FetchFailureReason::Error);

    service->SetFetchOutcome(LocalRemoteConfig::FetchOutcome::FailWithError);
    EXPECT_TRUE(service->FetchAsync(std::chrono::milliseconds(0)).IsFaulted());
}

TEST(RemoteConfigServiceTest, DefaultInstanceReadsTheFileTheSettingNames) {
    Engine::World world;
    setenv("LEXORA_REMOTE_CONFIG", "/nonexistent/rc.json", 1);
    EXPECT_EQ(LocalRemoteConfig::DefaultFilePath(), "/nonexistent/rc.json");
    // The variable has to be gone before the default instance is asked for its path, as the check
    // below expects the fallback name in the persistent data folder.
    unsetenv("LEXORA_REMOTE_CONFIG");
    auto* local = dynamic_cast<LocalRemoteConfig*>(RemoteConfigService::DefaultInstance().get());
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->FilePath(),
              (std::filesystem::path(Engine::Application::persistentDataPath()) / "remote_config.json").string());
}

}  // namespace

namespace {

TEST(RemoteConfigServiceTest, SettingsNameTheLocalFile) {
    EXPECT_EQ(Platform::LocalRemoteConfig::FileFromSettings(R"({"localFile": "rc/values.json"})"), "rc/values.json");
    // An empty name, a name that is not a string and a missing key all give no file, the same as
    // settings that can't be parsed.
    for (const char* bad : {"", "{", "[]", R"({"localFile": ""})", R"({"localFile": 3})", R"({"other": "x"})"})
        EXPECT_FALSE(Platform::LocalRemoteConfig::FileFromSettings(bad)) << bad;
}

}  // namespace
