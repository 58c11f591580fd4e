// The piggy bank's rules on their own: the amounts and full detection from the hint price, the
// windows on their boundaries, and the popup's level spacing with its special frequencies.

#include "game/shop/piggy/PiggyBankRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using ShopOffer::PiggyBank::PiggyBankRules;
using Window = PiggyBankRules::Window;
using Engine::DateTime;

// Both amounts are the hint price times a multiplier: 250 with 10 and 3 gives a maximum of 2500
// and a start of 750. A price of 0 or -5 gives 1000 and 300 instead, and so does a maximum
// multiplier of 0 beside a valid price.
TEST(PiggyBankRulesTest, AmountsComeFromTheHintPriceAndAPriceThatIsNotPositiveGivesTheDefaults) {
    struct Row {
        int hintPrice, maxMultiplier, startMultiplier;
        int max, start;
    };
    const Row rows[] = {
        {100, 10, 3, 1000, 300}, {105, 10, 3, 1050, 315}, {250, 10, 3, 2500, 750},
        {0, 10, 3, 1000, 300},   {-5, 10, 3, 1000, 300},  {100, 0, 3, 1000, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hintPrice);
        const auto amounts = PiggyBankRules::AmountsFor(row.hintPrice, row.maxMultiplier, row.startMultiplier);
        EXPECT_EQ(amounts.max, row.max);
        EXPECT_EQ(amounts.start, row.start);
    }
}

// Starts at 300, so six levels of 100 reach 900 and the bank still has room; the seventh reaches
// exactly 1000. Equality with the maximum therefore counts as full.
TEST(PiggyBankRulesTest, SevenLevelsOfAHundredFillTheBankAndATotalPastTheMaximumIsFull) {
    const auto amounts = PiggyBankRules::AmountsFor(100, 10, 3);
    int total = amounts.start;
    for (int level = 0; level < 6; ++level) {
        total += 100;
        EXPECT_FALSE(PiggyBankRules::IsFull(total, amounts.max)) << total;
    }
    total += 100;
    EXPECT_TRUE(PiggyBankRules::IsFull(total, amounts.max));
    EXPECT_FLOAT_EQ(PiggyBankRules::SliderValue(total, amounts.max), 1.0f);
    // The price rose to 105 within the window: 900 + 105 passes the old maximum.
    EXPECT_TRUE(PiggyBankRules::IsFull(1005, 1000));
    // A price of 105 moves the maximum to 105 * 10 = 1050, so the same 1005 that filled the old
    // bank falls 45 short of the new one.
    EXPECT_FALSE(PiggyBankRules::IsFull(1005, PiggyBankRules::AmountsFor(105, 10, 3).max)) << "the next check's maximum";
    EXPECT_FLOAT_EQ(PiggyBankRules::SliderValue(300, 1000), 0.3f);
    // The third argument is added to the total before the division: (900 + 100) / 1000 is a full
    // slider.
    EXPECT_FLOAT_EQ(PiggyBankRules::SliderValue(900, 1000, 100), 1.0f);
    EXPECT_FLOAT_EQ(PiggyBankRules::SliderValue(5, 0), 1.0f) << "no division by a zero maximum";
}

// The end itself is outside the window, while the interval's last moment already belongs to the
// next one. With two days between windows, 1.9 days is 45.6 hours and waits; 48 hours starts.
TEST(PiggyBankRulesTest, AWindowRunsStrictlyBeforeItsEndAndTheNextStartsOnlyAfterTheInterval) {
    const DateTime end{2026, 3, 10, 12, 0, 0, 0, Engine::DateTimeKind::Utc};
    struct Row {
        const char* name;
        std::optional<DateTime> end;
        DateTime now;
        bool purchased;
        Window expected;
    };
    const std::vector<Row> rows = {
        {"no stored end", std::nullopt, end, false, Window::Start},
        {"a second before the end", end, end.AddSeconds(-1), false, Window::Resume},
        {"bought in the window", end, end.AddSeconds(-1), true, Window::PurchasedInWindow},
        {"at the end", end, end, false, Window::Wait},
        {"1.9 days after", end, end.AddHours(1.9 * 24), false, Window::Wait},
        {"2.0 days after", end, end.AddHours(48), false, Window::Start},
        {"a bought flag of an ended window is not read", end, end.AddHours(49), true, Window::Start},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The trailing 2 is the interval in days.
        EXPECT_EQ(PiggyBankRules::Decide(row.now, row.end, row.purchased, 2), row.expected);
    }
}

// With the default of 7 and a first showing at 20, the popup returns at 27 and 34 but not at 26 or
// 28. A second call at 20 stays quiet, and 13, seven below 20, shows again.
TEST(PiggyBankRulesTest, ThePopupComesEveryFrequencyLevelsFromTheFirstShowingAndAFrequencyOfZeroUsesTheDefault) {
    struct Row {
        const char* name;
        int frequency;
        std::vector<int> levels;
        std::vector<bool> shown;
    };
    const std::vector<Row> rows = {
        {"defaults", 7, {20, 20, 21, 26, 27, 28, 34, 13}, {true, false, false, false, true, false, true, true}},
        {"frequency 0 takes the default 7", 0, {20, 21, 27}, {true, false, true}},
        {"frequency -1 shows at every new count", -1, {20, 21, 21, 30}, {true, true, false, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rule keeps its state in this variable between calls, so the levels of a row must run
        // in order and a new row must begin again at -1, meaning nothing shown yet.
        int first = -1;
        for (size_t i = 0; i < row.levels.size(); ++i)
            EXPECT_EQ(PiggyBankRules::TimeForPopup(true, true, row.levels[i], first, row.frequency), row.shown[i]) << row.levels[i];
    }
    int first = -1;
    EXPECT_FALSE(PiggyBankRules::TimeForPopup(false, true, 20, first, 7)) << "no window";
    EXPECT_FALSE(PiggyBankRules::TimeForPopup(true, false, 20, first, 7)) << "not full";
    // A refused call must leave the marker alone; otherwise the spacing would be counted from a
    // level at which no popup appeared.
    EXPECT_EQ(first, -1);
}

}  // namespace
