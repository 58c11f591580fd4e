/*
 * Keeps pressed and hovered flags from pointer events and combines them with the interactable
 * checks into one state that tints a graphic. The pointer handlers and OnEnable apply that state
 * at once, while LateUpdate applies it when it differs from the last one shown. OnDisable clears
 * the flags and the record of what was shown, so the widget starts afresh when enabled again.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    // The tint is left to LateUpdate. Dropping the press keeps a widget made interactable again
    // mid-press from coming back as Pressed.
    if (!value) pressed_ = false;
}

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData& data) {
    (void)data;
    if (!IsInteractable()) return;
    pressed_ = true;
    DoStateTransition(CurrentSelectionState());
}

void Selectable::OnPointerUp(PointerEventData& data) {
    (void)data;
    pressed_ = false;
    DoStateTransition(CurrentSelectionState());
}

void Selectable::OnPointerEnter(PointerEventData& data) {
    (void)data;
    hovered_ = true;
    DoStateTransition(CurrentSelectionState());
}

void Selectable::OnPointerExit(PointerEventData& data) {
    (void)data;
    hovered_ = false;
    DoStateTransition(CurrentSelectionState());
}

void Selectable::OnEnable() { DoStateTransition(CurrentSelectionState()); }

void Selectable::OnDisable() {
    pressed_ = hovered_ = false;
    if (Graphic* g = TargetGraphic(); g && transition == Transition::ColorTint) g->tint = Color::White();
    shownOnce_ = false;
}

// Groups and the interactable flag change without telling the widget; the look follows
// within the frame.
void Selectable::LateUpdate() {
    SelectionState state = CurrentSelectionState();
    if (!shownOnce_ || state != shown_) DoStateTransition(state);
}

void Selectable::DoStateTransition(SelectionState state) {
    // Recorded before the early returns, so a widget without a tint or a graphic doesn't repeat
    // the transition every frame.
    shown_ = state;
    shownOnce_ = true;
    if (transition != Transition::ColorTint) return;
    Graphic* g = TargetGraphic();
    if (!g) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier scales alpha too: at 2, a disabled alpha of 0.5 becomes 1, and a channel of
    // 0.784 gives 1.568 and clamps to 1.
    float m = colors.colorMultiplier;
    g->tint = {Clamp01(c.r * m), Clamp01(c.g * m), Clamp01(c.b * m), Clamp01(c.a * m)};
}

}  // namespace Engine
