#pragma once
// What the weekly and the daily event's pop-ups share: the play button, the countdown with its
// turning clock hand, the two info texts and the gift slider's container, filled for the
// event's state; the input block taken while a bar fills or a gift is handed out (an input
// hold owned by the pop-up, let go of on every path out, a close included); and the fades that
// make room for a gift box screen while the pop-up stays open on the back stack.

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/PopupScreenBase.h"
#include "game/events/common/LiveEventState.h"

#include <string>

namespace Engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace LiveEvents {

class LiveEventPopUpBase : public PopupScreenBase {
public:
    static constexpr const char* kLockPrefix = "<sprite name=lock> ";
    static constexpr const char* kLongFormatMarker = "long_format";
    static constexpr const char* kOpenedCountsLog = "collectableCountWhenOpened:{0} instanceTotalCollectableCount:{1}";
    static constexpr int kOpenWaitMs = 100;
    static constexpr int kAnimateWaitMs = 300;
    static constexpr float kHideSeconds = 0.5f;
    static constexpr float kShowSeconds = 0.25f;

    Engine::Ref<Engine::Button> playButton;
    Engine::Ref<Engine::Text> playButtonText;
    Engine::Ref<Engine::Text> infoText;
    Engine::Ref<Engine::Text> popUpInfoTutorialText;
    Engine::Ref<Engine::GameObject> GiftSliderContainer;
    Engine::Ref<Engine::Transform> minuteHand;
    Engine::Ref<Engine::Text> timeText;

    // The text after the "long_format" marker when the text carries one and is longer than
    // 14 characters (the date "d MMM HH:mm"), else the text as it stands.
    static std::string WithoutLongFormatMarker(const std::string& text);
    static std::string Localized(const std::string& key);
    // Every backslash followed by n becomes a line break.
    static std::string WithLineBreaks(std::string text);

    void OnClickPlayButton();
    void SetCloseButtonsShown(bool shown);
    // Stops the clock hand and sets the time text for the state ("new", "finished", the
    // remaining time with the hand turning, or nothing).
    void InitTimeCounter(LiveEventState state, const std::string& remaining);
    void AnimateTimeCounter();
    Engine::Task<void> HideScreen();
    Engine::Task<void> ShowScreen();

    bool IsInputBlocked() const;
    // Counts closes, so a hand-out resumed after the pop-up closed stops.
    int Openings() const { return openings_; }

    Engine::Task<bool> OpenScreen(Engine::Action onClose) override;
    Engine::Task<void> CloseScreen() override;

protected:
    void Awake() override;
    void BlockInput();
    void UnBlockInput();
    // Runs after the opening, 100 ms + 300 ms later: the bar and the hand-out.
    virtual Engine::Task<void> AnimateSlider() = 0;
    // Runs once the base close has ended: the count seen is stored and the event is told.
    virtual Engine::Task<void> AfterClose() = 0;

private:
    static Engine::Task<void> RunOpen(Engine::Ref<LiveEventPopUpBase> self, int opening);
    Engine::Task<void> FadeTo(float alpha, float seconds);

    Manager::InputHold handOutHold_{"live event pop-up"};
    Engine::Sequence timeCounterSequence;
    int openings_ = 0;
};

}  // namespace LiveEvents
