// The weekly avatar event's state by level, weekday and week, its new weeks (the earlier week
// wrapped up, a reached avatar granted once), the level end's commit and the won list.

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/AvatarEventLocalInfoController.h"
#include "game/core/grants/Grants.h"
#include "game/core/data/AvatarSO.h"
#include "game/events/avatar_event/AvatarEventController.h"
#include "game/events/avatar_event/AvatarEventLocalInfoController.h"
#include "tests/game/events/LiveEventRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AvatarEvent::AvatarEventController;
using Engine::DateTime;
using LiveEvents::LiveEventState;
using Storage = AvatarEvent::AvatarEventLocalInfoController;

class AvatarEventTest : public LiveEventTest::LiveEventRig {
protected:
    void SetUp() override {
        LiveEventRig::SetUp();
        ::AvatarEventLocalInfoController::ResetForTests();
    }
    void TearDown() override {
        ::AvatarEventLocalInfoController::ResetForTests();
        LiveEventRig::TearDown();
    }
    AvatarEventController* Start(int levels) {
        Levels(levels);
        if (controller) Engine::GameObject::Destroy(controller->gameObject());
        world.Step();
        controller = Engine::GameObject::Create("AvatarEventController")->AddComponent<AvatarEventController>();
        world.Step();
        return controller;
    }
    AvatarEventController* controller = nullptr;
};

// 2026-12-31 is a Thursday of ISO week 53; 2027-01-07 a Thursday of week 1.
TEST_F(AvatarEventTest, TheStateFollowsTheLevelsTheLocalWeekdayAndTheWonAvatar) {
    struct Case {
        const char* what;
        DateTime local;
        int levels;
        std::vector<int> won;
        LiveEventState state;
    };
    const int week53 = AvatarEventController::AvatarIndexOfWeek(53);
    const Case cases[] = {
        {"below the show level", DateTime(2026, 12, 31, 10, 0, 0), 13, {}, LiveEventState::DontShow},
        {"between show and start level, on the day", DateTime(2026, 12, 31, 10, 0, 0), 20, {}, LiveEventState::Locked},
        {"between show and start level, another day", DateTime(2026, 12, 29, 10, 0, 0), 28, {}, LiveEventState::Locked},
        {"Thursday", DateTime(2026, 12, 31, 0, 0, 1), 29, {}, LiveEventState::Playing},
        {"Thursday's last second", DateTime(2026, 12, 31, 23, 59, 59), 40, {}, LiveEventState::Playing},
        {"Wednesday", DateTime(2026, 12, 30, 23, 59, 59), 40, {}, LiveEventState::None},
        {"Friday", DateTime(2027, 1, 1, 0, 0, 1), 40, {}, LiveEventState::None},
        {"the week's avatar won", DateTime(2026, 12, 31, 10, 0, 0), 40, {week53}, LiveEventState::DontShow},
        {"last week's avatar won", DateTime(2027, 1, 7, 10, 0, 0), 40, {week53}, LiveEventState::Playing},
    };
    for (const Case& c : cases) {
        Engine::PlayerPrefs::DeleteAll();
        ::AvatarEventLocalInfoController::ResetForTests();
        for (int index : c.won) ::AvatarEventLocalInfoController::AddCollectedAvatarIndex(index);
        SetLocalTime(c.local);
        Start(c.levels);
        EXPECT_EQ(controller->state, c.state) << c.what;
    }
}

TEST_F(AvatarEventTest, AWindowThatDoesNotWrapTheWeekNeverOpens) {
    Remote(R"({"avatar_event_start_day":6,"avatar_event_end_day":0})");
    for (int day = 0; day < 7; ++day) {
        SetLocalTime(DateTime(2026, 12, 27 + day, 12, 0, 0));
        Start(40);
        EXPECT_EQ(controller->state, LiveEventState::None) << day;
    }
}

TEST_F(AvatarEventTest, IsoWeeksAtTheYearEdges) {
    EXPECT_EQ(Storage::GetIso8601WeekOfYear(DateTime(2024, 12, 30)), 1);
    EXPECT_EQ(Storage::GetIso8601WeekOfYear(DateTime(2024, 12, 29)), 52);
    EXPECT_EQ(Storage::GetIso8601WeekOfYear(DateTime(2026, 12, 31)), 53);
    EXPECT_EQ(Storage::GetIso8601WeekOfYear(DateTime(2027, 1, 3)), 53);
    EXPECT_EQ(Storage::GetIso8601WeekOfYear(DateTime(2027, 1, 4)), 1);
}

TEST_F(AvatarEventTest, EachWeekIsPlayedAnewAndAReachedAvatarIsGrantedOnce) {
    // Week 53: the player gathers 60, and the grant never ran (a store written before the
    // commit granted it).
    SetLocalTime(DateTime(2026, 12, 31, 10, 0, 0));
    Start(40);
    ASSERT_EQ(controller->state, LiveEventState::Playing);
    EXPECT_EQ(Storage::GetSavedWeekOfYear(), 53);
    Storage::SetCollectableCount(60);

    // The next Thursday is a new week: week 53's avatar is granted then, the counts start at 0.
    SetLocalTime(DateTime(2027, 1, 7, 10, 0, 0));
    Start(40);
    EXPECT_EQ(controller->state, LiveEventState::Playing);
    EXPECT_EQ(Storage::GetSavedWeekOfYear(), 1);
    EXPECT_EQ(controller->TotalCollectableCount, 0);
    EXPECT_TRUE(Storage::IsAvatarCollected(AvatarEventController::AvatarIndexOfWeek(53)));
    EXPECT_EQ(Storage::GetCollectedAvatarIndexes().size(), 1u);

    // A week not reached grants nothing when it is wrapped up.
    controller->CollectableCountForInLevel = 12;
    controller->CommitLevelCollectables();
    SetLocalTime(DateTime(2027, 1, 14, 10, 0, 0));
    Start(40);
    EXPECT_EQ(Storage::GetSavedWeekOfYear(), 2);
    EXPECT_FALSE(Storage::IsAvatarCollected(AvatarEventController::AvatarIndexOfWeek(1)));
    EXPECT_EQ(Storage::GetCollectedAvatarIndexes().size(), 1u);

    // A goal reached in this week whose grant never ran is paid by the week's next start.
    Storage::SetCollectableCount(60);
    Start(40);
    EXPECT_TRUE(Storage::IsAvatarCollected(AvatarEventController::AvatarIndexOfWeek(2)));
    EXPECT_EQ(Storage::GetCollectedAvatarIndexes().size(), 2u);
}

// Each ISO week has its avatar among the catalogue's week avatars; week 53 shares week 52's,
// since the next index is the first club avatar, which an event must not hand out.
TEST(AvatarEventWeeks, EveryWeekMapsToAWeekAvatarAndWeek53SharesWeek52s) {
    const AvatarSO& catalogue = AvatarSO::Catalogue();
    EXPECT_EQ(AvatarEventController::AvatarIndexOfWeek(1), 15);
    EXPECT_EQ(AvatarEventController::AvatarIndexOfWeek(52), 66);
    EXPECT_EQ(AvatarEventController::AvatarIndexOfWeek(53), 66);
    for (int week = 1; week <= 53; ++week)
        EXPECT_NE(catalogue.GetCollectedAvatarSprite(AvatarEventController::AvatarIndexOfWeek(week)), nullptr) << week;
}

TEST_F(AvatarEventTest, TheLevelEndCommitQueuesThePopupOnTheFirstCollectablesAndAtTheGoal) {
    SetLocalTime(DateTime(2026, 12, 31, 10, 0, 0));
    Start(40);
    EXPECT_FALSE(controller->CommitLevelCollectables()) << "a level without collectables";
    controller->CollectableCountForInLevel = 3;
    EXPECT_TRUE(controller->CommitLevelCollectables()) << "the first level with some";
    controller->CollectableCountForInLevel = 40;
    EXPECT_FALSE(controller->CommitLevelCollectables());
    controller->CollectableCountForInLevel = 20;
    EXPECT_TRUE(controller->CommitLevelCollectables()) << "the goal";
    EXPECT_EQ(Storage::GetCollectableCount(), 63);
    EXPECT_EQ(controller->CollectableCountForInLevel, 0);
    EXPECT_EQ(controller->GetUnClaimedGiftCount(), 1);

    // The goal's commit granted the week's avatar; whoever delivers it again adds nothing.
    EXPECT_TRUE(Storage::IsAvatarCollected(AvatarEventController::AvatarIndexOfWeek(53)));
    EXPECT_EQ(Lexora::Grants::Give(controller->AvatarGrant()), Lexora::GrantResult::AlreadyGranted);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(::AvatarEventLocalInfoController::kCollectedAvatarsKey),
              std::to_string(AvatarEventController::AvatarIndexOfWeek(53)));
    // Closing the popup then decides again: the week's avatar is won.
    Engine::Task<void> closed = controller->OnPopUpClosed();
    EXPECT_EQ(controller->state, LiveEventState::DontShow);
}

TEST_F(AvatarEventTest, TheWonListKeepsItsOrderAndSkipsRepeatsAndDamagedEntries) {
    Engine::PlayerPrefs::SetString(::AvatarEventLocalInfoController::kCollectedAvatarsKey, "15,,22");
    EXPECT_EQ(Storage::GetCollectedAvatarIndexes(), (std::vector<int>{15, 22}));
    ::AvatarEventLocalInfoController::AddCollectedAvatarIndex(22);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(::AvatarEventLocalInfoController::kCollectedAvatarsKey), "15,,22") << "nothing written";
    ::AvatarEventLocalInfoController::AddCollectedAvatarIndex(30);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(::AvatarEventLocalInfoController::kCollectedAvatarsKey), "15,22,30");
    // A damaged entry is skipped, the others are kept (none of the player's avatars is lost).
    ::AvatarEventLocalInfoController::ResetForTests();
    Engine::PlayerPrefs::SetString(::AvatarEventLocalInfoController::kCollectedAvatarsKey, "15,x");
    EXPECT_EQ(Storage::GetCollectedAvatarIndexes(), (std::vector<int>{15}));
}

TEST_F(AvatarEventTest, TheCountdownTextInPlayingEndsAtMidnightAndInNoneNamesTheNextThursday) {
    SetLocalTime(DateTime(2026, 12, 31, 22, 0, 0));
    Start(40);
    ASSERT_EQ(controller->state, LiveEventState::Playing);
    EXPECT_FALSE(controller->GetRemainingTime().empty());
    EXPECT_EQ(controller->GetRemainingTime().rfind("long_format", 0), std::string::npos);
    SetLocalTime(DateTime(2027, 1, 4, 10, 0, 0));  // Monday: three days to Thursday
    Start(40);
    ASSERT_EQ(controller->state, LiveEventState::None);
    EXPECT_EQ(controller->GetRemainingTime().rfind("long_format", 0), 0u);
    EXPECT_EQ(controller->GetNextEventDate(), DateTime(2027, 1, 7));
}

}  // namespace
