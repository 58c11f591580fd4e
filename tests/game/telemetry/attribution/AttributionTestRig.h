#pragma once
// A run of the attribution module as the game wires it: analytics started (so its events are
// recorded), the main-thread dispatcher, the segmentation over the game's own delegates, and
// the attribution SDK stand-in; the preferences outlive the rig, as they outlive a launch.

#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/config/FirebaseRemoteConfigManager.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/telemetry/analytics/FirebaseManager.h"
#include "game/telemetry/attribution/AdjustAdapter.h"
#include "game/telemetry/attribution/AdjustRunner.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/attribution/AttributionService.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace AttributionTest {

inline void ClearInstallation() {
    using Tarvo::AdjustService::Core::AdjustAdapter;
    for (const char* key : {AdjustAdapter::AdjustAdIdPpKey, AdjustAdapter::AdjustPpKeyNetwork, AdjustAdapter::AdjustPpKeyCampaign,
                            AdjustAdapter::AdjustPpKeyTrackerName, AdjustAdapter::AdjustPpKeyOfferId, "AttributionLogged",
                            FirebaseManager::kLoggedDeviceModelKey}) {
        Engine::PlayerPrefs::DeleteKey(key);
    }
}

struct Rig {
    // `startAnalytics`: analytics is ready before the attribution module starts.
    // `prepare` runs first, inside the rig's world.
    explicit Rig(bool startAnalytics = true, const std::function<void()>& prepare = {}) {
        if (prepare) prepare();
        Tarvo::Utilities::ThreadDispatcher::Init();
        Engine::GameObject* analytics = Engine::GameObject::Create(FirebaseManager::kObjectName);
        analytics->AddComponent<FirebaseManager>();
        analytics->AddComponent<Lexora::FirebaseRemoteConfigManager>();
        if (startAnalytics) {
            init = FirebaseManager::InitAsync();
            world.StepFor(0.2);
        }
    }
    // The runner as the main scene places it; it starts the module in its first frame.
    void StartModule() {
        Engine::GameObject::Create("AdjustRunner")->AddComponent<Tarvo::Attribution::Adjust::Bootstrap::AdjustRunner>();
        world.Step();
    }
    Platform::AttributionService& Sdk() { return Platform::AttributionService::Instance(); }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : Platform::AnalyticsService::Instance().Events()) {
            if (e.name != "c_deviceModel") names.push_back(e.name);
        }
        return names;
    }
    bool Sent(const std::string& name) const {
        auto names = EventNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    Engine::World world;
    Engine::ScopedLogCapture log;
    Engine::Task<void> init;
};

}  // namespace AttributionTest
