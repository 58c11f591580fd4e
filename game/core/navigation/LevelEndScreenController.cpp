/*
 * Keeps pending popups sorted and works through them one at a time. ShowPopUpsAsync ends as soon
 * as one popup has opened, and that popup's close calls OnPopupClosed, which starts it again for
 * the next. IsPopupActive stays true across that gap and is cleared once the queue is found empty.
 */
#include "game/core/navigation/LevelEndScreenController.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace {
Engine::WorldLocal<std::vector<LevelEndScreenController::Entry>> s_popupQueue;
}  // namespace

std::vector<LevelEndScreenController::Entry>& LevelEndScreenController::popupQueue() { return s_popupQueue.Get(); }

void LevelEndScreenController::EnqueuePopup(PopupAction popupAction, int order) {
    std::lock_guard lock(queueLock_);
    auto& queue = popupQueue();
    queue.emplace_back(order, std::move(popupAction));
    // The sort must be stable to keep arrival order among equals: adding B with 1 to A(1), W(2)
    // gives A, B, W.
    std::stable_sort(queue.begin(), queue.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    popupEventList.emplace_back(kEnqueuedEvent);
}

bool LevelEndScreenController::IsPopupQueueEmpty() {
    std::lock_guard lock(queueLock_);
    return popupQueue().empty();
}

void LevelEndScreenController::OnPopupClosed() { Engine::Tasks::Forget(ShowPopUpsAsync()); }

Engine::Task<void> LevelEndScreenController::ShowPopUpsAsync() {
    Engine::Ref<LevelEndScreenController> self(this);
    IsPopupActive = true;
    while (true) {
        std::optional<Entry> next;
        {
            // The lock covers only the picking of an entry. The popup's action runs without it and
            // may call EnqueuePopup, which takes the same non-recursive mutex.
            std::lock_guard lock(queueLock_);
            auto& queue = popupQueue();
            if (queue.empty()) {
                IsPopupActive = false;
            } else {
                next = queue.front();
                queue.erase(queue.begin());
            }
        }
        if (!next) co_return;
        if (!next->popupAction) {
            Engine::Log::Warning(kNextNotFoundLog);
            continue;  // nothing will close, so nothing would show the next one
        }
        std::string failure = "not opened";
        bool opened = false;
        try {
            Engine::Task<bool> showing = next->popupAction();
            opened = co_await showing;
        } catch (const std::exception& e) {
            failure = e.what();
        }
        // The controller may be destroyed while the popup opens, and another round would use its
        // mutex.
        if (!self) co_return;
        // Its close will call OnPopupClosed; IsPopupActive stays set until then.
        if (opened) co_return;
        Engine::Log::WarningF(kNotShownLog, failure);
    }
}
