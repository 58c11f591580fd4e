#pragma once
// The level end's popup queue: event progress, the race, the offer wall and the like show
// one at a time over the level-end screen, ordered by the number each entry brings (lower
// first, equal numbers in order of arrival; the game uses 1 for its level-end popups and 2
// for the offer wall). Each popup's close shows the next.
//
// A popup that fails to open, or an entry without an action, does not hold the queue up: the
// next entry is shown at once.

#include "engine/async/Task.h"
#include "game/core/navigation/PopupInfo.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

class LevelEndScreenController : public SingletonBehaviour<LevelEndScreenController> {
public:
    static constexpr const char* kEnqueuedEvent = "popupAction";
    static constexpr const char* kNextNotFoundLog = "Sıradaki pop-up null veya bulunamadı.";
    static constexpr const char* kNotShownLog = "Level-end popup did not open ({}); showing the next one.";

    struct Entry {
        Entry(int entryOrder, PopupAction action) : order(entryOrder), popupAction(std::move(action)) {}
        int order;
        PopupAction popupAction;
    };

    // Set when the queue starts being worked through; cleared when it is found empty.
    bool IsPopupActive = false;
    // A diagnostic trail: one "popupAction" per enqueue.
    std::vector<std::string> popupEventList;

    // Adds an entry at its place by `order`; shows nothing by itself.
    void EnqueuePopup(PopupAction popupAction, int order);
    // Shows the first popup, or, with an empty queue, clears IsPopupActive.
    Engine::Task<void> ShowPopUpsAsync();
    // The close callback of every level-end popup: shows the next one.
    void OnPopupClosed();
    bool IsPopupQueueEmpty();

    // The queue as it stands, sorted by order (class-wide: one queue for every instance).
    static std::vector<Entry>& popupQueue();

private:
    std::mutex queueLock_;
};
