#pragma once
// The player's four persisted counters (completed regular levels, coins, diamonds, score) and
// the arithmetic that places a level in its section, its gift block and its city. One manager
// of the main scene; features reach it through `instance()` and read the fields directly.
//
// Stored form: each counter is an int of the preferences store under its own key:
//   "HighestPuzzleIndex"  completed regular levels
//   "CoinCredit"          coin balance
//   "DiamondCredit"       diamond balance
//   "TotalScore"          lifetime score ("Score" is the legacy key InitScore1 migrates from)
// Loading never writes a counter back; a counter reaches the store only through the store
// operations below, and writing a field directly changes memory only. No bounds are enforced
// (a balance may go below zero); sums that would leave the 32-bit range stop at its edge.
//
// Levels: sections grow from 4 to 60 levels as the game goes on, every six sections form a
// city, and gift blocks follow a cadence of their own. Level indexes are 0-based (the level
// number minus 1); an absent optional index means the in-memory HighestPuzzleIndex.

#include "game/core/data/SectionLevelIndexInfo.h"
#include "game/core/data/SectionLevelInfo.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

class GameDataController : public SingletonBehaviour<GameDataController> {
public:
    static constexpr const char* kHighestPuzzleIndexKey = "HighestPuzzleIndex";
    static constexpr const char* kCoinCreditKey = "CoinCredit";
    static constexpr const char* kDiamondCreditKey = "DiamondCredit";
    static constexpr const char* kScoreKey = "TotalScore";
    static constexpr const char* kLegacyScoreKey = "Score";
    static constexpr const char* kHighestPuzzleIndexLog = "[HighestPuzzleIndex] highestIndexType1: {}";
    static constexpr const char* kCoinsResourceType = "COINS";
    static constexpr const char* kGemsResourceType = "GEMS";

    // Number of regular levels completed; the 0-based index of the level to play next.
    int32_t HighestPuzzleIndex = 0;
    int32_t CoinCredit = 200;
    int32_t DiamondCredit = 200;  // reported as "GEMS"
    int32_t Score = 0;
    // Set at the first frame, once coins and diamonds are loaded.
    bool IsGamedataReady = false;

    // Whether the player has removed ads by purchase (the shop's flag, unchanged); false while
    // no shop is wired.
    static bool AdsRemoved();
    // HighestPuzzleIndex of the controller; 0 while there is none.
    static int CompletedLevels();

    // What the counters call above core, installed with the main scene; an unset hook is
    // skipped. The play timer (TarvoTimer) starts at the first frame; a coin or diamond gain
    // is reported as a virtual-resource transaction of the ad mediation (MaxEventsManager);
    // the ads-removed flag is the shop's (ShopScreenManager).
    struct Neighbours {
        std::function<void()> startPlayTimer;
        std::function<void(double amount, std::string_view resourceType)> virtualResourceTransaction;
        std::function<bool()> adsRemoved;
    };
    static Neighbours& Services();

    // Loading. Coins and diamonds default to the remote initial_coin_credit and
    // initial_diamond_credit for a player with nothing stored.
    void InitHighestPuzzleIndex();
    void InitScore();
    void InitCoinCredit();
    void InitDiamond();
    // Moves a score kept under the legacy key "Score" to the score's own key.
    void InitScore1();

    // Level counter.
    void IncreaseHighestPuzzleIndexOnlyPlayerPrefs();  // stores the counter + 1; memory unchanged
    int GetHighestPuzzleIndexFromPlayerPrefs() const;
    void SetHighestPuzzleIndex();                      // reloads memory from the store
    void SaveHighestPuzzleIndexOnlyPlayerPrefs();      // stores memory and saves the store
    void ChangeHighestLevelIndex(int index);           // developer use: sets, stores, saves

    // Score.
    void SetScoreOnlyPlayerPrefs(int scoreToAdd);  // stores Score + scoreToAdd; memory unchanged
    void SetScore();                               // reloads memory from the store

    // Coins and diamonds. The "Both" operations change memory and the store and report a
    // positive amount as a virtual-currency transaction.
    void AddAndSaveCoinCreditBoth(int coinToAdd);
    void AddAndSaveDiamondCreditBoth(int toAdd);
    void SetCoinCreditOnlyPlayerPrefs(int coinToAdd);
    void SetDiamondCreditOnlyPlayerPrefs(int diamondToAdd);
    void SaveCurrentCoinCredit();
    void SaveCurrentDiamondCredit();

    void DeletePlayerPrefs(std::string_view key);

    // Level arithmetic; no side effects.
    // The 0-based section over the whole game.
    int getBGSectionIndex(std::optional<int> puzzleIndex = std::nullopt) const;
    static int getBGSectionIndex(int puzzleIndex);
    // The city: the section divided by 6.
    int GetCityIndex(std::optional<int> puzzleIndex = std::nullopt) const;
    // The current level's section within its city, 0 to 5.
    int GetLastCitySectionIndex() const;
    // The length of the level's section and the level's position in it.
    SectionLevelIndexInfo getSectionLevelIndexInfo(std::optional<int> puzzleIndex = std::nullopt) const;
    // The gift block (the cadence the level end uses) and the level's position in it.
    SectionLevelIndexInfo getGiftLevelIndexInfo2(std::optional<int> puzzleIndex = std::nullopt) const;
    // The earlier gift cadence, kept for the ControlGifts report.
    SectionLevelIndexInfo getGiftLevelIndexInfo(std::optional<int> puzzleIndex = std::nullopt) const;
    // The first and last level numbers of a city (absent: the current level's city).
    SectionLevelInfo GetCityLevelRange(std::optional<int> cityIndex = std::nullopt) const;

    // The same arithmetic for an explicit index, without an instance.
    static SectionLevelIndexInfo SectionLevelIndexInfoOf(int puzzleIndex);
    static SectionLevelIndexInfo GiftLevelIndexInfoOf(int puzzleIndex);
    static SectionLevelIndexInfo EarlierGiftLevelIndexInfoOf(int puzzleIndex);
    static SectionLevelInfo CityLevelRangeOf(int cityIndex);

    // Developer reports: one message of several lines each, at information level.
    void ControlSectionSections(int count) const;
    void ControlGifts(int count) const;
    void ControlGiftsPer(int count) const;

protected:
    void Awake() override;
    void Start() override;

private:
    int Current(std::optional<int> puzzleIndex) const { return puzzleIndex ? *puzzleIndex : HighestPuzzleIndex; }
};
