/*
 * Translates event keys into the names sent to analytics, by using the key's numeric value as an
 * index into a table.
 */
#include "game/telemetry/analytics/FirebaseEventKeys.h"

#include <array>
#include <string_view>

namespace {
// Position is meaning here: value 0 gives c_test_event_key and value 54 gives c_max_w3, so an
// insertion or reordering must be matched in the enumeration. A name added without raising the
// size does not compile, while a removed one leaves an empty name at the end. Spellings are part
// of the event names, so correcting one would start a different event.
constexpr std::array<std::string_view, 55> kNames = {
    "c_test_event_key",
    "ad_impression",
    "c_ad_Interstital_total",
    "c_ad_rewarded_total",
    "c_ad_rewarded_gameplay",
    "c_ad_rewarded_shopclose",
    "c_ad_rewarded_extraword",
    "c_ad_rewarded_sectionend",
    "c_ad_rewarded_dailypuzzle_gift",
    "c_ad_rewarded_weeklyevent_gift",
    "c_purchase_removeads_shop",
    "c_purchase_removeads_levelend",
    "c_purchase_removeads_offer",
    "c_ad_rewarded_extraword_by_application",
    "c_ad_rewarded_spinwheel",
    "c_crosspromo_showed",
    "c_crosspromo_clicked",
    "c_booster_lamp",
    "c_booster_hammer",
    "c_extraword_complete",
    "c_settings_sound_off",
    "c_settings_sound_on",
    "c_settings_music_off",
    "c_settings_music_on",
    "c_settings_open",
    "c_settings_support",
    "c_settings_termsofcondtn",
    "c_settings_share",
    "c_settings_policy",
    "c_dailypuzzle_solved",
    "c_dailypuzzle_monthcomplete",
    "c_welcome_gift_granted",
    "c_profile_main",
    "c_profile_trip",
    "c_profile_artwork",
    "c_profile_play_puzzle",
    "c_profile_play_dailypuzzle",
    "c_profile_play_dailypuzzle_with_gem",
    "c_profile_artwork_detail",
    "c_profile_play_dailypuzzle_from_artwork",
    "c_dictionary_levelend",
    "c_dictionary_ingame",
    "c_dictionary_puzzle",
    "c_dictionary_extra",
    "c_collect_by_user",
    "c_collect_by_application_offer",
    "c_open_game",
    "c_allow_consent",
    "c_att_status_",
    "c_leaderboard_main",
    "c_ad_rewarded_hard_level_start",
    "c_dailyevent_gift",
    "c_ad_rewarded_mainscreen",
    "c_purchase_goldspin",
    "c_max_w3",
};
}  // namespace

std::string ToString(FirebaseEventKeys key) {
    auto index = static_cast<size_t>(key);
    // A value outside the table comes back as its number: 55 gives "55" and -1 gives "-1".
    if (static_cast<int>(key) >= 0 && index < kNames.size()) return std::string(kNames[index]);
    return std::to_string(static_cast<int>(key));
}
