#pragma once
// A world for the live events: a scripted remote configuration, the player's counters with a
// chosen number of completed levels, the live events' clock at a chosen instant in a chosen
// zone, and the gameplay broadcasts the controllers hear, raised by the test.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/GameDataController.h"
#include "game/events/common/LiveEventClock.h"
#include "game/events/common/LiveEventServices.h"
#include "tests/game/core/config/RemoteConfigRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace LiveEventTest {

using Engine::DateTime;
using Engine::DateTimeKind;

// A local date and time in `zone` as the UTC instant it stands for (found by stepping the
// offset, enough outside the daylight-saving changeover hours).
inline DateTime UtcOf(const LiveEvents::LiveEventTimeZone& zone, DateTime local) {
    DateTime utc = local.SpecifyKind(DateTimeKind::Utc);
    for (int i = 0; i < 3; ++i) utc = utc - (zone.ToLocal(utc) - local.SpecifyKind(DateTimeKind::Utc));
    return utc;
}

inline LiveEvents::LiveEventTimeZone Zone(const std::string& id) {
    auto zone = LiveEvents::LiveEventTimeZone::FromId(id);
    EXPECT_TRUE(zone.has_value()) << id;
    return zone.value_or(LiveEvents::LiveEventTimeZone::System());
}

// The live events' clock stopped at a local date and time in Berlin, for a world without the
// rig (a kill-and-restart test's).
inline void StopClockAt(DateTime local) {
    const auto zone = Zone("Europe/Berlin");
    const DateTime utc = UtcOf(zone, local);
    LiveEvents::LiveEventClock::Install([utc] { return utc; }, zone);
}

struct Broadcasts {
    Engine::Event<int, PuzzleType> levelCompleted;
    Engine::Event<const PuzzleWord&> wordFound;
    Engine::Event<const PuzzleWord&> gridWordFound;
    Engine::Event<const std::string&> extraWordFound;
    Engine::Event<> purchaseConfirmed;
    Engine::Event<bool> rewardedAdWatched;
};

class LiveEventRig : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        auto& hooks = LiveEvents::LiveEventServices::Services();
        hooks.subscribeLevelCompleted = [this](auto handler) { return board.levelCompleted.Subscribe(handler); };
        hooks.subscribeWordFound = [this](auto handler) { return board.wordFound.Subscribe(handler); };
        hooks.subscribeGridWordFound = [this](auto handler) { return board.gridWordFound.Subscribe(handler); };
        hooks.subscribeExtraWordFound = [this](auto handler) { return board.extraWordFound.Subscribe(handler); };
        hooks.subscribePurchaseConfirmed = [this](auto handler) { return board.purchaseConfirmed.Subscribe(handler); };
        hooks.subscribeRewardedAdWatched = [this](auto handler) { return board.rewardedAdWatched.Subscribe(handler); };
    }
    void TearDown() override { Engine::PlayerPrefs::DeleteAll(); }

    // The clock reads `local` in `zoneId` from now on.
    void SetLocalTime(DateTime local, const std::string& zoneId = "Europe/Berlin") {
        zone = Zone(zoneId);
        utcNow = UtcOf(zone, local);
        LiveEvents::LiveEventClock::Install([this] { return utcNow; }, zone);
    }
    void SetUtcTime(DateTime utc, const std::string& zoneId) {
        zone = Zone(zoneId);
        utcNow = utc.SpecifyKind(DateTimeKind::Utc);
        LiveEvents::LiveEventClock::Install([this] { return utcNow; }, zone);
    }
    // Moves the clock and the world's real time on together, one frame per second.
    void Pass(double seconds) {
        while (seconds > 0) {
            const double step = seconds > 1 ? 1 : seconds;
            utcNow = utcNow.AddSeconds(step);
            world.Step(step);
            seconds -= step;
        }
    }

    void Remote(const std::string& json) { rig.Activate(json); }
    GameDataController* Levels(int completed) {
        if (!data) data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        data->HighestPuzzleIndex = completed;
        return data;
    }

    Engine::World world;
    RemoteConfigRig rig;
    Engine::ScopedLogCapture log;
    Broadcasts board;
    GameDataController* data = nullptr;
    LiveEvents::LiveEventTimeZone zone = LiveEvents::LiveEventTimeZone::System();
    DateTime utcNow;
};

}  // namespace LiveEventTest
