// The app's automated player at home: before it plays, it spends the day's six wheel spins
// through the pointer (each after its ad), each paid once under the day's id, and takes the
// daily event's due gift from its pop-up, leaving no screen or hold of theirs behind; asked
// without home's gifts (the tests' player), it goes straight to the play button.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/core/navigation/InputHolds.h"
#include "game/events/common/LiveEventClock.h"
#include "game/events/daily_event/DailyEventLocalInfoController.h"
#include "game/screens/daily_event/DailyEventPopUp.h"
#include "game/rewards/wheel/DailyWheel.h"
#include "game/rewards/wheel/SpinCounterController.h"
#include "game/screens/wheel/SpinWheelScreen.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/SeenScreens.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/game/events/LiveEventRig.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Engine::PlayerPrefs;
using LexoraSpinWheel::SpinCounterController;
using DailyStore = DailyEvent::DailyEventLocalInfoController;

class HomeGiftsAutoplayTest : public ::testing::Test {
protected:
    // A player past the events' levels on a Monday, the daily event's first gift due.
    void Start(bool takeHomeGifts) {
        TestSupport::KeepNetworkServicesOnTheMachine();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 30);
        CompositionTest::StoreOneTimeScreensSeen();
        PlayerPrefs::SetInt(DailyStore::DAILY_EVENT_DAY_OF_YEAR, 61);
        PlayerPrefs::SetString(DailyStore::kEventDayKey, "20260302");
        DailyStore::SetCollectableCount(1);
        PlayerPrefs::Save();
        world.emplace();
        LiveEventTest::StopClockAt(Engine::DateTime{2026, 3, 2, 10, 0, 0});
        Platform::ConsentService::Instance().SetScript(Platform::ConsentScript::Obtained);
        Board::AutoPlayer::Request(1, takeHomeGifts);
        Game::RegisterScenes();
        world->LoadScene(Game::kStartupSceneIndex);
        ASSERT_TRUE(world->StepUntil([&] { return world->ActiveScene().Name() == "Main"; }, 600));
        world->Step();
        Engine::GameObject::Find(Board::AutoPlayer::kObjectName)->GetComponent<Board::AutoPlayer>()->quitWhenDone = false;
    }
    void TearDown() override {
        world.reset();
        PlayerPrefs::DeleteAll();
    }
    bool LevelOpen() {
        Manager::GameManager* game = Manager::GameManager::instance().Get();
        return game && game->IsLevelOpen();
    }
    static std::string SpinId(int spin) {
        return Lexora::Grants::Id(LexoraSpinWheel::DailyWheel::kSpinGrant, SpinCounterController::CountDay(), spin);
    }
    static std::string DailyGiftId(int step) { return Lexora::Grants::Id(DailyEvent::DailyEventPopUp::kGrantKind, "20260302", step); }

    std::optional<Engine::World> world;
};

TEST_F(HomeGiftsAutoplayTest, TheAppsPlayerSpendsTheDaysSixSpinsBeforeItPlaysAndLeavesNoHold) {
    Start(true);
    ASSERT_TRUE(world->StepUntil([&] { return LevelOpen(); }, 60 * 300)) << "spins used " << SpinCounterController::UsedSpinCount();
    EXPECT_EQ(SpinCounterController::UsedSpinCount(), SpinCounterController::totalSpinCount);
    EXPECT_FALSE(SpinCounterController::CanSpin());
    for (int spin = 1; spin <= SpinCounterController::totalSpinCount; ++spin) EXPECT_TRUE(Lexora::Grants::IsGranted(SpinId(spin))) << spin;
    EXPECT_FALSE(Lexora::Grants::IsGranted(SpinId(SpinCounterController::totalSpinCount + 1)));
    EXPECT_FALSE(CompositionTest::StartWheelOpen());
    EXPECT_TRUE(Manager::InputHolds::Current()->HeldBy(LexoraSpinWheel::WheelInputHold().Id()).Empty()) << "the wheel's hold is given back";
    // The daily event's gift, taken from its pop-up's box, once.
    EXPECT_TRUE(Lexora::Grants::IsGranted(DailyGiftId(0)));
    EXPECT_EQ(DailyStore::GetGiftCountThreshold(), 1);
    EXPECT_EQ(DailyStore::GetCollectableCount(), 0);
    EXPECT_FALSE(Manager::InputHolds::Current()->IsHeld(Manager::HoldTarget::Screen)) << "no screen hold is left";
}

TEST_F(HomeGiftsAutoplayTest, ATestsPlayerLeavesTheWheelAlone) {
    Start(false);
    ASSERT_TRUE(world->StepUntil([&] { return LevelOpen(); }, 60 * 60));
    EXPECT_EQ(SpinCounterController::UsedSpinCount(), 0);
    EXPECT_FALSE(Lexora::Grants::IsGranted(SpinId(1)));
    EXPECT_FALSE(Lexora::Grants::IsGranted(DailyGiftId(0)));
}

}  // namespace
