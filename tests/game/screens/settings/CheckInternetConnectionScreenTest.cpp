/*
 * Checks the overlay shown when there is no internet: how it slides in and fades out, and how it
 * holds the board and the plate meanwhile. The tests call open and close directly, run the scene
 * for a set time and look at the panel's place, the swipe sounds and the input holds. The holds
 * belong to owners, so closing the overlay returns only its own.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/core/data/GameConstants.h"
#include "game/core/media/SoundManager.h"
#include "game/screens/settings/CheckInternetConnectionScreenManager.h"
#include "tests/game/core/navigation/NavigationTestSupport.h"

#include <gtest/gtest.h>

namespace {

using NavigationTest::NavigationScene;
using ScreenManager::CheckInternetConnectionScreenManager;

class NoInternetOverlayTest : public NavigationScene {
protected:
    void SetUp() override {
        NavigationScene::SetUp();
        // The swipe clip gets a known name so that Swipes() can find it in the audio history.
        auto* sound = Engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        sound->swipeClip = NavigationTest::ClipNamed("Swipe");
        Engine::GameObject* object = Engine::GameObject::Create("CheckInternetConnectionScreenManager");
        ScreenManager::AddCheckInternetConnectionScreenManager(object);
        overlay = object->GetComponent<CheckInternetConnectionScreenManager>();
        // A few frames let the overlay move itself to its hidden place, two screen heights up,
        // which the first test expects.
        RunFor(0.05);
    }
    // Counts over the whole history, so the expected numbers are running totals: 1 after the
    // opening, 2 after the closing.
    int Swipes() const {
        int n = 0;
        for (const auto& record : Engine::AudioEngine::Instance().History()) n += record.clip == "Swipe";
        return n;
    }
    bool Visible() const { return overlay->canvasGroup->gameObject()->ActiveSelf(); }
    float PanelY() const { return overlay->innerPanel->AnchoredPosition().y; }
    CheckInternetConnectionScreenManager* overlay = nullptr;
};

TEST_F(NoInternetOverlayTest, CoversEverythingAndTurnsTheBoardOffUntilClosed) {
    EXPECT_FALSE(Visible());
    EXPECT_FLOAT_EQ(PanelY(), 2.f * Engine::Screen::Height());
    overlay->OpenScreen();
    RunFor(0.3);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Swipes(), 1);
    EXPECT_TRUE(grid->IsClickEnabled());  // the board goes off when the panel has arrived
    RunFor(0.3);
    EXPECT_FLOAT_EQ(PanelY(), 0);
    EXPECT_FLOAT_EQ(overlay->canvasGroup->alpha, 1);
    EXPECT_FALSE(grid->IsClickEnabled());
    EXPECT_TRUE(plate->IsPlateBlocked());
    EXPECT_EQ(overlay->canvasGroup->gameObject()->GetComponent<Engine::Canvas>()->sortingOrder, GameConstants::UIMaxOrder);

    overlay->CloseScreen();
    // The sound starts with the call, before any frame runs.
    EXPECT_EQ(Swipes(), 2);
    RunFor(0.4);
    EXPECT_TRUE(Visible());  // the fade waits 0.25 s
    RunFor(0.4);
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(grid->IsClickEnabled());
    EXPECT_FALSE(plate->IsPlateBlocked());
}

// Nothing checks the state: a close of a hidden overlay still runs, and gives back only what
// the overlay held: another owner's hold on the board stays.
TEST_F(NoInternetOverlayTest, AClosedOverlayClosesAgainAndTheLastRequestDecides) {
    Manager::InputHold other("level end");
    grid->DisableClick(other);
    plate->BlockPlate(other);
    overlay->CloseScreen();
    RunFor(1.0);
    EXPECT_EQ(Swipes(), 1);
    // The overlay's close ran in full, sound included, yet the board stays off because the other
    // owner still holds it. It comes back when the last hold is released.
    EXPECT_FALSE(grid->IsClickEnabled());
    EXPECT_TRUE(plate->IsPlateBlocked());
    other.ReleaseAll();
    EXPECT_TRUE(grid->IsClickEnabled());
    EXPECT_FALSE(plate->IsPlateBlocked());

    overlay->CloseScreen();
    overlay->OpenScreen();  // opens after the close began: the open finishes last
    RunFor(1.5);
    EXPECT_TRUE(overlay->IsOpen());
    EXPECT_FALSE(grid->IsClickEnabled());
}

}  // namespace
