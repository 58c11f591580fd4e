#pragma once
// Building a screen's content on first use: the object tree registered in the content
// registry under the screen id's name, made under a parent, with its creation step run.

#include "engine/core/GameObject.h"
#include "game/core/navigation/MenuType.h"

#include <stdexcept>
#include <string>

namespace Manager {

// The canvas screens are built under: the given one, else UIManager's main canvas, else none
// (a root object).
Engine::GameObject* ScreenParent(Engine::GameObject* mainCanvas);

// Builds the content of `menuType` under `parent` and returns the component T of its root.
// Throws std::runtime_error when no content is registered, the builder fails, or the root has
// no T (the half-built object is then destroyed).
template <typename T>
T* BuildScreen(MenuType menuType, Engine::GameObject* parent, const char* componentName);

Engine::GameObject* InstantiateScreen(MenuType menuType, Engine::GameObject* parent);

template <typename T>
T* BuildScreen(MenuType menuType, Engine::GameObject* parent, const char* componentName) {
    Engine::GameObject* object = InstantiateScreen(menuType, parent);
    T* component = object->GetComponent<T>();
    if (!component) {
        Engine::GameObject::Destroy(object);
        throw std::runtime_error("the content '" + MenuTypeName(menuType) + "' has no " + componentName);
    }
    return component;
}

}  // namespace Manager
