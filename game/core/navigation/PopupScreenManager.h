#pragma once
// Opens a popup by its screen id. On first use the popup is built from the content registered
// under the id's name, as a child of the main canvas, and kept for the rest of the run; later
// opens reuse it.

#include "engine/async/Task.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/navigation/PopupScreenBase.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <map>

class PopupScreenManager : public SingletonBehaviour<PopupScreenManager> {
public:
    static constexpr const char* kOpenErrorLog = "PopupScreenManager {} error---->{}";

    // The canvas popups are built under; UIManager's main canvas when left empty.
    Engine::Ref<Engine::GameObject> MainCanvas;
    // The popups built so far, by id.
    std::map<Manager::MenuType, Engine::Ref<PopupScreenBase>> popUps;

    // Finds or builds the popup and opens it with `onClose` as its close callback (may be
    // empty). True once it has fully opened; false when it could not be found, built or
    // opened (logged), so that a caller waiting on it can go on.
    Engine::Task<bool> OpenPopup(Manager::MenuType menuType, Engine::Action onClose = {});

private:
    PopupScreenBase* FindOrCreate(Manager::MenuType menuType);
};
