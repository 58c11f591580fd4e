#pragma once
// The live events' side buttons that show both on the home screen and at the level end (the
// race and the weekly avatar event), on a canvas of their own over the home screen and the
// level end and under the currency bar and the popups.

#include "engine/core/EngineFwd.h"

namespace NestQuest {

inline constexpr int kEventButtonsCanvasOrder = 2;

void AddEventSideButtons(Engine::GameObject* object);

}  // namespace NestQuest
