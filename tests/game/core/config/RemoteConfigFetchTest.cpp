/*
 * Drives the configuration from its start-up objects through defaults, fetch and activation to the
 * values that features read. Time passes only when a test steps its world, so a pending fetch can
 * be examined half-way. One test goes through FirebaseManager::InitAsync() with a fresh world for
 * each outcome; the fixture's tests call FetchDataAsync() on the manager directly, with a counting
 * wrapper around the rig's service. The rig's file plays the remote side: what is written there
 * becomes visible through the controller after the next fetch.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/config/FirebaseRemoteConfigManager.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/telemetry/analytics/FirebaseManager.h"
#include "tests/game/core/config/RemoteConfigRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
using Engine::GameObject;
using Lexora::FirebaseRemoteConfigController;
using Lexora::FirebaseRemoteConfigManager;
using Outcome = Platform::LocalRemoteConfig::FetchOutcome;
using RC = FirebaseRemoteConfigController;

// A service that passes everything to the local stand-in and counts the defaults handed to it.
class CountingService final : public Platform::RemoteConfigService {
public:
    // Shares the inner service with the rig. A test can therefore prepare and inspect the rig's
    // service directly while the manager reaches the same one through this wrapper.
    explicit CountingService(std::shared_ptr<Platform::RemoteConfigService> inner) : inner_(std::move(inner)) {}
    Platform::ConfigValue GetValue(std::string_view key) const override { return inner_->GetValue(key); }
    Engine::Task<void> SetDefaultsAsync(Platform::DefaultsTable defaults) override {
        ++defaultsHandedOver;
        // The copy has to be taken before the next line moves the table away.
        lastDefaults = defaults;
        return inner_->SetDefaultsAsync(std::move(defaults));
    }
    Engine::Task<void> FetchAsync(std::chrono::milliseconds expiry) override { return inner_->FetchAsync(expiry); }
    Engine::Task<bool> ActivateAsync() override { return inner_->ActivateAsync(); }
    Platform::ConfigInfo Info() const override { return inner_->Info(); }
    std::vector<std::string> Keys() const override { return inner_->Keys(); }

    int defaultsHandedOver = 0;
    // Keeps the order in which the table was handed over, so its first and last entries can be
    // checked.
    Platform::DefaultsTable lastDefaults;

private:
    std::shared_ptr<Platform::RemoteConfigService> inner_;
};

// The start-up's objects: the analytics manager with its remote-configuration companion, the
// main-thread dispatcher and the scene's controller; a record of RemoteConfigInitialized.
class RemoteConfigFetchTest : public ::testing::Test {
protected:
    // The rig has already installed its own service when this runs. The counting wrapper replaces
    // it before the components are created, so everything that looks up the default instance
    // afterwards finds the wrapper.
    void SetUp() override {
        counting = std::make_shared<CountingService>(rig.service);
        Platform::RemoteConfigService::SetDefaultInstance(counting);
        GameObject* analytics = GameObject::Create(FirebaseManager::kObjectName);
        analytics->AddComponent<FirebaseManager>();
        // Sits on the same object as the analytics manager; the tests keep the pointer to start
        // fetches without InitAsync().
        manager = analytics->AddComponent<FirebaseRemoteConfigManager>();
        Tarvo::Utilities::ThreadDispatcher::Init();
        GameObject::Create("FirebaseRemoteConfigController")->AddComponent<FirebaseRemoteConfigController>();
        token = FirebaseManager::RemoteConfigInitialized().Subscribe([this] { ++initializedEvents; });
    }

    Engine::World world;
    RemoteConfigRig rig;
    Engine::ScopedLogCapture log;
    std::shared_ptr<CountingService> counting;
    FirebaseRemoteConfigManager* manager = nullptr;
    Engine::EventToken token;
    int initializedEvents = 0;
};

// Each case is a run of its own, from the start-up's objects to the end of the fetch.
TEST(RemoteConfigFetch, FetchActivatesRemoteValuesAndAnnouncesThem) {
    struct Case {
        const char* name;
        Outcome outcome;
        // In the same unit as StepFor(), which is given times derived from it.
        double latency;
        const char* file;  // nullptr: no file
        // Expected both of the flag and of the event: true means that the event was raised exactly
        // once, false that it never was.
        bool initialized;
        int startLevel;     // hard_levels_start_level afterwards
        const char* error;  // logged error, if any
    };
    // The remote numbers all differ from the default of 55, so 55 afterwards means that nothing
    // remote was taken over. A missing file is a successful fetch without values. A throttled
    // fetch still counts as initialized, but its 90 is not used and an error is logged. A failed
    // fetch and a malformed file leave the configuration uninitialized.
    const Case cases[] = {
        {"success", Outcome::Succeed, 0, R"({"hard_levels_start_level": 70})", true, 70, nullptr},
        {"slow", Outcome::Succeed, 3.0, R"({"hard_levels_start_level": 80})", true, 80, nullptr},
        {"no file", Outcome::Succeed, 0, nullptr, true, 55, nullptr},
        {"failed", Outcome::FailWithError, 0, R"({"hard_levels_start_level": 90})", false, 55,
         "FirebaseManager --> InitAsync() --> the remote configuration could not be fetched"},
        {"malformed file", Outcome::Succeed, 0, "{ not json", false, 55, "FirebaseManager --> InitAsync() --> remote configuration file"},
        {"throttled", Outcome::ReportThrottled, 0, R"({"hard_levels_start_level": 90})", true, 55, "Fetch throttled until"},
    };
    for (const Case& c : cases) {
        Engine::World run;
        RemoteConfigRig runRig;
        Engine::ScopedLogCapture runLog;
        GameObject* analytics = GameObject::Create(FirebaseManager::kObjectName);
        analytics->AddComponent<FirebaseManager>();
        analytics->AddComponent<FirebaseRemoteConfigManager>();
        Tarvo::Utilities::ThreadDispatcher::Init();
        GameObject::Create("FirebaseRemoteConfigController")->AddComponent<FirebaseRemoteConfigController>();
        int events = 0;
        Engine::EventToken subscription = FirebaseManager::RemoteConfigInitialized().Subscribe([&] { ++events; });
        // Without a file nothing is written, and the rig's constructor has removed whatever an
        // earlier row left at that path.
        if (c.file) runRig.Write(c.file);
        runRig.service->SetFetchOutcome(c.outcome);
        runRig.service->SetLatency(c.latency);

        // The task is held so that its end can be checked once the world has been stepped.
        Engine::Task<void> init = FirebaseManager::InitAsync();
        if (c.latency > 0) {
            // Stops 0.2 short of the end of the fetch: for a latency of 3.0 that is 2.8, when the
            // defaults are already with the service but no remote value is active.
            run.StepFor(c.latency - 0.2);
            EXPECT_FALSE(FirebaseManager::IsRemoteConfigInitialized()) << c.name;
            // Features that read meanwhile get the defaults, now also from the service.
            EXPECT_EQ(RC::hard_levels_start_level().Value(), 55) << c.name;
            EXPECT_EQ(runRig.service->GetValue("hard_levels_start_level").Source(), Platform::ValueSource::DefaultValue);
        }
        // Goes well past the end. In the slow row this adds 3.5 to the 2.8 already stepped, 6.3 in
        // all.
        run.StepFor(c.latency + 0.5);
        // Holds for the failing rows too: a failed fetch shows in the flag and the log, not as a
        // failed task.
        EXPECT_TRUE(init.IsCompletedSuccessfully()) << c.name;
        EXPECT_EQ(FirebaseManager::IsRemoteConfigInitialized(), c.initialized) << c.name;
        EXPECT_EQ(events, c.initialized ? 1 : 0) << c.name;
        EXPECT_EQ(RC::hard_levels_start_level().Value(), c.startLevel) << c.name;
        if (c.error) {
            EXPECT_TRUE(runLog.Contains(c.error, Engine::LogLevel::Error)) << c.name;
        }
        // The defaults reached the service in every case, with the Android keys only.
        const std::vector<std::string> keys = runRig.service->Keys();
        EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [](const std::string& k) { return k.ends_with("_ios"); }), 0) << c.name;
        EXPECT_GE(keys.size(), 149u) << c.name;
    }
}

TEST_F(RemoteConfigFetchTest, TheDefaultsAreHandedOverOnceWithEveryParameter) {
    Engine::Task<void> first = manager->FetchDataAsync();
    world.StepFor(0.2);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_EQ(counting->defaultsHandedOver, 1);
    // An ASSERT, since front() and back() below need a table with entries.
    ASSERT_EQ(counting->lastDefaults.size(), 149u);
    EXPECT_EQ(counting->lastDefaults.front().first, "force_internet_to_play_android");
    EXPECT_EQ(counting->lastDefaults.back().first, "session_based_config_for_interstitial_android");
    EXPECT_EQ(rig.service->Keys().size(), 149u);
    EXPECT_EQ(rig.service->GetValue("rate_screen_show_levels_android").StringValue(), "8,23,45");
    EXPECT_TRUE(log.Contains(FirebaseRemoteConfigManager::kFetchCompletedLog));
    EXPECT_TRUE(log.Contains("Remote data loaded and ready, last fetch time: "));

    // The second fetch completes like the first, but the count stays at 1: defaults are handed
    // over with the first fetch only.
    Engine::Task<void> second = manager->FetchDataAsync();
    world.StepFor(0.2);
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(counting->defaultsHandedOver, 1);
}

TEST_F(RemoteConfigFetchTest, ListAccessorsKeepTheListOfTheirFirstCall) {
    // Read before activation: the default's list stays for the run.
    ASSERT_EQ(RC::GetRatePopupLevels(), (std::vector<int>{8, 23, 45}));
    // Four keys for four cases: a list that was read before, one with a blank after its comma, one
    // without a usable entry, and an empty text.
    rig.Write(R"({"rate_screen_show_levels_android": "3,4", "interstitial_watched_event_networks": "AdjoeTR, Test",
                  "interstitial_multicap_caps_android": "x,,", "nest_quest_event_interval_join_networks": ""})");
    Engine::Task<void> fetch = manager->FetchDataAsync();
    world.StepFor(0.2);
    ASSERT_TRUE(fetch.IsCompletedSuccessfully());
    // The parameter itself follows the remote value at once; only the list made from it is kept
    // from the first call.
    EXPECT_EQ(RC::rate_screen_show_levels().Value(), "3,4");
    EXPECT_EQ(RC::GetRatePopupLevels(), (std::vector<int>{8, 23, 45}));
    // Read first after activation: the remote list, pieces kept as they are.
    EXPECT_EQ(RC::GetInterstitialWatchedEventNetworks(), (std::vector<std::string>{"AdjoeTR", " Test"}));
    // A remote empty text reads as the default.
    EXPECT_EQ(RC::GetNestQuestEventNetworks(), (std::vector<std::string>{"Test"}));
    // A value without entries gives an empty list, read again at each call.
    EXPECT_TRUE(RC::GetMultiCapSystemCaps().empty());
    // Write() replaces the whole file, so the three other keys are no longer in it.
    rig.Write(R"({"interstitial_multicap_caps_android": "45"})");
    Engine::Task<void> again = manager->FetchDataAsync();
    world.StepFor(0.2);
    // The empty result above was not kept, so this call parses again and finds 45. A list with
    // entries would have stayed.
    EXPECT_EQ(RC::GetMultiCapSystemCaps(), (std::vector<int>{45}));
}

TEST_F(RemoteConfigFetchTest, ASecondControllerRemovesItsObject) {
    FirebaseRemoteConfigController* first = RC::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(RC::IsInitializedOnce());
    // The reference turns false once its object is destroyed, which makes the removal visible
    // without touching a dead object.
    Engine::Ref<GameObject> copy(GameObject::Create("copy"));
    copy->AddComponent<FirebaseRemoteConfigController>();
    // The duplicate's object is checked only after a step, as destruction takes effect with the
    // world's next step. The same goes for the destroyed first controller below.
    world.Step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(RC::Instance(), first);

    // After the first one is gone a new controller registers; its initialisation does nothing,
    // so defaults injected meanwhile survive and reach the service with the table.
    GameObject::Destroy(first->gameObject());
    world.Step();
    // Has to come before the first fetch, since the defaults are handed over only once. The 149
    // parameters and this entry make the 150 expected below.
    FirebaseRemoteConfigManager::InjectAdditionalDefaultValues({{"extra_key", std::string("extra")}});
    GameObject::Create("again")->AddComponent<FirebaseRemoteConfigController>();
    ASSERT_NE(RC::Instance(), nullptr);
    Engine::Task<void> fetch = manager->FetchDataAsync();
    world.StepFor(0.2);
    EXPECT_EQ(counting->lastDefaults.size(), 150u);
    EXPECT_EQ(rig.service->GetValue("extra_key").StringValue(), "extra");
    // The extras belong to the run, not to the parameters' table.
    EXPECT_EQ(FirebaseRemoteConfigManager::DefaultValueDict().size(), 149u);
}

}  // namespace
