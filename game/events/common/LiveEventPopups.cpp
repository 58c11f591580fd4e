#include "game/events/common/LiveEventPopups.h"

#include "engine/async/Tasks.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "game/core/navigation/MainScreenController.h"
#include "game/core/navigation/PopupScreenManager.h"

#include <fmt/format.h>

namespace LiveEvents {

void LiveEventPopups::EnqueueOnHomeScreen(Manager::MenuType menuType) {
    MainScreenController* queue = MainScreenController::instance().Get();
    if (!queue) {
        Engine::Log::Warning(fmt::format(fmt::runtime(kNoQueueLog), Manager::MenuTypeName(menuType)));
        return;
    }
    PopupAction open = [menuType]() -> Engine::Task<bool> {
        PopupScreenManager* popups = PopupScreenManager::instance().Get();
        if (!popups) return Engine::Tasks::FromResult(false);
        auto closed = Engine::Action::Named(popups, "MainScreenController.OnPopupClosed", [] {
            if (MainScreenController* home = MainScreenController::instance().Get()) home->OnPopupClosed();
        });
        return popups->OpenPopup(menuType, closed);
    };
    queue->EnqueuePopup(std::move(open), menuType);
}

}  // namespace LiveEvents
