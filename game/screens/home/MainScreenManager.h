#pragma once
// The home screen: the permanent full-screen canvas of the main scene with the background,
// the title, the player's score and the play button. It owns the application start (the
// language selection when no language has been chosen, level 1 for a new player, the home
// popup queue for everyone else) and the moves between the home screen and what covers or
// replaces it (gameplay, level end, layouts and popups).

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <functional>

namespace Engine {
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Manager {

// The play button: the next level's number, a hard look for a hard level.
class PlayButton : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Text> levelText;

    // The next level's number and look.
    void SetPlayButton();
    void EnableButton(bool enabled);
    void Show();
    bool IsHard() const { return hard_; }

protected:
    void Awake() override;

private:
    bool hard_ = false;
};

class MainScreenManager : public SingletonBehaviour<MainScreenManager> {
public:
    static constexpr const char* kShowingScreenLog = "showing screen";
    static constexpr const char* kLangSetLog = "Lang set:{}";
    static constexpr const char* kStartErrorLog = "ShowScreenAtApplicationStart() --> {}";
    static constexpr int kPopupWaitMs = 100;

    // The start decisions, read from the state at the start.
    enum class StartRoute { LanguageSelection, FirstLevel, HomeScreen };
    static StartRoute DecideStart(bool languageSet, int completedLevels);
    // Whether the daily prize wheel is queued at the start.
    static bool QueueWheelAtStart(bool remoteAllows, bool connected, bool canSpin);

    // Set by the content (or taken from this object when left unset).
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::GameObject> backgroundObject;
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::Text> scoreText;
    Engine::Ref<Engine::Image> gameTitle;
    Engine::Ref<PlayButton> playButton;

    // What a start with queued popups needs from features not built yet.
    struct Services {
        std::function<bool()> canSpin;          // SpinCounterController.CanSpin
        std::function<void()> enqueueSpinWheel; // the wheel on the home popup queue
    };
    static Services& Hooks();

    Engine::Task<void> ShowScreenAtApplicationStart();
    void InitMenu();
    // Fades the home screen out; when the fade ends it stops taking input. Returns at once.
    void HideScreen();
    // Fades the home screen in; when the fade ends it takes input again. Returns at once.
    void ShowScreen();
    // The same as ShowScreen; the task ends when the fade has ended.
    Engine::Task<void> ShowScreenAsync();
    // Back to the home screen from gameplay or the level end.
    void OpenScreen();
    // From the home screen to gameplay.
    void CloseScreen();
    void ShowOtherButtons();

    bool IsShown() const { return shown_; }
    bool IsStartDone() const { return startDone_; }
    int HideCount() const { return hideCount_; }
    int ShowCount() const { return showCount_; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Tween Fade(float alpha, bool interactableAtEnd);
    Engine::Task<void> StartFlow();
    Engine::Routine OpenRoutine();
    Engine::Routine CloseRoutine();
    void SetCanvasOrder(int order);
    void SetActive(bool active);

    Engine::Ref<Engine::Canvas> canvas_;
    int canvasSortingOrder_ = 0;
    bool shown_ = true;
    bool startDone_ = false;
    int hideCount_ = 0;
    int showCount_ = 0;
};

// Makes the home canvas (background, title, score, play button) and the manager on `object`.
void AddMainScreenManager(Engine::GameObject* object);

}  // namespace Manager
