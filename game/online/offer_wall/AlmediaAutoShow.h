#pragma once
// The offer wall's automatic popup at a level end. When no other popup came at this level end,
// the level-end screen is up and its popup queue is empty, and the offer wall may show, it
// queues the offer-wall popup last (order 2). The offer-wall service (its gates, cadence and
// popup) is not built yet: until it is, `Gates()` says it may not show, so nothing is queued,
// and every ask is counted for the level end's tests.

#include "game/core/navigation/PopupInfo.h"

#include <functional>

namespace Lexora::Almedia {

class AlmediaAutoShow {
public:
    static constexpr const char* kEnqueuedLog = "[Almedia] Level-end auto-show enqueued (completed levels {}).";
    static constexpr int kQueueOrder = 2;

    struct Hooks {
        std::function<bool()> mayShow;  // the unlinked-entry and cadence gates; unset: no
        PopupAction openPopup;          // the offer-wall popup, closed into the level-end queue
    };
    static Hooks& Gates();

    static void TryEnqueueAtLevelEnd(bool otherPopupThisLevelEnd);
    // Asks since the start of the run, and how many of them queued the popup.
    static int Asks();
    static int Enqueued();
};

}  // namespace Lexora::Almedia
