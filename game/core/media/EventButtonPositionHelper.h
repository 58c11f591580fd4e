#pragma once
// Sits on each event or offer button of the home screen's side column: gives the button's
// owner the two positions between which it slides, and takes the button in and out of the
// column's layout. A button starts out of the layout (scale 0, no room kept in the column).
//
// Owners show a button by awaiting Activate (when isActive is false) and sliding it to
// ShowingPosition, and hide it by sliding it to HidingPosition and calling DeActivate.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

class EventButtonPositionHelper : public Engine::Behaviour {
public:
    static constexpr const char* kBeforeFirstSiblingLog = "{0} before set as first sibling {1}";
    static constexpr const char* kAfterFirstSiblingLog = "{0} after set as first sibling {1}";
    static constexpr float kHidingDistanceInWidths = 4;

    Engine::RectTransform* buttonRect = nullptr;
    // The side the button hides to.
    bool Left = false;
    // True while the button takes part in the column's layout.
    bool isActive = false;
    Engine::LayoutElement* layoutElement = nullptr;

    // Where the column's layout has placed the button (world position).
    Engine::Vector3 ShowingPosition() const;
    // ShowingPosition moved along the world x axis by 4 button widths, to the hiding side.
    Engine::Vector3 HidingPosition() const;

    // Takes the button into the layout; when it completes (two frame ends later) the layout,
    // and with it ShowingPosition, is current. Without a layout element it changes nothing.
    Engine::Task<void> Activate();
    // Takes the button out of the layout at once.
    void DeActivate();
    // Starts Activate without waiting for it.
    void Init();
    void SetFirst();
    void SetLast();

protected:
    void Awake() override;

private:
    static Engine::Task<void> RunActivate(Engine::Ref<EventButtonPositionHelper> self);
};

// A component without fields or behaviour, kept where the home screen expects it.
class EventButtonPositionManager : public Engine::Behaviour {};
