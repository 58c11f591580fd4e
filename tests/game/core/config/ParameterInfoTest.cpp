/*
 * Checks how a typed parameter turns the service's remote text into a value, and how it falls back
 * to its built-in default. Each test builds local parameters, which enter a shared table of
 * defaults while they live, then activates a JSON document through the rig and reads the
 * parameters again. Values are looked up at each read, so one parameter object can be followed
 * through several activations. The log capture shows which readings were refused and how often
 * that was reported.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/system/CultureInfo.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/config/FirebaseRemoteConfigManager.h"
#include "tests/game/core/config/RemoteConfigRig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {
using Lexora::FirebaseRemoteConfigController;
using Lexora::FirebaseRemoteConfigManager;
template <typename T>
using ParameterInfo = FirebaseRemoteConfigManager::ParameterInfo<T>;

// The int8_t base gives the enum a range to overflow: "300" does not fit and must read as the
// default. Winter is 2, the number the defaults table is expected to hold for it.
enum class Theme : int8_t { Plain = 1, Winter = 2 };

// Matches by substring, so a key that is the beginning of another key counts the warnings of both.
// Sink() is reached through a const_cast, which lets callers pass a const capture.
size_t WarningsAbout(const Engine::ScopedLogCapture& log, const std::string& key) {
    auto entries = const_cast<Engine::ScopedLogCapture&>(log).Sink().Entries();
    return std::count_if(entries.begin(), entries.end(), [&](const Engine::LogEntry& e) {
        return e.level == Engine::LogLevel::Warning && e.message.find(key) != std::string::npos;
    });
}

// A linear search, since the table is a sequence of key and value pairs in order of registration.
bool InDefaultsTable(const std::string& key) {
    const auto& table = FirebaseRemoteConfigManager::DefaultValueDict();
    return std::any_of(table.begin(), table.end(), [&](const auto& e) { return e.first == key; });
}

class ParameterInfoTest : public ::testing::Test {
protected:
    // The order of these members matters: the rig installs its service in the current world, so
    // the world has to exist first. Destruction runs the other way round.
    Engine::World world;
    RemoteConfigRig rig;
    Engine::ScopedLogCapture log;
};

TEST_F(ParameterInfoTest, ReadsTheActiveValueAtEveryUseAndTheDefaultWhenTheServiceHoldsNothing) {
    ParameterInfo<int> level("test_read_level", 55);
    ParameterInfo<std::string> levels("test_read_levels", "8,23,45");
    EXPECT_EQ(level.Value(), 55);
    EXPECT_EQ(levels.Value(), "8,23,45");

    // The level comes as a JSON number and the list as a JSON string; both have to be readable.
    rig.Activate(R"({"test_read_level": 70, "test_read_levels": "1,2"})");
    int asInt = level;  // the implicit conversion reads afresh too
    EXPECT_EQ(asInt, 70);
    EXPECT_EQ(levels.Value(), "1,2");

    // An empty remote value is the same as none.
    rig.Activate(R"({"test_read_level": "", "test_read_levels": ""})");
    EXPECT_EQ(level.Value(), 55);
    EXPECT_EQ(levels.Value(), "8,23,45");
    // "test_read_level" is also the beginning of "test_read_levels", so this zero covers both
    // parameters: an empty value falls back without a warning.
    EXPECT_EQ(WarningsAbout(log, "test_read_level"), 0u);
}

TEST_F(ParameterInfoTest, PairParameterUsesTheAndroidPairOnly) {
    // The first pair supplies the key and the default in use. The second is only kept for
    // IosInfoTuple() and never enters the defaults table.
    ParameterInfo<bool> flag({"test_flag_android", true}, {"test_flag_ios", false});
    EXPECT_EQ(flag.Key(), "test_flag_android");
    EXPECT_TRUE(flag.DefaultValue());
    EXPECT_EQ(flag.IosInfoTuple(), (std::pair<std::string, bool>("test_flag_ios", false)));
    EXPECT_TRUE(InDefaultsTable("test_flag_android"));
    EXPECT_FALSE(InDefaultsTable("test_flag_ios"));

    // Only the second key has a remote value here, so the flag must stay at its default of true.
    // The next activation sets the first key, and the value changes.
    rig.Activate(R"({"test_flag_ios": false})");
    EXPECT_TRUE(flag.Value());
    rig.Activate(R"({"test_flag_android": false})");
    EXPECT_FALSE(flag.Value());
}

// A remote value that cannot be read as the parameter's type reads as the default, with one
// warning naming the key and the value, whatever the number of reads.
TEST_F(ParameterInfoTest, UnreadableRemoteValuesReadAsTheDefault) {
    // The defaults double as the expected values of the refused rows below, so most of them differ
    // from what the readable rows give. Theme is an exception: "1" in the second row reads as
    // Plain, which is also its default, and only the warning count shows that it was really read.
    ParameterInfo<int> i32("test_bad_int", 5);
    ParameterInfo<uint8_t> u8("test_bad_u8", 7);
    ParameterInfo<bool> flag("test_bad_bool", true);
    ParameterInfo<float> rate("test_bad_float", 1.05f);
    ParameterInfo<Theme> theme("test_bad_enum", Theme::Plain);
    ParameterInfo<int64_t> big("test_bad_i64", 1);

    const std::string keys[] = {"test_bad_int", "test_bad_u8", "test_bad_bool", "test_bad_float", "test_bad_enum", "test_bad_i64"};
    struct Case {
        // Index p here belongs to keys[p]; both arrays have to keep the same order and length.
        const char* text[6];  // the remote values, in the order of `keys`
        int i32;
        int u8;
        bool flag;
        float rate;
        Theme theme;
        int64_t big;
    };
    // The limits are chosen to catch a detour through another type. 9007199254740993 is 2^53 + 1,
    // which a double cannot hold, so the 64-bit value must be parsed as an integer. "1e39" is a
    // valid double but lies above the largest float, and "-1" is a number but below the range of
    // uint8_t.
    const Case cases[] = {
        // readable values
        {{"2147483647", "255", "true", "1.5", "2", "9007199254740993"}, INT32_MAX, 255, true, 1.5f, Theme::Winter, 9007199254740993},
        {{" -2147483648 ", "0", "no", "-2.25", "1", "-9223372036854775807"}, INT32_MIN, 0, false, -2.25f, Theme::Plain,
         -9223372036854775807},
        // out of the type's range
        {{"2147483648", "256", "maybe", "1e39", "300", "99999999999999999999"}, 5, 7, true, 1.05f, Theme::Plain, 1},
        // not numbers (the empty boolean is no value at all)
        {{"abc", "-1", "", "nan", "x", "1.5"}, 5, 7, true, 1.05f, Theme::Plain, 1},
    };
    // k counts from 0 in failure messages, so the rows called 3 and 4 below are reported as 2 and
    // 3.
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        nlohmann::json doc;
        // Each value is stored as a JSON string, even the numeric ones, so the parameters do the
        // parsing.
        for (size_t p = 0; p < 6; ++p) doc[keys[p]] = c.text[p];
        rig.Activate(doc.dump());
        // Reading three times shows that the result is stable and gives the warning counts below
        // their meaning: a warning at each read would make them three times as high.
        for (int read = 0; read < 3; ++read) {
            EXPECT_EQ(i32.Value(), c.i32) << k;
            EXPECT_EQ(u8.Value(), c.u8) << k;
            EXPECT_EQ(flag.Value(), c.flag) << k;
            EXPECT_EQ(rate.Value(), c.rate) << k;
            EXPECT_EQ(theme.Value(), c.theme) << k;
            EXPECT_EQ(big.Value(), c.big) << k;
        }
    }
    // Rows 3 and 4 hold a bad value for every parameter (but the empty boolean): one warning
    // per parameter and bad value.
    EXPECT_EQ(WarningsAbout(log, "test_bad_int"), 2u);
    EXPECT_EQ(WarningsAbout(log, "test_bad_u8"), 2u);
    // "maybe" is refused with a warning, while the empty text of the last row counts as no value
    // and stays silent.
    EXPECT_EQ(WarningsAbout(log, "test_bad_bool"), 1u);
    EXPECT_EQ(WarningsAbout(log, "test_bad_float"), 2u);
    EXPECT_EQ(WarningsAbout(log, "test_bad_enum"), 2u);
    EXPECT_EQ(WarningsAbout(log, "test_bad_i64"), 2u);
    // Checks the wording with the third row's integer, one above INT32_MAX, and then the default
    // that replaced it.
    EXPECT_TRUE(log.Contains("[RemoteConfig] test_bad_int: the remote value \"2147483648\" cannot be read"));
    EXPECT_TRUE(log.Contains("using the built-in default 5"));
}

// A parameter that counts what a player is given (its key names a count) never reads below
// zero: a negative remote value reads as 0, with one warning; other integers keep their sign.
TEST_F(ParameterInfoTest, ACountBelowZeroReadsAsZeroWithAWarning) {
    ParameterInfo<int> coins("test_gift_coin_count", 25);
    ParameterInfo<int> offset("test_level_offset", 2);
    rig.Activate(R"({"test_gift_coin_count": -9, "test_level_offset": -3})");
    // The result is 0, not the default of 25: a negative count is clamped, not treated as
    // unreadable. The second read must not add a warning.
    EXPECT_EQ(coins.Value(), 0);
    EXPECT_EQ(coins.Value(), 0);
    // The key names no count, so -3 passes unchanged although the type is the same.
    EXPECT_EQ(offset.Value(), -3);
    EXPECT_EQ(WarningsAbout(log, "test_gift_coin_count"), 1u);
    EXPECT_TRUE(log.Contains("test_gift_coin_count: the remote amount -9 is below zero; using 0", Engine::LogLevel::Warning));
    // The clamp leaves nothing behind; the next valid amount is read as usual.
    rig.Activate(R"({"test_gift_coin_count": 40})");
    EXPECT_EQ(coins.Value(), 40);
}

// The memory of what was already reported belongs to the run, not to the parameter. Two reads in
// the first world give one warning and the read in the second gives another, so the total is 2
// although key and bad value are the same.
TEST_F(ParameterInfoTest, ARefusedValueIsReportedAgainInANewRun) {
    ParameterInfo<int> level("test_new_run", 3);
    rig.Activate(R"({"test_new_run": "x"})");
    (void)level.Value();
    (void)level.Value();
    // The new world has to come before its rig, because the rig installs its service in whichever
    // world is current.
    Engine::World next;
    RemoteConfigRig nextRig("remote_config_next.json");
    nextRig.Activate(R"({"test_new_run": "x"})");
    EXPECT_EQ(level.Value(), 3);
    EXPECT_EQ(WarningsAbout(log, "test_new_run"), 2u);
}

TEST_F(ParameterInfoTest, ToStringWritesTheCurrentValueAsTheCultureDoes) {
    ParameterInfo<bool> flag("test_text_bool", false);
    ParameterInfo<int> count("test_text_int", -12);
    ParameterInfo<float> rate("test_text_float", 1.05f);
    ParameterInfo<std::string> text("test_text_text", "AdjoeTR");
    // Kept so that the last line can restore it. The checks between are EXPECTs, which do not
    // leave the test on failure, so the restoring line is still reached.
    const std::string before = Engine::CultureInfo::CurrentCulture().Name();

    EXPECT_EQ(flag.ToString(), "False");
    EXPECT_EQ(count.ToString(), "-12");
    EXPECT_EQ(rate.ToString(), "1.05");
    EXPECT_EQ(text.ToString(), "AdjoeTR");
    Engine::CultureInfo::SetCurrentCulture("de-DE");
    EXPECT_EQ(rate.ToString(), "1,05");
    rig.Activate(R"({"test_text_float": 2.5, "test_text_bool": true})");
    EXPECT_EQ(rate.ToString(), "2,5");
    EXPECT_EQ(flag.ToString(), "True");
    EXPECT_EQ(rate.DefaultValueText(), "1.05");  // invariant, whatever the culture
    Engine::CultureInfo::SetCurrentCulture(before);
}

TEST_F(ParameterInfoTest, ConstructionRefusesUnsupportedTypesAndRepeatedKeys) {
    // Building the controller's parameters first makes sure that hard_levels_start_level is taken,
    // and that the count below already includes them.
    FirebaseRemoteConfigController::EnsureParametersBuilt();
    const size_t entries = FirebaseRemoteConfigManager::DefaultValueDict().size();
    try {
        ParameterInfo<std::vector<int>> list("test_unsupported", {});
        FAIL() << "a list parameter was built";
    } catch (const std::invalid_argument& e) {
        // rfind with position 0 tests for a prefix. The rest of the type's name after std::vector
        // is left open.
        EXPECT_EQ(std::string(e.what()).rfind(
                      "FirebaseRemoteConfigManager --> ParameterInfo --> ParameterInfo() --> Unsupported type: std::vector", 0),
                  0u)
            << e.what();
    }
    // Being a floating-point type is not enough: float is accepted, long double is refused.
    EXPECT_THROW(ParameterInfo<long double>("test_unsupported_ld", 1.0L), std::invalid_argument);
    try {
        ParameterInfo<int> copy("hard_levels_start_level", 1);
        FAIL() << "a second parameter took an existing key";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: hard_levels_start_level");
    }
    // The refused parameters left the table as it was, the existing key included.
    EXPECT_EQ(FirebaseRemoteConfigManager::DefaultValueDict().size(), entries);
    EXPECT_TRUE(InDefaultsTable("hard_levels_start_level"));
    EXPECT_FALSE(InDefaultsTable("test_unsupported"));

    {
        // The block limits the parameter's life. Its entry is appended at the back of the table on
        // construction and has to be gone once the block ends, which frees the key.
        ParameterInfo<int> temporary("test_temporary", 1);
        EXPECT_EQ(FirebaseRemoteConfigManager::DefaultValueDict().back().first, "test_temporary");
        EXPECT_EQ(std::get<int64_t>(FirebaseRemoteConfigManager::DefaultValueDict().back().second), 1);
    }
    EXPECT_FALSE(InDefaultsTable("test_temporary"));
}

// The service knows fewer kinds than there are parameter types: integers and enums are registered
// as int64_t, float as double and bool as itself. std::get throws when the entry holds another
// kind, so each line checks the kind as well as the value.
TEST_F(ParameterInfoTest, DefaultsAreRegisteredInTheServicesKinds) {
    ParameterInfo<uint16_t> small("test_kind_u16", 300);
    ParameterInfo<float> rate("test_kind_float", 1.5f);
    ParameterInfo<Theme> theme("test_kind_enum", Theme::Winter);
    ParameterInfo<bool> flag("test_kind_bool", true);
    auto find = [](const std::string& key) {
        for (const auto& [k, v] : FirebaseRemoteConfigManager::DefaultValueDict())
            if (k == key) return v;
        // A missing key gives an empty default value. None of the values expected below is zero or
        // false, so that cannot pass as a match.
        return Platform::DefaultValue{};
    };
    EXPECT_EQ(std::get<int64_t>(find("test_kind_u16")), 300);
    // 1.5 is exact in both float and double, so the widened value compares equal.
    EXPECT_EQ(std::get<double>(find("test_kind_float")), 1.5);
    EXPECT_EQ(std::get<int64_t>(find("test_kind_enum")), 2);
    EXPECT_EQ(std::get<bool>(find("test_kind_bool")), true);
}

}  // namespace
