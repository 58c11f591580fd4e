/*
 * Feeds a countdown's text into the popup's time label and drives the watch hand.
 */
#include "game/screens/common/ClockPopup.h"

#include "engine/core/Transform.h"
#include "engine/ui/text/Text.h"
#include "game/events/common/MinuteHand.h"

namespace Popups {

void ClockPopup::OnDisable() { countdown_ = {}; }

void ClockPopup::ShowCountdown(Engine::Event<const std::string&>& counting) {
    Engine::Ref<ClockPopup> self(this);
    // Assigning to countdown_ replaces the token held before, so the popup follows the countdown
    // passed last.
    countdown_ = counting.Subscribe([self](const std::string& text) {
        if (ClockPopup* popup = self.Get())
            if (Engine::Text* time = popup->timeText.Get()) time->SetText(text);
    });
}

void ClockPopup::StopClock() {
    // The tick goes first, since a running one would turn the hand away again.
    timeCounterSequence.Kill();
    LiveEvents::ResetMinuteHand(minuteHand.Get());
}

void ClockPopup::TickClock() {
    timeCounterSequence.Kill();
    timeCounterSequence = LiveEvents::TickMinuteHand(minuteHand.Get(), this);
}

}  // namespace Popups
