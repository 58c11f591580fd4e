/*
 * Converts between UTC and local readings, through ICU for a named zone and through the engine's
 * DateTime when zone_ is null, which marks the device's zone. ToUtc has no rules of its own for a
 * named zone: it tries offsets and confirms them with ToLocal.
 */
#include "game/core/time/LocalTimeZone.h"

#include "engine/system/TimeSpan.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace {

// ICU's answer for a name it does not know.
constexpr const char* kUnknownZone = "Etc/Unknown";

}  // namespace

struct LocalTimeZone::Zone {
    std::unique_ptr<icu::TimeZone> zone;
};

LocalTimeZone LocalTimeZone::System() { return LocalTimeZone(); }

std::optional<LocalTimeZone> LocalTimeZone::FromId(std::string_view ianaId) {
    icu::UnicodeString name = icu::UnicodeString::fromUTF8(icu::StringPiece(ianaId.data(), static_cast<int32_t>(ianaId.size())));
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(name));
    if (!zone || ianaId.empty()) return std::nullopt;
    icu::UnicodeString found;
    zone->getID(found);
    std::string foundId;
    found.toUTF8String(foundId);
    // ICU returns a placeholder zone rather than null for an unknown name, so the id has to be
    // compared.
    if (foundId == kUnknownZone) return std::nullopt;
    LocalTimeZone result;
    result.zone_ = std::make_shared<const Zone>(Zone{std::move(zone)});
    result.id_ = std::string(ianaId);
    return result;
}

Engine::DateTime LocalTimeZone::ToLocal(Engine::DateTime utc) const {
    if (!zone_) return utc.SpecifyKind(Engine::DateTimeKind::Utc).ToLocalTime();
    // Whole milliseconds serve only to look up the offset; it is added to the full ticks below, so
    // finer parts of the time survive.
    const double unixMilliseconds =
        static_cast<double>((utc.Ticks() - Engine::DateTime::UnixEpochTicks) / Engine::TimeSpan::TicksPerMillisecond);
    int32_t rawOffset = 0;
    int32_t dstOffset = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone_->zone->getOffset(unixMilliseconds, false, rawOffset, dstOffset, status);
    // On an ICU failure the result carries the UTC clock time unchanged.
    if (U_FAILURE(status)) rawOffset = dstOffset = 0;
    const int64_t offsetTicks = static_cast<int64_t>(rawOffset + dstOffset) * Engine::TimeSpan::TicksPerMillisecond;
    return Engine::DateTime(utc.Ticks() + offsetTicks, Engine::DateTimeKind::Local);
}

Engine::DateTime LocalTimeZone::ToUtc(Engine::DateTime local) const {
    if (!zone_) return local.SpecifyKind(Engine::DateTimeKind::Local).ToUniversalTime();
    // A zone changes its offset at most once within a day: the offsets a day either side are
    // the only ones the reading can have.
    const Engine::DateTime reading = local.SpecifyKind(Engine::DateTimeKind::Utc);
    const auto offsetAt = [this](Engine::DateTime utc) { return ToLocal(utc) - utc; };
    const Engine::TimeSpan before = offsetAt(reading.AddDays(-1));
    const Engine::TimeSpan after = offsetAt(reading.AddDays(1));
    std::optional<Engine::DateTime> earliest;
    // Where clocks go from +2 to +1 at 01:00 UTC, 02:30 local gives 00:30 and 01:30 UTC; both read
    // back as 02:30 and the earlier is kept.
    for (const Engine::TimeSpan offset : {before, after}) {
        const Engine::DateTime candidate = reading - offset;
        if (ToLocal(candidate) == local && (!earliest || candidate < *earliest)) earliest = candidate;
    }
    // No candidate matches a skipped reading: where +1 becomes +2 at 01:00 UTC, 02:30 local falls
    // back to 01:30 UTC, which reads as 03:30.
    return earliest.value_or(reading - before).SpecifyKind(Engine::DateTimeKind::Utc);
}
