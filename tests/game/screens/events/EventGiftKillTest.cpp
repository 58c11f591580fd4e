// A weekly or daily gift collected and killed at any point of its grant: after the restart the
// claim (or the chain's advance) is stored exactly when the gift was paid, and the next
// hand-out pays a gift that was not paid, once. And a level's event pieces, killed before and
// after its completion reaches the disk: stored with the completed level or not at all, never
// lost while the level stays completed, and never added twice.

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/events/common/LiveEventClock.h"
#include "game/events/daily_event/DailyEventController.h"
#include "game/events/daily_event/DailyEventLocalInfoController.h"
#include "game/screens/daily_event/DailyEventPopUp.h"
#include "game/events/weekly_event/WeeklyEventController.h"
#include "game/events/weekly_event/WeeklyEventLocalInfoController.h"
#include "game/events/weekly_event/WeeklyEventPopUp.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/puzzle/progress/PuzzleStateManager.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"
#include "tests/game/core/config/RemoteConfigRig.h"
#include "tests/game/events/LiveEventRig.h"
#include "tests/support/KillRestart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Engine::PlayerPrefs;
using WeeklyStore = WeeklyEvent::WeeklyEventLocalInfoController;
using DailyStore = DailyEvent::DailyEventLocalInfoController;

class EventGiftKillTest : public TestSupport::KillRestartTest {
protected:
    void Start() {
        World();
        rig = std::make_unique<RemoteConfigRig>();
        Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        round = Engine::GameObject::Create("Round")->AddComponent<GenericRoundGiftBoxScreenManager>();
        generic = Engine::GameObject::Create("Generic")->AddComponent<GenericGiftBoxScreenManager>();
        world_->Step();
    }
    // The weekly pop-up's hand-out of the first gift: its grant given at the collect.
    void CollectWeekly() {
        round->GrantWith(WeeklyEvent::WeeklyEventPopUp::GiftGrant(0, false));
        round->OpenScreen(0, 50, 0, 0, {}, nullptr, FirebaseEventKeys::c_ad_rewarded_weeklyevent_gift);
        ASSERT_TRUE(world_->StepUntil([&] { return round->stage() == GiftBoxScreenBase::Stage::WaitingForTap; }, 600));
        round->OnTapToOpen();
        ASSERT_TRUE(world_->StepUntil([&] { return round->stage() == GiftBoxScreenBase::Stage::WaitingForButton; }, 600));
        round->OnClickCollectButton();
        Pass(2.5);
    }
    void CollectDaily() {
        generic->GrantWith(DailyEvent::DailyEventPopUp::GiftGrant());
        generic->OpenScreen(0, 0, 0, 0, 3, {}, nullptr, FirebaseEventKeys::c_dailyevent_gift);
        ASSERT_TRUE(world_->StepUntil([&] { return generic->IsCollectButtonReady(); }, 600));
        generic->OnClickCollectButton();
        Pass(2.5);
    }
    static int Coins() { return PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0); }
    static int Parachutes() { return PlayerPrefs::GetInt(Lexora::Grants::kPendingParachutesKey, 0); }

    std::unique_ptr<RemoteConfigRig> rig;
    GenericRoundGiftBoxScreenManager* round = nullptr;
    GenericGiftBoxScreenManager* generic = nullptr;
};

TEST_F(EventGiftKillTest, AWeeklyGiftKilledInItsGrantIsClaimedExactlyWhenPaid) {
    for (const char* point : {"grant:weekly_event_gift:written", "grant:weekly_event_gift:saved"}) {
        SCOPED_TRACE(point);
        Start();
        FreshStore({{GameDataController::kCoinCreditKey, 100},
                    {WeeklyStore::WEEKLY_EVENT_WEEK_OF_YEAR, 10},
                    {WeeklyStore::WEEKLY_EVENT_COLLECTABLE_COUNT, 130}});
        EXPECT_KILLED_AT(point, {
            Start();
            CollectWeekly();
        });
        const bool saved = std::string(point) == "grant:weekly_event_gift:saved";
        Start();
        EXPECT_EQ(Coins(), saved ? 150 : 100);
        EXPECT_EQ(WeeklyStore::GetLastClaimedGiftIndex(), saved ? 0 : -1);
        // The next opening hands out what is not claimed; the paid one is not paid again.
        if (!WeeklyStore::IsGiftClaimed(0)) CollectWeekly();
        EXPECT_EQ(Coins(), 150);
        EXPECT_EQ(WeeklyStore::GetLastClaimedGiftIndex(), 0);
    }
}

TEST_F(EventGiftKillTest, ADailyGiftKilledInItsGrantAdvancesTheChainExactlyWhenPaid) {
    for (const char* point : {"grant:daily_event_gift:written", "grant:daily_event_gift:saved"}) {
        SCOPED_TRACE(point);
        Start();
        FreshStore({{DailyStore::Daily_EVENT_COLLECTABLE_COUNT, 1}});
        EXPECT_KILLED_AT(point, {
            Start();
            CollectDaily();
        });
        const bool saved = std::string(point) == "grant:daily_event_gift:saved";
        Start();
        EXPECT_EQ(Parachutes(), saved ? 3 : 0);
        EXPECT_EQ(DailyStore::GetGiftCountThreshold(), saved ? 1 : 0);
        EXPECT_EQ(DailyStore::GetCollectableCount(), saved ? 0 : 1);
        if (DailyStore::GetGiftCountThreshold() == 0) CollectDaily();
        EXPECT_EQ(Parachutes(), 3);
        EXPECT_EQ(DailyStore::GetGiftCountThreshold(), 1);
    }
}

// The chain ends at its threshold of 10, which repeats for the rest of the day: the sixth gift
// and each one after it are paid once each, a kill in the sixth's grant included.
TEST_F(EventGiftKillTest, EveryDailyGiftAfterTheChainsEndIsPaidOnceAcrossAKill) {
    const auto collectDue = [&] {
        DailyStore::SetCollectableCount(DailyEvent::DailyEventController::GetGiftCountThreshold());
        CollectDaily();
    };
    for (const char* point : {"grant:daily_event_gift:written", "grant:daily_event_gift:saved"}) {
        SCOPED_TRACE(point);
        Start();
        FreshStore({});
        for (int step : {0, 1, 3, 5, 10}) {
            ASSERT_EQ(DailyStore::GetGiftCountThreshold(), step);
            collectDue();
        }
        // The sixth gift is due on disk when the run that collects it is killed.
        DailyStore::SetCollectableCount(10);
        PlayerPrefs::SaveAndWait();
        const int paid = Parachutes();
        ASSERT_EQ(paid, 5 * 3);
        EXPECT_KILLED_AT(point, {
            Start();
            CollectDaily();
        });
        const bool saved = std::string(point) == "grant:daily_event_gift:saved";
        Start();
        EXPECT_EQ(Parachutes(), paid + (saved ? 3 : 0));
        EXPECT_EQ(DailyStore::GetCollectableCount(), saved ? 0 : 10);
        if (!saved) CollectDaily();
        EXPECT_EQ(Parachutes(), paid + 3) << "the sixth gift";
        collectDue();
        EXPECT_EQ(Parachutes(), paid + 6) << "the seventh gift";
        EXPECT_EQ(DailyStore::GetGiftCountThreshold(), 10);
    }
}

class EventLevelEndKillTest : public TestSupport::KillRestartTest {
protected:
    // A start on the shared folder on a Monday, both events running.
    void Start() {
        World();
        rig = std::make_unique<RemoteConfigRig>();
        LiveEventTest::StopClockAt(Engine::DateTime{2026, 3, 2, 10, 0, 0});
        Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        Engine::GameObject::Create("PuzzleMetaData")->AddComponent<PuzzleMetaData>()->CurrentPuzzleType = PuzzleType::RegularPuzzle;
        weekly = Engine::GameObject::Create("WeeklyEventController")->AddComponent<WeeklyEvent::WeeklyEventController>();
        daily = Engine::GameObject::Create("DailyEventController")->AddComponent<DailyEvent::DailyEventController>();
        world_->Step();
    }
    // A level with `pieces` weekly tiles finished, and a few seconds of its level end.
    void FinishLevel(int pieces) {
        weekly->CollectableCountForInLevel = pieces;
        PuzzleStateManager::SetPuzzleStateAfterLevelFinish();
        Pass(3);
    }
    static int Completed() { return PlayerPrefs::GetInt(GameDataController::kHighestPuzzleIndexKey, 0); }

    std::unique_ptr<RemoteConfigRig> rig;
    WeeklyEvent::WeeklyEventController* weekly = nullptr;
    DailyEvent::DailyEventController* daily = nullptr;
};

TEST_F(EventLevelEndKillTest, ALevelsPiecesAreStoredWithItsCompletionExactlyOnce) {
    for (const char* point : {PuzzleStateManager::kCompletionKillPoint, PuzzleStateManager::kCompletionSavedKillPoint}) {
        SCOPED_TRACE(point);
        Start();
        FreshStore({{GameDataController::kHighestPuzzleIndexKey, 30}});
        EXPECT_KILLED_AT(point, {
            Start();
            FinishLevel(3);
        });
        if (InKilledChild()) continue;
        const bool saved = std::string(point) == PuzzleStateManager::kCompletionSavedKillPoint;
        Start();
        ASSERT_EQ(weekly->state, LiveEvents::LiveEventState::Playing);
        ASSERT_EQ(daily->state, LiveEvents::LiveEventState::Playing);
        EXPECT_EQ(Completed(), saved ? 31 : 30);
        EXPECT_EQ(WeeklyStore::GetCollectableCount(), saved ? 3 : 0);
        EXPECT_EQ(weekly->TotalCollectableCount, saved ? 3 : 0);
        EXPECT_EQ(DailyStore::GetCollectableCount(), saved ? 1 : 0);
        EXPECT_EQ(weekly->LevelEndPieces, 0) << "nothing of the earlier run is left to show";
        // The next level adds its own pieces, once.
        FinishLevel(2);
        EXPECT_EQ(WeeklyStore::GetCollectableCount(), (saved ? 3 : 0) + 2);
        EXPECT_EQ(DailyStore::GetCollectableCount(), (saved ? 1 : 0) + 1);
        EXPECT_EQ(weekly->LevelEndPieces, 2);
        EXPECT_EQ(daily->LevelEndPieces, 1);
    }
}

}  // namespace
