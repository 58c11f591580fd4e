#pragma once
// Queues a live event's pop-up on the home screen's pop-up queue: when its turn comes it
// opens through the popup manager, and its close lets the queue go on.

#include "game/core/navigation/MenuType.h"

namespace LiveEvents {

class LiveEventPopups {
public:
    static constexpr const char* kNoQueueLog = "No home screen queue for popup {}";

    // Nothing is queued (a warning is logged) while the home screen's queue does not exist.
    static void EnqueueOnHomeScreen(Manager::MenuType menuType);
};

}  // namespace LiveEvents
