#pragma once
// The parts a popup's content is built from, in the order its builder adds them: the root over
// the whole screen (named after its screen id, with a canvas of its own order, a canvas group
// and the dimmed backdrop), the card in the middle, the clock row and the captioned button of
// the event popups, and last the popup's component with the fields the base reads (the menu
// type, the card, the close button and the two sounds). What a popup shows beyond these stays
// in its own builder.

#include "engine/core/EngineFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/navigation/PopupScreenBase.h"

namespace Popups {

// The root of a popup's content over the whole screen, with its dimmed backdrop.
Engine::GameObject* MakeRoot(Manager::MenuType type, Engine::GameObject* parent);

// The card in the middle ("InnerPanel"), shrunk evenly to stay whole on a short (landscape)
// screen.
Engine::GameObject* MakeCard(Engine::GameObject* root, Engine::Vector2 size);

// The card's title at its top, showing a translation key's text.
void AddTitle(Engine::GameObject* card, float width, float fontSize, const char* titleKey);

// The clock row: a pill with a watch whose minute hand the popup ticks, and the time beside it.
struct Clock {
    Engine::Transform* minuteHand = nullptr;
    Engine::Text* time = nullptr;
};
Clock AddClock(Engine::GameObject* card, float y);

// A pill button on the card's bottom edge whose caption the popup sets.
struct CaptionedButton {
    Engine::Button* button = nullptr;
    Engine::Text* caption = nullptr;
};
CaptionedButton AddCaptionedButton(const char* name, Engine::GameObject* card, float y, float fontSize);

// Sets the fields every popup's base reads: its screen id, its card and close button, and the
// swipe that opens and closes it.
void Wire(PopupScreenBase& popup, Manager::MenuType type, Engine::GameObject* card, Engine::Button* closeButton);

// Adds the popup's component to the root, wired as above.
template <class Popup>
Popup* AddPopup(Engine::GameObject* root, Manager::MenuType type, Engine::GameObject* card, Engine::Button* closeButton) {
    auto* popup = root->AddComponent<Popup>();
    Wire(*popup, type, card, closeButton);
    return popup;
}

// Registers a popup's builder as the content of its screen id.
void Register(Manager::MenuType type, Engine::ContentRegistry::Builder build);

}  // namespace Popups
