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

size_t Tracked() { return Platform::AttributionService::Instance().TrackedEvents().size(); }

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
    ASSERT_EQ(AdjustEventTokens::Current().milestones.size(), 13u);
    for (const Case& c : cases) {
        ClearKeys();
        Engine::World world;
        auto* data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        data->HighestPuzzleIndex = c.completed;
        TarvoTimer::Instance()->SetSecondsPast(c.playSeconds);
        AdjustEventController::SendAdjustReachEvent(c.levelReached);
        world.Step();
        EXPECT_EQ(Tracked(), c.tracked ? 1u : 0u) << c.name;
        if (c.tracked) {
            EXPECT_EQ(Platform::AttributionService::Instance().TrackedEvents()[0].token,
                      AdjustEventTokens::Current().milestones.at(c.levelReached))
                << c.name;
            AdjustEventController::SendAdjustReachEvent(c.levelReached);  // reached again
            world.Step();
            EXPECT_EQ(Tracked(), 1u) << c.name;
        }
    }
    ClearKeys();
}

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

TEST(AdjustEventControllerTest, TheInterstitialEventGoesOutEveryTimeForTheChosenNetworks) {
    for (const char* network : {"AdjoeTR", "Organic"}) {
        ClearKeys();
        Engine::World world;
        PlayerPrefs::SetString(Tarvo::AdjustService::Core::AdjustAdapter::AdjustPpKeyNetwork, network);
        AdjustEventController::SendAdjustInterstitialWatchEvent();
        AdjustEventController::SendAdjustInterstitialWatchEvent();
        EXPECT_EQ(Tracked(), std::string(network) == "AdjoeTR" ? 2u : 0u) << network;
    }
    ClearKeys();
}

}  // namespace
