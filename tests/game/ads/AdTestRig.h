#pragma once
// Shared pieces of the ad tests: remote values by key, settings with every unit set, and a run
// with the main-thread dispatcher, in which the SDK stand-ins call back from a worker thread.

#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ads/core/AdManagerSettings.h"
#include "game/core/data/GameDataController.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "platform/ads/AdNetwork.h"
#include "platform/remoteconfig/RemoteConfigService.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace AdTests {

// Remote values by key; every other key reads its default.
class MapRemoteConfig final : public Platform::RemoteConfigService {
public:
    explicit MapRemoteConfig(std::map<std::string, std::string, std::less<>> values) : values_(std::move(values)) {}
    Platform::ConfigValue GetValue(std::string_view key) const override {
        auto it = values_.find(key);
        return it == values_.end() ? Platform::ConfigValue() : Platform::ConfigValue(it->second, Platform::ValueSource::RemoteValue);
    }
    Engine::Task<void> SetDefaultsAsync(Platform::DefaultsTable) override { co_return; }
    Engine::Task<void> FetchAsync(std::chrono::milliseconds) override { co_return; }
    Engine::Task<bool> ActivateAsync() override { co_return false; }
    Platform::ConfigInfo Info() const override { return {}; }
    std::vector<std::string> Keys() const override { return {}; }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

// Settings naming every unit of every source.
inline Tarvo::Ads::Core::AdManagerSettings FullSettings(Tarvo::Ads::Core::MediationType mediation) {
    Tarvo::Ads::Core::AdManagerSettings s;
    s._androidMediation = mediation;
    s._maxAndroidBannerAdUnitId = "max-banner";
    s._maxAndroidInterstitialAdUnitId = "max-inter-a";
    s._maxAndroidRewardedAdUnitId = "max-rewarded-a";
    s._maxAndroidInterstitialAdUnitIdB = "max-inter-b";
    s._maxAndroidRewardedAdUnitIdB = "max-rewarded-b";
    s._neftaAndroidAppId = "nefta-app";
    s._isNeftaActive4Android = true;
    s._adMobAndroidMainBannerAdUnitId = "admob-banner";
    s._adMobAndroidMainInterstitialAdUnitId = "admob-inter";
    s._adMobAndroidMainRewardedAdUnitId = "admob-rewarded";
    s._adMobAndroidBackfillBannerAdUnitId = "backfill-banner";
    s._adMobAndroidBackfillInterstitialAdUnitId = "backfill-inter";
    s._adMobAndroidBackfillRewardedAdUnitIds = std::vector<std::optional<std::string>>{"backfill-rewarded-1", "backfill-rewarded-2"};
    s._amazonAndroidAppId = "amazon-app";
    s._amazonAndroidBannerSlotId = "amazon-banner";
    s._amazonAndroidVideoInterstitialSlotId = "amazon-inter";
    s._amazonAndroidRewardedVideoSlotId = "amazon-rewarded";
    return s;
}

using Remote = std::map<std::string, std::string, std::less<>>;

// One run: a world with the dispatcher and a player past the first interstitial level.
struct Run {
    explicit Run(Remote remote = {}) {
        Platform::RemoteConfigService::SetDefaultInstance(std::make_shared<MapRemoteConfig>(std::move(remote)));
        Tarvo::Utilities::ThreadDispatcher::Init();
        Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>()->HighestPuzzleIndex = 12;
    }
    ~Run() { Platform::RemoteConfigService::SetDefaultInstance(std::make_shared<MapRemoteConfig>(Remote{})); }
    int Count(const char* network, const std::string& line) const {
        const auto& calls = Platform::Ads::AdNetwork::Get(network).CallLog();
        return static_cast<int>(std::count(calls.begin(), calls.end(), line));
    }
    // Steps until the network's call log holds `line` for the n-th time; the time it was written, or -1.
    double When(const char* network, const std::string& line, int nth = 1, int maxFrames = 40000) {
        if (!world.StepUntil([&] { return Count(network, line) >= nth; }, maxFrames)) return -1;
        const Platform::Ads::AdNetwork& n = Platform::Ads::AdNetwork::Get(network);
        for (size_t i = 0, seen = 0; i < n.CallLog().size(); ++i) {
            if (n.CallLog()[i] == line && static_cast<int>(++seen) == nth) return n.CallTimes()[i];
        }
        return -1;
    }
    // The pauses between each failed load of a unit and the next load of it.
    std::vector<double> RetryPauses(const char* network, const std::string& kind, const std::string& unit, int failures) {
        std::vector<double> pauses;
        for (int i = 1; i <= failures; ++i) {
            double failed = When(network, "failed to load " + kind + " " + unit, i);
            double next = When(network, "load " + kind + " " + unit, i + 1);
            pauses.push_back(failed < 0 || next < 0 ? -1 : next - failed);
        }
        return pauses;
    }
    // The messages logged so far that contain `text`.
    std::vector<std::string> Logged(std::string_view prefix) const {
        std::vector<std::string> lines;
        for (const auto& entry : const_cast<Engine::ScopedLogCapture&>(log).Sink().Entries()) {
            if (entry.message.find(prefix) != std::string::npos) lines.push_back(entry.message);
        }
        return lines;
    }
    // Plays the ad on screen to its end (the player presses Close once it may close).
    void WatchToTheEnd(const char* network) {
        Platform::Ads::AdNetwork& n = Platform::Ads::AdNetwork::Get(network);
        world.StepFor(n.Script().adSeconds + 0.1);
        n.CloseCurrentAd();
        world.StepFor(0.1);
    }
    Engine::World world;
    Engine::ScopedLogCapture log;
};

}  // namespace AdTests
