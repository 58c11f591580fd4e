#pragma once
// What the weekly and the daily event's buttons share. The button sits in a slot of the home
// screen's side column of event buttons (the slot carries the EventButtonPositionHelper; the
// button's face slides between the slot and a place beside the screen) and is shown over the
// level end too. It shows the countdown or the lock, a ring that fills toward the next gift,
// a badge, and a "claim" marker when a gift waits; it opens its event's pop-up.
//
// The level's pieces are stored inside the level's completion, before the level end begins.
// At the level end the button shows them: its collection (a "+n" label, the pieces flying in,
// the ring growing from the total before them to the stored total) and, when that sequence
// completes, the button's look for the stored total. Showing is armed when the sequence is
// built and ended once, so a level end completed early (or completed and then asked again)
// shows it once; a kill in the middle loses nothing. Pieces fly only while the button is in
// its column; a hidden button only ends the showing.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/navigation/MenuType.h"
#include "game/events/common/LiveEventState.h"

#include <string>
#include <vector>

class EventButtonPositionHelper;

namespace LiveEvents {

class EventButtonCollectable;

class EventButtonView : public Engine::Behaviour {
public:
    static constexpr const char* kLockPrefix = "<sprite name=lock> ";
    static constexpr const char* kNothingToDoLog = "Nothing to do status:{0}";
    static constexpr float kShowSeconds = 0.35f;
    static constexpr float kHideSeconds = 0.3f;
    static constexpr float kShineSeconds = 2.0f;
    static constexpr float kRingSeconds = 0.75f;

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::RectTransform> face;  // what slides in and out
    Engine::Ref<Engine::Image> sliderImage;
    Engine::Ref<Engine::Transform> handlerEdgeImage;
    Engine::Ref<Engine::Image> redCircleImage;
    Engine::Ref<Engine::Text> redCircleText;
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::GameObject> claimTransform;
    Engine::Ref<Engine::Image> uiShiny1;
    Engine::Ref<Engine::Image> uiShiny2;
    Engine::Ref<Engine::Text> plusText;
    Engine::Ref<Engine::Transform> icon;  // where the pieces land
    std::vector<Engine::Ref<EventButtonCollectable>> collectables;
    Engine::Ref<EventButtonPositionHelper> eventButtonPositionHelper;

    // The drawn fill of a ring value: 0 and 1 as they are, else 0.1 + 0.8 v.
    static float RingFill(float value);
    // The "long_format" text cut to its date without the time ("d MMM "); other texts as they are.
    static std::string ShortLongFormat(const std::string& text);

    void OnClickButton();
    void OnStateChanged(LiveEventState state);
    void UpdateCountdownText(const std::string& remainingTime);
    virtual void UpdateButtonAppearance() = 0;
    void InitSlider(float sliderValue);
    void StartSliderShines();
    void StopSliderShines();
    void ResetCollectableAnimationElements();

    // Home: slides in while the event runs; the level end: slides in unless BreakLevelEnd.
    void ShowOnMainScreen();
    void Show();
    void Hide();
    // The level end's reveal and collection.
    Engine::Sequence ShowEventButton();
    Engine::Sequence AnimateEventButton();
    // The level end's animation has ended (played through or cut short by its tap).
    void OnEnableEventButton();
    void ShowOnLevelEndScreenFast();
    // Ends the showing of the level's pieces once per armed level end.
    void SetEventData();

    // Developer hooks: `count` random pieces fly in, `delay` seconds apart; the level end's
    // reveal and collection played one after the other as the level end plays them.
    void TestCollectable(float delay, int count);
    Engine::Task<void> PlayLevelEnd();

    bool IsShownInColumn() const;
    bool IsClickable() const;
    bool IsCommitArmed() const { return commitArmed_; }
    const Engine::Sequence& LevelEndSequence() const { return levelEndSequence; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual LiveEventState State() const = 0;
    virtual Manager::MenuType PopUpType() const = 0;
    virtual bool BreakLevelEnd() const = 0;
    virtual std::string RemainingTime() const = 0;
    virtual int StartLevel() const = 0;
    // The pieces the level's completion stored and the level end has not shown (0: nothing).
    virtual int PiecesThisLevel() const = 0;
    // The ring value shown (before the pieces still to show) and with them.
    virtual float RingValue() const = 0;
    virtual float RingValueAfterCommit() const = 0;
    // The level's pieces have been shown (or there is no level end left to show them).
    virtual void PiecesShown() = 0;
    // The event's own subscriptions to its controller's broadcasts.
    virtual void SubscribeController() = 0;

    // The shared part of UpdateButtonAppearance: the time left of a running event, and the
    // whole look of the two states without a ring (true for those).
    bool ShowLockedOrNone();
    void ShowBadge(bool shown, const std::string& text);
    // The time text: a countdown or lock line, or the lock with the level to reach.
    void ShowTimeLine(std::string line, bool lockedLevel);
    void SetClaim(bool claim);

    Engine::EventToken stateToken_;
    Engine::EventToken timeToken_;
    Engine::EventToken themeToken_;

private:
    Engine::Routine SlideIn(bool fromHome);
    void SlideFaceTo(bool shown, float seconds);

    std::vector<Engine::EventToken> tokens_;
    Engine::Tween shineTweener;
    Engine::Sequence levelEndSequence;
    bool commitArmed_ = false;
    std::string timeLine_;
    bool lockedLevel_ = false;
};

// Makes the side column of event buttons on a canvas of its own (over the home screen and the
// level end, under the currency bar and the pop-ups), with the weekly and the daily button.
void AddEventButtons(Engine::GameObject* object);

}  // namespace LiveEvents
