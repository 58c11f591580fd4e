/*
 * Checks how the hint price and the rewarded-video reward grow with the player's progress.
 * Progress goes in through the stored level index and the remote configuration; a
 * GameDataController loads the index, and the EconomyController made after it turns the section of
 * the next level into a number of price steps. That order matters, because the economy prices from
 * the in-memory index while it is being made. The preference store is static and shared between
 * tests, so the fixture empties it before and after each one.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/composition/Wiring.h"
#include "game/core/data/EconomyController.h"
#include "game/core/data/GameDataController.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "tests/game/core/config/RemoteConfigRig.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {
using Engine::GameObject;
using Engine::PlayerPrefs;
using Lexora::Economy::EconomyController;

// Raises the level end's own static event, so a test can complete a section without building that
// screen.
void RaiseSectionCompleted() { ScreenManager::LevelEndScreenManager::OnSectionCompleted().Invoke(); }

TEST(EconomyPriceSteps, WorkedExamples) {
    // Each step multiplies the previous price by the rate and rounds up to a multiple of 5 before
    // the next step starts. With 100 and 1.05 that gives 105, then 110.25 up to 115, then 120.75
    // up to 125. Rounding once at the end would give 120 after three steps, as 100 * 1.05^3 is
    // about 115.8.
    struct Case {
        int initial;
        int steps;
        float rate;
        int price;
    };
    const Case cases[] = {
        // the hint price with the built-in rate
        {100, 1, 1.05f, 105}, {100, 2, 1.05f, 115}, {100, 3, 1.05f, 125}, {100, 4, 1.05f, 135},
        {100, 5, 1.05f, 145}, {100, 12, 1.05f, 220},
        // the rewarded-video reward
        {100, 1, 1.02f, 105}, {100, 2, 1.02f, 110}, {100, 3, 1.02f, 115}, {100, 4, 1.02f, 120},
        {100, 5, 1.02f, 125}, {100, 20, 1.02f, 200},
        // no step at all, and a rate of 1 that still rounds up to a multiple of 5
        {100, 0, 1.05f, 100}, {100, -3, 1.05f, 100}, {101, 1, 1.0f, 105}, {101, 40, 1.0f, 105},
        // a price that would leave the int range stops at its edge
        {100, 1000, 1.5f, INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EconomyController::CalculatePriceBySectionAndIncreaseRate(c.initial, c.steps, c.rate), c.price)
            << c.initial << " after " << c.steps << " at " << c.rate;
}

// The counters and the economy as the main scene makes them, in that order, over a scripted
// remote configuration.
class EconomyControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::WireModules();
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override { PlayerPrefs::DeleteAll(); }

    // A count of 0 leaves the level key absent, as for a player who never finished a level.
    // Preferences and remote values go in before the components are made, because the tests read
    // prices as soon as this returns, with no frame run in between.
    EconomyController* Start(int completedLevels, const std::string& remote = "{}") {
        if (completedLevels > 0) PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, completedLevels);
        rig.Activate(remote);
        data = GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        return GameObject::Create("EconomyController")->AddComponent<EconomyController>();
    }

    // Declared first, so it is built before the rig and the log capture and destroyed after them.
    Engine::World world;
    RemoteConfigRig rig;
    Engine::ScopedLogCapture log;
    GameDataController* data = nullptr;
};

// The new-user flag is written when the economy starts for a player without levels. From then on
// the flag decides and not the level count, so an index of 250 changes nothing.
TEST_F(EconomyControllerTest, ANewPlayerStaysNewForGood) {
    EconomyController* economy = Start(0);
    EXPECT_TRUE(EconomyController::IsNewUser());
    EXPECT_EQ(PlayerPrefs::GetInt(EconomyController::NEW_USER_PLAYER_PREF_KEY, 0), 1);
    (void)economy;
    data->HighestPuzzleIndex = 250;  // a later start, many levels on
    EXPECT_TRUE(EconomyController::IsNewUser());
}

// Thirty levels and no flag make this player not new, and no flag is written for them. The remote
// switch is on, yet growing prices stay off: the hint keeps 100 and the video pays the remote gift
// count of 40.
TEST_F(EconomyControllerTest, APlayerWithLevelsAndNoFlagKeepsTheFixedPrices) {
    EconomyController* economy = Start(30, R"({"economy_system_enabled_android": true, "rewarded_video_coin_gift_count": 40})");
    EXPECT_FALSE(EconomyController::IsNewUser());
    EXPECT_FALSE(PlayerPrefs::HasKey(EconomyController::NEW_USER_PLAYER_PREF_KEY));
    EXPECT_FALSE(economy->UseEconomy());
    EXPECT_EQ(economy->HintPrice(), 100);
    EXPECT_EQ(economy->RewardedVideoPrice(), 40);
    EXPECT_EQ(economy->CurrentPrices(), "Hint: 100, Rewarded: 40");
    EXPECT_EQ(economy->BaseValues(), "Base Hint: 100, Base Rewarded: 40");
}

TEST_F(EconomyControllerTest, GrowingPricesFollowTheSectionOfTheNextLevel) {
    // An index of 40 means that level 41 is next, which opens section 6. Six steps of 1.05 from
    // 100 give 105, 115, 125, 135, 145 and 155; six steps of 1.02 rise by 5 each time and end at
    // 130.
    struct Case {
        int completedLevels;  // the in-memory index when the economy is made
        int hint;
        int rewarded;
    };
    // Sections 0 and 1 both take one step (the lower clamp); section 2 two, section 6 six.
    const Case cases[] = {{0, 105, 105}, {4, 105, 105}, {8, 115, 110}, {40, 155, 130}};
    for (const Case& c : cases) {
        // Each case gets its own world, so the controllers of the case before are gone when the
        // new ones register.
        Engine::World run;
        RemoteConfigRig runRig;
        PlayerPrefs::DeleteAll();
        // Without the flag, the cases with finished levels would count as players who are not new
        // and get the fixed prices.
        PlayerPrefs::SetInt(EconomyController::NEW_USER_PLAYER_PREF_KEY, 1);
        PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, c.completedLevels);
        // The switch is a string here and a JSON boolean in the other tests; both forms turn the
        // economy on.
        runRig.Activate(R"({"economy_system_enabled_android": "true"})");
        GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        EconomyController* economy = GameObject::Create("EconomyController")->AddComponent<EconomyController>();
        EXPECT_TRUE(economy->UseEconomy()) << c.completedLevels;
        EXPECT_EQ(economy->HintPrice(), c.hint) << c.completedLevels;
        EXPECT_EQ(economy->RewardedVideoPrice(), c.rewarded) << c.completedLevels;
    }
}

TEST_F(EconomyControllerTest, CompletingASectionPricesTheNextOneAndAnnouncesIt) {
    EconomyController* economy = Start(0, R"({"economy_system_enabled_android": true})");
    std::vector<std::pair<int, int>> announced;
    // Subscribing after Start keeps anything announced during the start out of the list, so the
    // single pair expected below belongs to the completed section.
    Engine::EventToken token =
        EconomyController::NewPriceSet().Subscribe([&](int hint, int rewarded) { announced.emplace_back(hint, rewarded); });
    ASSERT_EQ(economy->HintPrice(), 105);

    // The level end of level 8 (index 7, the last of section 1) still holds index 7 in memory.
    data->HighestPuzzleIndex = 7;
    // Index 7 alone still means section 1 and a hint of 105. The handler has to count the level
    // just finished and price section 2, where two steps give 115 and 110.
    economy->OnSectionCompleted();
    EXPECT_EQ(economy->HintPrice(), 115);
    EXPECT_EQ(economy->RewardedVideoPrice(), 110);
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{115, 110}}));
    EXPECT_TRUE(log.Contains("Hint Price: 115"));
    EXPECT_TRUE(log.Contains("Rewarded Video Price: 110"));

    // The developer switch announces the effective prices.
    economy->ToggleEconomySystem();
    EXPECT_FALSE(economy->UseEconomy());
    EXPECT_TRUE(log.Contains("Economy System: Disabled"));
    // With the economy off, the fixed prices are announced: 100 for the hint and 25 for the video,
    // the gift count used when the remote configuration names none.
    EXPECT_EQ(announced.back(), (std::pair<int, int>{100, 25}));
}

TEST_F(EconomyControllerTest, FollowsTheLevelEndWhileActive) {
    EconomyController* economy = Start(0, R"({"economy_system_enabled_android": true})");
    data->HighestPuzzleIndex = 7;
    RaiseSectionCompleted();
    EXPECT_EQ(economy->HintPrice(), 115);
    economy->gameObject()->SetActive(false);
    // Index 15 ends section 2, so a controller that still listened would move the hint to three
    // steps, 125. The unchanged 115 shows that an inactive one ignores the event.
    data->HighestPuzzleIndex = 15;
    RaiseSectionCompleted();
    EXPECT_EQ(economy->HintPrice(), 115);
}

TEST_F(EconomyControllerTest, PricesStopGrowingAtTheMaximumSection) {
    // The spelling economy_hint_initail_price is the key the controller reads; the check for 200
    // depends on it.
    EconomyController* economy = Start(0, R"({"economy_system_enabled_android": true, "economy_max_section_index": 3,
                                              "economy_hint_initail_price": 200, "economy_hint_increase_rate": 1.1})");
    // The section is cut to the maximum of 3, so the reward takes three steps of 1.02: 105, 110,
    // 115.
    data->HighestPuzzleIndex = 500;  // section 36
    economy->UpdatePrices();
    EXPECT_EQ(economy->_initialPriceForHint, 200);
    EXPECT_EQ(economy->HintPrice(), EconomyController::CalculatePriceBySectionAndIncreaseRate(200, 3, 1.1f));
    EXPECT_EQ(economy->RewardedVideoPrice(), 115);
    // A section passed in directly is not cut: ten steps are taken although the maximum is 3.
    EXPECT_EQ(economy->GetHintPrice(10), EconomyController::CalculatePriceBySectionAndIncreaseRate(200, 10, 1.1f));
}

TEST_F(EconomyControllerTest, DeveloperRateChangeRepricesWithTheTestRate) {
    EconomyController* economy = Start(0, R"({"economy_system_enabled_android": true})");
    economy->testIncreaseRate = 1.5f;
    economy->UpdateIncreaseRates();
    EXPECT_EQ(economy->_increaseRateForHint, 1.5f);
    EXPECT_EQ(economy->HintPrice(), 150);  // one step at 1.5
    EXPECT_TRUE(log.Contains("Updated increase rates to 1.50"));
    // Emptied so the next check can only match the report of TestPriceCalculation. Two steps at
    // 1.5 give 150 and 225, which need no rounding.
    log.Sink().Clear();
    economy->TestPriceCalculation(2);
    EXPECT_TRUE(log.Contains("Section 2 Prices:\nHint Price: 225 (Base: 100, Rate: 1.5)\nRewarded Video: 225 (Base: 100, Rate: 1.5)"));
}

TEST_F(EconomyControllerTest, ASecondControllerRemovesItsObjectAndTheFirstStaysRegistered) {
    EconomyController* first = Start(0);
    Engine::Ref<GameObject> copy(GameObject::Create("copy"));
    copy->AddComponent<EconomyController>();
    // The duplicate is checked after a frame has run. The Ref then reads as empty because its
    // object is gone, which a plain pointer could not show.
    world.Step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(EconomyController::instance().Get(), first);
}

}  // namespace
