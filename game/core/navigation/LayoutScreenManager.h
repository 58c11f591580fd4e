#pragma once
// Opens a layout screen by its screen id. On first use the screen is built from the content
// registered under the id's name, as a child of the main canvas, and kept for the rest of the
// run. Input is blocked while the manager looks the screen up or builds it, not during the
// screen's own opening.

#include "engine/async/Task.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/navigation/LayoutScreenBase.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <map>

class LayoutScreenManager : public SingletonBehaviour<LayoutScreenManager> {
public:
    static constexpr const char* kOpenErrorLog = "OpenScreen menutype {} error---->{}";

    // The canvas screens are built under; UIManager's main canvas when left empty.
    Engine::Ref<Engine::GameObject> MainCanvas;
    // The screens built so far, by id.
    std::map<Manager::MenuType, Engine::Ref<ScreenManager::LayoutScreenBase>> layouts;

    // Finds or builds the screen and opens it with `onClose` as its close callback (may be
    // empty). True once it has faded in; false when it could not be found, built or opened
    // (logged). Input ends unblocked either way.
    Engine::Task<bool> OpenScreen(Manager::MenuType menuType, Engine::Action onClose = {});

private:
    ScreenManager::LayoutScreenBase* FindOrCreate(Manager::MenuType menuType);
    void UnBlockInputIfPresent();
    // Blocks input while a screen is being built.
    Manager::InputHold buildHold_{"layout screen build"};
};
