// The home screen in the main scene: where the start leads for each saved state, the play
// button, the settings button, and each season's background as the software renderer draws
// it (the frames are kept under build/<dir>/artifacts/ for a person to look at).

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/board/level/GameManager.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/home/MainMenuThemeController.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/home/PlayButton.h"
#include "game/screens/language/SelectLanguageScreen.h"
#include "game/screens/settings/GameplaySettingsScreenManager.h"
#include "game/screens/settings/SettingsScreenManager.h"
#include "game/screens/level_end/RatePopUp.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "platform/consent/ConsentService.h"
#include "tests/support/ScreenshotFonts.h"

#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/support/Artifacts.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Manager::MainMenuSeason;
using Manager::MainScreenManager;
using Manager::MenuType;

using TestSupport::Artifacts;

class HomeScreenSceneTest : public CompositionTest::RestartableGameTest {
protected:
    // Starts the game with this saved state and waits until the start has settled.
    void Start(const char* language, int completed, int width = 1080, int height = 1920) {
        CompositionTest::StorePlayer(language, completed);
        ASSERT_TRUE(CompositionTest::StartOnANewWorld(world, width, height));
        world->StepFor(3.0);
        home = MainScreenManager::instance().Get();
        ASSERT_NE(home, nullptr);
        // The start queues the daily wheel while a spin is left; these tests begin on the home
        // screen beneath it.
        startWheel = false;
        if (home->IsStartDone()) {
            ASSERT_TRUE(CompositionTest::CloseTheStartWheel(*world, &startWheel));
        }
    }
    bool LanguageScreenOpen() const {
        auto* layouts = LayoutScreenManager::instance().Get();
        auto it = layouts->layouts.find(MenuType::SelectLanguageScreen);
        return it != layouts->layouts.end() && it->second && it->second->IsShown();
    }
    bool HomeVisible() const { return home->canvasGroup->gameObject()->ActiveInHierarchy() && home->canvasGroup->alpha > 0.99f; }
    bool LevelOpen() const { return Manager::GameManager::instance()->IsLevelOpen(); }

    // Draws one frame with the fonts and keeps it.
    void Save(const std::string& name) {
        Engine::SoftwareRenderer software;
        TestSupport::ScreenshotFonts fonts;
        Engine::FrameRenderer renderer(software, fonts.Library());
        world->Step();
        frame = software.Frame();
        EXPECT_TRUE(renderer.SaveFrame((Artifacts() / name).string()));
    }

    MainScreenManager* home = nullptr;
    bool startWheel = false;  // the start opened the daily wheel
    Engine::PixelBuffer frame{1, 1};
};

// The start: the language first, level 1 for a new player, else the home screen.
TEST_F(HomeScreenSceneTest, TheStartLeadsWhereTheSavedStateSays) {
    const struct {
        const char* language;
        int completed;
        bool languageScreen, level, homeScreen;
    } cases[] = {
        {nullptr, 0, true, false, false},
        {nullptr, 7, true, false, false},
        {"en", 0, false, true, false},
        {"en", 7, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language ? c.language : "-") + " " + std::to_string(c.completed));
        Start(c.language, c.completed);
        EXPECT_EQ(LanguageScreenOpen(), c.languageScreen);
        EXPECT_EQ(LevelOpen(), c.level);
        EXPECT_EQ(HomeVisible(), c.homeScreen);
        EXPECT_EQ(startWheel, c.homeScreen) << "the home screen's start queues the daily wheel";
        if (c.homeScreen) {
            EXPECT_EQ(home->playButton->playButtonText->GetText(), "Level 8");
            EXPECT_FALSE(Manager::UIManager::instance()->IsInputBlocked());
        }
    }
}

TEST_F(HomeScreenSceneTest, ThePlayButtonStartsTheNextLevelAndTheHomeScreenComesBack) {
    Start("en", 3);
    ASSERT_TRUE(HomeVisible());
    home->playButton->playButton->Press();
    ASSERT_TRUE(world->StepUntil([&] { return LevelOpen(); }, 600));
    world->StepFor(1.0);
    EXPECT_FALSE(home->canvasGroup->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(Manager::UIManager::instance()->ActiveMenu(), MenuType::Gameplay);
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);  // back to the home screen
    world->StepFor(2.0);
    EXPECT_TRUE(HomeVisible());
    EXPECT_EQ(home->playButton->playButtonText->GetText(), "Level 4");
}

// The home screen shows and hides its buttons through the button layer, whose events the home's
// event and offer buttons follow: hidden as a level opens, shown as the home screen returns.
TEST_F(HomeScreenSceneTest, TheHomeScreenRaisesTheButtonLayersShowAndHide) {
    Start("en", 3);
    ASSERT_TRUE(HomeVisible());
    int showed = 0, hided = 0;
    Engine::EventToken a = ScreenManager::ButtonsScreenManager::MainScreenButtonsShowed().Subscribe([&] { ++showed; });
    Engine::EventToken b = ScreenManager::ButtonsScreenManager::MainScreenButtonsHided().Subscribe([&] { ++hided; });
    home->playButton->playButton->Press();
    ASSERT_TRUE(world->StepUntil([&] { return LevelOpen(); }, 600));
    EXPECT_GE(hided, 1) << "the home screen's close hides them";
    EXPECT_EQ(showed, 0) << "nothing shows them over the level";
    const int hidedInLevel = hided;
    world->StepFor(1.0);
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);  // back to the home screen
    world->StepFor(2.0);
    ASSERT_TRUE(HomeVisible());
    EXPECT_GE(showed, 1) << "the home screen's return shows them";
    EXPECT_EQ(hided, hidedInLevel);
}

TEST_F(HomeScreenSceneTest, TheSettingsButtonOpensTheSettingsOverTheHomeScreen) {
    Start("en", 3);
    home->settingsButton->Press();
    world->StepFor(1.0);
    auto* settings = ScreenManager::SettingsScreenManager::instance().Get();
    EXPECT_EQ(Manager::UIManager::instance()->ActiveMenu(), MenuType::SettingsScreen);
    EXPECT_FLOAT_EQ(settings->canvasGroup->alpha, 1);
    EXPECT_FALSE(home->canvasGroup->gameObject()->ActiveInHierarchy());
    Save("home-settings-1080x1920.png");
    // The language button opens the language screen over the settings, which fade away.
    settings->languageButton->Press();
    world->StepFor(1.0);
    EXPECT_TRUE(LanguageScreenOpen());
    EXPECT_FLOAT_EQ(settings->canvasGroup->alpha, 0);
}

// Each season shows its own picture: the sky at the top of the frame has the season's colour.
// Home's clouds hold still while the settings are open over it (home under the veil stays one
// picture) and drift on from where they stopped once the settings close.
TEST_F(HomeScreenSceneTest, TheCloudsHoldStillUnderTheSettingsAndDriftOnAfter) {
    Start("en", 3);
    const auto clouds = home->themeController->CurrentTheme()->GetComponentsInChildren<Controller::CloudMovementController>();
    ASSERT_FALSE(clouds.empty());
    auto positions = [&] {
        std::vector<float> x;
        for (auto* cloud : clouds) x.push_back(cloud->transform()->localPosition.x);
        return x;
    };
    const std::vector<float> drifting = positions();
    world->StepFor(0.5);
    EXPECT_NE(positions(), drifting) << "the clouds drift over home";

    home->settingsButton->Press();
    world->StepFor(0.5);
    ASSERT_EQ(Manager::UIManager::instance()->ActiveMenu(), MenuType::SettingsScreen);
    const std::vector<float> held = positions();
    world->StepFor(3.0);
    EXPECT_EQ(positions(), held) << "the clouds hold still under the settings";

    ScreenManager::SettingsScreenManager::instance()->closeButton->Press();
    ASSERT_TRUE(world->StepUntil([&] { return Manager::UIManager::instance()->ActiveMenu() == MenuType::MainMenu; }, 300));
    world->StepFor(0.25);
    const std::vector<float> after = positions();
    for (size_t i = 0; i < clouds.size(); ++i) {
        EXPECT_NE(after[i], held[i]) << "cloud " << i << " drifts on";
        // A pass is 1.8-2.4 screen widths in 45-65 s, 30-58 px a second: a quarter of a second
        // moves a cloud under 25 px, and had it gone on under the settings it would be 90 px on.
        EXPECT_LT(std::abs(after[i] - held[i]), 25.0f) << "cloud " << i << " goes on from where it stopped";
    }
}

TEST_F(HomeScreenSceneTest, EachSeasonDrawsItsOwnBackground) {
    const struct {
        MainMenuSeason season;
        Engine::Rgba8 sky;  // the top band of the season's picture
        const char* file;
    } cases[] = {
        {MainMenuSeason::Spring, {0x7a, 0xb4, 0xe6, 255}, "home-spring"},
        {MainMenuSeason::Summer, {0x5a, 0x4c, 0x9c, 255}, "home-summer"},
        {MainMenuSeason::Fall, {0xc9, 0x78, 0x5c, 255}, "home-fall"},
        {MainMenuSeason::Winter, {0x43, 0x54, 0x8f, 255}, "home-winter"},
    };
    // Upright the top of the screen is the top of the picture; on a landscape screen the picture
    // keeps its horizon in view, so there each season's top colour is only its own.
    for (auto [width, height] : {std::pair{1080, 1920}, std::pair{1024, 768}}) {
        Start("en", 3, width, height);
        std::vector<Engine::Rgba8> tops;
        for (const auto& c : cases) {
            home->themeController->ApplyTheme(c.season);
            home->RefreshBackgroundReferences();
            world->StepFor(0.1);
            Save(std::string(c.file) + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
            const Engine::Rgba8 top = frame.At(8, 4);
            tops.push_back(top);
            if (height < width) continue;
            EXPECT_NEAR(top.r, c.sky.r, 6) << c.file;
            EXPECT_NEAR(top.g, c.sky.g, 6) << c.file;
            EXPECT_NEAR(top.b, c.sky.b, 6) << c.file;
        }
        for (size_t i = 0; i < tops.size(); ++i)
            for (size_t j = i + 1; j < tops.size(); ++j)
                EXPECT_GT(std::abs(tops[i].r - tops[j].r) + std::abs(tops[i].g - tops[j].g) + std::abs(tops[i].b - tops[j].b), 30)
                    << cases[i].file << " and " << cases[j].file << " at " << width << "x" << height;
    }
}

TEST_F(HomeScreenSceneTest, TheLanguageCardFitsATabletScreen) {
    Start(nullptr, 0, 1024, 768);
    ASSERT_TRUE(LanguageScreenOpen());
    Save("language-1024x768.png");
    auto* layouts = LayoutScreenManager::instance().Get();
    auto* screen = layouts->layouts.at(MenuType::SelectLanguageScreen).Get();
    auto* card = static_cast<Engine::RectTransform*>(screen->transform()->Find("Card"));
    ASSERT_NE(card, nullptr);
    const Engine::Rect onScreen = card->WorldRect();
    EXPECT_GE(onScreen.yMin(), 0);
    EXPECT_LE(onScreen.yMax(), 768);
    EXPECT_GE(onScreen.xMin(), 0);
    EXPECT_LE(onScreen.xMax(), 1024);
}

// The language choice covers home with home's own sky, so a first start reads one sky picture.
TEST_F(HomeScreenSceneTest, TheLanguageChoiceShowsTheSkyHomeShows) {
    Start(nullptr, 0);
    ASSERT_TRUE(LanguageScreenOpen());
    auto* screen = LayoutScreenManager::instance()->layouts.at(MenuType::SelectLanguageScreen).Get();
    Engine::Transform* sky = screen->transform()->Find("Sky");
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(home->themeController->CurrentSpriteRenderer(), nullptr);
    EXPECT_EQ(sky->gameObject()->GetComponent<Engine::Image>()->sprite, home->themeController->CurrentSpriteRenderer()->sprite);
}

TEST_F(HomeScreenSceneTest, TheGearOverALevelOpensTheGameplaySettings) {
    Start("en", 3);
    home->playButton->playButton->Press();
    ASSERT_TRUE(world->StepUntil([&] { return LevelOpen(); }, 600));
    world->StepFor(2.0);
    auto* panel = ScreenManager::GameplaySettingsScreenManager::instance().Get();
    auto* settings = ScreenManager::SettingsScreenManager::instance().Get();
    ASSERT_TRUE(panel->settingsButton->gameObject()->ActiveInHierarchy());
    panel->settingsButton->Press();
    world->StepFor(0.5);
    EXPECT_EQ(Manager::UIManager::instance()->ActiveMenu(), MenuType::GameplaySettingsScreen);
    EXPECT_EQ(panel->soundButtonIconImage->sprite, settings->Sound ? settings->SoundOn : settings->SoundOff);
    Save("gameplay-settings-1080x1920.png");
    const bool sound = settings->Sound;
    panel->soundButton->Press();
    world->StepFor(0.5);
    EXPECT_EQ(settings->Sound, !sound);
    EXPECT_EQ(panel->soundButtonIconImage->sprite, settings->Sound ? settings->SoundOn : settings->SoundOff);
    EXPECT_NEAR(panel->soundButtonIconImage->color.a, settings->Sound ? 1.f : 0.6f, 1e-3);
    // The back key closes only the panel; the level goes on.
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    world->StepFor(0.5);
    EXPECT_EQ(Manager::UIManager::instance()->ActiveMenu(), MenuType::Gameplay);
    EXPECT_TRUE(LevelOpen());
    EXPECT_FALSE(panel->IsOpen());
    // The home button leaves the level.
    panel->settingsButton->Press();
    world->StepFor(0.5);
    panel->homeButton->Press();
    world->StepFor(2.0);
    EXPECT_FALSE(LevelOpen());
    EXPECT_TRUE(HomeVisible());
}

TEST_F(HomeScreenSceneTest, TheRatePopupOverTheHomeScreen) {
    Start("en", 8);
    Engine::Task<bool> opening = PopupScreenManager::instance()->OpenPopup(MenuType::RatePopUp);
    world->StepFor(2.0);
    ASSERT_TRUE(opening.IsCompleted());
    EXPECT_TRUE(opening.Result());
    auto* popup = static_cast<ScreenManager::RatePopUp*>(PopupScreenManager::instance()->popUps.at(MenuType::RatePopUp).Get());
    popup->rateButtons[3]->Press();
    world->StepFor(0.1);
    Save("rate-popup-1080x1920.png");
    EXPECT_TRUE(popup->sendButton->IsInteractable());
}

}  // namespace
