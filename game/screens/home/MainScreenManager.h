#pragma once
// The home screen: the permanent full-screen canvas of the main scene with the seasonal
// background, the title, the player's score, the play button and the daily-puzzle calendar
// button, with the home buttons of the button layer around them. It owns the application start
// (the language selection when no language has been chosen, level 1 for a new player, the home
// popup queue for everyone else), the moves between the home screen and what covers or
// replaces it (gameplay, level end, layouts and popups), and two one-time home tutorials (the
// daily-puzzle button, the profile button).

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/system/DateTime.h"
#include "engine/tween/Tween.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/screens/home/PlayButton.h"  // callers reach the play button through playButton

#include <functional>

namespace Booster {
class LeaderboardButton;
class ProfileButton;
class SpinButtonMainScreen;
}  // namespace Booster

namespace DailyRewarded {
class MainScreenRewardedButton;
}

namespace Manager {

class MainMenuThemeController;

class MainScreenManager : public SingletonBehaviour<MainScreenManager> {
public:
    static constexpr const char* kShowingScreenLog = "showing screen";
    static constexpr const char* kLangSetLog = "Lang set:{}";
    static constexpr const char* kStartErrorLog = "ShowScreenAtApplicationStart() --> {}";
    static constexpr const char* kNoRendererLog = "MainScreenManager: {} theme has no SpriteRenderer on its root";
    static constexpr const char* DAILY_PUZZLE_TUTORIAL_SHOWED_PREF_KEY = "ShowedTutorial_MainScreenDailyPuzzleShow";
    static constexpr const char* PROFILE_BUTTON_TUTORIAL_SHOWED_PREF_KEY = "ProfileButtonTutorialShowedPrefKey9rkdfshaisfjasjf";
    static constexpr int kPopupWaitMs = 100;

    // The start decisions, read from the state at the start.
    enum class StartRoute { LanguageSelection, FirstLevel, HomeScreen };
    static StartRoute DecideStart(bool languageSet, int completedLevels);
    // Whether the daily prize wheel is queued at the start.
    static bool QueueWheelAtStart(bool remoteAllows, bool connected, bool canSpin);

    // Set by the content.
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::GameObject> backgroundObject;    // the current season's background
    Engine::Ref<Engine::Image> backgroundsSpriteRenderer;
    Engine::Ref<Engine::Text> scoreText;
    Engine::Ref<Engine::RectTransform> scoreContainer;
    Engine::Ref<MainMenuThemeController> themeController;
    Engine::Ref<Engine::Graphic> GameTitle;
    Engine::Ref<Booster::PlayButton> playButton;
    Engine::Ref<Engine::Button> dailyPuzzleButton;
    Engine::Ref<Engine::GameObject> dailyPuzzleButtonParticleImage;
    Engine::Ref<Engine::Button> settingsButton;  // opens the settings screen
    // The home buttons the button layer shows and hides with the home screen.
    Engine::Ref<Booster::ProfileButton> profileButton;
    Engine::Ref<Booster::LeaderboardButton> leaderboardButton;
    Engine::Ref<Booster::SpinButtonMainScreen> spinButtonMainScreen;
    Engine::Ref<DailyRewarded::MainScreenRewardedButton> mainScreenRewardedButton;
    bool isTodayDailyPuzzleSolved = false;

    // What the home screen calls of features built elsewhere; an unset hook is skipped.
    struct Services {
        std::function<bool()> canSpin;          // SpinCounterController.CanSpin
        std::function<void()> enqueueSpinWheel; // replaces the queueing of the wheel below
        // The button layer's show and hide of the home buttons; without them the home screen
        // moves its own buttons.
        std::function<void(bool fromAppStart)> showMainScreenButtons;
        std::function<void()> hideMainScreenButtons;
        // The daily-puzzle calendar: whether a day is solved, and the button's click.
        std::function<bool(const Engine::DateTime&)> isTodaysDailyPuzzleSolved;
        std::function<void()> openDailyPuzzleScreen;
    };
    static Services& Hooks();

    Engine::Task<void> ShowScreenAtApplicationStart();
    void InitMenu();
    // Fades the home screen out; the background stays. Returns at once.
    void HideScreen();
    // Fades the home screen in; when the fade ends its buttons show. Returns at once.
    void ShowScreen();
    // The same as ShowScreen; the task ends when the fade has ended.
    Engine::Task<void> ShowScreenAsync();
    // Back to the home screen from gameplay or the level end.
    void OpenScreen();
    // From the home screen to gameplay.
    void CloseScreen();
    Engine::Routine CloseScreen_CR();
    void ShowOtherButtons();
    void ShowDailyPuzzleButton(bool fromAppStart);
    void SetDailyPuzzleCalender();
    void SetDailyPuzzleCalenderAsSolved();
    void InitTimeCounter();
    void DecideAndShowProfileButtonTutorial();
    void ApplyTheme();
    void RefreshBackgroundReferences();
    // The button layer's show and hide, or this screen's own when it has none.
    void ShowMainScreenButtons(bool fromAppStart);
    void HideMainScreenButtons();
    // The side buttons themselves (profile, leaderboard, spin wheel, daily rewarded).
    void SlideHomeButtons(bool shown);
    void EnqueueSpinWheel();

    bool IsShown() const { return shown_; }
    bool IsStartDone() const { return startDone_; }
    int HideCount() const { return hideCount_; }
    int ShowCount() const { return showCount_; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Input while the home screen runs a tutorial of its own.
    Manager::InputHold inputHold_{"home screen"};
    Engine::Tween FadeCanvas(float alpha, float duration);
    Engine::Task<void> StartFlow();
    Engine::Task<void> ShowScreenAtApplicationStartBody();
    Engine::Routine OpenRoutine();
    Engine::Routine CalendarRoutine();
    void RunDailyPuzzleTutorial();
    void ShowBackground(float fadeSeconds);
    // A show's start: the screen counted as shown, its menu made ready and the canvas fading in
    // (the returned fade) over the background fading in for `backgroundSeconds`.
    Engine::Tween BeginShowing(float backgroundSeconds);
    // A show's end, once the canvas is in: its buttons shown and taking taps.
    void FinishShowing();
    void SetCanvasOrder(int order);
    void SetActive(bool active);
    Engine::GameObject* CalendarPart(const char* path) const;

    Engine::Ref<Engine::Canvas> canvas_;
    int canvasSortingOrder_ = 0;
    bool shown_ = true;
    bool startDone_ = false;
    int hideCount_ = 0;
    int showCount_ = 0;
    Engine::Tween timeCounterSequence_;
    Engine::Tween warningSequence_;
    Engine::EventToken localeToken_;
};

// Makes the home canvas (seasons, title, score, calendar, the home buttons, play button) and
// the manager on `object`.
void AddMainScreenManager(Engine::GameObject* object);

}  // namespace Manager
