#pragma once
// A popup with the clock row (the race's, the avatar event's, the piggy bank's and the timed
// offers'): a watch whose minute hand ticks while the popup counts down, and the time beside it.

#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/navigation/PopupScreenBase.h"

#include <string>

namespace Popups {

class ClockPopup : public PopupScreenBase {
public:
    Engine::Ref<Engine::Transform> minuteHand;
    Engine::Ref<Engine::Text> timeText;

protected:
    // Lets go of the countdown.
    void OnDisable() override;

    // Writes each text a countdown raises into the time text, until the popup is disabled.
    void ShowCountdown(Engine::Event<const std::string&>& counting);
    // Stops the hand's tick and sets it upright.
    void StopClock();
    // Starts the hand's endless tick in place of one under way; nothing ticks without a hand.
    void TickClock();

    Engine::Sequence timeCounterSequence;

private:
    Engine::EventToken countdown_;
};

}  // namespace Popups
