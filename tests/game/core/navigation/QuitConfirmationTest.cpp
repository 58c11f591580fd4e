/*
 * Checks the question shown when the back key is pressed on the home screen with an empty back
 * stack. Each test presses Escape or calls the popup directly, lets its animation run, and then
 * reads the popup, the active menu and the quit request. A second fixture repeats the set-up on a
 * wide screen to check the drawn size of the panel.
 */
#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/screens/settings/InfoPopUpScreenManager.h"
#include "tests/game/core/navigation/NavigationTestSupport.h"
#include "tests/support/VisibleButtons.h"

#include <gtest/gtest.h>

namespace {

using Manager::MenuType;
using NavigationTest::NavigationScene;
using ScreenManager::InfoPopUpScreenManager;

// The back key on the home screen with nothing on the back stack, as the window delivers it.
class QuitConfirmationTest : public NavigationScene {
protected:
    void SetUp() override {
        NavigationScene::SetUp();
        auto* texts = Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>();
        // Fixed to English because the tests compare the displayed text word for word.
        texts->SetLanguage("en");
        texts->LoadTranslations();
        Engine::GameObject* object = Engine::GameObject::Create("InfoPopUpScreenManager");
        ScreenManager::AddInfoPopUpScreenManager(object);
        popup = object->GetComponent<InfoPopUpScreenManager>();
        popup->popClip = NavigationTest::ClipNamed("Pop");
        world.Step(NavigationTest::kFrame);
    }
    // The simulated key is acted on during the step, so the two calls belong together.
    void PressBack() {
        Engine::Input::SimulateKey(Engine::KeyCode::Escape);
        world.Step(NavigationTest::kFrame);
    }
    // Looks at whether the object is active, not at its alpha, so a popup that is still fading out
    // counts as visible.
    bool PopupVisible() const { return popup->canvasGroup->gameObject()->ActiveInHierarchy(); }

    InfoPopUpScreenManager* popup = nullptr;
};

TEST_F(QuitConfirmationTest, EscapeOnAnEmptyStackAsksWhetherToQuit) {
    EXPECT_FALSE(PopupVisible());
    PressBack();
    EXPECT_TRUE(PopupVisible());
    EXPECT_EQ(popup->infoPopUpText->GetText(), "Do you want to quit the game?");
    EXPECT_EQ(popup->yesButtonText->GetText(), "Yes");
    EXPECT_EQ(popup->noButtonText->GetText(), "No");
    EXPECT_TRUE(popup->yesButton->gameObject()->ActiveSelf());
    EXPECT_FALSE(popup->gotItButton->gameObject()->ActiveSelf());
    EXPECT_EQ(ui->ActiveMenu(), MenuType::PopUp);
    EXPECT_FALSE(ui->IsBackPressDisabled());  // opening the confirmation does not disarm the key

    // Long enough for the fade and the drop to finish; the panel then rests kPanelDrop below its
    // anchor.
    RunFor(0.6);
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 1);
    EXPECT_FLOAT_EQ(popup->infoPopUp->AnchoredPosition().y, -InfoPopUpScreenManager::kPanelDrop);
    EXPECT_TRUE(Played("Pop"));
}

TEST_F(QuitConfirmationTest, SecondEscapeClosesItWithoutQuitting) {
    PressBack();
    RunFor(0.6);
    PressBack();
    // The back entry is gone within the same frame as the key, while the object itself stays until
    // the fade out has ended.
    EXPECT_EQ(ui->ActiveMenu(), MenuType::MainMenu);
    RunFor(0.5);
    EXPECT_FALSE(PopupVisible());
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
}

TEST_F(QuitConfirmationTest, NoClosesAndYesQuitsAtOnce) {
    PressBack();
    RunFor(0.6);
    popup->noButton->Press();
    RunFor(0.5);
    EXPECT_FALSE(PopupVisible());
    EXPECT_FALSE(Engine::Application::IsQuitRequested());

    // Comes on top of the 0.5 seconds already run since No was pressed; until the key is armed
    // again, Escape would not bring the question back.
    RunFor(1.1);  // the back key re-arms
    PressBack();
    RunFor(0.6);
    popup->yesButton->Press();
    // Checked without a step in between, so the request must be made by the press itself and not
    // after the fade.
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_TRUE(PopupVisible());  // still fading out
    EXPECT_EQ(ui->ActiveMenu(), MenuType::MainMenu);
}

// The second call must replace the first one's listener and back entry. If they piled up, a single
// press of Yes would confirm twice and closing would leave an entry behind.
TEST_F(QuitConfirmationTest, OpeningTwiceKeepsOneConfirmActionAndOneEntry) {
    int confirmed = 0;
    popup->OpenConfirmPopUp("Sure?", "Yes", "No", [&] { ++confirmed; });
    popup->OpenConfirmPopUp("Sure?", "Yes", "No", [&] { ++confirmed; });
    EXPECT_EQ(popup->yesButton->onClick.ListenerCount(), 1u);
    EXPECT_EQ(ui->backButtonNavigationStack().size(), 1u);
    RunFor(0.6);
    popup->yesButton->Press();
    EXPECT_EQ(confirmed, 1);
}

// Held sideways, the confirmation is drawn at the scale of home's own canvases, which show the
// whole 1920-unit reference height, not at the width-and-height blend that makes it as tall
// as on a phone held upright.
class SidewaysQuitConfirmationTest : public QuitConfirmationTest {
protected:
    void SetUp() override {
        // The size is set before the scene is built, so that the canvases are laid out for it from
        // the start.
        Engine::Screen::SetSize(1920, 1080);
        QuitConfirmationTest::SetUp();
    }
    void TearDown() override {
        QuitConfirmationTest::TearDown();
        // The screen size is shared by all tests, so it is put back once the scene has been torn
        // down.
        Engine::Screen::SetSize(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
    }
};

TEST_F(SidewaysQuitConfirmationTest, ThePopupKeepsTheScaleOfTheScreenItCovers) {
    PressBack();
    RunFor(0.6);
    const Engine::Rect panel = TestSupport::ScreenRectOf(popup->infoPopUp->gameObject());
    // This is 0.5625, so a panel 800 units high should cover 450 pixels. The checks allow one
    // pixel of difference.
    const float scale = 1080.0f / 1920.0f;
    EXPECT_NEAR(panel.height, popup->infoPopUp->SizeDelta().y * scale, 1.0f);
    EXPECT_NEAR(panel.width, popup->infoPopUp->SizeDelta().x * scale, 1.0f);
}

}  // namespace
