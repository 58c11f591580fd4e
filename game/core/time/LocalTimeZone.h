#pragma once
// A time zone the game reads its calendar in: the device's own (the machine's zone database,
// TZ) or a named IANA zone read through ICU, with its daylight-saving rules. The live events
// and the local notifications take the device's zone; tests name a zone, so that every
// calendar decision can be checked in any zone whatever the machine's.

#include "engine/system/DateTime.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class LocalTimeZone {
public:
    static LocalTimeZone System();
    // Nothing for a name the zone database does not know.
    static std::optional<LocalTimeZone> FromId(std::string_view ianaId);

    // The local reading (kind Local) of a UTC instant in this zone.
    Engine::DateTime ToLocal(Engine::DateTime utc) const;
    // The UTC instant (kind Utc) whose local reading is `local`. A reading the clocks skip at
    // a daylight-saving change takes the offset from before the change; a reading they pass
    // twice takes the earlier instant.
    Engine::DateTime ToUtc(Engine::DateTime local) const;
    // "" for the device's zone.
    const std::string& Id() const { return id_; }

private:
    struct Zone;  // the ICU zone
    std::shared_ptr<const Zone> zone_;
    std::string id_;
};
