#pragma once
// The clock and the time zone the live events read their calendar from. The weekly event,
// the daily event and the daily tasks decide on the local date and weekday of the game's
// network-corrected time: by default NtpDateTime's current instant read in the device's time
// zone. Tests (and developer tools) install an instant of their own and a named zone, so that
// every calendar decision can be checked at any date in any zone, whatever the machine's zone.
//
// The installed clock belongs to the current engine world: a new world starts on the default.

#include "engine/system/DateTime.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace LiveEvents {

// A time zone: the device's own (the machine's zone database, TZ) or a named IANA zone read
// through ICU, with its daylight-saving rules.
class LiveEventTimeZone {
public:
    static LiveEventTimeZone System();
    // Nothing for a name the zone database does not know.
    static std::optional<LiveEventTimeZone> FromId(std::string_view ianaId);

    // The local reading (kind Local) of a UTC instant in this zone.
    Engine::DateTime ToLocal(Engine::DateTime utc) const;
    // The UTC instant (kind Utc) of a local wall-clock reading in this zone, with the offset
    // in force at that reading (a daylight-saving change between now and then included).
    Engine::DateTime ToUtc(Engine::DateTime local) const;
    // "" for the device's zone.
    const std::string& Id() const { return id_; }

private:
    struct Zone;  // the ICU zone
    std::shared_ptr<const Zone> zone_;
    std::string id_;
};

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
