#pragma once
// The level gate every live event applies, and the check-point test that makes a finished
// level re-check a gated event.

#include "game/events/common/LiveEventState.h"

#include <optional>

namespace LiveEvents {

class LiveEventRules {
public:
    // The number of completed regular levels (GameDataController's HighestPuzzleIndex), 0
    // while the counters do not exist.
    static int CompletedLevelCount();

    // Below the show level: DontShow. Otherwise the state inside the window (none outside it
    // gives None), replaced by Locked below the start level.
    static LiveEventState Decide(int completedLevels, int showLevel, int startLevel,
                                 std::optional<LiveEventState> windowState);

    // A gated event (Locked or DontShow) re-checks when the finished level's index equals its
    // show or start level.
    static bool IsCheckPoint(LiveEventState state, int levelNo, int showLevel, int startLevel);
};

}  // namespace LiveEvents
