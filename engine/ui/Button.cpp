#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != 0) return;
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace Engine
