#pragma once
// The offer wall's automatic popup at a level end. When no other popup came at this level end,
// the level-end screen is up, its popup queue is empty, the link entry is open and the cadence
// allows a show, it queues the offer-wall popup last (order 2). From the queue it opens the
// popup with the queue's close as its close callback and records the show; when the popup
// does not open (or the gate closed meanwhile) it releases the queue at once.

#include "engine/async/Task.h"

namespace Lexora::Almedia {

class AlmediaAutoShow {
public:
    static constexpr const char* SURFACE_LEVEL_END = "level_end";
    static constexpr int LEVEL_END_QUEUE_ORDER = 2;
    static constexpr const char* kEnqueuedLog = "[Almedia] Level-end auto-show enqueued (completed levels {}).";
    static constexpr const char* kDroppedLog = "[Almedia] Level-end auto-show dropped at dequeue: gate closed.";
    static constexpr const char* kNotOpenedLog = "[Almedia] Level-end popup did not open; releasing the level-end queue.";
    static constexpr const char* kRecordedLog = "[Almedia] Level-end auto-show recorded (completed levels {}).";
    static constexpr const char* kFailedLog = "[Almedia] Level-end auto-show failed: {}";

    static void TryEnqueueAtLevelEnd(bool otherPopupThisLevelEnd);
    // Run by the level-end queue. True when the popup opened (its close then shows the next
    // queued popup); false when it did not, so the queue goes on at once.
    static Engine::Task<bool> ShowFromLevelEndQueueAsync();

    // Times the offer-wall popup has initialised since the start of the run (the popup adds one
    // at each opening): an opening attempt reached the popup when it changed.
    static int& PopupOpenCount();
    // Asks since the start of the run, and how many of them queued the popup.
    static int Asks();
    static int Enqueued();
};

}  // namespace Lexora::Almedia
