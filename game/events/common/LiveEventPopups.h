#pragma once
// Queues a live event's pop-up on the home screen's pop-up queue: when its turn comes it
// opens through the popup manager, and its close lets the queue go on.

#include "game/core/navigation/MenuType.h"

#include <functional>

namespace LiveEvents {

class LiveEventPopups {
public:
    static constexpr const char* kNoQueueLog = "No home screen queue for popup {}";

    static constexpr const char* kNotShownLog = "Popup {} could not show; its event goes on without it";

    // Nothing is queued (a warning is logged) while the home screen's queue does not exist.
    // When the queue's turn comes and the pop-up cannot open (none is built for the type, or
    // it refused), `notShown` runs in place of the pop-up's close.
    static void EnqueueOnHomeScreen(Manager::MenuType menuType, std::function<void()> notShown = {});
};

}  // namespace LiveEvents
