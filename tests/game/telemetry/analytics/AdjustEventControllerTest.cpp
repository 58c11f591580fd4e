/*
 * Checks which attribution events reach the in-process attribution service, by counting what it
 * recorded. The new-player flag, the play time and the markers of milestones already sent live in
 * preferences, which outlive a world, so the cases clear those keys before they build one. A
 * milestone case then sets the completed levels and the play time, sends the event and steps the
 * world before counting. The migration cases depend on order too: the new-player decision must
 * come before the timer starts, because that decision settles whether older play time is brought
 * over.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/GameDataController.h"
#include "game/telemetry/analytics/TarvoTimer.h"
#include "game/telemetry/analytics/AdjustEventController.h"
#include "game/telemetry/attribution/AdjustAdapter.h"
#include "game/telemetry/attribution/AdjustEventTokens.h"
#include "platform/attribution/AttributionService.h"

#include <gtest/gtest.h>

namespace {
using Engine::PlayerPrefs;
using Tarvo::Attribution::AdjustEventTokens;

// Removes what one case could leave for the next. The sent markers are stored per event token, so
// the loop builds their keys from the milestone table and covers a milestone added to it later.
void ClearKeys() {
    for (const auto& [level, token] : AdjustEventTokens::Current().milestones) {
        (void)level;
        PlayerPrefs::DeleteKey(AdjustEventController::kSentPrefix + token);
    }
    for (const char* key : {AdjustEventController::kIsNewUserKey, AdjustEventController::kLegacyIsNewUserKey,
                            AdjustEventController::kLegacyPlayTimeKey, TarvoTimer::kSecondsPastKey,
                            Tarvo::AdjustService::Core::AdjustAdapter::AdjustPpKeyNetwork}) {
        PlayerPrefs::DeleteKey(key);
    }
}

// Events recorded by the service so far; the cases tell a sent event from a withheld one by this
// count.
size_t Tracked() { return Platform::AttributionService::Instance().TrackedEvents().size(); }

// Only new players have to earn a milestone by play time: level 35 is withheld at 359 seconds and
// sent at 360, while a player with 40 completed levels gets it at 0 seconds. Level 20 asks no time
// even of a new player, and 79 minutes are too few for level 2000.
TEST(AdjustEventControllerTest, MilestonesNeedTheirPlayTimeFromANewPlayerAndGoOutOnce) {
    struct Case {
        const char* name;
        int completed;     // levels completed before (0: a new player)
        int playSeconds;
        int levelReached;
        bool tracked;
    };
    const Case cases[] = {
        {"level 20, new, no play time", 0, 0, 20, true},
        {"level 35 after 5:59", 0, 359, 35, false},
        {"level 35 after 6:00", 0, 360, 35, true},
        {"level 50 after 10:00", 0, 600, 50, true},
        {"level 2000 after 79 minutes", 0, 79 * 60, 2000, false},
        {"level 35, old player, no play time", 40, 0, 35, true},
        {"level 21 is no milestone", 0, 99999, 21, false},
    };
    // A change in the number of milestones stops the test here, before a case runs.
    ASSERT_EQ(AdjustEventTokens::Current().milestones.size(), 13u);
    for (const Case& c : cases) {
        ClearKeys();
        Engine::World world;
        auto* data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        // Must be set before the event is sent, since the count of completed levels decides
        // whether the player is new.
        data->HighestPuzzleIndex = c.completed;
        TarvoTimer::Instance()->SetSecondsPast(c.playSeconds);
        AdjustEventController::SendAdjustReachEvent(c.levelReached);
        world.Step();
        EXPECT_EQ(Tracked(), c.tracked ? 1u : 0u) << c.name;
        if (c.tracked) {
            EXPECT_EQ(Platform::AttributionService::Instance().TrackedEvents()[0].token,
                      AdjustEventTokens::Current().milestones.at(c.levelReached))
                << c.name;
            // The marker stored by the first send has to hold this one back, so the count stays at
            // 1.
            AdjustEventController::SendAdjustReachEvent(c.levelReached);  // reached again
            world.Step();
            EXPECT_EQ(Tracked(), 1u) << c.name;
        }
    }
    ClearKeys();
}

// Twelve completed levels would make an old player, but the older flag wins. Its 1200 seconds are
// added to the 30 already counted, giving 1230, and the older flag is deleted, so the second call
// finds nothing to add.
TEST(AdjustEventControllerTest, AnOlderNewPlayerFlagIsMigratedWithItsPlayTime) {
    ClearKeys();
    Engine::World world;
    Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>()->HighestPuzzleIndex = 12;
    PlayerPrefs::SetInt(AdjustEventController::kLegacyIsNewUserKey, 1);
    PlayerPrefs::SetInt(AdjustEventController::kLegacyPlayTimeKey, 1200);
    TarvoTimer::Instance()->SetSecondsPast(30);
    EXPECT_TRUE(AdjustEventController::IsNewUser());
    EXPECT_FALSE(PlayerPrefs::HasKey(AdjustEventController::kLegacyIsNewUserKey));
    EXPECT_EQ(TarvoTimer::Instance()->SecondsPast(), 1230);
    EXPECT_TRUE(AdjustEventController::IsNewUser());  // now from the stored flag
    EXPECT_EQ(TarvoTimer::Instance()->SecondsPast(), 1230);
    ClearKeys();
}

// One play-time count: the start decides the new-player flag before the older play-time
// helper's keys matter, so only a store that really came from the older version brings its
// play time over, once.
TEST(AdjustEventControllerTest, PlayTimeMilestonesCountEachSecondOnce) {
    struct Case {
        const char* name;
        bool legacyFlag;
        int legacySeconds;   // -1: no such key
        int storedSeconds;   // this version's count; -1: none stored
        bool startsFresh;    // the first start had no completed level (this version's install)
        int secondsAfterStart;
        bool level35Sent;    // with 70 more seconds played before level 35
    };
    const Case cases[] = {
        // A fresh install: the helper's flag and seconds count the same 3.8 minutes.
        {"fresh install at 3:48", true, 228, 228, true, 228, false},
        {"fresh install at 5:00", true, 300, 300, true, 300, true},
        {"older version's new player", true, 300, -1, false, 300, true},
        {"older version's new player, little time", true, 100, -1, false, 100, false},
        {"older version's old player", false, 9999, -1, false, 0, true},
        {"flag beside this version's count", true, 200, 200, false, 200, false},
    };
    // At 3:48 a fresh install holds 228 seconds in both counts. Counted once, 228 + 70 = 298 stays
    // under the 360 that level 35 needs; counted twice, 526 would send it too early.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearKeys();
        // This world ends with the block, but the decision it stored stays. The older keys are
        // written afterwards, so the second start finds the flag settled and leaves their seconds
        // alone.
        if (c.startsFresh) {
            Engine::World first;
            Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>()->HighestPuzzleIndex = 0;
            EXPECT_TRUE(AdjustEventController::IsNewUser());  // the first start's decision
        }
        if (c.legacyFlag) PlayerPrefs::SetInt(AdjustEventController::kLegacyIsNewUserKey, 1);
        // A value of -1 leaves the key absent, which is a different state from a stored 0.
        if (c.legacySeconds >= 0) PlayerPrefs::SetInt(AdjustEventController::kLegacyPlayTimeKey, c.legacySeconds);
        if (c.storedSeconds >= 0) PlayerPrefs::SetInt(TarvoTimer::kSecondsPastKey, c.storedSeconds);

        Engine::World world;
        Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>()->HighestPuzzleIndex = 34;
        // The start, as the wiring runs it: the flag first, then the count.
        (void)AdjustEventController::IsNewUser();
        TarvoTimer::Instance()->StartTimer();
        EXPECT_EQ(TarvoTimer::Instance()->SecondsPast(), c.secondsAfterStart);
        TarvoTimer::Instance()->SetSecondsPast(TarvoTimer::Instance()->SecondsPast() + 70);
        // Compares against the count just before the send, so events recorded earlier do not
        // matter.
        const size_t before = Tracked();
        AdjustEventController::SendAdjustReachEvent(35);
        world.Step();
        EXPECT_EQ(Tracked() - before, c.level35Sent ? 1u : 0u);
        EXPECT_EQ(TarvoTimer::Instance()->SecondsPast(), c.secondsAfterStart + 70) << "counted once";
    }
    ClearKeys();
}

// Two calls in a row must give two events: unlike a milestone, this one leaves no marker that
// holds back a repeat. The network name stored in the preferences decides whether it goes out at
// all.
TEST(AdjustEventControllerTest, TheInterstitialEventGoesOutEveryTimeForTheChosenNetworks) {
    for (const char* network : {"AdjoeTR", "Organic"}) {
        ClearKeys();
        Engine::World world;
        PlayerPrefs::SetString(Tarvo::AdjustService::Core::AdjustAdapter::AdjustPpKeyNetwork, network);
        AdjustEventController::SendAdjustInterstitialWatchEvent();
        AdjustEventController::SendAdjustInterstitialWatchEvent();
        // Converted to a string because comparing the two character pointers would compare
        // addresses, not text.
        EXPECT_EQ(Tracked(), std::string(network) == "AdjoeTR" ? 2u : 0u) << network;
    }
    ClearKeys();
}

}  // namespace
