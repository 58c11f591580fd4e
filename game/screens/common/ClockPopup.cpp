#include "game/screens/common/ClockPopup.h"

#include "engine/core/Transform.h"
#include "engine/ui/text/Text.h"
#include "game/events/common/MinuteHand.h"

namespace Popups {

void ClockPopup::StopClock() {
    timeCounterSequence.Kill();
    LiveEvents::ResetMinuteHand(minuteHand.Get());
}

void ClockPopup::TickClock() {
    timeCounterSequence.Kill();
    timeCounterSequence = LiveEvents::TickMinuteHand(minuteHand.Get(), this);
}

}  // namespace Popups
