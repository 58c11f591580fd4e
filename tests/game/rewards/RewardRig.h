/*
 * Gives reward tests an empty preferences store and a world whose services are replaced by
 * recorders. SetUp wipes the store and calls StartWorld, which installs the hooks and creates the
 * GameDataController; Restart followed by StartWorld plays a new launch on the saved data. An ad
 * is answered in two moves: the hook keeps the callback, and FinishAd later runs it with the
 * outcome.
 */
#pragma once
// A world for the gift items and screens: the player's counters, booster stores that keep
// their free counts in the preferences store, and a scripted rewarded ad.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/rewards/common/RewardServices.h"
#include "tests/game/core/config/RemoteConfigRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace RewardTest {

constexpr const char* kBulbs = "test.free.bulbs";
constexpr const char* kHammers = "test.free.hammers";
constexpr const char* kParachutes = "test.free.parachutes";

inline int Stored(const char* key) { return Engine::PlayerPrefs::GetInt(key, 0); }

class RewardRig : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Save();
        StartWorld();
    }
    void TearDown() override {
        // The world goes first, so anything its components write while being destroyed is wiped
        // with the rest.
        world.reset();
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Save();
    }

    // Does not clear the stored values, which is what lets a test look at them again after
    // Restart.
    void StartWorld() {
        world = std::make_unique<Engine::World>();
        rig = std::make_unique<RemoteConfigRig>();
        auto& hooks = Rewards::RewardServices::Services();
        Lexora::Grants::Services().addFreeBoosters = [](Lexora::BoosterKind kind, int n) {
            const char* key = kind == Lexora::BoosterKind::Bulb ? kBulbs : kind == Lexora::BoosterKind::Hammer ? kHammers : kParachutes;
            Engine::PlayerPrefs::SetInt(key, Stored(key) + n);
        };
        hooks.flyCoins = [this](int n, Engine::Vector3) { flownCoins += n; };
        hooks.isRewardedAdReady = [this] { return adReady; };
        hooks.showRewardedAd = [this](std::function<void(bool)> done) { pendingAd = std::move(done); };
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        world->Step();
    }
    // Everything the store holds on disk, as the next launch would read it.
    void Restart() {
        world.reset();
        Engine::PlayerPrefs::ReloadForTests();
    }
    void FinishAd(bool rewarded) {
        auto done = std::move(pendingAd);
        // The member is emptied before the call, so a callback that shows the next ad can store
        // its own callback here.
        pendingAd = nullptr;
        ASSERT_TRUE(done) << "no rewarded ad was shown";
        done(rewarded);
    }
    void Pass(double seconds) {
        // Steps of 0.05 s, rounded to the nearest count: Pass(0.8) takes 16 steps even if the
        // product falls just under 16.
        for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5); ++i) world->Step(0.05);
    }
    int Coins() const { return Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0); }
    int Diamonds() const { return Engine::PlayerPrefs::GetInt(GameDataController::kDiamondCreditKey, 0); }

    std::unique_ptr<Engine::World> world;
    std::unique_ptr<RemoteConfigRig> rig;
    Engine::ScopedLogCapture log;
    // Set anew by StartWorld; do not use it between Restart and StartWorld.
    GameDataController* data = nullptr;
    bool adReady = true;
    std::function<void(bool)> pendingAd;
    int flownCoins = 0;
};

}  // namespace RewardTest
