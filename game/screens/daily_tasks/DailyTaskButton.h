#pragma once
// The daily tasks' button in the side column of the home screen and the level end: the
// countdown to the next local midnight, a badge with the sub-task steps gained since the
// player last looked, or a lock with the level that opens the daily tasks. A tap opens the
// daily-task screen, or, while locked, shows a short warning. At every level end a check mark
// flies into its icon; the first level end while the tasks run queues the daily-task screen
// into the level end's popup queue, once per installation.
//
// It slides in and out with the home screen's and the level end's buttons; the composition
// hands it those broadcasts and the level end's event-button calls (Current() is the button).

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <string>
#include <vector>

class EventButtonPositionHelper;

namespace DailyTask {

class DailyTaskButton : public Engine::Behaviour {
public:
    static constexpr const char* kLockedFormat = "<sprite name=lock> {0} {1}";
    static constexpr const char* kReachLevelKey = "reach_level_xx";
    static constexpr const char* kLevelKey = "level";
    static constexpr const char* kNothingToDoLog = "Nothing to do status:{0}";
    static constexpr const char* kShowLog = "DailyTaskButton.Show:{0}";
    static constexpr const char* kSetEventDataLog = "DailyTaskButton SetEventData {0}";
    static constexpr const char* kSetEventDataEndLog = "DailyTaskButton SetEventData end";
    // Over the home screen and the level end while it is up (GameConstants::TopOrder), under
    // the shop, the layout screens and the popups.
    static constexpr int kCanvasOrder = 8;
    static constexpr float kShowSeconds = 0.35f;
    static constexpr float kHideSeconds = 0.3f;

    Engine::Ref<Engine::Button> mainScreenButton;
    Engine::Ref<Engine::Image> redCircleImage;
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::Text> redCircleText;
    Engine::Ref<Engine::Text> WarningText;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Image> eventButtonIcon;
    // The check marks that fly into the icon at a level end (one is chosen at random).
    std::vector<Engine::Ref<Engine::Image>> eventButtonCollectables;
    Engine::Ref<EventButtonPositionHelper> eventButtonPositionHelper;
    bool isDataSetForThisLevel = false;
    Engine::Sequence levelEndSequence;

    // The button of the current world, if one is made.
    static DailyTaskButton* Current();

    void OnClickButton();
    void HandleLockedStatus();
    void UpdateButtonAppearance();
    void HandleNewProgress();
    void ResetAllItems();
    void ResetCollectableAnimationElements();
    void UpdateCountdownText(const std::string& remainingTime);

    // The home screen's buttons were shown, and the level end's shown or hidden.
    Engine::Task<void> ShowOnMainScreen();
    void Show();
    void Hide();
    // The level end: the reveal's slide-in, the fly-in appended to its animation, the end of
    // that animation (which also ends the fly-in when a tap to continue cut it short) and its
    // fast finish.
    Engine::Sequence ShowEventButton();
    Engine::Sequence AnimateEventButton();
    void OnEnableEventButton();
    void ShowOnLevelEndScreenFast();
    void SetEventData();
    // True when the daily tasks do not run.
    static bool BreakLevelEnd();
    // Whether home shows the button (it keeps its place in home's side column while it does).
    static bool ShownAtHome();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void MoveTo(bool shown, float seconds);
    Engine::EventToken timeCounting_;
    Engine::Tween warningFade_;
};

}  // namespace DailyTask
