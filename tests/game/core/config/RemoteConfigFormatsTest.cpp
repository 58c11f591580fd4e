/*
 * Checks the parsers that turn parameter texts into lists, amounts, dates and settings; they are
 * plain functions, so no world or service is needed. Two manners of handling bad input run through
 * them. Lists skip the pieces they cannot use and return the rest, while formats of a fixed shape
 * refuse the whole text with an empty optional.
 */
#include "game/core/config/RemoteConfigFormats.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {
using namespace Lexora;
using F = RemoteConfigFormats;

// Each piece between commas is judged alone, so one bad piece costs only itself. "8, 23 ,x,,45"
// splits into five: 8, 23 after trimming, x and the empty piece are dropped, and 45 remains.
TEST(RemoteConfigFormats, LevelListsKeepTheNumbersInOrder) {
    struct Case {
        const char* text;
        std::vector<int> levels;
    };
    const Case cases[] = {
        {"8,23,45", {8, 23, 45}},
        {"8, 23 ,x,,45", {8, 23, 45}},  // blanks, a non-number and an empty piece
        {" 10 ", {10}},
        {"-3,+4", {-3, 4}},
        {"2147483648,7", {7}},  // beyond int
        {"1.5,2", {2}},
        {"", {}},
        {",,,", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(F::ParseLevelList(c.text), c.levels) << c.text;
}

TEST(RemoteConfigFormats, NetworkListsDropEmptyPiecesAndTrimNothing) {
    EXPECT_EQ(F::ParseNetworkList("AdjoeTR"), (std::vector<std::string>{"AdjoeTR"}));
    // Splits into four pieces, of which the second and the last are empty.
    EXPECT_EQ(F::ParseNetworkList("Organic,,Test,"), (std::vector<std::string>{"Organic", "Test"}));
    // A blank after a comma stays part of the next name, which then matches no network.
    EXPECT_EQ(F::ParseNetworkList("AdjoeTR, Test"), (std::vector<std::string>{"AdjoeTR", " Test"}));
    EXPECT_TRUE(F::ParseNetworkList("").empty());
}

// All four numbers must be there and valid, otherwise there is no result at all; a partial gift is
// never returned.
TEST(RemoteConfigFormats, GiftAmountsAreFourCountsInOrder) {
    struct Case {
        const char* text;
        std::optional<GiftAmounts> amounts;
    };
    // Blanks around a number are allowed and zero is a valid count, so "0,0,0,0" gives a value
    // equal to GiftAmounts{} and not an empty optional. A negative number and one beyond int both
    // refuse the text.
    const Case cases[] = {
        {"300,3,1,1", GiftAmounts{300, 3, 1, 1}},
        {"2000, 15, 10 ,10", GiftAmounts{2000, 15, 10, 10}},
        {"0,0,0,0", GiftAmounts{}},
        {"300,3,1", std::nullopt},
        {"300,3,1,1,1", std::nullopt},
        {"300,3,,1", std::nullopt},
        {"300,three,1,1", std::nullopt},
        {"300,-3,1,1", std::nullopt},
        {"300,3,1,99999999999", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(F::ParseGiftAmounts(c.text), c.amounts) << c.text;
}

TEST(RemoteConfigFormats, HolidayBundlesAndTheirSwitch) {
    std::optional<HolidayGiftAmounts> bundles = F::ParseHolidayGiftAmounts("5000,25,20,20#1000,10,5,5");
    // Ends the test on failure, because the lines below dereference the optional.
    ASSERT_TRUE(bundles);
    EXPECT_EQ(bundles->first, (GiftAmounts{5000, 25, 20, 20}));
    EXPECT_EQ(bundles->second, (GiftAmounts{1000, 10, 5, 5}));
    // One bundle, an empty second one, three bundles, and a first bundle that is a number short.
    // Both halves must be valid for either to be used.
    for (const char* bad : {"5000,25,20,20", "5000,25,20,20#", "1,1,1,1#2,2,2,2#3,3,3,3", "1,1,1#2,2,2,2"})
        EXPECT_FALSE(F::ParseHolidayGiftAmounts(bad)) << bad;

    // The switch is an int: 0 off, 2 the second bundle, anything else the first.
    EXPECT_EQ(F::SelectHolidayBundle(*bundles, 0), std::nullopt);
    EXPECT_EQ(F::SelectHolidayBundle(*bundles, 2), bundles->second);
    for (int other : {1, 3, -1}) EXPECT_EQ(F::SelectHolidayBundle(*bundles, other), bundles->first) << other;
}

TEST(RemoteConfigFormats, DatesAreDayMonthYearExactly) {
    // Day and month are both at most 12, so only the order tells them apart: this is 12 February,
    // not 2 December.
    std::optional<Engine::DateTime> valentines = F::ParseDate("12/02/2025");
    ASSERT_TRUE(valentines);
    EXPECT_EQ(*valentines, Engine::DateTime(2025, 2, 12));
    EXPECT_EQ(F::ParseDate("29/02/2024"), Engine::DateTime(2024, 2, 29));
    // Day and month need two digits and the year four, the date must exist in the calendar, and
    // nothing may stand before or after it.
    for (const char* bad : {"2/12/2025", "12/2/2025", "12/02/25", "12-02-2025", "31/02/2025", "13/13/2025",
                            " 12/02/2025", "12/02/2025 10:00", ""})
        EXPECT_FALSE(F::ParseDate(bad)) << bad;
}

TEST(RemoteConfigFormats, SessionBasedInterstitialRules) {
    std::optional<SessionBasedInterstitialConfig> rules = F::ParseSessionBasedInterstitialConfig(
        R"({"interstitial_cap_first_install_enabled": true, "interstitial_cap_first_install_hour": 24,
            "interstitial_cap_session_enabled": false, "interstitial_cap_session_count": 3})");
    ASSERT_TRUE(rules);
    EXPECT_EQ(*rules, (SessionBasedInterstitialConfig{true, 24, false, 3}));
    // Missing members read as off and 0; members beyond the four are ignored.
    EXPECT_EQ(F::ParseSessionBasedInterstitialConfig(R"({"interstitial_cap_session_enabled": true, "x": 1})"),
              (SessionBasedInterstitialConfig{false, 0, true, 0}));
    // A member of the wrong type refuses the whole text instead of reading as its default. "[1]"
    // is valid JSON but not an object, and 3000000000 is above the int limit of 2147483647.
    for (const char* bad : {"", "  ", "[1]", "{", R"({"interstitial_cap_first_install_enabled": "yes"})",
                            R"({"interstitial_cap_session_count": 2.5})", R"({"interstitial_cap_first_install_hour": 3000000000})"})
        EXPECT_FALSE(F::ParseSessionBasedInterstitialConfig(bad)) << bad;
}

TEST(RemoteConfigFormats, OfferWallSettingsOverTheirDefaults) {
    // Compares the exact text, so the order of the members and the absence of blanks are part of
    // the check.
    EXPECT_EQ(F::ToJson(AlmediaConfig{}),
              R"({"unlinked_active":false,"linked_active":false,"start_level":10,"show_info_first":true,)"
              R"("link_reward":25,"cash_reward":"$5","reshow_after_days":3,"reshow_interval_days":7,)"
              R"("daily_show_count":2,"level_interval":3,"session_delay_minutes":0})");
    EXPECT_EQ(F::ParseAlmediaConfig(F::ToJson(AlmediaConfig{})), AlmediaConfig{});

    // Names three members only; the others must keep the defaults of AlmediaConfig, which is why
    // the expected value starts from a default object.
    std::optional<AlmediaConfig> linked = F::ParseAlmediaConfig(R"({"linked_active": true, "cash_reward": "€4", "level_interval": 5})");
    ASSERT_TRUE(linked);
    AlmediaConfig expected;
    expected.linked_active = true;
    expected.cash_reward = "€4";
    expected.level_interval = 5;
    EXPECT_EQ(*linked, expected);
    // The round trip also carries the euro sign, a character outside ASCII, through writing and
    // reading.
    EXPECT_EQ(F::ParseAlmediaConfig(F::ToJson(expected)), expected);

    // Types are not converted: "10" is no number, 5 is no text and 1 is no boolean.
    for (const char* bad : {"", "null", R"({"start_level": "10"})", R"({"cash_reward": 5})", R"({"linked_active": 1})", "{]"})
        EXPECT_FALSE(F::ParseAlmediaConfig(bad)) << bad;
}

}  // namespace
