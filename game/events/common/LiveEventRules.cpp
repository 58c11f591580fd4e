/*
 * Turns level counts and an optional window state into one event state, storing nothing.
 */
#include "game/events/common/LiveEventRules.h"

#include "game/core/data/GameDataController.h"

namespace LiveEvents {

int LiveEventRules::CompletedLevelCount() { return GameDataController::CompletedLevels(); }

LiveEventState LiveEventRules::Decide(int completedLevels, int showLevel, int startLevel,
                                      std::optional<LiveEventState> windowState) {
    if (completedLevels < showLevel) return LiveEventState::DontShow;
    LiveEventState state = windowState.value_or(LiveEventState::None);
    // Applied last, so the lock overrides even a running window: with show level 5 and start level
    // 10, 7 completed levels give Locked and 10 the window's state.
    if (completedLevels < startLevel) state = LiveEventState::Locked;
    return state;
}

bool LiveEventRules::IsCheckPoint(LiveEventState state, int levelNo, int showLevel, int startLevel) {
    const bool gated = state == LiveEventState::Locked || state == LiveEventState::DontShow;
    return gated && (levelNo == startLevel || levelNo == showLevel);
}

}  // namespace LiveEvents
