/*
 * Tests the seasonal home backgrounds, the drifting clouds and the day key of the daily reward.
 * Seasons and day keys are plain functions of a date and are checked from tables around their
 * boundaries. The background and cloud tests need a live Engine::World, because they look at which
 * objects are active and where they stand. Cloud numbers are drawn within ranges when the object
 * wakes, so that test checks bounds and relations instead of fixed values.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/home/MainMenuThemeController.h"
#include "game/screens/home/MainScreenRewardedButton.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::DateTime;
using Manager::MainMenuSeason;
using Manager::MainMenuThemeController;

// The dates come in pairs around each change, such as 19 March for winter and 20 March for spring.
// Winter runs over the end of the year, from 21 December to 19 March, so it cannot be found with a
// single "from and to" comparison of dates.
TEST(HomeSeasonTest, SeasonsChangeOnTheirFirstDays) {
    const struct {
        int month, day;
        MainMenuSeason season;
    } cases[] = {
        {3, 19, MainMenuSeason::Winter}, {3, 20, MainMenuSeason::Spring}, {6, 20, MainMenuSeason::Spring},
        {6, 21, MainMenuSeason::Summer}, {9, 21, MainMenuSeason::Summer}, {9, 22, MainMenuSeason::Fall},
        {12, 20, MainMenuSeason::Fall},  {12, 21, MainMenuSeason::Winter}, {1, 1, MainMenuSeason::Winter},
        {12, 31, MainMenuSeason::Winter}, {2, 29, MainMenuSeason::Winter},
    };
    for (const auto& c : cases) {
        // The year plays no part.
        for (int year : {2024, 2026}) {
            // 29 February exists only in the leap year of the two, so the date cannot be built for
            // 2026.
            if (c.month == 2 && c.day == 29 && year != 2024) continue;
            EXPECT_EQ(MainMenuThemeController::GetSeason(DateTime(year, c.month, c.day, 23, 59)), c.season)
                << c.month << "/" << c.day << " " << year;
        }
    }
}

// Four backgrounds under one root, all active at the start, so that a test can see which of them
// the controller turns off.
class ThemeSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject* root = Engine::GameObject::Create("Backgrounds");
        controller = root->AddComponent<MainMenuThemeController>();
        // Only the first entry spells out std::pair: the list takes its element type from that
        // one, and the bare braces after it convert to the same type.
        for (auto [ref, name] : {std::pair{&controller->springTheme, "Spring"}, {&controller->summerTheme, "Summer"},
                                 {&controller->fallTheme, "Fall"}, {&controller->winterTheme, "Winter"}}) {
            Engine::GameObject* theme = Engine::GameObject::Create(name, root);
            theme->AddComponent<Engine::Image>();
            *ref = theme;
        }
    }
    Engine::World world;
    MainMenuThemeController* controller = nullptr;
};

TEST_F(ThemeSceneTest, KeepsExactlyTheSeasonsBackgroundActive) {
    controller->ApplyTheme(MainMenuSeason::Fall);
    EXPECT_FALSE(controller->springTheme->ActiveSelf());
    EXPECT_FALSE(controller->summerTheme->ActiveSelf());
    EXPECT_TRUE(controller->fallTheme->ActiveSelf());
    EXPECT_FALSE(controller->winterTheme->ActiveSelf());
    EXPECT_EQ(controller->CurrentTheme(), controller->fallTheme.Get());
    EXPECT_EQ(controller->CurrentSpriteRenderer(), controller->fallTheme->GetComponent<Engine::Image>());
}

TEST_F(ThemeSceneTest, AHiddenBackgroundStaysHidden) {
    for (auto* theme : {&controller->springTheme, &controller->summerTheme, &controller->fallTheme, &controller->winterTheme})
        (*theme)->SetActive(false);
    // With all four backgrounds off, the season is still recorded but nothing is switched on.
    controller->ApplyTheme(MainMenuSeason::Winter);
    EXPECT_FALSE(controller->winterTheme->ActiveSelf());
    EXPECT_EQ(controller->CurrentSeason(), MainMenuSeason::Winter);
}

TEST_F(ThemeSceneTest, AMissingSeasonKeepsThePreviousBackground) {
    controller->ApplyTheme(MainMenuSeason::Summer);
    // Emptying the reference stands for a background that was never assigned. The season must stay
    // Summer too, so that it keeps matching the picture still shown.
    controller->springTheme = {};
    Engine::ScopedLogCapture log;
    controller->ApplyTheme(MainMenuSeason::Spring);
    EXPECT_TRUE(log.Contains("MainMenuThemeController: Spring theme is not assigned"));
    EXPECT_EQ(controller->CurrentSeason(), MainMenuSeason::Summer);
    EXPECT_TRUE(controller->summerTheme->ActiveSelf());
}

TEST(CloudTest, ACloudRightOfItsEndDriftsLeftFirstThenLoopsLeftToRight) {
    Engine::World world;
    Engine::GameObject* object = Engine::GameObject::Create("Cloud", nullptr, false);
    // The position is set while the object is inactive, because waking takes it as the start of
    // the first drift.
    object->transform()->localPosition.x = 3000;
    auto* cloud = object->AddComponent<Controller::CloudMovementController>();
    object->SetActive(true);  // wakes: draws its numbers from where it stands
    const float width = 1080;  // the default screen
    EXPECT_FLOAT_EQ(cloud->startPositionX, 3000);
    // At a width of 1080 the loop starts between -1296 and -972 and ends between 972 and 1296, so
    // it begins and finishes beyond half a screen from the centre.
    EXPECT_GE(cloud->loopMovementStartX, -1.2f * width);
    EXPECT_LE(cloud->loopMovementStartX, -0.9f * width);
    EXPECT_GE(cloud->loopMovementEndX, 0.9f * width);
    EXPECT_LE(cloud->loopMovementEndX, 1.2f * width);
    EXPECT_GE(cloud->loopMovementDuration, 45);
    EXPECT_LE(cloud->loopMovementDuration, 64);
    EXPECT_FLOAT_EQ(cloud->loopMovementDuration, std::floor(cloud->loopMovementDuration));
    // The first drift keeps the pace of one screen width per loop duration. With an end at 1000
    // and a loop of 50 s, the 2000 units to cover take about 92.6 s.
    EXPECT_NEAR(cloud->firstMovementDuration, cloud->loopMovementDuration * (3000 - cloud->loopMovementEndX) / width, 1e-3);

    // Two seconds here and three more below stay well inside the first drift, whose shortest
    // possible length is about 71 s (45 s times 1704 / 1080).
    for (int i = 0; i < 60 * 2; ++i) world.Step(1.0 / 60);
    const float early = object->transform()->localPosition.x;
    EXPECT_LT(early, 3000);  // leftwards towards its end
    EXPECT_GT(early, cloud->loopMovementEndX);
    for (int i = 0; i < 60 * 3; ++i) world.Step(1.0 / 60);
    EXPECT_LT(object->transform()->localPosition.x, early);

    object->SetActive(false);
    EXPECT_FLOAT_EQ(object->transform()->localPosition.x, 3000);  // back where it started

    // A cloud already in its loops moves left to right.
    object->transform()->localPosition.x = 3000;
    object->SetActive(true);
    // Read after waking again, so it belongs to the current run; the extra half second carries the
    // cloud into its first loop.
    const double first = cloud->firstMovementDuration + 0.5;
    for (int i = 0; i < static_cast<int>(60 * first); ++i) world.Step(1.0 / 60);
    const float inLoop = object->transform()->localPosition.x;
    // One more second cannot reach the end of a loop of at least 45 s, so a jump back to the start
    // cannot upset the comparison.
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    EXPECT_GT(object->transform()->localPosition.x, inLoop);
    EXPECT_GE(inLoop, cloud->loopMovementStartX - 1);
}

// The stored key must tell whole dates apart and ignore the time: 08:00 and 23:59 on 4 May are one
// day, while 23:59 and the midnight a minute later are two. 31 December 2026 is day 365 of its
// year, so the last check would match if only the day of the year were compared.
TEST(DailyRewardedDayTest, TheStoredDayIsTheWholeLocalDate) {
    using DailyRewarded::MainScreenRewardedButton;
    const struct {
        DateTime collected;
        DateTime today;
        bool sameDay;
    } cases[] = {
        {DateTime(2026, 5, 4, 8, 0), DateTime(2026, 5, 4, 23, 59), true},
        {DateTime(2026, 5, 4, 23, 59), DateTime(2026, 5, 5, 0, 0), false},
        {DateTime(2026, 12, 31, 23, 0), DateTime(2027, 1, 1, 0, 30), false},
        // The same day of the year, a year later, is a new day.
        {DateTime(2025, 12, 31, 12, 0), DateTime(2026, 12, 31, 12, 0), false},
        {DateTime(2024, 2, 29, 12, 0), DateTime(2028, 2, 29, 12, 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainScreenRewardedButton::IsSameDay(MainScreenRewardedButton::DayKey(c.collected), c.today), c.sameDay)
            << MainScreenRewardedButton::DayKey(c.collected) << " vs " << MainScreenRewardedButton::DayKey(c.today);
    // A day of the year stored by an older version never matches a date.
    EXPECT_FALSE(MainScreenRewardedButton::IsSameDay(365, DateTime(2026, 12, 31)));
}

}  // namespace
