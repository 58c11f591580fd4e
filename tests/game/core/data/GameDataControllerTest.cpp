/*
 * Checks the counters a player carries (level index, score, coins, diamonds) and the arithmetic
 * that places a level in its section, city and gift block. The arithmetic is static and runs from
 * tables. The object tests compare two copies of a value, the field in memory and the entry in the
 * preference store: some methods change both, others only the store until a reload brings the
 * value into memory. Level and score load when the component is made and the balances at its first
 * frame, so tests about balances run world.Step() first.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/core/MaxEventsManager.h"
#include "game/composition/Wiring.h"
#include "game/core/data/GameDataController.h"
#include "game/shop/ShopScreenManager.h"
#include "game/telemetry/analytics/TarvoTimer.h"
#include "tests/game/core/config/RemoteConfigRig.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {
using Engine::GameObject;
using Engine::PlayerPrefs;
using GDC = GameDataController;

// The level arithmetic is pure: it needs no object.
TEST(LevelArithmetic, SectionsCitiesAndPositions) {
    // The index counts from 0, while info holds the length of the section and the position in it
    // counted from 1. Index 8 opens section 2, which has 8 levels, so its info is {8, 1}. A
    // section is finished when both numbers are equal, as for index 39 with {8, 8}.
    struct Case {
        int index;
        int section;
        int city;
        SectionLevelIndexInfo info;
        bool finish;
    };
    // The rows stand on both sides of each change of section length: 4 levels in sections 0 and 1,
    // 8 up to section 5, 12 in city 1, then 16 from city 2, 24 from city 14, 32 from city 27, 40
    // from city 39 and 60 from city 49. In the last row 2147483647 - 7840 = 2147475807, which is
    // 35791263 blocks of 60 with 27 left over, hence section 294 + 35791263 and position 28.
    const Case cases[] = {
        {0, 0, 0, {4, 1}, false},       {3, 0, 0, {4, 4}, true},         {7, 1, 0, {4, 4}, true},
        {8, 2, 0, {8, 1}, false},       {39, 5, 0, {8, 8}, true},        {40, 6, 1, {12, 1}, false},
        {111, 11, 1, {12, 12}, true},   {112, 12, 2, {16, 1}, false},    {1263, 83, 13, {16, 16}, true},
        {1264, 84, 14, {24, 1}, false}, {3135, 161, 26, {24, 24}, true}, {3136, 162, 27, {32, 1}, false},
        {5439, 233, 38, {32, 32}, true}, {5440, 234, 39, {40, 1}, false}, {7839, 293, 48, {40, 40}, true},
        {7840, 294, 49, {60, 1}, false}, {7899, 294, 49, {60, 60}, true}, {INT_MAX, 35791557, 5965259, {60, 28}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GDC::getBGSectionIndex(c.index), c.section) << c.index;
        // A city is six sections throughout, even where their lengths differ, so section 84 lies
        // in city 14.
        EXPECT_EQ(GDC::getBGSectionIndex(c.index) / 6, c.city) << c.index;
        EXPECT_EQ(GDC::SectionLevelIndexInfoOf(c.index), c.info) << c.index;
        EXPECT_EQ(GDC::SectionLevelIndexInfoOf(c.index).isFinish(), c.finish) << c.index;
    }
}

TEST(LevelArithmetic, CityRangesAgreeWithTheSections) {
    struct Case {
        int city;
        // Level numbers counted from 1 with both ends included, unlike the zero-based index that
        // the section functions take.
        SectionLevelInfo range;
    };
    // City 1 has six sections of 12, so its 72 levels run from 41 to 112. From city 49 on a city
    // has 6 * 60 = 360 levels.
    const Case cases[] = {{0, {1, 40}},        {1, {41, 112}},     {2, {113, 208}},    {13, {1169, 1264}},
                          {14, {1265, 1408}},  {26, {2993, 3136}}, {27, {3137, 3328}}, {38, {5249, 5440}},
                          {39, {5441, 5680}},  {48, {7601, 7840}}, {49, {7841, 8200}}, {50, {8201, 8560}}};
    for (const Case& c : cases) EXPECT_EQ(GDC::CityLevelRangeOf(c.city), c.range) << c.city;

    // Every level number lies in the range of the city its index gives, and the ranges join up.
    for (int n = 1; n <= 20000; ++n) {
        // The level number n has index n - 1: level 41 is index 40, section 6, city 1, whose range
        // starts at 41. The assertion below ends the test at the first miss instead of reporting
        // thousands.
        const SectionLevelInfo range = GDC::CityLevelRangeOf(GDC::getBGSectionIndex(n - 1) / 6);
        ASSERT_TRUE(range.SectionLevelStart <= n && n <= range.SectionLevelEnd) << n;
    }
    for (int city = 0; city < 200; ++city)
        ASSERT_EQ(GDC::CityLevelRangeOf(city).SectionLevelEnd + 1, GDC::CityLevelRangeOf(city + 1).SectionLevelStart) << city;
    // Far cities stop at the edge of the int range instead of overflowing.
    EXPECT_EQ(GDC::CityLevelRangeOf(INT_MAX).SectionLevelEnd, INT_MAX);
}

TEST(LevelArithmetic, GiftCadences) {
    // The current cadence starts with blocks of 10, 8 and 8 levels, the earlier one with 8, 8 and
    // 10. Both reach level 26 after three blocks and agree from there: 10, 12, 12, then blocks of
    // 16. At index 10 the current one is at the first level of its second block and the earlier
    // one already at the third.
    struct Case {
        int index;
        SectionLevelIndexInfo current;
        SectionLevelIndexInfo earlier;
    };
    const Case cases[] = {
        {0, {10, 1}, {8, 1}},   {7, {10, 8}, {8, 8}},     {9, {10, 10}, {8, 2}},   {10, {8, 1}, {8, 3}},
        {15, {8, 6}, {8, 8}},   {17, {8, 8}, {10, 2}},    {25, {8, 8}, {10, 10}},  {35, {10, 10}, {10, 10}},
        {36, {12, 1}, {12, 1}}, {59, {12, 12}, {12, 12}}, {60, {16, 1}, {16, 1}},  {75, {16, 16}, {16, 16}},
        {76, {16, 1}, {16, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GDC::GiftLevelIndexInfoOf(c.index), c.current) << c.index;
        EXPECT_EQ(GDC::EarlierGiftLevelIndexInfoOf(c.index), c.earlier) << c.index;
    }
    std::vector<int> ends, earlierEnds;
    // The loop runs over indices but the lists hold level numbers, hence i + 1.
    for (int i = 0; i < 110; ++i) {
        if (GDC::GiftLevelIndexInfoOf(i).isFinish()) ends.push_back(i + 1);
        if (GDC::EarlierGiftLevelIndexInfoOf(i).isFinish()) earlierEnds.push_back(i + 1);
    }
    EXPECT_EQ(ends, (std::vector<int>{10, 18, 26, 36, 48, 60, 76, 92, 108}));
    EXPECT_EQ(earlierEnds, (std::vector<int>{8, 16, 26, 36, 48, 60, 76, 92, 108}));
    // A length of zero is allowed: the block counts as finished at position 0 and as unfinished at
    // position 3.
    EXPECT_TRUE((SectionLevelIndexInfo{0, 0}.isFinish()));
    EXPECT_FALSE((SectionLevelIndexInfo{0, 3}.isFinish()));
}

class GameDataControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::WireModules();
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override { PlayerPrefs::DeleteAll(); }

    // The manager as the main scene makes it; its first frame runs at the next Step.
    GDC* Make() { return GameObject::Create("GameDataController")->AddComponent<GDC>(); }

    Engine::World world;
    RemoteConfigRig rig;
    Engine::ScopedLogCapture log;
};

TEST_F(GameDataControllerTest, LoadsTheLevelAndScoreWhenMadeAndTheBalancesAtTheFirstFrame) {
    PlayerPrefs::SetInt(GDC::kHighestPuzzleIndexKey, 41);
    PlayerPrefs::SetInt(GDC::kScoreKey, 900);
    PlayerPrefs::SetInt(GDC::kCoinCreditKey, 350);
    PlayerPrefs::SetInt(GDC::kDiamondCreditKey, 12);
    GDC* data = Make();
    EXPECT_EQ(data->HighestPuzzleIndex, 41);
    EXPECT_EQ(data->Score, 900);
    // Between creation and the first frame the field holds 200 and not the stored 350;
    // IsGamedataReady tells the two states apart.
    EXPECT_EQ(data->CoinCredit, 200);  // not loaded yet
    EXPECT_FALSE(data->IsGamedataReady);
    EXPECT_TRUE(log.Contains("[HighestPuzzleIndex] highestIndexType1: 41"));

    world.Step();
    EXPECT_EQ(data->CoinCredit, 350);
    EXPECT_EQ(data->DiamondCredit, 12);
    EXPECT_TRUE(data->IsGamedataReady);
    EXPECT_TRUE(TarvoTimer::Instance()->IsStarted());
    // City 0 takes the first 40 levels, so index 41 is the second level of section 6, which is the
    // first section of city 1.
    EXPECT_EQ(data->getBGSectionIndex(), 6);  // the in-memory index
    EXPECT_EQ(data->GetCityIndex(), 1);
    EXPECT_EQ(data->GetLastCitySectionIndex(), 0);
    EXPECT_EQ(data->getSectionLevelIndexInfo(), (SectionLevelIndexInfo{12, 2}));
    EXPECT_EQ(data->GetCityLevelRange(), (SectionLevelInfo{41, 112}));
    // This getter works on the index it is given and not on the field: 59 is level 60, the end of
    // the second gift block of 12.
    EXPECT_EQ(data->getGiftLevelIndexInfo2(59), (SectionLevelIndexInfo{12, 12}));
    // Index 39 lies in section 5, the last of city 0. The getter follows the changed field without
    // any reload.
    data->HighestPuzzleIndex = 39;
    EXPECT_EQ(data->GetLastCitySectionIndex(), 5);
}

TEST_F(GameDataControllerTest, ANewPlayerStartsWithTheRemoteInitialBalancesWithoutStoringThem) {
    rig.Activate(R"({"initial_coin_credit": 500})");
    GDC* data = Make();
    world.Step();
    EXPECT_EQ(data->CoinCredit, 500);
    EXPECT_EQ(data->DiamondCredit, 10);  // the built-in initial_diamond_credit
    EXPECT_EQ(data->HighestPuzzleIndex, 0);
    // The initial amounts exist only in memory at this point. The coin key appears with the first
    // save, which is the call to SaveCurrentCoinCredit below.
    for (const char* key : {GDC::kCoinCreditKey, GDC::kDiamondCreditKey, GDC::kHighestPuzzleIndexKey, GDC::kScoreKey})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    data->SaveCurrentCoinCredit();
    EXPECT_EQ(PlayerPrefs::GetInt(GDC::kCoinCreditKey, 0), 500);
}

TEST_F(GameDataControllerTest, AnUnreadableRemoteInitialBalanceGivesTheBuiltInOne) {
    // One value is not a number and the other is too large for an int. Each balance falls back to
    // its own built-in amount, and the warning names the key concerned.
    rig.Activate(R"({"initial_coin_credit": "lots", "initial_diamond_credit": "99999999999"})");
    GDC* data = Make();
    world.Step();
    EXPECT_EQ(data->CoinCredit, 200);
    EXPECT_EQ(data->DiamondCredit, 10);
    EXPECT_TRUE(log.Contains("initial_coin_credit", Engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("initial_diamond_credit", Engine::LogLevel::Warning));
}

TEST_F(GameDataControllerTest, FinishingALevelStoresAheadOfMemoryUntilReloaded) {
    PlayerPrefs::SetInt(GDC::kHighestPuzzleIndexKey, 9);
    PlayerPrefs::SetInt(GDC::kScoreKey, 100);
    GDC* data = Make();
    // Saves what the test itself wrote, so the later check for unsaved changes can only be
    // answered by the two calls that follow.
    PlayerPrefs::Save();
    // Both calls work on the stored values: the index goes from 9 to 10 and the score from 100 to
    // 135, while the fields keep 9 and 100.
    data->IncreaseHighestPuzzleIndexOnlyPlayerPrefs();
    data->SetScoreOnlyPlayerPrefs(35);
    EXPECT_EQ(data->HighestPuzzleIndex, 9);
    EXPECT_EQ(data->GetHighestPuzzleIndexFromPlayerPrefs(), 10);
    EXPECT_EQ(data->Score, 100);
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());  // left to the store's own saving

    // These two take no argument: they copy the stored index and score into memory.
    data->SetHighestPuzzleIndex();
    data->SetScore();
    EXPECT_EQ(data->HighestPuzzleIndex, 10);
    EXPECT_EQ(data->Score, 135);

    data->HighestPuzzleIndex = 20;  // a direct write changes memory only
    EXPECT_EQ(data->GetHighestPuzzleIndexFromPlayerPrefs(), 10);
    data->SaveHighestPuzzleIndexOnlyPlayerPrefs();
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    // This change is saved at once, so the 3 is still there after ReloadForTests, which keeps only
    // what reached the disk.
    data->ChangeHighestLevelIndex(3);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetInt(GDC::kHighestPuzzleIndexKey, -1), 3);
}

TEST_F(GameDataControllerTest, BalancesChangeAndReportOnlyWhatIsAdded) {
    GDC* data = Make();
    world.Step();
    // Reports made before the SDK is up are dropped, so it is switched on before the first change.
    MaxEventsManager::SetSdkInitialized(true);
    // A new player has 200 coins: taking 100 leaves 100, and adding 0 changes nothing. Neither is
    // reported, since only positive amounts are.
    data->AddAndSaveCoinCreditBoth(-100);
    data->AddAndSaveCoinCreditBoth(0);
    EXPECT_EQ(data->CoinCredit, 100);
    EXPECT_EQ(PlayerPrefs::GetInt(GDC::kCoinCreditKey, 0), 100);
    EXPECT_TRUE(MaxEventsManager::SentEvents().empty());

    data->AddAndSaveCoinCreditBoth(50);
    data->AddAndSaveDiamondCreditBoth(5);
    data->AddAndSaveDiamondCreditBoth(-20);  // below zero: no bound
    EXPECT_EQ(data->CoinCredit, 150);
    EXPECT_EQ(data->DiamondCredit, -5);
    EXPECT_EQ(PlayerPrefs::GetInt(GDC::kDiamondCreditKey, 0), -5);
    const auto& sent = MaxEventsManager::SentEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "virtual_resource_transaction");
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(sent[0].parameters, (Parameters{{"value", "50"}, {"resource_type", "COINS"}}));
    EXPECT_EQ(sent[1].parameters, (Parameters{{"value", "5"}, {"resource_type", "GEMS"}}));

    // Store-only changes wait for a reload.
    data->SetCoinCreditOnlyPlayerPrefs(-30);
    data->SetDiamondCreditOnlyPlayerPrefs(25);
    EXPECT_EQ(data->CoinCredit, 150);
    // The store holds 150 - 30 = 120 coins and -5 + 25 = 20 diamonds by now, and the two Init
    // calls bring both into memory.
    data->InitCoinCredit();
    data->InitDiamond();
    EXPECT_EQ(data->CoinCredit, 120);
    EXPECT_EQ(data->DiamondCredit, 20);

    // Sums stop at the edge of the int range.
    data->AddAndSaveCoinCreditBoth(INT_MAX);
    // Adding INT_MAX to 120 would overflow, which is undefined for a signed int, so the sum is
    // held at the maximum.
    EXPECT_EQ(data->CoinCredit, INT_MAX);

    // Before the ad SDK is up the report is dropped with a warning; the balance still changes.
    MaxEventsManager::SetSdkInitialized(false);
    data->AddAndSaveDiamondCreditBoth(1);
    EXPECT_EQ(data->DiamondCredit, 21);
    // The three are the 50 coins, the 5 diamonds and the INT_MAX coins; the single diamond added
    // just now is not among them.
    EXPECT_EQ(MaxEventsManager::SentEvents().size(), 3u);
    EXPECT_TRUE(log.Contains(MaxEventsManager::kNotInitializedWarning, Engine::LogLevel::Warning));
}

TEST_F(GameDataControllerTest, LegacyScoreMovesToItsOwnKey) {
    GDC* data = Make();
    // The old key is written after the controller is made, so InitScore1 is called by hand to run
    // the move. It deletes the old key once the value is under the new one.
    PlayerPrefs::SetInt(GDC::kLegacyScoreKey, 4200);
    data->InitScore1();
    EXPECT_EQ(data->Score, 4200);
    EXPECT_FALSE(PlayerPrefs::HasKey(GDC::kLegacyScoreKey));
    EXPECT_EQ(PlayerPrefs::GetInt(GDC::kScoreKey, 0), 4200);

    // With neither key stored, the score becomes 0 and is also written, so the new key exists
    // afterwards.
    PlayerPrefs::DeleteAll();
    data->InitScore1();
    EXPECT_EQ(data->Score, 0);
    EXPECT_TRUE(PlayerPrefs::HasKey(GDC::kScoreKey));
}

TEST_F(GameDataControllerTest, AdsRemovedIsTheShopsFlag) {
    EXPECT_FALSE(GDC::AdsRemoved());
    ShopScreenManager::RemoveAds();
    EXPECT_TRUE(GDC::AdsRemoved());
    PlayerPrefs::Save();
    PlayerPrefs::ReloadForTests();
    EXPECT_TRUE(GDC::AdsRemoved());  // across starts
    ShopScreenManager::RemoveRemoveAdsPurchased();
    EXPECT_FALSE(GDC::AdsRemoved());
}

TEST_F(GameDataControllerTest, DeveloperReportsListTheBlockEnds) {
    GDC* data = Make();
    // Making the controller logs the loaded index, so the log is emptied to leave exactly one
    // entry per report.
    log.Sink().Clear();
    data->ControlSectionSections(12);
    data->ControlGifts(10);
    data->ControlGiftsPer(2);
    const auto entries = log.Sink().Entries();
    ASSERT_EQ(entries.size(), 3u);
    // Within 12 levels, sections end at 4 and 8 and the first gift block at 10. The third section
    // runs on to level 16 and is not listed.
    EXPECT_EQ(entries[0].message, "4. Section\n8. Section\n10. Gift");
    // Eski and Yeni are Turkish for old and new: the earlier cadence ends a block at level 8, the
    // current one at level 10.
    EXPECT_EQ(entries[1].message, "Eski 8. 8 8 True\nYeni 10. 10 10 True");
    // This report counts levels from 1 but the position in the gift block from 0.
    EXPECT_EQ(entries[2].message, "1. 0/10  False\n2. 1/10  False");
    data->ControlSectionSections(76);
    // Level 76 is the first end of both kinds: 40 + 3 * 12 for the sections and 60 + 16 for the
    // gifts.
    EXPECT_TRUE(log.Sink().Entries().back().message.ends_with("36. Gift\n40. Section\n48. Gift\n52. Section\n60. Gift\n"
                                                              "64. Section\n76. Section and Gift"));
}

TEST_F(GameDataControllerTest, ASecondControllerLosesItsComponent) {
    GDC* first = Make();
    // The Ref follows the component and not its object, so it reads as empty once the duplicate
    // component has been removed.
    Engine::Ref<GDC> second(GameObject::Create("copy")->AddComponent<GDC>());
    world.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(GDC::instance().Get(), first);
}

}  // namespace
