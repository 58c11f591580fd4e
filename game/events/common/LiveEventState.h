#pragma once
// The state every live event of the game is in: the weekly event, the daily event, the daily
// tasks and the avatar event. Values are stored and compared as ints.
//
//   None      may take part, but outside the event's window; the countdown runs to the next start
//   Played    the window is open but the stored period is an earlier one, still to be closed
//   Playing   the event runs
//   New       treated as running by buttons and texts; never entered by the local events
//   Tallying  never entered by the local events
//   Locked    show level reached, start level not yet: announced with a lock
//   DontShow  below the show level: nothing of the event is shown

#include <string_view>

namespace LiveEvents {

enum class LiveEventState : int {
    None = 0,
    Played = 1,
    Playing = 2,
    New = 3,
    Tallying = 4,
    Locked = 5,
    DontShow = 6,
};

std::string_view ToString(LiveEventState state);

}  // namespace LiveEvents
