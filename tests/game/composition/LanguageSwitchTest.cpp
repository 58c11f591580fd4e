// The language as a player changes it: in the settings of a player some levels in, and at the
// first start, where the screens of the main scene are built before any language is chosen.
// Afterwards the home screen is whole and every label a player can see reads the new language.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/board/level/GameManager.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/home/PlayButton.h"
#include "game/screens/language/SelectLanguageScreen.h"
#include "game/screens/level_menu/LevelMenuManager.h"
#include "game/screens/profile/ProfileMenuCards.h"
#include "game/screens/profile/ProfileScreenManager.h"
#include "game/screens/settings/SettingsScreenManager.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/support/Offline.h"
#include "tests/support/VisibleLabels.h"

#include "engine/ui/Input.h"
#include "engine/ui/KeyCode.h"
#include "engine/async/Tasks.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

using Manager::MainScreenManager;
using Manager::MenuType;

class LanguageSwitchTest : public CompositionTest::RestartableGameTest {
protected:
    // Starts the game with this saved state and waits until the main scene has settled.
    void Start(const char* language, int completed) {
        CompositionTest::StorePlayer(language, completed);
        CompositionTest::StoreHomeTutorialsSeen();
        ASSERT_TRUE(CompositionTest::StartOnANewWorld(world, 1080, 1920));
        world->StepFor(3.0);
        home = MainScreenManager::instance().Get();
        ASSERT_NE(home, nullptr);
    }
    ScreenManager::SelectLanguageScreen* LanguageScreen() const {
        auto* layouts = LayoutScreenManager::instance().Get();
        auto it = layouts->layouts.find(MenuType::SelectLanguageScreen);
        if (it == layouts->layouts.end() || !it->second || !it->second->IsShown()) return nullptr;
        return dynamic_cast<ScreenManager::SelectLanguageScreen*>(it->second.Get());
    }
    // Picks `code` from the panel of all languages, as a player would, and confirms it.
    void ChooseLanguage(const std::string& code) {
        ScreenManager::SelectLanguageScreen* screen = LanguageScreen();
        ASSERT_NE(screen, nullptr);
        screen->otherLanguageButton->Press();
        world->StepFor(1.0);
        Engine::Button* row = nullptr;
        for (const auto& button : screen->allLanguageButtons)
            if (button && button->languageCode == code) row = button->gameObject()->GetComponent<Engine::Button>();
        ASSERT_NE(row, nullptr) << code;
        row->Press();
        world->StepFor(1.0);
        ASSERT_EQ(screen->selectedLanguage, code);
        screen->confirmButton->Press();
        world->StepFor(2.0);
        EXPECT_EQ(LanguageScreen(), nullptr);
        EXPECT_EQ(Manager::LocalizationManager::instance()->language, code);
    }
    static bool Visible(const Engine::GameObject* object) {
        return object && object->ActiveInHierarchy() && Engine::CanvasGroup::EffectiveAlpha(object) > 0.9f;
    }
    // The home screen as it should stand: its play button, title and gear all shown.
    void ExpectHomeComplete() {
        EXPECT_EQ(Manager::UIManager::instance()->ActiveMenu(), MenuType::MainMenu);
        EXPECT_TRUE(Visible(home->canvasGroup->gameObject())) << "the home screen";
        EXPECT_TRUE(Visible(home->playButton->playButton->gameObject())) << "the play button";
        EXPECT_GT(home->playButton->transform()->localScale.x, 0.9f) << "the play button";
        EXPECT_TRUE(Visible(home->settingsButton->gameObject())) << "the gear";
        EXPECT_TRUE(Visible(home->GameTitle->gameObject()) && home->GameTitle->color.a > 0.9f) << "the title";
    }
    void ExpectEveryLabelIn(const std::string& now, const std::string& before, const char* where) {
        for (const std::string& label : TestSupport::LabelsNotIn(*world, now, before)) ADD_FAILURE() << where << ": " << label;
    }

    MainScreenManager* home = nullptr;
};

TEST_F(LanguageSwitchTest, ASwitchInTheSettingsLeavesHomeWholeAndEveryLabelInTheNewLanguage) {
    for (const char* code : {"ru", "ja"}) {
        SCOPED_TRACE(code);
        Start("en", 7);
        ASSERT_TRUE(CompositionTest::CloseTheStartWheel(*world));
        ExpectEveryLabelIn("en", "", "home before");

        home->settingsButton->Press();
        world->StepFor(1.0);
        auto* settings = ScreenManager::SettingsScreenManager::instance().Get();
        settings->languageButton->Press();
        world->StepFor(1.0);
        ASSERT_NO_FATAL_FAILURE(ChooseLanguage(code));
        EXPECT_EQ(Manager::UIManager::instance()->ActiveMenu(), MenuType::SettingsScreen);
        ExpectEveryLabelIn(code, "en", "settings");

        settings->closeButton->Press();
        world->StepFor(1.5);
        ExpectHomeComplete();
        ExpectEveryLabelIn(code, "en", "home");
        EXPECT_EQ(home->playButton->playButtonText->GetText(),
                  Manager::LocalizationManager::instance()->GetLocalizedValue("level") + " 8");
    }
}

// A new player: the language comes first; the wheel, home, the level menu and a gift box were
// all built before it and read it afterwards.
TEST_F(LanguageSwitchTest, AFirstSessionReadsTheChosenLanguageOnEveryScreen) {
    Start(nullptr, 7);
    ASSERT_NE(LanguageScreen(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseLanguage("ru"));
    world->StepFor(1.0);
    if (CompositionTest::StartWheelOpen()) ExpectEveryLabelIn("ru", "en", "the start wheel");
    ASSERT_TRUE(CompositionTest::CloseTheStartWheel(*world));
    ExpectHomeComplete();
    ExpectEveryLabelIn("ru", "en", "home");

    home->profileButton->gameObject()->GetComponent<Engine::Button>()->Press();
    world->StepFor(1.5);
    auto* profile = ProfileScreenManager::instance().Get();
    ASSERT_TRUE(profile && profile->IsOpen());
    ExpectEveryLabelIn("ru", "en", "the profile");
    profile->levelMenuTripButtonController->button->Press();
    world->StepFor(1.5);
    auto* menu = LevelMenuManager::instance().Get();
    ASSERT_TRUE(menu && menu->IsOpen());
    ExpectEveryLabelIn("ru", "en", "the level menu");
    Manager::UIManager::instance()->OnBackPressed();
    world->StepFor(1.0);
    Manager::UIManager::instance()->OnBackPressed();
    world->StepFor(1.5);

    auto* box = GenericGiftBoxScreenManager::instance().Get();
    ASSERT_NE(box, nullptr);
    box->OpenScreen(0, 40, 1, 2, 0, {}, nullptr, FirebaseEventKeys::c_dailyevent_gift);
    ASSERT_TRUE(world->StepUntil([&] { return box->IsCollectButtonReady(); }, 600));
    world->StepFor(0.6);
    ExpectEveryLabelIn("ru", "en", "the gift box");
}

// A stored code that is none of the game's languages (a damaged or foreign preference) gives way
// to the device's language, or English where the device's is not one of them: with a warning,
// and stored, so the locale and every later start agree; the labels read and a level starts.
TEST_F(LanguageSwitchTest, AStoredUnknownLanguageFallsBackToTheDevicesOrEnglish) {
    struct Case {
        const char* device;
        const char* expected;
    };
    for (const Case& c : {Case{"de_DE.UTF-8", "de"}, Case{"ar_EG.UTF-8", "en"}}) {
        SCOPED_TRACE(c.device);
        const char* before = std::getenv("LC_ALL");
        std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
        setenv("LC_ALL", c.device, 1);
        Engine::ScopedLogCapture log;
        Start("xx", 7);
        if (saved) setenv("LC_ALL", saved->c_str(), 1);
        else unsetenv("LC_ALL");
        ASSERT_TRUE(CompositionTest::CloseTheStartWheel(*world));
        EXPECT_EQ(Manager::LocalizationManager::instance()->language, c.expected);
        EXPECT_EQ(LanguageDetectController::GetSavedLanguage(), c.expected);
        EXPECT_TRUE(log.Contains("\"xx\"", Engine::LogLevel::Warning));
        ExpectHomeComplete();
        ExpectEveryLabelIn(c.expected, "", "home");

        home->playButton->playButton->Press();
        EXPECT_TRUE(world->StepUntil([] { return Manager::GameManager::instance()->IsLevelOpen(); }, 600));
        EXPECT_FALSE(log.Contains("The level could not start"));
    }
}

// The back key on the other-languages page goes back to the suggested languages, as its "<"
// does: at a first start (no language stored yet) and when opened again later.
TEST_F(LanguageSwitchTest, TheBackKeyLeavesTheOtherLanguagesPage) {
    for (const char* stored : {static_cast<const char*>(nullptr), "en"}) {
        SCOPED_TRACE(stored ? "a language stored" : "a first start");
        Start(stored, 7);
        if (stored) {
            ASSERT_TRUE(CompositionTest::CloseTheStartWheel(*world));
            Engine::Tasks::Forget(LayoutScreenManager::instance()->OpenScreen(MenuType::SelectLanguageScreen));
            world->StepFor(1.5);
        }
        ScreenManager::SelectLanguageScreen* screen = LanguageScreen();
        ASSERT_NE(screen, nullptr);
        screen->otherLanguageButton->Press();
        world->StepFor(1.0);
        ASSERT_TRUE(screen->allLanguagePanelCanvasGroup->interactable) << "the other-languages page is open";
        Engine::Input::SimulateKey(Engine::KeyCode::Escape);
        world->StepFor(1.0);
        EXPECT_FALSE(screen->allLanguagePanelCanvasGroup->interactable) << "the back key left the page";
        EXPECT_EQ(LanguageScreen(), screen) << "and only the page: the screen stays";
        EXPECT_TRUE(screen->suggestedLanguagePanelCanvasGroup->interactable);
        // A first start still needs its choice: a second back key leaves nothing.
        if (!stored) {
            Engine::Input::SimulateKey(Engine::KeyCode::Escape);
            world->StepFor(1.0);
            EXPECT_EQ(LanguageScreen(), screen);
        }
    }
}

}  // namespace
