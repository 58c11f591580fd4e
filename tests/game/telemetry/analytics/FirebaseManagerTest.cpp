/*
 * Drives the analytics start-up and the event sending that depends on it, in stepped time and with
 * in-process services. A rig writes a small configuration file, installs the service that reads
 * it, creates the managers and records their two events. The tests then start the initialisation,
 * step the world until it has had time to finish, and compare the recorded events, the log and
 * what the analytics service received. The rig has to be made inside a live world, and a test that
 * scripts the fetch must do so before the initialisation begins.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/DeviceInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/config/FirebaseRemoteConfigManager.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/telemetry/analytics/FirebaseAnalytics.h"
#include "game/telemetry/analytics/FirebaseApp.h"
#include "game/telemetry/analytics/FirebaseEventController.h"
#include "game/telemetry/analytics/FirebaseManager.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
using Engine::GameObject;
using Platform::LocalRemoteConfig;
using Outcome = LocalRemoteConfig::FetchOutcome;

// A file in the test's own data directory.
std::string TestFile(const std::string& name) {
    return (std::filesystem::path(Engine::Application::persistentDataPath()) / name).string();
}

// The analytics manager as the start-up scene makes it, over a scripted remote configuration,
// with a record of its two events. Made inside the world it belongs to.
struct StartUpRig {
    StartUpRig() {
        service = std::make_shared<LocalRemoteConfig>(TestFile("remote_config.json"));
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the service is installed.
        std::ofstream(service->FilePath()) << R"({"hint_price": 120})";
        // Installed before the managers exist, so whatever they ask of the default service reaches
        // the scripted one.
        Platform::RemoteConfigService::SetDefaultInstance(service);
        GameObject* go = GameObject::Create(FirebaseManager::kObjectName);
        go->AddComponent<FirebaseManager>();
        go->AddComponent<Lexora::FirebaseRemoteConfigManager>();
        Tarvo::Utilities::ThreadDispatcher::Init();
        // Both handlers keep a pointer to this rig, so it must stay where it was built while the
        // subscriptions live.
        initializedToken = FirebaseManager::Initialized().Subscribe([this] { events.push_back(Stamp("initialized")); });
        remoteToken = FirebaseManager::RemoteConfigInitialized().Subscribe(
            [this] { events.push_back(Stamp("remote config initialized")); });
    }
    // Adds a suffix when an event arrives on another thread. The recorded text then no longer
    // equals the expected one, so a plain list comparison also checks the thread.
    static std::string Stamp(const std::string& what) {
        return what + (Engine::MainThread::IsCurrent() ? "" : " off the main thread");
    }
    // Kept with its concrete type so that a test can script the outcome and the delay after the
    // service is installed.
    std::shared_ptr<LocalRemoteConfig> service;
    std::vector<std::string> events;
    Engine::EventToken initializedToken, remoteToken;
};

class FirebaseManagerTest : public ::testing::Test {
protected:
    // A fresh installation: the device model has not been reported.
    FirebaseManagerTest() { Engine::PlayerPrefs::DeleteKey(FirebaseManager::kLoggedDeviceModelKey); }
    // Members are built in this order and destroyed in reverse: the rig creates its objects in an
    // existing world, and its subscriptions end before that world does. The log capture comes
    // last, so messages from building the rig are not in it.
    Engine::World world;
    StartUpRig rig;
    Engine::ScopedLogCapture log;
};

TEST(FirebaseManagerStartUp, FetchesAgainstTheRemoteConfigurationStandIn) {
    struct Case {
        const char* name;
        DependencyStatus dependencies;
        Outcome outcome;
        double latency;
        bool initialized, remoteInitialized;
        std::vector<std::string> logged;  // error lines unless marked
    };
    // The two flags are separate. A failed fetch leaves the manager initialised but without a
    // remote configuration, a throttled fetch still counts as ready, and missing dependencies stop
    // both.
    const Case cases[] = {
        {"fetch succeeds", DependencyStatus::Available, Outcome::Succeed, 0, true, true,
         {"Fetch completed successfully!", "Remote data loaded and ready, last fetch time: "}},
        {"slow fetch", DependencyStatus::Available, Outcome::Succeed, 2.0, true, true, {"Fetch completed successfully!"}},
        {"fetch fails", DependencyStatus::Available, Outcome::FailWithError, 0, true, false,
         {"FirebaseManager --> InitAsync() --> the remote configuration could not be fetched"}},
        {"service reports a throttled fetch", DependencyStatus::Available, Outcome::ReportThrottled, 0, true, true,
         {"Fetch throttled until "}},
        {"dependencies missing", DependencyStatus::UnavailableMissing, Outcome::Succeed, 0, false, false,
         {"Could not resolve all Firebase dependencies: UnavailableMissing"}},
    };
    for (const Case& c : cases) {
        Engine::World run;
        StartUpRig rig;
        Engine::ScopedLogCapture log;
        // The dependency state is static and not part of the rig, so it is set again for every
        // case, together with the fetch script, before the start below.
        FirebaseApp::SetDependencyStatus(c.dependencies);
        rig.service->SetFetchOutcome(c.outcome);
        rig.service->SetLatency(c.latency);

        Engine::Task<void> init = FirebaseManager::InitAsync();
        if (c.latency > 0) {
            // For the 2 second fetch this stops at 1.9 seconds, where the flag must still be down.
            // The next step runs 2.5 seconds more, well past the answer.
            run.StepFor(c.latency - 0.1);
            EXPECT_FALSE(FirebaseManager::IsRemoteConfigInitialized()) << c.name;
        }
        run.StepFor(c.latency + 0.5);
        EXPECT_TRUE(init.IsCompletedSuccessfully()) << c.name;  // errors stay inside
        EXPECT_EQ(FirebaseManager::IsInitialized(), c.initialized) << c.name;
        EXPECT_EQ(FirebaseManager::IsRemoteConfigInitialized(), c.remoteInitialized) << c.name;
        std::vector<std::string> expected;
        if (c.initialized) expected.push_back("initialized");
        if (c.remoteInitialized) expected.push_back("remote config initialized");
        // Comparing the whole list checks the order as well: the manager's own event comes before
        // the remote one, and neither comes twice.
        EXPECT_EQ(expected, rig.events) << c.name;
        for (const std::string& line : c.logged) EXPECT_TRUE(log.Contains(line)) << c.name << ": " << line;
        if (c.remoteInitialized && c.outcome == Outcome::Succeed) {
            EXPECT_EQ(rig.service->GetValue("hint_price").StringValue(), "120") << c.name;
        }
    }
}

// The initialisation is never started here, so a completed fetch alone must not set the ready flag
// or raise the event. The fetch takes between 0.9 and 1.4 seconds of stepped time.
TEST_F(FirebaseManagerTest, FetchRemoteConfigFetchesAgainWithoutRaisingTheEvent) {
    Engine::Task<void> fetch = FirebaseManager::FetchRemoteConfig();
    world.StepFor(0.9);
    EXPECT_FALSE(fetch.IsCompleted());
    world.StepFor(0.5);
    EXPECT_TRUE(fetch.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains(Lexora::FirebaseRemoteConfigManager::kFetchCompletedLog));
    EXPECT_FALSE(FirebaseManager::IsRemoteConfigInitialized());
    EXPECT_TRUE(rig.events.empty());
}

// The rig's manager came first and stays the instance. The later one takes its game object with
// it, seen through the reference turning false after a step.
TEST_F(FirebaseManagerTest, SecondManagerRemovesItsWholeObject) {
    Engine::Ref<GameObject> copy(GameObject::Create("copy"));
    copy->AddComponent<FirebaseManager>();
    world.Step();
    EXPECT_FALSE(copy);
    ASSERT_NE(FirebaseManager::Instance(), nullptr);
    EXPECT_EQ(FirebaseManager::Instance()->gameObject()->Name(), FirebaseManager::kObjectName);
}

// Names sent too early are queued in order with their repeats, whether they came as a key or as
// text. The first plain event after readiness goes out ahead of them and then empties the queue.
TEST_F(FirebaseManagerTest, PlainEventsWaitForTheSdkAndFollowTheFirstOneSentAfterIt) {
    FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_dailypuzzle_solved);
    FirebaseEventController::SendFirebaseEvent("c_custom");
    FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_dailypuzzle_solved);
    FirebaseEventController::SendFirebaseEvent("c_with_parameters", {Parameter("a", "b")});
    FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_booster_lamp, {Parameter("n", 2)});
    EXPECT_TRUE(FirebaseAnalytics::LoggedEvents().empty());
    EXPECT_EQ(FirebaseEventController::ListWillSendFirebaseEvent().size(), 3u);  // parameterised ones dropped
    EXPECT_TRUE(log.Contains("SendEventAsync param c_with_parameters gonderilemedi cunku initialize degil:False"));

    Engine::Task<void> init = FirebaseManager::InitAsync();
    world.StepFor(0.5);
    ASSERT_TRUE(FirebaseManager::IsInitialized());
    // Initialisation flushes nothing; only the manager's own device-model event (parameterised) went out.
    EXPECT_EQ(std::vector<std::string>{"c_deviceModel"}, FirebaseAnalytics::LoggedEvents());

    // This event triggers the flush: it is logged second, after the device model, and the three
    // waiting names follow in the order they were sent.
    FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_dictionary_extra);
    EXPECT_EQ((std::vector<std::string>{"c_deviceModel", "c_dictionary_extra", "c_dailypuzzle_solved", "c_custom",
                                        "c_dailypuzzle_solved"}),
              FirebaseAnalytics::LoggedEvents());
    EXPECT_TRUE(FirebaseEventController::ListWillSendFirebaseEvent().empty());

    // After readiness: postfix overloads and parameters go out as given.
    FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_att_status_, 3);
    FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_att_status_, std::string("denied"));
    FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_booster_lamp, {Parameter("n", 2), Parameter("x", 0.5)});
    const auto& events = Platform::AnalyticsService::Instance().Events();
    // Five events were logged above and three follow, so the new ones sit at indexes 5 to 7; the
    // size is asserted before they are read.
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[5].name, "c_att_status_3");
    EXPECT_EQ(events[6].name, "c_att_status_denied");
    EXPECT_EQ(events[7], (Platform::AnalyticsEvent{"c_booster_lamp", {Parameter("n", 2), Parameter("x", 0.5)}}));
    // A value with no name in the enumeration is written as its number.
    EXPECT_EQ(ToString(static_cast<FirebaseEventKeys>(77)), "77");
}

// The refused new event is logged and not queued, while the waiting name stays in the list because
// its own send failed as well.
TEST_F(FirebaseManagerTest, AFailingSendIsLoggedAndKeepsTheWaitingNames) {
    FirebaseEventController::SendFirebaseEvent("c_first");
    Engine::Task<void> init = FirebaseManager::InitAsync();
    world.StepFor(0.5);
    // Set after the initialisation, whose device-model event would otherwise use up one of the two
    // refusals.
    Platform::AnalyticsService::Instance().FailNextCalls(2);  // the new event and the first waiting one
    FirebaseEventController::SendFirebaseEvent("c_second");
    EXPECT_TRUE(log.Contains("Firebase EventLog Error.e.message:analytics service refused c_second key:c_second"));
    EXPECT_EQ(FirebaseEventController::ListWillSendFirebaseEvent(), std::vector<std::string>{"c_first"});
}

// The world and the rig are rebuilt for each launch, but the preference that marks the report
// remains. The second launch therefore still writes the log line and sends no event.
TEST(FirebaseManagerDeviceModel, IsReportedOncePerInstallation) {
    Engine::PlayerPrefs::DeleteKey(FirebaseManager::kLoggedDeviceModelKey);
    for (int launch = 0; launch < 2; ++launch) {
        Engine::World run;
        StartUpRig rig;
        Engine::ScopedLogCapture log;
        // Must come before the initialisation, which reads the model and the memory size for its
        // report.
        Engine::DeviceInfo::Override({.deviceModel = "Desk Top 3000", .systemMemorySize = 8192});
        Engine::Task<void> init = FirebaseManager::InitAsync();
        run.StepFor(0.5);
        EXPECT_TRUE(log.Contains("FirebaseManager Initialized"));
        EXPECT_TRUE(log.Contains("c_deviceModel : deviceModel: 'Desk Top 3000' deviceRam: '8192'")) << launch;
        const auto& events = Platform::AnalyticsService::Instance().Events();
        if (launch == 0) {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0], (Platform::AnalyticsEvent{
                                     "c_deviceModel", {Parameter("deviceModel", "Desk Top 3000"), Parameter("deviceRam", 8192)}}));
        } else {
            EXPECT_TRUE(events.empty());
        }
    }
    Engine::PlayerPrefs::DeleteKey(FirebaseManager::kLoggedDeviceModelKey);
}

}  // namespace
