/*
 * Checks the remote configuration's parameter table from four sides: its size, order and unique
 * names against the defaults table, the key pairs for the two platforms, literal sample rows, and
 * the typed accessors with their lists. Rows are identified by position, so a row inserted in the
 * middle shifts the numbers after it, and the count, the pair set and the sample all have to
 * follow. The first three tests go through the table's rows; the last reads values through the
 * accessors while a world exists.
 */
#include "engine/core/World.h"
#include "engine/core/Strings.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/config/RemoteConfigFormats.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

namespace {
using Lexora::FirebaseRemoteConfigController;
using Lexora::FirebaseRemoteConfigManager;
using RC = FirebaseRemoteConfigController;

// Searches by property name, not by key, and gives null for an unknown name. The loop has to take
// rows by reference because the address of the match is returned; a copy would be gone by then.
// Since the first test proves property names unique, the first match is the only one.
const RC::ParameterDescription* Find(std::string_view property) {
    for (const auto& row : RC::Parameters())
        if (row.property == property) return &row;
    return nullptr;
}

TEST(RemoteConfigParameterTable, Holds149ParametersWithUniqueKeysInTableOrder) {
    const auto& rows = RC::Parameters();
    // Fatal on purpose, like the size check of the defaults table below: the loop indexes both
    // with the same i, and a shorter one would be read past its end.
    ASSERT_EQ(rows.size(), 149u);
    // The constant is separate from the rows, so adding a parameter means changing both, along
    // with the literals in this test.
    ASSERT_EQ(RC::kParameterCount, 149);
    // The defaults table handed to the service: one entry per parameter, Android keys, in order.
    const Platform::DefaultsTable& table = FirebaseRemoteConfigManager::DefaultValueDict();
    ASSERT_EQ(table.size(), 149u);
    std::set<std::string_view> keys, properties;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The index written in a row has to equal its position. The pair set and the sample rows
        // below rely on these numbers.
        EXPECT_EQ(rows[i].index, static_cast<int>(i));
        EXPECT_EQ(table[i].first, rows[i].key) << i;
        // Each default is registered in the service's kind for its type.
        const Platform::DefaultValue& v = table[i].second;
        // std::get throws when the variant holds another kind, so each branch checks the
        // registered kind as well as the value. Booleans are spelled with a capital in the table:
        // false has to match "False", not "false".
        if (rows[i].type == "bool") {
            EXPECT_EQ(std::get<bool>(v) ? "True" : "False", rows[i].defaultText) << i;
        } else if (rows[i].type == "int") {
            // Integers are registered as 64-bit values, whatever the accessor's type; 200 has to
            // print exactly as "200".
            EXPECT_EQ(std::to_string(std::get<int64_t>(v)), rows[i].defaultText) << i;
        } else if (rows[i].type == "float") {
            // The service's kind is double, but the text describes a float. Widened to double,
            // 1.05f is about 1.04999995, so the value is narrowed again before it is formatted and
            // compared with "1.05".
            EXPECT_EQ(Engine::Strings::FormatFloat(static_cast<float>(std::get<double>(v))), rows[i].defaultText) << i;
        } else {
            // A type name outside the four known ones ends up here and fails, so a new type needs
            // its own branch.
            EXPECT_EQ(rows[i].type, "text");
            EXPECT_EQ(std::get<std::string>(v), rows[i].defaultText) << i;
        }
        // Inserting a duplicate leaves a set unchanged, so one repeated key would give 148 at the
        // size check after the loop.
        keys.insert(rows[i].key);
        properties.insert(rows[i].property);
    }
    EXPECT_EQ(keys.size(), 149u);
    EXPECT_EQ(properties.size(), 149u);
}

// The 14 rows built from an Android and an iOS pair (the table's marks; its prose counts 12).
TEST(RemoteConfigParameterTable, PairRowsCarryAnIosKeyWithTheSameDefault) {
    // Written out by index and not taken from the rows' own flag, so that the flag has something
    // independent to agree with.
    const std::set<int> pairRows = {0, 1, 4, 5, 6, 7, 8, 9, 75, 76, 128, 129, 138, 148};
    for (const auto& row : RC::Parameters()) {
        // Works in both directions: a listed row without the flag fails, and so does a flagged row
        // that is not listed.
        EXPECT_EQ(row.pair, pairRows.count(row.index) == 1) << row.property;
        if (row.pair) {
            ASSERT_TRUE(row.key.ends_with("_android")) << row.key;
            // The 8 is the length of "_android": "force_internet_to_play_android" loses its ending
            // and becomes "force_internet_to_play_ios". The check above guarantees that this
            // ending is there to cut.
            EXPECT_EQ(row.iosKey, std::string(row.key.substr(0, row.key.size() - 8)) + "_ios");
        } else {
            // A row without a pair uses one key on both platforms, so iosKey is filled in and not
            // left empty.
            EXPECT_EQ(row.iosKey, row.key);
        }
    }
    const auto& multicap = RC::InterstitialMultiCapsSystemEnabled();
    // The tuple holds the platform's key and the default value. The extra parentheses are needed
    // because the preprocessor would split the macro's arguments at the comma inside the angle
    // brackets.
    EXPECT_EQ(multicap.IosInfoTuple(), (std::pair<std::string, bool>("interstitial_multicap_enabled_ios", false)));
    EXPECT_EQ(multicap.AndroidInfoTuple().second, multicap.IosInfoTuple().second);
    EXPECT_EQ(RC::GetSessionBasedConfigForInterstitialAdJSON().IosInfoTuple().first, "session_based_config_for_interstitial_ios");
}

// A sample from every part of the table (ads, levels and boosters, offers, events, gifts,
// online features, holidays, events and tasks, piggy bank, race, economy, the last rows),
// with every row whose property and key differ beyond letter case.
TEST(RemoteConfigParameterTable, SampleRowsHaveTheirKeysTypesAndDefaults) {
    struct Row {
        int index;
        const char* property;
        const char* key;
        const char* type;
        const char* defaultText;
    };
    // The expected values are literals, so a changed default fails here until it is changed in
    // both places. The almedia_config row is the exception: it uses the table's own constant, and
    // the accessor test compares that default with the format's object.
    const Row rows[] = {
        {0, "ForceInternetToPlay", "force_internet_to_play_android", "bool", "False"},
        {2, "FirstInterstitialLevel", "first_interstitial_level", "int", "10"},
        {4, "InterstitialMultiCapsSystemEnabled", "interstitial_multicap_enabled_android", "bool", "False"},
        {5, "DisableAllRemoveAddsPurchases", "disable_all_remove_ads_purchases_android", "bool", "False"},
        {6, "AdManagerTypeByRc", "ad_manager_type_android", "int", "3"},
        {7, "interstitial_multicap_caps", "interstitial_multicap_caps_android", "text", "90,60,30"},
        {9, "rate_screen_show_levels", "rate_screen_show_levels_android", "text", "8,23,45"},
        {11, "initial_coin_credit", "initial_coin_credit", "int", "200"},
        {12, "initial_diamond_credit", "initial_diamond_credit", "int", "10"},
        {16, "rewarded_video_coin_gift_count", "rewarded_video_coin_gift_count", "int", "25"},
        {27, "hard_levels_start_level", "hard_levels_start_level", "int", "55"},
        {30, "hard_levels_enabled", "hard_levels_enabled", "bool", "True"},
        {34, "RemoveAdsOfferIntervalInHours", "remove_ads_offer_interval_in_hours", "int", "6"},
        {39, "FirstPurchaseOfferGiftAmounts", "first_purchase_offer_gift_amounts", "text", "300,3,1,1"},
        {43, "HolidayOfferGiftAmounts", "holiday_offer_gift_amounts", "text", "5000,25,20,20#1000,10,5,5"},
        {44, "HolidayOfferEnabled", "holiday_offer_enabled", "int", "1"},
        {51, "buy_1_get_2_free_offer_frequency", "buy_1_get_2_free_offer_frequency", "int", "5"},
        {59, "weekly_event_start_day", "weekly_event_start_day", "int", "1"},
        {66, "avatar_event_end_day", "avatar_event_end_day", "int", "5"},
        {70, "level_end_gift_2x_options_disabled_levels", "level_end_gift_2x_options_disabled_levels", "text", "9,17"},
        {74, "IsUserPropertySet", "is_user_property_set", "bool", "False"},
        {75, "GetAdBlockDeviceListJson", "block_device_list_android", "text", ""},
        {76, "GetAdBlockRamListJson", "block_ram_list_android", "text", ""},
        {82, "nakama_support_start_level", "nakama_support_start_level", "int", "9"},
        {85, "valentines_day_offer_start_date", "valentines_day_offer_start_date", "text", "12/02/2025"},
        {87, "ValentinesDayGiftAmount", "valentines_day_coin_count", "int", "1000"},
        {92, "WomensDayOfferGiftAmounts", "womens_day_offer_gift_amounts", "text", "2000,15,10,10"},
        {95, "EasterDayOfferStartDate", "easter_day_offer_start_date", "text", "13/04/2025"},
        {102, "interstitial_watched_event_networks", "interstitial_watched_event_networks", "text", "AdjoeTR"},
        {106, "daily_event_start_day", "daily_event_start_day", "int", "1"},
        {109, "parachute_gift_screen_show_level", "parachute_gift_screen_show_level", "int", "2000"},
        {116, "ATTAllowRewardCoinCount", "att_popup_gift_coin_count", "int", "200"},
        {122, "PiggyBankIncreasePerLevel", "piggy_bank_coin_increase_per_level", "int", "100"},
        {125, "PiggyBankInvervalInDays", "piggy_bank_interval_in_days", "int", "2"},
        {127, "PiggyBankOfferFrequency", "piggy_bank_offer_frequency", "int", "7"},
        {128, "tarvo_adjust_server_exclude_networks", "tarvo_adjust_server_networks_android", "text",
         "Organic,GoogleAds,Meta,AppLovin,UnityAds,ironSource,Mintegral"},
        {129, "NestQuestEnabled", "nest_quest_enabled_android", "bool", "True"},
        {136, "nest_quest_event_join_networks", "nest_quest_event_interval_join_networks", "text", "Test"},
        {137, "NestQuestEventJoinIntervalLevel", "nest_quest_event_join_interval_level", "int", "9"},
        {138, "EconomySystemEnabled", "economy_system_enabled_android", "bool", "False"},
        {139, "EconomyHintInitailPrice", "economy_hint_initail_price", "int", "100"},
        {141, "EconomyHintIncreaseRate", "economy_hint_increase_rate", "float", "1.05"},
        {142, "EconomyRewardedVideoIncreaseRate", "economy_rewarded_video_increase_rate", "float", "1.02"},
        {143, "EconomyMaxSectionIndex", "economy_max_section_index", "int", "100"},
        {146, "BeatPercentUserMotivationLevelFrequency", "beat_percent_user_motivation_level_frequency", "int", "4"},
        {147, "almedia_config", "almedia_config", "text", RC::kAlmediaConfigDefault},
        {148, "GetSessionBasedConfigForInterstitialAdJSON", "session_based_config_for_interstitial_android", "text", ""},
    };
    for (const Row& r : rows) {
        // Looked up by name and not by index, so a moved row is reported as a wrong index instead
        // of as a mismatch in every field.
        const RC::ParameterDescription* row = Find(r.property);
        // Fatal because row is dereferenced next; a missing property therefore also ends the
        // checks of the samples after it.
        ASSERT_NE(row, nullptr) << r.property;
        EXPECT_EQ(row->index, r.index) << r.property;
        EXPECT_EQ(row->key, r.key) << r.property;
        EXPECT_EQ(row->type, r.type) << r.property;
        EXPECT_EQ(row->defaultText, r.defaultText) << r.property;
    }
}

TEST(RemoteConfigParameterTable, AccessorsAreTypedAndReadTheirDefaults) {
    Engine::World world;
    // Checked while compiling: a changed accessor type breaks the build instead of failing a test.
    // The reference in the type also shows that accessors hand out the parameter itself and not a
    // copy. HolidayOfferEnabled is an int despite its name, with the default "1".
    static_assert(std::is_same_v<decltype(RC::HolidayOfferEnabled()), const RC::ParameterInfo<int>&>);
    static_assert(std::is_same_v<decltype(RC::EconomyHintIncreaseRate()), const RC::ParameterInfo<float>&>);
    static_assert(std::is_same_v<decltype(RC::NestQuestEnabled()), const RC::ParameterInfo<bool>&>);
    static_assert(std::is_same_v<decltype(RC::almedia_config()), const RC::ParameterInfo<std::string>&>);

    EXPECT_EQ(RC::hard_levels_frequency().Key(), "hard_levels_frequency");
    // This default is not among the sample rows, and neither are those of start_ads_popup_enabled
    // and daily_event_start_level below, so these lines are where their values are fixed.
    EXPECT_EQ(RC::hard_levels_frequency().Value(), 5);
    // Exact equality works because both sides are floats. The literal needs its f: the double 1.05
    // differs from the float nearest to it.
    EXPECT_EQ(RC::EconomyHintIncreaseRate().Value(), 1.05f);
    EXPECT_EQ(RC::EconomyRewardedVideoIncreaseRate().Value(), 1.02f);
    EXPECT_TRUE(RC::start_ads_popup_enabled().Value());
    EXPECT_FALSE(RC::EconomySystemEnabled().Value());
    EXPECT_EQ(RC::daily_event_start_level().Value(), 22);
    // One of the rows whose key is not its property name: the key has "interval_join" where the
    // property has "join".
    EXPECT_EQ(RC::nest_quest_event_join_networks().Key(), "nest_quest_event_interval_join_networks");
    // The offer-wall default is the format's default object on one line.
    EXPECT_EQ(RC::almedia_config().Value(), Lexora::RemoteConfigFormats::ToJson(Lexora::AlmediaConfig{}));
    // With the defaults the list accessors give the documented lists.
    EXPECT_EQ(RC::GetRatePopupLevels(), (std::vector<int>{8, 23, 45}));
    // The text "90,60,30" becomes three numbers in the order written, not sorted. The start levels
    // on the next line also have three entries by default.
    EXPECT_EQ(RC::GetMultiCapSystemCaps(), (std::vector<int>{90, 60, 30}));
    EXPECT_EQ(RC::GetMultiCapSystemCapsStartLevels(), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(RC::GetLevelEndGift2xOptionDisabledLevels(), (std::vector<int>{9, 17}));
    // A text without a comma gives a list of one name.
    EXPECT_EQ(RC::GetNestQuestEventNetworks(), (std::vector<std::string>{"Test"}));
    EXPECT_EQ(RC::GetInterstitialWatchedEventNetworks(), (std::vector<std::string>{"AdjoeTR"}));
    EXPECT_EQ(RC::GetLevelCompleteEventNetworks(), (std::vector<std::string>{"Test"}));
    // Fatal because front() on an empty vector is undefined. The seven are the comma-separated
    // names in the default of row 128.
    ASSERT_EQ(RC::TarvoAdjustServerExcludeNetworks().size(), 7u);
    EXPECT_EQ(RC::TarvoAdjustServerExcludeNetworks().front(), "Organic");
    // Every caller gets the same list object.
    EXPECT_EQ(&RC::GetRatePopupLevels(), &RC::GetRatePopupLevels());
}

}  // namespace
