#include "game/events/common/LiveEventClock.h"

#include "engine/core/WorldLocal.h"
#include "engine/system/TimeSpan.h"
#include "game/core/time/NtpDateTime.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace LiveEvents {
namespace {

struct ClockState {
    LiveEventClock::UtcSource utcNow;
    std::optional<LiveEventTimeZone> zone;
};
Engine::WorldLocal<ClockState> s_clock;

// ICU's answer for a name it does not know.
constexpr const char* kUnknownZone = "Etc/Unknown";

}  // namespace

struct LiveEventTimeZone::Zone {
    std::unique_ptr<icu::TimeZone> zone;
};

LiveEventTimeZone LiveEventTimeZone::System() { return LiveEventTimeZone(); }

std::optional<LiveEventTimeZone> LiveEventTimeZone::FromId(std::string_view ianaId) {
    icu::UnicodeString name = icu::UnicodeString::fromUTF8(icu::StringPiece(ianaId.data(), static_cast<int32_t>(ianaId.size())));
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(name));
    if (!zone || ianaId.empty()) return std::nullopt;
    icu::UnicodeString found;
    zone->getID(found);
    std::string foundId;
    found.toUTF8String(foundId);
    if (foundId == kUnknownZone) return std::nullopt;
    LiveEventTimeZone result;
    result.zone_ = std::make_shared<const Zone>(Zone{std::move(zone)});
    result.id_ = std::string(ianaId);
    return result;
}

namespace {

// The zone's offset, in ticks, at a reading: a UTC instant, or (`local`) a wall-clock reading.
int64_t OffsetTicks(const icu::TimeZone& zone, Engine::DateTime at, bool local) {
    const double milliseconds =
        static_cast<double>((at.Ticks() - Engine::DateTime::UnixEpochTicks) / Engine::TimeSpan::TicksPerMillisecond);
    int32_t rawOffset = 0;
    int32_t dstOffset = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone.getOffset(milliseconds, local, rawOffset, dstOffset, status);
    if (U_FAILURE(status)) rawOffset = dstOffset = 0;
    return static_cast<int64_t>(rawOffset + dstOffset) * Engine::TimeSpan::TicksPerMillisecond;
}

}  // namespace

Engine::DateTime LiveEventTimeZone::ToLocal(Engine::DateTime utc) const {
    if (!zone_) return utc.SpecifyKind(Engine::DateTimeKind::Utc).ToLocalTime();
    return Engine::DateTime(utc.Ticks() + OffsetTicks(*zone_->zone, utc, false), Engine::DateTimeKind::Local);
}

Engine::DateTime LiveEventTimeZone::ToUtc(Engine::DateTime local) const {
    if (!zone_) return local.SpecifyKind(Engine::DateTimeKind::Local).ToUniversalTime().SpecifyKind(Engine::DateTimeKind::Utc);
    return Engine::DateTime(local.Ticks() - OffsetTicks(*zone_->zone, local, true), Engine::DateTimeKind::Utc);
}

Engine::DateTime LiveEventClock::UtcNow() {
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

void LiveEventClock::Reset() { *s_clock = ClockState{}; }

}  // namespace LiveEvents
