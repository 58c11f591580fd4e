// The tournament button's level-end part on its own: the show with the rank before the level,
// the reveal (collectables flying in, "+n", the new rank, the pulse when the rank improved),
// and what it queues on the level end's popup queue (the start popup for a new tournament, the
// season's screen once after the first level in a tournament).

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/competition/TournamentController.h"
#include "game/competition/TournamentLocalInfoController.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/events/common/EventButtonCollectable.h"
#include "game/screens/tournament/TournamentButton.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Tournament::TournamentButton;
using Tournament::TournamentController;
using Tournament::TournamentStatus;

// Puts only the tournament controller, the level-end controller and the button into a bare world.
// The popup queue and the preferences are static, so they are cleared both before and after each
// test.
class TournamentButtonAtLevelEnd : public ::testing::Test {
protected:
    // Holds the objects that the raw pointers below refer to; the fixture deletes none of them
    // itself.
    Engine::World world;
    TournamentController* tournament = nullptr;
    TournamentButton* button = nullptr;

    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        LevelEndScreenController::popupQueue().clear();
        tournament = Engine::GameObject::Create("TournamentController")->AddComponent<TournamentController>();
        Engine::GameObject::Create("LevelEndScreenController")->AddComponent<LevelEndScreenController>();
        Engine::GameObject* root = Engine::GameObject::Create("Main");
        Tournament::AddTournamentLevelEndButton(root);
        // One step lets the new components start before AtLevelEnd is asked for the button.
        world.Step();
        button = TournamentButton::AtLevelEnd();
        // A fatal failure in SetUp keeps the test body from running, so the tests use button
        // without a null check.
        ASSERT_NE(button, nullptr);
    }
    void TearDown() override {
        LevelEndScreenController::popupQueue().clear();
        Engine::PlayerPrefs::DeleteAll();
    }
    // Writes straight into the controller's public state, so a test can combine status, count and
    // ranks freely. It has to run before ShowEventButton, which already displays the previous
    // rank.
    void Set(TournamentStatus status, int collected, int previousRank, int rank) {
        tournament->TournamentInfo.TournamentStatus = status;
        tournament->collectableCountForInLevel = collected;
        tournament->TournamentInfo.Details.PreviousRank = previousRank;
        tournament->TournamentInfo.Details.Rank = rank;
    }
    int Queued() { return static_cast<int>(LevelEndScreenController::popupQueue().size()); }
    int Shown() {
        return static_cast<int>(std::count_if(button->eventButtonCollectables.begin(), button->eventButtonCollectables.end(),
                                              [](const auto& c) { return !c->IsHidden(); }));
    }
    // Plays the show, then the reveal, as the level end does; returns the reveal.
    Engine::Sequence RunLevelEnd() {
        // The half second lets the slide-in end before the reveal starts. The returned reveal has
        // only begun: the caller steps the world to play it.
        Engine::Sequence show = button->ShowEventButton();
        world.StepFor(0.5);
        return button->AnimateEventButton();
    }
};

TEST_F(TournamentButtonAtLevelEnd, TheRevealFliesTheWonCollectablesShowsTheCountAndTheNewRankThenQueuesTheSeasonOnce) {
    // Three collectables won and a rise from rank 9 to rank 4; a lower number is the better rank.
    Set(TournamentStatus::Playing, 3, 9, 4);
    Engine::Sequence show = button->ShowEventButton();
    EXPECT_EQ(button->rankText->GetText(), "9") << "the rank before this level";
    EXPECT_FALSE(button->mainScreenButton->IsInteractable());
    world.StepFor(0.5);
    EXPECT_FLOAT_EQ(static_cast<Engine::RectTransform*>(button->transform())->AnchoredPosition().x, button->showX);

    Engine::Sequence reveal = button->AnimateEventButton();
    // The count is set as soon as the reveal is made, before any time has run.
    EXPECT_EQ(button->plusText->GetText(), "+3");
    // At 0.2 s apart the third collectable starts 0.4 s after the first, so at 0.75 s all three
    // are up and none has landed.
    world.StepFor(0.75);
    EXPECT_EQ(Shown(), 3) << "three of the five placed collectables pop up, 0.2 s apart";
    float turned = 0;
    // Steps frame by frame because the icon's turn is over by the end; the minimum keeps its
    // furthest negative angle. The cap of 150 steps ends the loop even if the sequence never
    // completes.
    for (int i = 0; i < 150 && reveal.IsActive() && !reveal.IsComplete(); ++i) {
        world.Step();
        turned = std::min(turned, button->eventButtonIcon->localRotationZ);
    }
    EXPECT_EQ(Shown(), 0) << "all landed";
    EXPECT_EQ(button->rankText->GetText(), "4");
    EXPECT_LT(turned, -10.0f) << "the rank went up: the icon turned";
    EXPECT_FALSE(button->IsRevealArmed());
    EXPECT_EQ(Queued(), 1) << "the season's screen after the first level";
    // This stored 1 is what keeps the season's screen from being queued again, so the second half
    // of the test must not clear the preferences.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Tournament::TournamentLocalInfoController::TOURNAMENT_FIRST_TIME_JOIN_POPUP_LEVEL), 1);

    // The next level end queues nothing more; a worse rank does not turn the icon.
    LevelEndScreenController::popupQueue().clear();
    Set(TournamentStatus::Playing, 2, 4, 6);
    Engine::Sequence again = RunLevelEnd();
    EXPECT_EQ(button->plusText->GetText(), "+2");
    float turnedAgain = 0;
    for (int i = 0; i < 150 && again.IsActive() && !again.IsComplete(); ++i) {
        world.Step();
        turnedAgain = std::min(turnedAgain, button->eventButtonIcon->localRotationZ);
    }
    // Compared exactly: the minimum starts at 0 and stays there unless the icon turns to a
    // negative angle.
    EXPECT_EQ(turnedAgain, 0.0f);
    EXPECT_EQ(button->rankText->GetText(), "6");
    EXPECT_EQ(Queued(), 0);
}

TEST_F(TournamentButtonAtLevelEnd, WhatEachStatusAndCountAddsToTheLevelEnd) {
    struct Case {
        const char* name;
        TournamentStatus status;
        int collected, previousRank;
        bool shown;          // the show slides the button in
        bool reveal;         // the reveal has steps of its own
        int queued;          // popups it queues
        const char* rankShown;
    };
    const Case cases[] = {
        {"playing without a collectable", TournamentStatus::Playing, 0, 3, true, false, 0, "3"},
        {"no rank yet", TournamentStatus::Playing, 0, 0, true, false, 0, ""},
        {"new: the start popup", TournamentStatus::New, 4, 0, true, false, 1, ""},
        {"played", TournamentStatus::Played, 0, 2, true, false, 0, ""},
        {"tallying", TournamentStatus::Tallying, 3, 2, false, false, 0, ""},
        {"none", TournamentStatus::None, 3, 2, false, false, 0, ""},
        {"locked", TournamentStatus::Locked, 3, 2, false, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelEndScreenController::popupQueue().clear();
        // All rows share one button, so it is hidden and given time to leave, and each show starts
        // from the hidden position.
        button->Hide();
        world.StepFor(0.5);
        // The same rank is passed twice, so no row has a change of rank to show.
        Set(c.status, c.collected, c.previousRank, c.previousRank);
        Engine::Sequence show = button->ShowEventButton();
        // A sequence without steps has a duration of 0, which is how a status that shows nothing
        // is recognised.
        EXPECT_EQ(show.Duration() > 0, c.shown);
        // Only Playing has its rank text compared; rankShown has no effect in other rows. A
        // previous rank of 0 stands for no rank and gives an empty text.
        if (c.status == TournamentStatus::Playing) {
            EXPECT_EQ(button->rankText->GetText(), c.rankShown);
        }
        world.StepFor(0.5);
        Engine::Sequence reveal = button->AnimateEventButton();
        // Collectables alone are not enough: New with four of them queues its popup but has no
        // reveal, and Playing with none has neither.
        EXPECT_EQ(reveal.Duration() > 0, c.reveal);
        EXPECT_EQ(button->IsRevealArmed(), c.reveal);
        EXPECT_EQ(Queued(), c.queued);
        button->OnEnableEventButton();
        EXPECT_TRUE(button->mainScreenButton->IsInteractable());
    }
}

TEST_F(TournamentButtonAtLevelEnd, ATapThatCutsTheRevealShortStillEndsItOnce) {
    Set(TournamentStatus::Playing, 7, 5, 5);
    Engine::Sequence reveal = RunLevelEnd();
    EXPECT_EQ(button->plusText->GetText(), "+7") << "the count, though five are placed";
    world.StepFor(0.6);
    EXPECT_GT(Shown(), 0);
    // The level end completes its sequence without the completion steps, then enables the buttons.
    reveal.Complete(false);
    // Takes over the ending that the skipped completion steps would have done: it hides the
    // collectables, disarms the reveal and queues the season's screen.
    button->OnEnableEventButton();
    EXPECT_EQ(Shown(), 0) << "the collectables are put back";
    EXPECT_FALSE(button->IsRevealArmed());
    EXPECT_EQ(Queued(), 1);
    // The reveal is no longer armed, so this second call must add nothing to the queue.
    button->OnEnableEventButton();
    EXPECT_EQ(Queued(), 1) << "once";
}

}  // namespace
