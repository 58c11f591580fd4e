/*
 * Keeps the player's level index, score, coins and diamonds in memory beside their stored copies,
 * and maps a level index to its section, city and gift block. Awake loads the index and score,
 * Start the two balances. Methods ending in OnlyPlayerPrefs write storage and leave memory alone;
 * for the index and score, SetHighestPuzzleIndex and SetScore later read the stored value back.
 * The level arithmetic rests on fixed tables that must agree with each other, and the Control
 * methods log its results for checking.
 */
#include "game/core/data/GameDataController.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/config/FirebaseRemoteConfigController.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <string>

namespace {

using Engine::PlayerPrefs;
using Lexora::FirebaseRemoteConfigController;

Engine::WorldLocal<GameDataController::Neighbours> s_neighbours;

void ReportGain(int amount, std::string_view resourceType) {
    if (const auto& report = GameDataController::Services().virtualResourceTransaction) report(amount, resourceType);
}

// a + b, stopped at the edges of the 32-bit range instead of overflowing.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    // Added in 64 bits, so the sum itself cannot overflow before it is clamped: 2147483600 + 100
    // gives 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// One row of the section table: from this first index on, sections of this length, numbered
// from this section index.
struct SectionBand {
    int firstIndex;
    int levelsPerSection;
    int firstSection;
};
// Rows ascend and each continues where the previous one ends: 32 levels from index 8 in sections
// of 8 make 4 sections, so the next row starts at section 6. From section 12 on, the rows also
// start new cities, which kCityBands repeats, so a change here needs one there.
constexpr SectionBand kSectionBands[] = {
    {0, 4, 0}, {8, 8, 2}, {40, 12, 6}, {112, 16, 12}, {1264, 24, 84}, {3136, 32, 162}, {5440, 40, 234}, {7840, 60, 294},
};

const SectionBand& BandOf(int puzzleIndex) {
    const SectionBand* band = &kSectionBands[0];
    for (const SectionBand& b : kSectionBands) {
        // The last row starting at or below the index wins, which relies on ascending rows; a
        // negative index keeps the first row.
        if (puzzleIndex >= b.firstIndex) band = &b;
    }
    return *band;
}

// Gift blocks: explicit lengths for the first levels, then blocks of 16 for ever.
SectionLevelIndexInfo BlockInfo(int puzzleIndex, std::initializer_list<int> lengths) {
    int start = 0;
    for (int length : lengths) {
        // With lengths 10, 8, 8, index 12 lies past the first block and is position 3 of 8.
        if (puzzleIndex < start + length) return {length, puzzleIndex - start + 1};
        start += length;
    }
    constexpr int kLength = 16;
    return {kLength, (puzzleIndex - start) % kLength + 1};
}

// The first level number and the level count of the cities from a band's first city on:
// city c's first level is perCity * c - offset.
struct CityBand {
    int firstCity;
    int64_t levelsPerCity;
    int64_t offset;
};
// A city is six sections, so 16 levels per section make 96 per city. City 14 begins at 144 * 14 -
// 751 = 1265, the level number of index 1264, where kSectionBands changes to 24.
constexpr CityBand kCityBands[] = {{2, 96, 79}, {14, 144, 751}, {27, 192, 2047}, {39, 240, 3919}, {49, 360, 9799}};

std::string BoolText(bool value) { return value ? "True" : "False"; }

// The report's lines as one message.
void LogReport(std::string report) {
    if (!report.empty() && report.back() == '\n') report.pop_back();
    Engine::Log::Info(report);
}

}  // namespace

void GameDataController::Awake() {
    SingletonBehaviour::Awake();
    // Has to happen in Awake, since EconomyController reads the level index in its own Awake.
    InitHighestPuzzleIndex();
    InitScore();
}

GameDataController::Neighbours& GameDataController::Services() { return *s_neighbours; }

void GameDataController::Start() {
    if (const auto& start = Services().startPlayTimer) start();
    // Read here rather than at creation, once every manager of the scene exists.
    InitCoinCredit();
    InitDiamond();
    // Set last, when both balances are loaded.
    IsGamedataReady = true;
}

int GameDataController::CompletedLevels() {
    GameDataController* data = instance().Get();
    return data ? data->HighestPuzzleIndex : 0;
}

bool GameDataController::AdsRemoved() {
    const auto& removed = Services().adsRemoved;
    return removed && removed();
}

void GameDataController::InitHighestPuzzleIndex() {
    HighestPuzzleIndex = PlayerPrefs::GetIntInRange(kHighestPuzzleIndexKey, 0, 0, INT_MAX);
    Engine::Log::InfoF(kHighestPuzzleIndexLog, HighestPuzzleIndex);
}

void GameDataController::InitScore() { Score = PlayerPrefs::GetIntInRange(kScoreKey, 0, 0, INT_MAX); }

// A remote value that cannot be read is the parameter's built-in default (200 coins, 10
// diamonds), with its warning: reading a parameter does not fail.
void GameDataController::InitCoinCredit() {
    // The initial credit is not stored here, so a later start that still finds no key reads the
    // remote value again.
    CoinCredit = PlayerPrefs::HasKey(kCoinCreditKey) ? PlayerPrefs::GetInt(kCoinCreditKey)
                                                     : FirebaseRemoteConfigController::initial_coin_credit().Value();
}

void GameDataController::InitDiamond() {
    DiamondCredit = PlayerPrefs::HasKey(kDiamondCreditKey)
                        ? PlayerPrefs::GetInt(kDiamondCreditKey)
                        : FirebaseRemoteConfigController::initial_diamond_credit().Value();
}

// Moves a score from the legacy key to the present one, replacing what is there. The legacy key is
// then deleted, so a second call takes the path below and keeps any newer score.
void GameDataController::InitScore1() {
    if (PlayerPrefs::HasKey(kLegacyScoreKey)) {
        Score = PlayerPrefs::GetInt(kLegacyScoreKey, 0);
        PlayerPrefs::SetInt(kScoreKey, Score);
        PlayerPrefs::DeleteKey(kLegacyScoreKey);
        return;
    }
    if (!PlayerPrefs::HasKey(kScoreKey)) PlayerPrefs::SetInt(kScoreKey, 0);
    Score = PlayerPrefs::GetIntInRange(kScoreKey, 0, 0, INT_MAX);
}

void GameDataController::IncreaseHighestPuzzleIndexOnlyPlayerPrefs() {
    // Counts from the index in memory, which stays as it is: with 7 in memory, two calls both
    // store 8.
    PlayerPrefs::SetInt(kHighestPuzzleIndexKey, SaturatingAdd(HighestPuzzleIndex, 1));
}

int GameDataController::GetHighestPuzzleIndexFromPlayerPrefs() const { return PlayerPrefs::GetIntInRange(kHighestPuzzleIndexKey, 0, 0, INT_MAX); }

void GameDataController::SetHighestPuzzleIndex() { HighestPuzzleIndex = PlayerPrefs::GetIntInRange(kHighestPuzzleIndexKey, 0, 0, INT_MAX); }

void GameDataController::SaveHighestPuzzleIndexOnlyPlayerPrefs() {
    PlayerPrefs::SetInt(kHighestPuzzleIndexKey, HighestPuzzleIndex);
    PlayerPrefs::Save();
}

void GameDataController::ChangeHighestLevelIndex(int index) {
    HighestPuzzleIndex = index;
    SaveHighestPuzzleIndexOnlyPlayerPrefs();
}

// Adds to the score in memory, not to the stored one: with 50 in memory, calls with 10 and then 5
// leave 55 stored.
void GameDataController::SetScoreOnlyPlayerPrefs(int scoreToAdd) { PlayerPrefs::SetInt(kScoreKey, SaturatingAdd(Score, scoreToAdd)); }

void GameDataController::SetScore() { Score = PlayerPrefs::GetIntInRange(kScoreKey, 0, 0, INT_MAX); }

void GameDataController::AddAndSaveCoinCreditBoth(int coinToAdd) {
    CoinCredit = SaturatingAdd(CoinCredit, coinToAdd);
    SaveCurrentCoinCredit();
    // Spending comes in as a negative amount and is not reported as a gain.
    if (coinToAdd > 0) ReportGain(coinToAdd, kCoinsResourceType);
}

void GameDataController::AddAndSaveDiamondCreditBoth(int toAdd) {
    DiamondCredit = SaturatingAdd(DiamondCredit, toAdd);
    SaveCurrentDiamondCredit();
    if (toAdd > 0) ReportGain(toAdd, kGemsResourceType);
}

void GameDataController::SetCoinCreditOnlyPlayerPrefs(int coinToAdd) {
    PlayerPrefs::SetInt(kCoinCreditKey, SaturatingAdd(CoinCredit, coinToAdd));
}

void GameDataController::SetDiamondCreditOnlyPlayerPrefs(int diamondToAdd) {
    PlayerPrefs::SetInt(kDiamondCreditKey, SaturatingAdd(DiamondCredit, diamondToAdd));
}

// Overwrites the stored balance with the one in memory, so an amount written by
// SetCoinCreditOnlyPlayerPrefs is lost unless memory has taken it up first.
void GameDataController::SaveCurrentCoinCredit() { PlayerPrefs::SetInt(kCoinCreditKey, CoinCredit); }

void GameDataController::SaveCurrentDiamondCredit() { PlayerPrefs::SetInt(kDiamondCreditKey, DiamondCredit); }

void GameDataController::DeletePlayerPrefs(std::string_view key) { PlayerPrefs::DeleteKey(key); }

int GameDataController::getBGSectionIndex(int puzzleIndex) {
    const SectionBand& band = BandOf(puzzleIndex);
    // Index 70 belongs to the row from index 40 with 12 levels per section: 30 / 12 is 2, plus 6
    // gives section 8.
    return (puzzleIndex - band.firstIndex) / band.levelsPerSection + band.firstSection;
}

int GameDataController::getBGSectionIndex(std::optional<int> puzzleIndex) const { return getBGSectionIndex(Current(puzzleIndex)); }

int GameDataController::GetCityIndex(std::optional<int> puzzleIndex) const { return getBGSectionIndex(puzzleIndex) / 6; }

// The section's place within its city, 0 to 5: section 8 is in city 1 at place 2.
int GameDataController::GetLastCitySectionIndex() const { return getBGSectionIndex() % 6; }

SectionLevelIndexInfo GameDataController::SectionLevelIndexInfoOf(int puzzleIndex) {
    const SectionBand& band = BandOf(puzzleIndex);
    return {band.levelsPerSection, (puzzleIndex - band.firstIndex) % band.levelsPerSection + 1};
}

SectionLevelIndexInfo GameDataController::GiftLevelIndexInfoOf(int puzzleIndex) {
    return BlockInfo(puzzleIndex, {10, 8, 8, 10, 12, 12});
}

SectionLevelIndexInfo GameDataController::EarlierGiftLevelIndexInfoOf(int puzzleIndex) {
    return BlockInfo(puzzleIndex, {8, 8, 10, 10, 12, 12});
}

SectionLevelInfo GameDataController::CityLevelRangeOf(int cityIndex) {
    // City 0 mixes two sections of 4 levels with four of 8, so one levels-per-city value cannot
    // describe its sections. A negative index gets this range too.
    if (cityIndex <= 0) return {1, 40};
    if (cityIndex == 1) return {41, 112};
    const CityBand* band = &kCityBands[0];
    for (const CityBand& b : kCityBands) {
        if (cityIndex >= b.firstCity) band = &b;
    }
    // 64-bit arithmetic keeps the product exact for very large city indexes; both ends are then
    // capped to the int range.
    const int64_t first = band->levelsPerCity * cityIndex - band->offset;
    return {Saturate(first), Saturate(first + band->levelsPerCity - 1)};
}

SectionLevelIndexInfo GameDataController::getSectionLevelIndexInfo(std::optional<int> puzzleIndex) const {
    return SectionLevelIndexInfoOf(Current(puzzleIndex));
}

// Uses the current gift block lengths, while getGiftLevelIndexInfo uses the earlier ones.
SectionLevelIndexInfo GameDataController::getGiftLevelIndexInfo2(std::optional<int> puzzleIndex) const {
    return GiftLevelIndexInfoOf(Current(puzzleIndex));
}

SectionLevelIndexInfo GameDataController::getGiftLevelIndexInfo(std::optional<int> puzzleIndex) const {
    return EarlierGiftLevelIndexInfoOf(Current(puzzleIndex));
}

SectionLevelInfo GameDataController::GetCityLevelRange(std::optional<int> cityIndex) const {
    // Tests whether a city was passed, not its value, so city 0 is not taken for a missing
    // argument.
    return CityLevelRangeOf(cityIndex ? *cityIndex : GetCityIndex());
}

void GameDataController::ControlSectionSections(int count) const {
    std::string report;
    for (int i = 0; i < count; ++i) {
        // Level 76 ends both: index 75 is 12th of 12 in its section and 16th of 16 in its gift
        // block.
        const bool section = SectionLevelIndexInfoOf(i).isFinish();
        const bool gift = GiftLevelIndexInfoOf(i).isFinish();
        if (section && gift) {
            report += fmt::format("{}. Section and Gift\n", i + 1);
        } else if (section) {
            report += fmt::format("{}. Section\n", i + 1);
        } else if (gift) {
            report += fmt::format("{}. Gift\n", i + 1);
        }
    }
    LogReport(std::move(report));
}

// "Eski" lines follow the earlier lengths, "Yeni" lines the current ones. The first three blocks
// add up to 26 in both tables and the rest are equal, so the two agree from level 27 on.
void GameDataController::ControlGifts(int count) const {
    std::string report;
    for (int i = 0; i < count; ++i) {
        const SectionLevelIndexInfo earlier = EarlierGiftLevelIndexInfoOf(i);
        const SectionLevelIndexInfo current = GiftLevelIndexInfoOf(i);
        if (earlier.isFinish()) {
            report += fmt::format("Eski {}. {} {} {}\n", i + 1, earlier.SectionLevelIndex, earlier.SectionLevelCount,
                                  BoolText(earlier.isFinish()));
        }
        if (current.isFinish()) {
            report += fmt::format("Yeni {}. {} {} {}\n", i + 1, current.SectionLevelIndex, current.SectionLevelCount,
                                  BoolText(current.isFinish()));
        }
    }
    LogReport(std::move(report));
}

void GameDataController::ControlGiftsPer(int count) const {
    std::string report;
    for (int i = 0; i < count; ++i) {
        const SectionLevelIndexInfo info = GiftLevelIndexInfoOf(i);
        // Shows the levels of the block finished before this one, so a block of 10 runs from 0/10
        // to 9/10.
        const std::string position = fmt::format("{}/{}", info.SectionLevelIndex - 1, info.SectionLevelCount);
        report += fmt::format("{}. {}  {}\n", i + 1, position, BoolText(info.isFinish()));
    }
    LogReport(std::move(report));
}
