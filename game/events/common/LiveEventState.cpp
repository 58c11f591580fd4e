/*
 * Gives the enumerator's name of a live event state as text; an int cast to the enum without being
 * one of its values falls past the switch and yields "Unknown".
 */
#include "game/events/common/LiveEventState.h"

namespace LiveEvents {

std::string_view ToString(LiveEventState state) {
    switch (state) {
        case LiveEventState::None: return "None";
        case LiveEventState::Played: return "Played";
        case LiveEventState::Playing: return "Playing";
        case LiveEventState::New: return "New";
        case LiveEventState::Tallying: return "Tallying";
        case LiveEventState::Locked: return "Locked";
        case LiveEventState::DontShow: return "DontShow";
    }
    return "Unknown";
}

}  // namespace LiveEvents
