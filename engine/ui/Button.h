#pragma once
// A button: a click on it (press and release over it) raises onClick, when it is
// interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // Acts as a click from code: raises onClick when the button is active and interactable.
    void Press();
};

}  // namespace Engine
