/*
 * Supplies the live events' current time and converts between UTC and local readings, using an
 * installed source and zone when present and the game's clock and the system zone otherwise.
 */
#include "game/events/common/LiveEventClock.h"

#include "engine/core/WorldLocal.h"
#include "engine/system/TimeSpan.h"
#include "game/core/time/NtpDateTime.h"

namespace LiveEvents {
namespace {

struct ClockState {
    LiveEventClock::UtcSource utcNow;
    std::optional<LiveEventTimeZone> zone;
};
Engine::WorldLocal<ClockState> s_clock;

}  // namespace

Engine::DateTime LiveEventClock::UtcNow() {
    // The result is marked as UTC whatever kind the source gave it. Without a source the network
    // time is used, and the engine's clock when that does not exist.
    if (const auto& source = s_clock->utcNow) return source().SpecifyKind(Engine::DateTimeKind::Utc);
    if (auto ntp = NtpDateTime::instance()) return ntp->UtcNow();
    return Engine::DateTime::UtcNow();
}

Engine::DateTime LiveEventClock::ToLocal(Engine::DateTime utc) {
    const auto& zone = s_clock->zone;
    return zone ? zone->ToLocal(utc) : LiveEventTimeZone::System().ToLocal(utc);
}

Engine::DateTime LiveEventClock::LocalNow() { return ToLocal(UtcNow()); }

Engine::DateTime LiveEventClock::ToUtc(Engine::DateTime local) {
    const auto& zone = s_clock->zone;
    return zone ? zone->ToUtc(local) : LiveEventTimeZone::System().ToUtc(local);
}

void LiveEventClock::Install(UtcSource utcNow, LiveEventTimeZone zone) {
    s_clock->utcNow = std::move(utcNow);
    s_clock->zone = std::move(zone);
}

// A fresh state clears source and zone together.
void LiveEventClock::Reset() { *s_clock = ClockState{}; }

}  // namespace LiveEvents
