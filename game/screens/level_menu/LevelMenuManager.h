#pragma once
// The level menu: a list of every city of the game, locked ahead of the player, finished ones
// to expand, the current one open with its progress and the sections reached so far. A tap
// on a reached section opens the travel book there; a floating play button appears whenever
// the current city is scrolled out of sight and starts the next level.
//
// It is the content of the profile's trip tab (OpenScreen / CloseScreen / ResetScreen) and,
// until the profile screen exists, also a screen of its own opened from the home screen
// (OpenFromHome), whose back action returns home.

#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/screens/level_menu/ListMenuCityItemModel.h"

#include <functional>
#include <vector>

namespace LevelMenu {
class LevelMenuAdapter;
}

class LevelMenuManager : public SingletonBehaviour<LevelMenuManager> {
public:
    static constexpr const char* kInitMenuLog = "init menu {0} {1}";
    static constexpr const char* kUpdateItemsLog = "UpdateItems  {0}";
    static constexpr const char* kTitleKey = "level_menu_title";
    static constexpr const char* kPlayKey = "play";

    // What the menu needs from the other screens and the board; an unset hook is skipped.
    struct Hooks {
        std::function<void()> hideHome;        // MainScreenManager.HideScreen
        std::function<void()> showHome;        // MainScreenManager.ShowScreen
        std::function<void()> closeHome;       // MainScreenManager.CloseScreen
        std::function<void()> startNextLevel;  // GameManager.OpenGamePlayAndStartGame
        // As the profile's trip tab: ProfileScreenManager.CloseScreenForDailyPuzzle, with the
        // tab's entry off the back stack, before a level starts from the menu.
        std::function<void()> closeProfile;
    };
    static Hooks& Services();

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Canvas> canvas;
    int canvasSortingOrder = 3;
    Engine::Ref<LevelMenu::LevelMenuAdapter> levelMenuAdapter;
    bool isSet = false;
    Engine::Ref<Engine::CanvasGroup> playFabButtonCanvasGroup;
    Engine::Ref<Engine::Button> PlayFABButton;
    Engine::Ref<Engine::Image> sectionImageOpenedBook;
    std::vector<LevelMenu::ListMenuCityItemModel> listMenuCityItemModels;

    void OpenScreen();
    void CloseScreen();
    void ResetScreen() { isSet = false; }
    void InitMenu();
    void UpdateItems();
    // Both indexes 0-based.
    void OpenBook(int cityIndex, int sectionIndex, Engine::Image* sectionImage);
    void FadeInLevelMenu();
    void HideScreen();
    void ShowScreen();
    void ShowPlayFABButton();
    void HidePlayFABButton();
    void OnClickPlayFABButton();
    // The list's per-frame check: the button shows while the current city is out of sight.
    void UpdatePlayFABButton(bool currentCityVisible);

    // As the profile's trip tab the menu lies under the profile's header (which covers its own
    // top bar): `topInsetPixels` is the header's height on screen; 0 leaves tab mode.
    void SetTabMode(float topInsetPixels);
    bool InTabMode() const { return tabInset_ > 0; }
    Engine::Ref<Engine::GameObject> topBar;
    Engine::Ref<Engine::RectTransform> cityList;

    // The menu as a screen of its own over the home screen.
    void OpenFromHome();
    void CloseFromHome();
    bool IsOpen() const { return open_; }

    // The city the menu centres on: the next level's city, or the last city once every level
    // is done and the last level closed a city.
    static int CurrentCityForMenu(int nextLevelCity, int lastCity);

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine OpenRoutine();
    Engine::Routine CloseRoutine();
    Engine::Routine HideAtStart();
    void SetScreenActive(bool active);

    bool open_ = false;
    bool fromHome_ = false;
    bool fabShown_ = false;
    float tabInset_ = 0;
    Engine::EventToken initializedToken_;
};

// Makes the level menu's canvas (hidden) and the manager on `object`.
void AddLevelMenuManager(Engine::GameObject* object);
