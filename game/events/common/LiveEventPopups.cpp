/*
 * Wraps the opening of a pop-up in an action and hands it to the home screen's queue. When the
 * action runs, it awaits the popup manager and returns whether the pop-up opened.
 */
#include "game/events/common/LiveEventPopups.h"

#include "engine/async/Tasks.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "game/core/navigation/MainScreenController.h"
#include "game/core/navigation/PopupScreenManager.h"

#include <fmt/format.h>

namespace LiveEvents {

namespace {

Engine::Task<bool> OpenOrReport(Manager::MenuType menuType, std::function<void()> notShown) {
    PopupScreenManager* popups = PopupScreenManager::instance().Get();
    bool opened = false;
    if (popups) {
        // The home screen is looked up when the pop-up closes, as it may be gone by then.
        auto closed = Engine::Action::Named(popups, "MainScreenController.OnPopupClosed", [] {
            if (MainScreenController* home = MainScreenController::instance().Get()) home->OnPopupClosed();
        });
        Engine::Task<bool> opening = popups->OpenPopup(menuType, closed);
        opened = co_await opening;
    }
    // Without a handler a failed opening is not logged; the queue just gets false.
    if (!opened && notShown) {
        Engine::Log::Warning(fmt::format(fmt::runtime(LiveEventPopups::kNotShownLog), Manager::MenuTypeName(menuType)));
        notShown();
    }
    co_return opened;
}

}  // namespace

void LiveEventPopups::EnqueueOnHomeScreen(Manager::MenuType menuType, std::function<void()> notShown) {
    MainScreenController* queue = MainScreenController::instance().Get();
    if (!queue) {
        Engine::Log::Warning(fmt::format(fmt::runtime(kNoQueueLog), Manager::MenuTypeName(menuType)));
        return;
    }
    // A plain lambda calling a coroutine with copies, so the coroutine's own frame keeps the
    // handler alive across its wait.
    PopupAction open = [menuType, notShown = std::move(notShown)]() -> Engine::Task<bool> { return OpenOrReport(menuType, notShown); };
    queue->EnqueuePopup(std::move(open), menuType);
}

}  // namespace LiveEvents
