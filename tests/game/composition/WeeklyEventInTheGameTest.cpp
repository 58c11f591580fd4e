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
#include "tests/game/composition/StartGame.h"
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
    ASSERT_TRUE(CompositionTest::InstallAMondayMorningInBerlin());
    ASSERT_TRUE(CompositionTest::StartTheMainScene(world, 2));
    auto* player = CompositionTest::TheAutomatedPlayer(world, false);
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
