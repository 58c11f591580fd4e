// The weekly event on the main road: a player in a week's window plays levels with the automated
// player. The week's theme arrives with the remote configuration, so the event's first-time
// tutorial opens over the first level (an info panel that leaves the plate in view, which the
// automated player answers with its button), and each level end shows the weekly button.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/board/level/AutoPlayer.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/events/common/LiveEventClock.h"
#include "game/events/weekly_event/WeeklyEventController.h"
#include "game/screens/events/LiveEventButtons.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/SeenScreens.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

namespace {

TEST(WeeklyEventInTheGameTest, TheAutomatedPlayerGetsThroughTheWeeksTutorialAndItsLevelEnds) {
    TestSupport::KeepNetworkServicesOnTheMachine();
    using Engine::PlayerPrefs;
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 40);
    CompositionTest::StoreOneTimeScreensSeen();
    PlayerPrefs::SetInt(Board::Extras::SpecialTiles::kBonusTutorialKey, 1);
    PlayerPrefs::Save();

    Engine::World world;
    // A Monday morning in Berlin: the week's window (Monday to Thursday) is open.
    const auto zone = LiveEvents::LiveEventTimeZone::FromId("Europe/Berlin");
    ASSERT_TRUE(zone.has_value());
    LiveEvents::LiveEventClock::Install([] { return Engine::DateTime(2026, 3, 2, 8, 0, 0, 0, Engine::DateTimeKind::Utc); }, *zone);
    Platform::ConsentService::Instance().SetScript(Platform::ConsentScript::Obtained);
    Board::AutoPlayer::Request(2);
    Game::RegisterScenes();
    world.LoadScene(Game::kStartupSceneIndex);
    ASSERT_TRUE(world.StepUntil([&] { return world.ActiveScene().Name() == "Main"; }, 600));
    world.Step();
    auto* player = Engine::GameObject::Find(Board::AutoPlayer::kObjectName)->GetComponent<Board::AutoPlayer>();
    player->quitWhenDone = false;
    auto* weekly = WeeklyEvent::WeeklyEventController::instance().Get();
    ASSERT_NE(weekly, nullptr);

    bool buttonAtALevelEnd = false;
    ASSERT_TRUE(world.StepUntil(
        [&] {
            auto* button = WeeklyEvent::WeeklyEventButton::Current();
            if (button && button->IsShownInColumn() && !buttonAtALevelEnd) buttonAtALevelEnd = button->LevelEndSequence().IsActive();
            return player->IsDone();
        },
        60 * 400))
        << "completed " << player->CompletedLevels();
    EXPECT_EQ(weekly->state, LiveEvents::LiveEventState::Playing);
    ASSERT_TRUE(weekly->activeThemeSo.has_value());
    EXPECT_EQ(PlayerPrefs::GetInt(Board::Extras::SpecialTiles::kWeeklyTutorialKey, 0), 1);
    EXPECT_EQ(PlayerPrefs::StoredInt(GameDataController::kHighestPuzzleIndexKey), 42);
    EXPECT_TRUE(buttonAtALevelEnd);
}

}  // namespace
