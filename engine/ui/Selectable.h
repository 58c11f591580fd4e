#pragma once
// Base of the widgets the pointer works (buttons, toggles, sliders): an interactable flag,
// combined with the canvas groups above; a state (normal, highlighted, pressed, disabled)
// that the pointer drives; and a colour tint of the target graphic for each state.

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normalColor = Color::White();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.784f, 0.784f, 0.784f, 1};
        Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
        float colorMultiplier = 1;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic tinted by state; the graphic on this object when none is set.
    Ref<Graphic> targetGraphic;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable itself, active and enabled, and allowed by every canvas group above it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_ && IsInteractable(); }
    bool IsHighlighted() const { return hovered_ && IsInteractable(); }
    SelectionState CurrentSelectionState() const;

    Graphic* TargetGraphic() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Shows the state; the base tints the target graphic.
    virtual void DoStateTransition(SelectionState state);

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool shownOnce_ = false;
};

}  // namespace Engine
