#pragma once
// Clips the drawing of everything under this object to its rectangle (axis-aligned bounds of
// its world corners), and lets the pointer hit things under it only inside that rectangle.
// The object's own graphic still draws unless showMaskGraphic is off; either way it still
// catches the pointer (an invisible viewport that takes drags).

#include "engine/core/Component.h"

namespace Engine {

class Mask : public Behaviour {
public:
    bool showMaskGraphic = true;
};

}  // namespace Engine
