#pragma once
// Clips everything under this object to its rectangle, for drawing and for the pointer,
// without needing a graphic of its own (the cheap mask of scroll views).

#include "engine/core/Component.h"

namespace Engine {

class RectMask2D : public Behaviour {};

}  // namespace Engine
