/*
 * Turns pointer clicks and calls from code into onClick, with clicks also announced through
 * Tapped.
 */
#include "engine/ui/Button.h"

#include "engine/core/WorldLocal.h"

namespace Engine {

Event<Button*>& Button::Tapped() {
    static WorldLocal<Event<Button*>> tapped;
    return tapped.Get();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != 0) return;
    if (!IsInteractable()) return;
    if (Tapped().HasHandlers()) Tapped().Invoke(this);
    // Press checks again, so a Tapped handler that makes the button non-interactable stops
    // onClick.
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace Engine
