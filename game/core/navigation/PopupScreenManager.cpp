/*
 * Keeps one popup per id and opens it on request. OpenPopup gets the popup from FindOrCreate, then
 * awaits its OpenScreen; standard exceptions from either step are logged and turned into false.
 */
#include "game/core/navigation/PopupScreenManager.h"

#include "engine/core/Log.h"
#include "game/core/navigation/ScreenContent.h"

#include <exception>
#include <string>

PopupScreenBase* PopupScreenManager::FindOrCreate(Manager::MenuType menuType) {
    auto found = popUps.find(menuType);
    if (found != popUps.end()) {
        // A stored reference can be empty once its popup has been destroyed; the popup is then
        // built again and replaces the old entry.
        if (PopupScreenBase* popup = found->second.Get()) return popup;
    }
    auto* popup = Manager::BuildScreen<PopupScreenBase>(menuType, Manager::ScreenParent(MainCanvas.Get()),
                                                        "popup component");
    popUps[menuType] = popup;
    return popup;
}

Engine::Task<bool> PopupScreenManager::OpenPopup(Manager::MenuType menuType, Engine::Action onClose) {
    std::string failure;
    PopupScreenBase* popup = nullptr;
    try {
        popup = FindOrCreate(menuType);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!popup) {
        Engine::Log::ErrorF(kOpenErrorLog, Manager::MenuTypeName(menuType), failure);
        co_return false;
    }
    // OpenScreen is virtual, so a derived popup's own steps may throw outside the base's handling.
    try {
        Engine::Task<bool> opening = popup->OpenScreen(std::move(onClose));
        co_return co_await opening;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
    Engine::Log::ErrorF(kOpenErrorLog, Manager::MenuTypeName(menuType), failure);
    co_return false;
}
