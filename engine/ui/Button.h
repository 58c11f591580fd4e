#pragma once
// A button: a click on it (press and release over it) raises onClick, when it is
// interactable.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // Acts as a click from code: raises onClick when the button is active and interactable.
    void Press();

    // Raised in the current world for every button a player taps (a pointer click on an
    // interactable button), before its onClick; presses from code do not count. The game plays
    // its tap sound from here.
    static Event<Button*>& Tapped();
};

}  // namespace Engine
