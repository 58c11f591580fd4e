#pragma once
// The clock and the time zone the live events read their calendar from. The weekly event,
// the daily event and the daily tasks decide on the local date and weekday of the game's
// network-corrected time: by default NtpDateTime's current instant read in the device's time
// zone. Tests (and developer tools) install an instant of their own and a named zone, so that
// every calendar decision can be checked at any date in any zone, whatever the machine's zone.
//
// The installed clock belongs to the current engine world: a new world starts on the default.

#include "engine/system/DateTime.h"
#include "game/core/time/LocalTimeZone.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace LiveEvents {

// The live events read their calendar in the device's zone, or in a zone a test names.
using LiveEventTimeZone = ::LocalTimeZone;

class LiveEventClock {
public:
    using UtcSource = std::function<Engine::DateTime()>;

    // The current instant, in UTC.
    static Engine::DateTime UtcNow();
    // The current instant read in the live events' time zone (kind Local).
    static Engine::DateTime LocalNow();
    static Engine::DateTime ToLocal(Engine::DateTime utc);
    static Engine::DateTime ToUtc(Engine::DateTime local);

    // Replaces the instant source and the zone for the current world; an empty source keeps
    // the game's clock.
    static void Install(UtcSource utcNow, LiveEventTimeZone zone);
    // Back to NtpDateTime in the device's zone.
    static void Reset();
};

}  // namespace LiveEvents
