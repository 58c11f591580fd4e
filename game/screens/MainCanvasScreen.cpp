/*
 * Builds a screen's root under the main canvas, stretches it and adds the canvas that carries its
 * sorting order.
 */
#include "game/screens/MainCanvasScreen.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/navigation/UIManager.h"

namespace ScreenManager {

Engine::Canvas* MakeMainCanvasScreen(const char* name, int order) {
    Engine::GameObject* parent = nullptr;
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) parent = ui->MainCanvas.Get();
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    // The unchecked cast relies on CreateWith having given the object a RectTransform.
    static_cast<Engine::RectTransform*>(root->transform())->Stretch();
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    return canvas;
}

}  // namespace ScreenManager
