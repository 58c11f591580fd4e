#pragma once
// Home's two side columns of feature buttons: on the left the profile, the tournament, the
// daily tasks, the live events and the daily puzzle; on the right the wheel, the race, the
// offer wall, the weekly avatar event and the offers. Features are built by different modules
// into canvases of their own, so the column does not own the buttons: each feature registers
// its button's rect once, with its place in the column's order (GameConstants::SideColumn*),
// and every frame the column stacks the buttons that take room now from the column's top
// down, SideColumnSpacing apart: each rect's top edge goes where the one above ends, and its
// room (its height, or more for a label that hangs below it) is how far the column moves on.
// A button that is not shown leaves no gap, and two features never land on one spot.
//
// The column sets only a rect's anchored y; x is the button's own, as buttons slide in and
// out sideways. A registered rect is anchored at its side's middle (anchor y 0.5) in a
// full-screen parent under the phone scaler, so that every column shares one coordinate frame.
// A button's room follows what its feature would show at home, not whether home is in view:
// the race, the avatar event, the daily tasks and the live events show at the level end too,
// in the places home gave them.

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
    // while its own object is active and its scale is not 0 (buttons hide at scale 0), and none
    // otherwise; a hidden parent canvas (home's, at the level end) does not take it out. A
    // destroyed rect drops out on its own.
    static void Add(ColumnSide side, int order, Engine::RectTransform* rect, Room room = {});
    static void Remove(const Engine::RectTransform* rect);
    // The room of a button whose label hangs `below` units under its rect: the default room
    // and the label while the button takes room, none otherwise.
    static Room WithLabelBelow(Engine::RectTransform* rect, float below);
    // The room of a button shown while `shown` says so: its rect's height and `below`.
    static Room While(Engine::RectTransform* rect, std::function<bool()> shown, float below = 0);

    // A button under a column that the column's buttons must keep clear of (the leaderboard's and
    // the daily video's buttons under the right one), while its object is active and its scale
    // is not 0.
    static void AddFloor(ColumnSide side, Engine::RectTransform* rect);
    // Whether `rect`'s place in its column (its room included) stays above the column's shown
    // floors as last laid out; a button that does not fit keeps out of view until it does. True
    // for a rect that is not registered.
    static bool Fits(const Engine::RectTransform* rect);

    // Stacks both columns now. SideColumnLayout calls it every frame.
    static void Layout();

    // The anchored y the column gives `rect` when laid out now (its current y when not registered).
    static float PlaceOf(const Engine::RectTransform* rect);

    static float Top(ColumnSide side);
    static void Clear();
};

// Put once on home's manager object, which stays active while home's canvas is hidden: lays the
// columns out after every frame's updates, so a button that is shown or hidden in a frame has
// its place in the same frame, at home and at the level end alike.
class SideColumnLayout : public Engine::Behaviour {
protected:
    void LateUpdate() override { SideColumn::Layout(); }
};

}  // namespace Home
