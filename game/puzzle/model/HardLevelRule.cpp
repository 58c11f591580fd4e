/*
 * Copies the remote settings into a plain value and does the hard-level arithmetic on that copy,
 * so both calculations on one rule use the same numbers.
 */
#include "game/puzzle/model/HardLevelRule.h"

#include "game/core/config/FirebaseRemoteConfigController.h"

HardLevelRule HardLevelRule::Current() {
    using Lexora::FirebaseRemoteConfigController;
    HardLevelRule rule;
    rule.enabled = FirebaseRemoteConfigController::hard_levels_new_system_enabled().Value();
    rule.start = FirebaseRemoteConfigController::hard_levels_start_level().Value();
    rule.frequency = FirebaseRemoteConfigController::hard_levels_frequency().Value();
    return rule;
}

bool HardLevelRule::IsHard(int64_t level) const {
    if (!enabled || level < start || frequency <= 0) return false;
    return level % frequency == 0;
}

// With start 55 and frequency 5, 54 completed levels give 0 / 5 + 1 = 1, and 59 give 5 / 5 + 1 =
// 2.
int32_t HardLevelRule::HardNumber(int32_t highestPuzzleIndex) const {
    const int64_t quotient = frequency > 0 ? (static_cast<int64_t>(highestPuzzleIndex) - start + 1) / frequency : 0;
    return static_cast<int32_t>(quotient + 1);
}
