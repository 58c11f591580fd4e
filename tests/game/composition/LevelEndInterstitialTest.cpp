/*
 * Plays one level in the whole game with the automated player, for a stored player far enough on
 * to get an interstitial. Then it judges the run by what the ad network and analytics logs
 * recorded and by the saved level index.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/level/AutoPlayer.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/attribution/AttributionService.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/StartGame.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

class LevelEndInterstitialTest : public CompositionTest::WholeGameTest {};

TEST_F(LevelEndInterstitialTest, APlayerPastTheFirstInterstitialLevelSeesOneAfterTheLevelAndPlaysOn) {
    // The 12 stored here is what the last checks build on: one finished level makes the saved
    // index 13, and c_start_level_0013 must have been sent.
    CompositionTest::StorePlayer(nullptr, 12);
    Engine::PlayerPrefs::Save();
    Engine::World world;
    Engine::ScopedLogCapture log;
    ASSERT_TRUE(CompositionTest::StartTheMainScene(world, 1));
    ASSERT_NE(CompositionTest::TheAutomatedPlayer(world, false), nullptr);  // the level end plays on
    // The player is looked up again on every check, and a missing object or component counts as
    // not done, so the wait goes on instead of dereferencing null.
    ASSERT_TRUE(world.StepUntil([] {
        auto* player = Engine::GameObject::Find(Board::AutoPlayer::kObjectName);
        auto* autoPlayer = player ? player->GetComponent<Board::AutoPlayer>() : nullptr;
        return autoPlayer && autoPlayer->IsDone();
    }, 60 * 120));
    // The checks below read logs only after this wait, so the ad and the next level's start must
    // both have happened by its end.
    world.StepFor(60.0);  // the level-end sequence: the interstitial plays and closes by itself
    const auto& calls = Platform::Ads::AdNetwork::Get("admob").CallLog();
    // Matches on the start of an entry, so whatever follows the prefix is ignored; the trailing
    // space in the prefixes keeps a longer word from matching.
    auto called = [&calls](std::string_view prefix) {
        return std::any_of(calls.begin(), calls.end(), [prefix](const std::string& c) { return c.starts_with(prefix); });
    };
    EXPECT_TRUE(called("show interstitial "));
    EXPECT_TRUE(called("show banner view "));  // the level's banner, through the same manager
    const auto& events = Platform::AnalyticsService::Instance().Events();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) { return e.name == "c_ad_Interstital_total"; }));
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) { return e.name == "c_complete_level"; }));
    // After the ad the game goes on to the next level.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) { return e.name == "c_start_level_0013"; }));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kHighestPuzzleIndexKey, 0), 13);
}

}  // namespace
