// Home at a high level with every side button a feature can show at once (the profile, the
// tournament, the daily tasks, the live events and the daily puzzle on the left; the wheel, the
// race, the offer wall and the weekly avatar event on the right), at a phone and a tablet shape
// held upright and sideways: each column stacks its buttons from its top in its order, no two
// buttons a player can see overlap (the currency bar's included), a button that goes away
// leaves no gap, and the level end's race and avatar buttons keep home's places. Each frame is
// kept under build/<dir>/artifacts/ for a person to look at.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/competition/TournamentController.h"
#include "game/competition/nest_quest/NestQuestController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/media/EventButtonPositionHelper.h"
#include "game/events/avatar_event/AvatarEventController.h"
#include "game/online/offer_wall/AlmediaRemoteConfig.h"
#include "game/online/offer_wall/AlmediaService.h"
#include "game/screens/avatar_event/AvatarEventButton.h"
#include "game/screens/daily_tasks/DailyTaskButton.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/home/MainScreenRewardedButton.h"
#include "game/screens/nest_quest/NestQuestEventButton.h"
#include "game/screens/offer_wall/AlmediaMainButton.h"
#include "tests/game/screens/home/LateHomeGame.h"
#include "tests/support/LayoutCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Manager::MainScreenManager;
using Tournament::TournamentStatus;

using HomeTest::Shape;
const Shape kShapes[] = {{720, 1280}, {1280, 720}, {1536, 2048}, {2048, 1536}};

constexpr const char* kOfferWallOn =
    R"({"unlinked_active":true,"linked_active":true,"start_level":10,"show_info_first":true,"link_reward":25,)"
    R"("cash_reward":"$5","reshow_after_days":3,"reshow_interval_days":7,"daily_show_count":2,"level_interval":3,)"
    R"("session_delay_minutes":0})";

Engine::RectTransform* RectOf(Engine::Component* c) { return static_cast<Engine::RectTransform*>(c->transform()); }

// The rect's top and bottom edges in its canvas units, from its anchored place.
float TopOf(const Engine::RectTransform* r) { return r->AnchoredPosition().y + (1 - r->Pivot().y) * r->SizeDelta().y; }
float BottomOf(const Engine::RectTransform* r) { return r->AnchoredPosition().y - r->Pivot().y * r->SizeDelta().y; }

class HomeSideColumns : public HomeTest::LateHomeGame, public ::testing::WithParamInterface<Shape> {
protected:
    Shape ScreenShape() const override { return GetParam(); }
    void SetUp() override {
        HomeTest::LateHomeGame::SetUp();
        home = MainScreenManager::instance().Get();
        ASSERT_NE(home, nullptr);
    }
    void TearDown() override {
        Lexora::Almedia::AlmediaService::DebugForceEligible() = false;
        HomeTest::LateHomeGame::TearDown();
    }
    void Check(const std::string& name) {
        const Shape s = GetParam();
        TestSupport::CheckLayoutAndKeepFrame(world, "home-columns-" + name + "-" + std::to_string(s.width) + "x" + std::to_string(s.height));
    }
    void SetTournament(TournamentStatus status) {
        Tournament::TournamentController::instance()->TournamentInfo.TournamentStatus = status;
        Tournament::TournamentController::StatusChanged().Invoke(status);
    }
    void SetRace(NestQuestStatus status) {
        NestQuestController::instance()->NestQuestInfo.Status = status;
        NestQuestController::StatusSet().Invoke(status);
    }

    MainScreenManager* home = nullptr;
};

TEST_P(HomeSideColumns, EveryButtonOnStacksInOrderWithoutOverlapsAndAHiddenOneLeavesNoGap) {
    SetTournament(TournamentStatus::Playing);
    SetRace(NestQuestStatus::Playing);
    AvatarEvent::AvatarEventController::instance()->CheckEvent();
    std::string error;
    ASSERT_TRUE(Lexora::Almedia::AlmediaRemoteConfig::TrySetDebugConfigOverride(kOfferWallOn, error)) << error;
    Lexora::Almedia::AlmediaService::DebugForceEligible() = true;
    Lexora::Almedia::AlmediaService::DebugRefreshGates();
    // The day's rewarded video collected: the leaderboard takes the lower right place.
    DailyRewarded::MainScreenRewardedButton::DailyRewardRewarded().Invoke();
    world.StepFor(2.0);
    Booster::LeaderboardButton* leaderboard = home->leaderboardButton.Get();
    ASSERT_FLOAT_EQ(leaderboard->Position(), leaderboard->showPosition);

    auto* race = NestQuest::NestQuestEventButton::Current();
    auto* avatar = AvatarEvent::AvatarEventButton::Current();
    auto* offer = Lexora::Almedia::UI::AlmediaMainButton::Instance();
    auto* tasks = DailyTask::DailyTaskButton::Current();
    ASSERT_TRUE(race && race->IsShownInColumn());
    ASSERT_TRUE(AvatarEvent::AvatarEventButton::ShownAtHome());
    ASSERT_TRUE(offer && offer->Shown());
    ASSERT_TRUE(tasks && DailyTask::DailyTaskButton::ShownAtHome());
    Check("all");

    // The right column, top to bottom, each button under the one above it.
    Engine::RectTransform* wheel = RectOf(home->spinButtonMainScreen.Get());
    const Engine::RectTransform* right[] = {wheel, RectOf(race), RectOf(offer), RectOf(avatar)};
    EXPECT_FLOAT_EQ(TopOf(wheel), GameConstants::SideColumnRightTopY);
    for (size_t i = 1; i < std::size(right); ++i)
        EXPECT_LE(TopOf(right[i]), BottomOf(right[i - 1]) - GameConstants::SideColumnSpacing) << i;
    // The left column: the profile at its top, the tournament and the daily tasks under it.
    Engine::RectTransform* profile = RectOf(home->profileButton.Get());
    auto* taskSlot = static_cast<Engine::RectTransform*>(tasks->eventButtonPositionHelper->transform());
    EXPECT_FLOAT_EQ(TopOf(profile), GameConstants::SideColumnLeftTopY);
    EXPECT_LE(TopOf(taskSlot), BottomOf(profile) - 2 * GameConstants::SideColumnSpacing - 170);

    // The race ends for the player: the offer wall and the avatar move up, with no gap.
    const float offerTop = TopOf(RectOf(offer));
    SetRace(NestQuestStatus::None);
    world.StepFor(1.0);
    EXPECT_FLOAT_EQ(TopOf(RectOf(offer)), BottomOf(wheel) - GameConstants::SideColumnSpacing);
    EXPECT_GT(TopOf(RectOf(offer)), offerTop);
    // No tournament: the daily tasks take its place under the profile.
    SetTournament(TournamentStatus::DontShow);
    world.StepFor(1.0);
    EXPECT_FLOAT_EQ(TopOf(taskSlot), BottomOf(profile) - GameConstants::SideColumnSpacing);
    Check("fewer");

    // Back to all: the level end's race and avatar buttons keep the places home gave them.
    SetTournament(TournamentStatus::Playing);
    SetRace(NestQuestStatus::Playing);
    world.StepFor(1.0);
    const float raceY = RectOf(race)->AnchoredPosition().y, avatarY = RectOf(avatar)->AnchoredPosition().y;
    // Home's canvas goes as the level end takes the screen.
    home->HideMainScreenButtons();
    home->canvasGroup->gameObject()->SetActive(false);
    world.StepFor(1.0);
    race->Show();
    avatar->Show();
    world.StepFor(1.0);
    EXPECT_FLOAT_EQ(RectOf(race)->AnchoredPosition().y, raceY);
    EXPECT_FLOAT_EQ(RectOf(avatar)->AnchoredPosition().y, avatarY);
}

INSTANTIATE_TEST_SUITE_P(FourShapes, HomeSideColumns, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
