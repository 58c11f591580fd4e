/*
 * Defines the achievement list that the handler, the progress store and the platform service
 * share. The handler compares counters with the targets, the service uses a type's number to find
 * its platform id, and the store builds its sent flags from the type's name. A new achievement
 * therefore needs matching entries in all of these places.
 */
#pragma once
// The ten achievements, what each asks for, and the ids they go by.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The values run from 0 without gaps because AndroidAchievementService::GetId uses them as
// indexes; reordering them would unlock the wrong achievements.
enum class AchievementType : int32_t {
    FirstStep = 0,
    WarmUp = 1,
    WordHunter = 2,
    LocalTraveler = 3,
    MasterRacer = 4,
    MasterOfTheLeaderboard = 5,
    DailyAdventurer = 6,
    WordGuru = 7,
    GreatPhilologist = 8,
    MasterTraveler = 9,
};

// ResetAll walks this list to delete the sent flags. The size is fixed, so an entry left out would
// be filled with value 0, a second FirstStep, and the missing type's flag would survive a reset.
inline constexpr std::array<AchievementType, 10> kAllAchievementTypes = {
    AchievementType::FirstStep,        AchievementType::WarmUp,          AchievementType::WordHunter,
    AchievementType::LocalTraveler,    AchievementType::MasterRacer,     AchievementType::MasterOfTheLeaderboard,
    AchievementType::DailyAdventurer,  AchievementType::WordGuru,        AchievementType::GreatPhilologist,
    AchievementType::MasterTraveler,
};

// The member name, as the stored flags spell it.
std::string_view AchievementTypeName(AchievementType type);

namespace AchievementTargets {
// Targets are inclusive. The level targets all test one completed-level count, so a count of 8
// meets 1, 5 and 8 in the same evaluation.
inline constexpr int FirstStepLevels = 1;
inline constexpr int WarmUpLevels = 5;
inline constexpr int WordHunterWords = 40;
inline constexpr int LocalTravelerLevels = 8;
inline constexpr int MasterRacerWins = 3;
inline constexpr int LeaderboardLevels = 35;
inline constexpr int DailyAdventurerPuzzles = 7;
inline constexpr int WordGuruExtraWords = 100;
// Tests the same puzzle-word counter as WordHunterWords, so the 40-word achievement is always met
// on the way to this one.
inline constexpr int GreatPhilologistWords = 500;
inline constexpr int MasterTravelerLevels = 112;
}  // namespace AchievementTargets

// The ids of the other mobile platform's achievements, in type order; here they only name
// stored keys that a reset deletes.
namespace AchievementIds {
inline constexpr const char* IosFirstStep = "achievement_first_step";
inline constexpr const char* IosWarmUp = "achievement_warm_up";
inline constexpr const char* IosWordHunter = "achievement_word_hunter";
inline constexpr const char* IosLocalTraveler = "achievement_local_traveler";
inline constexpr const char* IosMasterRacer = "achievement_master_racer";
inline constexpr const char* IosMasterOfTheLeaderboard = "achievement_master_of_the_leaderboard";
inline constexpr const char* IosDailyAdventurer = "achievement_daily_adventurer";
inline constexpr const char* IosWordGuru = "achievement_word_guru";
inline constexpr const char* IosGreatPhilologist = "achievement_great_philologist";
inline constexpr const char* IosMasterTraveler = "achievement_master_traveler";
// Every entry must be filled: a missing one would be a null pointer, from which ResetAll would
// then build a std::string.
inline constexpr std::array<const char*, 10> AllIosIds = {
    IosFirstStep,   IosWarmUp,          IosWordHunter,  IosLocalTraveler,    IosMasterRacer,
    IosMasterOfTheLeaderboard, IosDailyAdventurer, IosWordGuru, IosGreatPhilologist, IosMasterTraveler,
};
}  // namespace AchievementIds
