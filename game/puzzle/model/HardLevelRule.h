#pragma once
// The remote-configured rule of which regular levels are hard, and how hard levels are
// numbered. The values are read from remote configuration at every decision.

#include <cstdint>

struct HardLevelRule {
    bool enabled = true;
    int32_t start = 55;
    int32_t frequency = 5;

    // FirebaseRemoteConfigController's hard_levels_new_system_enabled, hard_levels_start_level
    // and hard_levels_frequency, as they are now.
    static HardLevelRule Current();

    // Whether level `level` (1-based) is hard: enabled, level >= start, and level a multiple of
    // frequency. A frequency of 0 or below makes no level hard.
    bool IsHard(int64_t level) const;
    // The hard number of the level after `highestPuzzleIndex` completed ones:
    // (highestPuzzleIndex - start + 1) / frequency + 1, truncating; the quotient is 0 for a
    // frequency of 0 or below.
    int32_t HardNumber(int32_t highestPuzzleIndex) const;
};
