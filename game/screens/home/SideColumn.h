#pragma once
// Home's two side columns of feature buttons: on the left the profile, the tournament, the
// daily tasks, the live events and the daily puzzle; on the right the wheel, the race, the
// offer wall, the weekly avatar event and the offers. Features are built by different modules
// into canvases of their own, so the column does not own the buttons: each feature registers
// its button's rect once, with its place in the column's order (GameConstants::SideColumn*),
// and every frame the column stacks the buttons that take room now from the column's top
// down, SideColumnSpacing apart. A button that is not shown leaves no gap, and two features
// never land on one spot.
//
// The column sets only a rect's anchored y; x is the button's own, as buttons slide in and
// out sideways. A registered rect is anchored at its side's middle (anchor y 0.5) in a
// full-screen parent under the phone scaler, so that every column shares one coordinate frame.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace Home {

enum class ColumnSide { Left, Right };

class SideColumn {
public:
    // How much height the button takes in the column now; 0 while it is not shown.
    using Room = std::function<float()>;

    // Registers (or re-registers) a button. Without `room`, the button takes its rect's height
    // while its object is active in the hierarchy and its scale is not 0 (buttons hide at
    // scale 0), and none otherwise. A destroyed rect drops out on its own.
    static void Add(ColumnSide side, int order, Engine::RectTransform* rect, Room room = {});
    static void Remove(const Engine::RectTransform* rect);

    // Stacks both columns now. SideColumnLayout calls it every frame on home.
    static void Layout();

    // The anchored y the column gives `rect` when laid out now (its current y when not registered).
    static float PlaceOf(const Engine::RectTransform* rect);

    static float Top(ColumnSide side);
    static void Clear();
};

// Put once on home's root: lays the columns out after every frame's updates, so a button that
// is shown or hidden in a frame has its place in the same frame.
class SideColumnLayout : public Engine::Behaviour {
protected:
    void LateUpdate() override { SideColumn::Layout(); }
};

}  // namespace Home
