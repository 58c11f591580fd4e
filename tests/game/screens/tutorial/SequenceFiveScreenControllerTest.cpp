/*
 * Runs the five-step streak controller in a navigation scene on simulated time. A gift end date in
 * the player preferences decides the state the controller takes at its start, so each test seeds
 * or omits that date through StartWith before the controller exists, then steps time with RunFor
 * and reads the public fields. From there the tests follow the countdown out of the gift period,
 * and the level ends that lead an active streak to its claim. The preferences are shared by all
 * the tests, so the fixture clears them before the scene is set up and again afterwards.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/text/Text.h"
#include "game/screens/tutorial/SequenceFiveScreenController.h"
#include "tests/game/core/navigation/NavigationTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Engine::DateTime;
using Engine::PlayerPrefs;
using Engine::TimeSpan;
using NavigationTest::NavigationScene;
using Streak = SequenceFiveScreenController;

class StreakTest : public NavigationScene {
protected:
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        NavigationScene::SetUp();
    }
    void TearDown() override { PlayerPrefs::DeleteAll(); }
    // Starts the game with the stored gift end date as given (none for an empty text).
    Streak* StartWith(const std::string& storedEnd) {
        // The date has to be stored before the component is added, since the controller reads it
        // while starting up; the short run below gives that start its frames.
        if (!storedEnd.empty()) PlayerPrefs::SetString(Streak::DATETIME_FOR_SEQUENCE_GIFT_END_PLAYER_PREF_KEY, storedEnd);
        Engine::GameObject* object = Engine::GameObject::Create("SequenceFiveScreenController");
        AddSequenceFiveScreenController(object);
        RunFor(0.1);
        return object->GetComponent<Streak>();
    }
    // Negative hours give a date in the past. Going through the controller's own writer keeps the
    // text in the format it reads back.
    static std::string InHours(double hours) { return Streak::WriteDate(DateTime::Now() + TimeSpan::FromHours(hours)); }
};

TEST_F(StreakTest, AFreshInstallStaysInactive) {
    Streak* streak = StartWith("");
    EXPECT_EQ(streak->State, SequenceFiveState::DeActive);
    EXPECT_EQ(streak->sequenceIndex, 0);
    EXPECT_TRUE(PlayerPrefs::HasKey(Streak::DATETIME_FOR_DEACTIVE_SEQUENCE_DURATION_START_PLAYER_PREF_KEY));
    EXPECT_FALSE(PlayerPrefs::HasKey(Streak::DATETIME_FOR_SEQUENCE_GIFT_END_PLAYER_PREF_KEY));
    // The start time is written as ISO 8601 and reads back.
    const std::string start = PlayerPrefs::GetString(Streak::DATETIME_FOR_DEACTIVE_SEQUENCE_DURATION_START_PLAYER_PREF_KEY);
    // A date such as 2099-12-31 takes ten characters, so the T that opens the time part sits at
    // index 10.
    EXPECT_EQ(start.find('T'), 10u) << start;
    EXPECT_NE(Streak::ReadDate(start), DateTime::MinValue());
    // The level-end check keeps it inactive.
    streak->CheckSequenceOnLevelEnd();
    EXPECT_EQ(streak->State, SequenceFiveState::DeActive);
}

TEST_F(StreakTest, TheStoredGiftEndDecidesTheStateAtTheStart) {
    const struct {
        std::string stored;
        SequenceFiveState state;
    } cases[] = {
        {InHours(1), SequenceFiveState::Gift},
        {InHours(-1), SequenceFiveState::DeActive},
        {"not a date", SequenceFiveState::DeActive},
        {"12/31/2099 10:00:00 PM", SequenceFiveState::Gift},  // an older build's culture text still reads
        {"31.12.2099 22:00:00", SequenceFiveState::Gift},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Without this the start date written by an inactive case would still be stored in the
        // next one and spoil its HasKey check.
        PlayerPrefs::DeleteAll();
        Streak* streak = StartWith(c.stored);
        EXPECT_EQ(streak->State, c.state);
        EXPECT_EQ(streak->IsTimerRunning(), c.state == SequenceFiveState::Gift);
        // The start date is written only outside a gift period.
        EXPECT_EQ(PlayerPrefs::HasKey(Streak::DATETIME_FOR_DEACTIVE_SEQUENCE_DURATION_START_PLAYER_PREF_KEY),
                  c.state == SequenceFiveState::DeActive);
        // The old controller goes, and a few frames pass, before the next case creates its own.
        Engine::GameObject::Destroy(streak->gameObject());
        RunFor(0.05);
    }
}

TEST_F(StreakTest, TheGiftPeriodEndsWhenItsCountdownRunsOutAndAPauseRestartsIt) {
    Streak* streak = StartWith(Streak::WriteDate(DateTime::Now() + TimeSpan::FromSeconds(5)));
    ASSERT_EQ(streak->State, SequenceFiveState::Gift);
    world.SendApplicationPause(true);
    EXPECT_FALSE(streak->IsTimerRunning());
    world.SendApplicationPause(false);
    EXPECT_TRUE(streak->IsTimerRunning());
    // Runs past the 5 s end with a margin, so the countdown restarted after the pause has to
    // finish by itself.
    RunFor(6.5);
    EXPECT_EQ(streak->State, SequenceFiveState::DeActive);
    EXPECT_EQ(streak->sequenceIndex, 0);
    EXPECT_FALSE(streak->IsTimerRunning());
}

TEST_F(StreakTest, AnActiveStreakStepsAtEachLevelEndAndTheFifthBringsTheGift) {
    Streak* streak = StartWith("");
    streak->State = SequenceFiveState::Active;  // what a starting feature would do
    for (int step = 1; step <= 4; ++step) {
        // The index rises and input is blocked within the call itself; the slider text, the hidden
        // panel and the released input are checked after the 3 s animation time. Step 3, for
        // example, ends on "3/5".
        streak->CheckSequenceOnLevelEnd();
        EXPECT_EQ(streak->sequenceIndex, step);
        EXPECT_TRUE(ui->IsInputBlocked());
        RunFor(3.0);
        EXPECT_FALSE(ui->IsInputBlocked());
        EXPECT_EQ(streak->sliderStepText->GetText(), std::to_string(step) + "/5");
        EXPECT_FALSE(streak->canvasGroup->gameObject()->ActiveSelf());
    }
    streak->CheckSequenceOnLevelEnd();
    EXPECT_EQ(streak->sequenceIndex, 5);
    // The inactive start had written this date; the fifth step removes it at once, before the
    // claim.
    EXPECT_FALSE(PlayerPrefs::HasKey(Streak::DATETIME_FOR_DEACTIVE_SEQUENCE_DURATION_START_PLAYER_PREF_KEY));
    RunFor(4.0);
    // Unlike the first four steps, the panel stays up here: it waits for the claim with the slider
    // full, 5 of 5 being 1.
    EXPECT_TRUE(streak->claimButton->gameObject()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(streak->SequenceSliderValue(), 1);
    streak->claimButton->Press();
    EXPECT_EQ(streak->State, SequenceFiveState::Gift);
    RunFor(1.0);
    EXPECT_FALSE(streak->canvasGroup->gameObject()->ActiveSelf());
    // The claim sets no end date: the next start is inactive again.
    EXPECT_FALSE(PlayerPrefs::HasKey(Streak::DATETIME_FOR_SEQUENCE_GIFT_END_PLAYER_PREF_KEY));
}

}  // namespace
