/*
 * Checks how the first attribution becomes user properties and events, how that is remembered
 * across launches, and how the remote configuration is fetched again until it confirms the
 * property. A JSON file in the data directory plays the remote side; it is written before the
 * module starts and can be rewritten while the world runs. Preferences carry over from one Rig to
 * the next, which is how a second launch is played.
 */
#include "engine/core/Application.h"
#include "game/telemetry/attribution/TarvoAdjustService.h"
#include "game/telemetry/attribution/TarvoUserSegmentationService.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "tests/game/telemetry/attribution/AttributionTestRig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
using AttributionTest::Rig;
using Platform::AnalyticsUserProperty;
using Tarvo::TarvoAdjustService;
using Tarvo::AdjustService::Core::TarvoUserSegmentationService;

std::string RemoteFile() {
    return (std::filesystem::path(Engine::Application::persistentDataPath()) / "segmentation_remote.json").string();
}

// The remote configuration as the service answers it, from a file the test writes.
void UseRemoteConfig(bool userPropertySet) {
    auto service = std::make_shared<Platform::LocalRemoteConfig>(RemoteFile());
    std::ofstream(RemoteFile()) << (userPropertySet ? R"({"is_user_property_set": true})" : "{}");
    Platform::RemoteConfigService::SetDefaultInstance(service);
}

// Gives the first recorded event of that name, or null if there is none, so callers assert on the
// result before reading its parameters.
const Platform::AnalyticsEvent* Find(const std::string& name) {
    for (const auto& e : Platform::AnalyticsService::Instance().Events()) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

TEST(TarvoUserSegmentationServiceTest, TheFirstAttributionBecomesUserPropertiesAndEventsOncePerInstallation) {
    AttributionTest::ClearInstallation();
    {
        // The configuration is installed through the rig's prepare step, which runs before the
        // analytics and remote configuration components are created, so they find this service
        // from the beginning.
        Rig rig(true, [] { UseRemoteConfig(true); });
        rig.StartModule();
        TarvoAdjustService::EndFirstSessionDelay();
        rig.world.StepFor(3.0);
        EXPECT_EQ(Platform::AnalyticsService::Instance().UserProperties(),
                  (std::vector<AnalyticsUserProperty>{{"c_adjust_attribution", "c_adj_Organic"}, {"user_campaign", ""}}));
        ASSERT_NE(Find("c_adj_Organic"), nullptr);
        const Platform::AnalyticsEvent* attribution = Find("c_adjust_attribution");
        ASSERT_NE(attribution, nullptr);
        // Asserted before indexing, because the parameters are then read by their fixed positions.
        ASSERT_EQ(attribution->parameters.size(), 12u);
        EXPECT_EQ(attribution->parameters[2], Parameter("network", "Organic"));
        EXPECT_EQ(attribution->parameters[9], Parameter("costAmount", ""));
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("AttributionLogged", 0), 1);
        EXPECT_TRUE(rig.log.Contains("[TarvoSdkCheck] User Prop is Set: True Refetch not needed."));
        EXPECT_TRUE(TarvoUserSegmentationService::IsFirstSession());

        // A changed attribution, reported 10 s later with the old values that are not empty
        // (the organic campaign was cached empty: network and tracker name only).
        Platform::AttributionRecord changed;
        changed.network = "AdjoeTR";
        rig.Sdk().RaiseAttributionChanged(changed);
        // 9.5 s and then 1 s more put the two checks on either side of the 10 s delay.
        rig.world.StepFor(9.5);
        EXPECT_EQ(Find("c_adj_attr_changed_first"), nullptr);
        rig.world.StepFor(1.0);
        ASSERT_NE(Find("c_adj_attr_changed_first"), nullptr);
        const auto& changedParameters = Find("c_adj_attr_changed_first")->parameters;
        // The 12 parameters of an attribution event plus two old values; the old ones are
        // appended, so they sit at 12 and 13.
        ASSERT_EQ(changedParameters.size(), 14u);
        EXPECT_EQ(changedParameters[12], Parameter("oldNetworkInfo", "Organic"));
        EXPECT_EQ(changedParameters[13], Parameter("oldTrackerNameInfo", "Organic"));
    }
    {
        // Nothing is cleared between the two scopes, so the AttributionLogged flag stored by the
        // first launch is what keeps this one from reporting again.
        Rig rig(true, [] { UseRemoteConfig(true); });  // the next launch
        rig.StartModule();
        TarvoAdjustService::EndFirstSessionDelay();
        rig.world.StepFor(3.0);
        EXPECT_TRUE(rig.log.Contains("[TarvoSdkCheck] AdjustService --> Init() -->  LogAttribution no need"));
        EXPECT_TRUE(Platform::AnalyticsService::Instance().UserProperties().empty());
        EXPECT_EQ(Find("c_adjust_attribution"), nullptr);
        EXPECT_FALSE(TarvoUserSegmentationService::IsFirstSession());
    }
    AttributionTest::ClearInstallation();
}

TEST(TarvoUserSegmentationServiceTest, RemoteConfigurationIsFetchedAgainOnAGrowingBackOff) {
    AttributionTest::ClearInstallation();
    Rig rig(true, [] { UseRemoteConfig(false); });
    rig.StartModule();
    TarvoAdjustService::EndFirstSessionDelay();
    rig.world.StepFor(2.0);  // attribution reported; the routine starts now
    auto attempts = [&rig] {
        int n = 0;
        // Looks for each attempt number once, so repeated log lines do not raise the count. The
        // range goes one beyond the five expected attempts, so a sixth would be noticed.
        for (int i = 1; i <= 6; ++i) n += rig.log.Contains("Refetching RC Values Attempt:" + std::to_string(i)) ? 1 : 0;
        return n;
    };
    // Waits of 5 s, then 10, 30, 90 and 120 s after each attempt, whose fetch itself waits 1 s:
    // attempts about 5, 16, 47, 138 and 259 s after the routine started (about 0.5 s ago).
    const std::pair<double, int> timeline[] = {{4.0, 0},   {5.5, 1},   {14.5, 1},  {17.0, 2},  {45.0, 2}, {48.0, 3},
                                               {136.0, 3}, {139.5, 4}, {257.0, 4}, {260.5, 5}, {800, 5}};
    // The timeline holds absolute times, so each step covers only the difference, for example 1.5
    // s from 4.0 to 5.5. The third attempt falls at 5 + 1 + 10 + 1 + 30 = 47 s of the routine,
    // about 46.5 here, between the checks at 45 and 48. The last entry shows that no attempt
    // follows the fifth.
    double at = 0;
    for (auto [time, expected] : timeline) {
        rig.world.StepFor(time - at);
        at = time;
        EXPECT_EQ(attempts(), expected) << "at " << time << " s";
    }
    EXPECT_FALSE(rig.log.Contains("Refetch succeeded."));
    AttributionTest::ClearInstallation();
}

TEST(TarvoUserSegmentationServiceTest, TheBackOffEndsOnceTheRemoteConfigurationHasSeenTheProperty) {
    AttributionTest::ClearInstallation();
    Rig rig(true, [] { UseRemoteConfig(false); });
    rig.StartModule();
    TarvoAdjustService::EndFirstSessionDelay();
    rig.world.StepFor(2.0 + 8.0);  // the first refetch has found nothing
    std::ofstream(RemoteFile()) << R"({"is_user_property_set": true})";
    // The second attempt comes about 16 s into the routine. The world is now near 8.5 s on that
    // scale, so 10 s more covers the attempt and its fetch, which reads the rewritten file.
    rig.world.StepFor(10.0);
    EXPECT_TRUE(rig.log.Contains("[TarvoSdkCheck] User Prop is Set: True  Refetch succeeded."));
    EXPECT_TRUE(rig.log.Contains("[TarvoSdkCheck] Firebase Remote Config - Stage 3 (After Fetch)"));
    // A third attempt would be due about 47 s into the routine, far inside these 300 s, so its
    // absence shows that the routine has ended.
    rig.world.StepFor(300.0);
    EXPECT_FALSE(rig.log.Contains("Refetching RC Values Attempt:3"));
    AttributionTest::ClearInstallation();
}

TEST(TarvoUserSegmentationServiceTest, ALoggedFlagUnderTheConfiguredKeyCarriesOver) {
    Engine::World world;
    // With the usual key gone, a 1 found there at the end can only have been carried over from the
    // configured key by Init.
    Engine::PlayerPrefs::DeleteKey("AttributionLogged");
    Engine::PlayerPrefs::SetInt("LegacyAttributionLogged", 1);
    Tarvo::AdjustService::Core::TarvoUserSegmentationConfig config;
    config.AdjustAttributionLoggedPPKey = "LegacyAttributionLogged";
    TarvoUserSegmentationService::Init(config);
    EXPECT_FALSE(TarvoUserSegmentationService::IsFirstSession());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("AttributionLogged", 0), 1);
    Engine::PlayerPrefs::DeleteKey("LegacyAttributionLogged");
    Engine::PlayerPrefs::DeleteKey("AttributionLogged");
}

}  // namespace
