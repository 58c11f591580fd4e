// The profile with every service on a closed port, as a player without a connection meets it:
// each way into editing (the two pencils and the avatar picture itself) tells the player why
// editing waits, in a notice they can read; and each card of the main state reads its own texts.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/profile/ProfileMenuCards.h"
#include "game/screens/profile/ProfileScreenManager.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/StartGame.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using CompositionTest::Shape;

using Manager::MainScreenManager;

// Starts the game at a chosen level count and screen size, opens the profile with a tap on home's
// profile button, and then checks what the player can read there. Each test calls Start first,
// since it fills the profile pointer that the rest of the test reads through. Texts are judged by
// what is on screen, so a label with the right words on a hidden object does not pass.
class ProfileOfflineTest : public CompositionTest::RestartableGameTest {
protected:
    void Start(int completed, int width = 720, int height = 1280) {
        ASSERT_TRUE(CompositionTest::StartTheGame(world, "en", completed, width, height));
        MainScreenManager* home = MainScreenManager::instance().Get();
        ASSERT_TRUE(home && home->profileButton);
        Tap(home->profileButton->gameObject()->GetComponent<Engine::Button>());
        // The state is read only after 1.5 seconds of stepped frames, which gives the tap time to
        // take effect and the profile time to open.
        world->StepFor(1.5);
        profile = ProfileScreenManager::instance().Get();
        ASSERT_TRUE(profile);
        ASSERT_EQ(profile->CurrentState(), ProfileScreenManager::State::Main);
    }
    // A missing or hidden label gives an empty string, so comparing the result with an expected
    // text checks visibility and wording at once.
    static std::string Shown(const Engine::Text* text) {
        return text && text->gameObject()->ActiveInHierarchy() ? text->GetText() : std::string();
    }

    // Null until Start has run, and looked up again by each Start, because a test may start the
    // game more than once.
    ProfileScreenManager* profile = nullptr;
};

TEST_F(ProfileOfflineTest, EveryWayIntoEditingTellsAPlayerWithoutAConnectionWhy) {
    Start(40);
    Engine::Text* notice = profile->comingSoonText.Get();
    ASSERT_NE(notice, nullptr);
    Engine::Component* ways[] = {profile->profileEditNameButton.Get(), profile->profileEditProfileImageButton.Get(),
                                 profile->AvatarImage.Get()};
    int way = 0;
    for (Engine::Component* target : ways) {
        SCOPED_TRACE(way++);
        // Clears the message left by the previous way in, so that each tap has to write it again
        // to pass.
        notice->SetText("");
        Tap(target);
        world->StepFor(0.5);  // the notice at its brightest
        EXPECT_EQ(notice->GetText(), "Cannot connect to the server.\nPlease check your connection.");
        EXPECT_TRUE(notice->gameObject()->ActiveInHierarchy());
        // Multiplies the text's own alpha by that of the canvas groups around it: 1.0 under a
        // group at 0.5 gives 0.5 and fails.
        EXPECT_GT(notice->color.a * Engine::CanvasGroup::EffectiveAlpha(notice->gameObject()), 0.8f) << "the player can read it";
        // The trace above has already raised the counter, so 1 means the first pass, and one frame
        // is kept for the three taps.
        if (way == 1) TestSupport::CheckLayoutAndKeepFrame(*world, "profile-offline-notice-720x1280");
        EXPECT_EQ(profile->CurrentState(), ProfileScreenManager::State::Main);
        world->StepFor(1.5);
    }
}

// Shown where the player sees it: at 33 levels the tournament is open and the leaderboard not.
TEST_F(ProfileOfflineTest, TheTournamentAndLeaderboardCardsReadTheirOwnTexts) {
    for (Shape shape : {Shape{720, 1280}, Shape{1536, 2048}}) {
        const std::string name = CompositionTest::ShapeName(shape);
        SCOPED_TRACE(name);
        // Each shape gets its own start, so the cards are fetched after it, inside the loop.
        Start(33, shape.width, shape.height);
        ProfileMenu::ProfileMenuCard* tournament = profile->levelMenuTournamentButtonController.Get();
        ProfileMenu::ProfileMenuCard* leaderboard = profile->levelMenuLeaderboardButtonController.Get();
        EXPECT_EQ(Shown(tournament->descriptionText.Get()), "Every season brings a new tournament. Earn crowns!");
        EXPECT_FALSE(tournament->statisticContainer->ActiveInHierarchy()) << "no artwork numbers on the tournament card";
        EXPECT_EQ(Shown(leaderboard->lockText.Get()), "Reach level 35");
        // With 33 levels completed this card is locked too, and its lock text names its own level,
        // not the leaderboard's 35.
        EXPECT_EQ(Shown(profile->levelMenuArtworkButtonController->lockText.Get()), "The daily puzzle opens at level 201.");
        TestSupport::CheckLayoutAndKeepFrame(*world, "profile-cards-" + name);
    }
}

}  // namespace
