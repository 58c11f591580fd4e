/*
 * Builds interface objects in layers: MakeUi creates and places one, and the picture and label
 * makers add their component to it and return that component for further changes.
 */
#include "game/screens/level_end/UiParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"

namespace ScreenManager::UiParts {

// The cast is unchecked, so the object must have been created with a RectTransform, as MakeUi
// does; a plain transform here would be undefined behaviour.
Engine::RectTransform* Rect(Engine::GameObject* object) { return static_cast<Engine::RectTransform*>(object->transform()); }

Engine::GameObject* MakeUi(const char* name, Engine::GameObject* parent, Engine::Vector2 size, Engine::Vector2 position) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    Rect(object)->SetSizeDelta(size);
    Rect(object)->SetAnchoredPosition(position);
    return object;
}

Engine::Image* MakeImage(const char* name, Engine::GameObject* parent, Engine::Vector2 size, Engine::Vector2 position,
                         Engine::Color color, const char* sprite) {
    auto* image = MakeUi(name, parent, size, position)->AddComponent<Engine::Image>();
    image->color = color;
    // A null sprite leaves the component's own default, so the image is set up by its colour
    // alone.
    if (sprite) image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

Engine::Text* MakeLabel(const char* name, Engine::GameObject* parent, Engine::Vector2 size, Engine::Vector2 position,
                        float fontSize, Engine::Color color) {
    auto* text = MakeUi(name, parent, size, position)->AddComponent<Engine::Text>();
    text->fontSize = fontSize;
    text->alignment = Engine::TextAlignment::MiddleCenter;
    text->color = color;
    // Keeps a label laid over a button from catching the taps meant for it.
    text->raycastTarget = false;
    return text;
}

}  // namespace ScreenManager::UiParts
