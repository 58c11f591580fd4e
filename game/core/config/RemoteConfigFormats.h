#pragma once
// The formats of the text parameters of remote configuration, one parser per format. Each
// returns the value or nothing when the text is not of its format; none throws. The features
// that read these parameters (the shop's offers, the ad rules, the offer wall) parse with them
// and fall back to their defaults on nothing.

#include "engine/system/DateTime.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lexora {

// The contents of a bundle: "coins,parachutes,hammers,lamps", as in "300,3,1,1".
struct GiftAmounts {
    int coins = 0;
    int parachutes = 0;
    int hammers = 0;
    int lamps = 0;
    friend bool operator==(const GiftAmounts&, const GiftAmounts&) = default;
};

// The two holiday bundles: two gift-amount groups joined by "#".
struct HolidayGiftAmounts {
    GiftAmounts first;
    GiftAmounts second;
    friend bool operator==(const HolidayGiftAmounts&, const HolidayGiftAmounts&) = default;
};

// The session-based interstitial rules (a JSON object with these four members).
struct SessionBasedInterstitialConfig {
    bool interstitial_cap_first_install_enabled = false;
    int interstitial_cap_first_install_hour = 0;
    bool interstitial_cap_session_enabled = false;
    int interstitial_cap_session_count = 0;
    friend bool operator==(const SessionBasedInterstitialConfig&, const SessionBasedInterstitialConfig&) = default;
};

// The offer-wall link settings (a JSON object); the member defaults are the built-in ones.
struct AlmediaConfig {
    bool unlinked_active = false;
    bool linked_active = false;
    int start_level = 10;
    bool show_info_first = true;
    int link_reward = 25;
    std::string cash_reward = "$5";
    int reshow_after_days = 3;
    int reshow_interval_days = 7;
    int daily_show_count = 2;
    int level_interval = 3;
    int session_delay_minutes = 0;
    friend bool operator==(const AlmediaConfig&, const AlmediaConfig&) = default;
};

class RemoteConfigFormats {
public:
    // A level list: the pieces between "," trimmed and read as decimal ints; pieces that are
    // empty or not numbers are skipped. "8, 23,x,,45" gives 8, 23, 45.
    static std::vector<int> ParseLevelList(std::string_view text);
    // A network list: the pieces between ",", empty ones dropped, nothing trimmed.
    static std::vector<std::string> ParseNetworkList(std::string_view text);

    // Exactly four non-negative decimal ints separated by "," (blanks around each allowed).
    static std::optional<GiftAmounts> ParseGiftAmounts(std::string_view text);
    // Exactly two gift-amount groups separated by "#".
    static std::optional<HolidayGiftAmounts> ParseHolidayGiftAmounts(std::string_view text);
    // The bundle that the holiday switch (`HolidayOfferEnabled`) sells: nothing for 0 (the
    // offer is off), the second for 2, the first for any other value.
    static std::optional<GiftAmounts> SelectHolidayBundle(const HolidayGiftAmounts& bundles, int holidayOfferEnabled);

    // "dd/MM/yyyy" exactly ("12/02/2025" is 12 February 2025), a real calendar day.
    static std::optional<Engine::DateTime> ParseDate(std::string_view text);

    // A JSON object; a missing member reads as false or 0, a member of another type (or an
    // integer outside 32 bits) makes the whole text unreadable. Empty text: nothing.
    static std::optional<SessionBasedInterstitialConfig> ParseSessionBasedInterstitialConfig(std::string_view json);
    // A JSON object; a missing member keeps its built-in default, a member of another type
    // makes the whole text unreadable.
    static std::optional<AlmediaConfig> ParseAlmediaConfig(std::string_view json);
    // The one-line JSON form, members in their order, no blanks. The parameter's built-in
    // default is ToJson(AlmediaConfig{}).
    static std::string ToJson(const AlmediaConfig& config);
};

}  // namespace Lexora
