/*
 * Finds a screen in the layouts map or builds it, then awaits its opening and turns any exception
 * into a logged false. The input block spans just the lookup and build, and the failure path lifts
 * it again in case the build threw.
 */
#include "game/core/navigation/LayoutScreenManager.h"

#include "engine/core/Log.h"
#include "game/core/navigation/ScreenContent.h"
#include "game/core/navigation/UIManager.h"

#include <exception>
#include <string>

using Manager::UIManager;

ScreenManager::LayoutScreenBase* LayoutScreenManager::FindOrCreate(Manager::MenuType menuType) {
    auto found = layouts.find(menuType);
    if (found != layouts.end()) {
        // A remembered screen may have been destroyed since; its reference is then null, and the
        // code goes on to build a new one that replaces the entry.
        if (ScreenManager::LayoutScreenBase* screen = found->second.Get()) return screen;
    }
    Engine::Log::Info(Manager::MenuTypeName(menuType));
    auto* screen = Manager::BuildScreen<ScreenManager::LayoutScreenBase>(
        menuType, Manager::ScreenParent(MainCanvas.Get()), "layout screen component");
    layouts[menuType] = screen;
    return screen;
}

void LayoutScreenManager::UnBlockInputIfPresent() {
    // The instance is tested because this runs after a failure, when there may be no UIManager.
    if (UIManager* ui = UIManager::instance().Get()) ui->UnBlockInput(buildHold_);
}

Engine::Task<bool> LayoutScreenManager::OpenScreen(Manager::MenuType menuType, Engine::Action onClose) {
    std::string failure;
    try {
        UIManager::instance()->BlockInput(buildHold_);
        ScreenManager::LayoutScreenBase* screen = FindOrCreate(menuType);
        UIManager::instance()->UnBlockInput(buildHold_);
        Engine::Task<void> opening = screen->OpenScreen(std::move(onClose));
        co_await opening;
        co_return true;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
    Engine::Log::ErrorF(kOpenErrorLog, Manager::MenuTypeName(menuType), failure);
    UnBlockInputIfPresent();
    co_return false;
}
