#pragma once
// An entry of the home screen's popup queue: the action that shows the popup and the popup's
// screen id, by which the queue's policy classes the entry.

#include "engine/async/Task.h"
#include "game/core/navigation/MenuType.h"

#include <functional>
#include <utility>

// Shows a popup. The task ends once the popup is open (not when it closes) and tells whether
// it opened, normally the task of PopupScreenManager::OpenPopup or LayoutScreenManager::OpenScreen.
using PopupAction = std::function<Engine::Task<bool>()>;

class PopupInfo {
public:
    PopupInfo(::PopupAction popupAction, Manager::MenuType menuType)
        : popupAction_(std::move(popupAction)), menuType_(menuType) {}

    const ::PopupAction& PopupAction() const { return popupAction_; }
    Manager::MenuType MenuType() const { return menuType_; }

private:
    ::PopupAction popupAction_;
    Manager::MenuType menuType_;
};
