#pragma once
// What the weekly and the daily event's pop-ups share: the play button, the countdown with its
// turning clock hand, the two info texts and the gift slider's container, filled for the
// event's state; the input block taken while a bar fills or a gift is handed out (an input
// hold owned by the pop-up, let go of on every path out, a close included); and the fades that
// make room for a gift box screen while the pop-up stays open on the back stack.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Rect.h"
#include "game/core/grants/Grants.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/PopupScreenBase.h"
#include "game/events/common/LiveEventState.h"

#include <functional>
#include <string>

class GiftBoxScreenBase;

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
    // Shows a key's text (through `format`, given the text with its line breaks) and keeps it
    // following the language while the pop-up is open.
    static void ShowLine(Engine::Text* label, std::string key, std::function<std::string(const std::string&)> format = {});
    // A translated line with its {0} filled; a line that is no format stands as it is.
    static std::string FormatLine(const std::string& text, const std::string& value);
    static std::string FormatLine(const std::string& text, int value) { return FormatLine(text, std::to_string(value)); }
    // Shows a text that is no key's (a countdown, a number, nothing); a language switch leaves it.
    static void ShowPlain(Engine::Text* label, std::string text);

    void OnClickPlayButton();
    void SetCloseButtonsShown(bool shown);
    // The play button shown and tappable, the close buttons as given.
    void ShowPlayButton(bool closeButtonsShown);
    // The play button's label in the states that share it: the lock with the start date in
    // None, "reach_level_xx" with the level to reach in Locked, "continue_button" once something
    // was collected in Playing (else "start_button"). False in the other states.
    bool ShowSharedPlayLabel(LiveEventState state, const std::string& remaining, int levelToReach, bool collected);
    // Locked or not open: the info emptied and the tutorial text shown with its key.
    void ShowTutorialInfo(const std::string& key);
    // Stops the clock hand and sets the time text for the state ("new", "finished", the
    // remaining time with the hand turning, or nothing).
    void InitTimeCounter(LiveEventState state, const std::string& remaining);
    void AnimateTimeCounter();
    Engine::Task<void> HideScreen();
    Engine::Task<void> ShowScreen();

    // What one gift holds.
    struct GiftContents {
        int coins = 0;
        int bulbs = 0;
        int hammers = 0;
        int parachutes = 0;
    };
    // Opens a gift box screen through `open` (given the box's starting place on the screen and
    // the callback of the collect) with the gift granted as `grant` at its collect; without a
    // screen that can show it, the gift is granted at once as it stands. The task completes
    // when the gift is granted. Its completion source lives only in the box's callback, so a
    // box that goes away with the world frees the waiting hand-out.
    using OpenGiftBox = std::function<bool(Engine::Rect from, std::function<void()> granted)>;
    static Engine::Task<void> HandOutGift(GiftBoxScreenBase* screen, Lexora::Grant grant, const GiftContents& gift,
                                          Engine::RectTransform* origin, const OpenGiftBox& open);

    bool IsInputBlocked() const;
    // Counts closes, so a hand-out resumed after the pop-up closed stops.
    int Openings() const { return openings_; }

    Engine::Task<bool> OpenScreen(Engine::Action onClose) override;
    Engine::Task<void> CloseScreen() override;
    // Closes without the pop-up's own close steps (no count stored, no PopUpClosed): off the
    // back stack, slid up and faded out; `afterClose` runs once it is away.
    Engine::Task<void> InstantClose(std::function<void()> afterClose);

protected:
    void Awake() override;
    void BlockInput();
    void UnBlockInput();
    // Runs after the opening, 100 ms + 300 ms later: the bar and the hand-out.
    virtual Engine::Task<void> AnimateSlider() = 0;
    // Runs once the base close has ended: the count seen is stored and the event is told.
    virtual Engine::Task<void> AfterClose() = 0;

private:
    static Engine::Task<void> RunInstantClose(Engine::Ref<LiveEventPopUpBase> self, std::function<void()> afterClose);
    static Engine::Task<void> RunOpen(Engine::Ref<LiveEventPopUpBase> self, int opening);
    Engine::Task<void> FadeTo(float alpha, float seconds);

    Manager::InputHold handOutHold_{"live event pop-up"};
    Engine::Sequence timeCounterSequence;
    int openings_ = 0;
};

}  // namespace LiveEvents
