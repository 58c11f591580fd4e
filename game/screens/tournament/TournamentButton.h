#pragma once
// The tournament's button beside home and the level end: a lock with the countdown or the
// level that unlocks it, a badge for a new tournament, the player's rank with the time left,
// or a result or tallying notice. A tap opens the start popup, the season's tournament screen
// or the tallying notice by status. At the level end it plays the tournament's part of the
// reveal: the level's collectables fly into it, "+n" shows how many, and the icon pulses when
// the rank improved; then it queues the start popup (a new tournament) or, once, the season's
// screen after the player's first level in it. It reads the tournament and changes nothing
// of it.
//
// Home's button is a child of the home screen; the level end has a copy of its own on a
// canvas over the level-end screen, at the same place, so each follows its own screen's
// buttons (`place`).

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/competition/TournamentRecords.h"

#include <string>
#include <vector>

namespace LiveEvents {
class EventButtonCollectable;
}

namespace Tournament {

class TournamentButton : public Engine::Behaviour {
public:
    static constexpr const char* kLockSprite = "<sprite name=lock> ";
    static constexpr const char* kNothingToDoLog = "Nothing to do status:{0}";
    static constexpr const char* kSetEventDataLog = "TournamentButton SetEventData {0}";
    static constexpr const char* kSetEventDataEndLog = "TournamentButton SetEventData end";
    static constexpr const char* kPlusFormat = "+{0}";
    static constexpr float kShowSeconds = 0.35f;
    static constexpr float kHideSeconds = 0.3f;
    static constexpr float kHomeWait = 0.25f;
    static constexpr float kFirstPause = 0.25f;
    static constexpr float kCollectableStagger = 0.2f;
    static constexpr float kPlusIn = 0.75f;
    static constexpr float kPlusFade = 0.3f;
    static constexpr float kPlusOutDelay = 0.3f;
    static constexpr float kPlusOut = 0.35f;
    static constexpr float kRankPulseScale = 1.15f;
    static constexpr float kRankPulseDegrees = -45.0f;
    static constexpr float kRankPulseSeconds = 0.2f;
    static constexpr float kWarningSeconds = 0.5f;
    static constexpr float kWarningBackAlpha = 0.85f;

    enum class Place { Home, LevelEnd };
    Place place = Place::Home;

    Engine::Ref<Engine::Button> mainScreenButton;
    Engine::Ref<Engine::GameObject> redCircle;
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::GameObject> resultTimerContainer;
    Engine::Ref<Engine::Text> resultText;
    Engine::Ref<Engine::GameObject> newTimerContainer;
    Engine::Ref<Engine::Text> rankText;
    Engine::Ref<Engine::Text> WarningText;  // the tallying notice that floats up
    Engine::Ref<Engine::Image> warningBack;  // its backing
    Engine::Ref<Engine::RectTransform> eventButtonIcon;
    Engine::Ref<Engine::Text> plusText;
    std::vector<Engine::Ref<LiveEvents::EventButtonCollectable>> eventButtonCollectables;
    // The button's anchored x in its column and beside the screen.
    float showX = 0;
    float hideX = 0;

    enum class TapAction { StartPopup, TournamentScreen, TallyingNotice, Nothing };
    static TapAction TapFor(TournamentStatus status);
    // Whether the level end shows the button, and whether home's buttons bring it in.
    static bool ShownAtLevelEnd(TournamentStatus status);
    static bool ShownAtHome(TournamentStatus status);
    // The lock line of a remaining-time text: the long form shows its date without the time.
    static std::string TrimLockLine(const std::string& remaining);
    // The level end's copy, and home's, when there is one.
    static TournamentButton* AtLevelEnd();
    static TournamentButton* AtHome();

    void UpdateButtonAppearance();
    void UpdateCountdownText(const std::string& text);
    void OnStatusChanged(TournamentStatus status);
    void OnClickButton();
    // The tallying notice: rises by its own height while it fades in and out.
    void HandleEndingStatus();
    void Hide();
    void Show();
    // The level end's copy moves to the height home's side column gives home's button.
    void StandWhereHomePlacesIt();
    void ShowOnMainScreen();
    // The level end's two sequences: the button coming in, and the collectables flying in.
    Engine::Sequence ShowEventButton();
    Engine::Sequence AnimateEventButton();
    Engine::Sequence RankUpSequence();
    void SetEventData();
    void ShowOnLevelEndScreenFast();
    void OnEnableEventButton();
    void ResetCollectableAnimationElements();
    bool IsShownInColumn() const { return shown_; }
    // The last reveal is waiting for its completion step (SetEventData).
    bool IsRevealArmed() const { return revealArmed_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine ShowOnMainScreenRoutine();
    void SlideTo(float x, float seconds, bool easeOut);
    void ShowRank(int rank);
    void ShowTimeLine(std::string line, bool lockedLevel);

    Engine::Sequence levelEndSequence;
    std::vector<Engine::EventToken> tokens_;
    Engine::Vector3 plusTextInitPosition{};
    std::string timeLine_;
    bool lockedLevel_ = false;
    bool shown_ = false;
    bool homeButtonsUp_ = false;
    bool revealArmed_ = false;
    bool isDataSetForThisLevel = false;
};

// Puts the button on the home screen's left column, under the profile button.
void AddTournamentButton(Engine::GameObject* homeRoot);
// The level end's copy, at the same place on a canvas of its own over the level-end screen,
// with the collectables that fly into it from the middle of the screen.
void AddTournamentLevelEndButton(Engine::GameObject* object);

}  // namespace Tournament
