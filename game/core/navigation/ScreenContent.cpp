#include "game/core/navigation/ScreenContent.h"

#include "engine/core/Resources.h"
#include "game/core/navigation/UIManager.h"

namespace Manager {

Engine::GameObject* ScreenParent(Engine::GameObject* mainCanvas) {
    if (mainCanvas) return mainCanvas;
    if (UIManager* ui = UIManager::instance().Get()) return ui->MainCanvas.Get();
    return nullptr;
}

Engine::GameObject* InstantiateScreen(MenuType menuType, Engine::GameObject* parent) {
    std::string key = MenuTypeName(menuType);
    if (!Engine::ContentRegistry::Has(key)) throw std::runtime_error("no content is registered under '" + key + "'");
    Engine::GameObject* object = Engine::ContentRegistry::Instantiate(key, parent);
    if (!object) throw std::runtime_error("the content '" + key + "' could not be built");
    // Content may be built inactive so that its fields are set before it wakes; it wakes now.
    if (!object->ActiveSelf()) object->SetActive(true);
    return object;
}

}  // namespace Manager
