#pragma once
// Tween shortcuts on transforms: position (world or local, whole or one axis), scale, z
// rotation (degrees, as given: 0 to 720 turns twice), paths, punches and shakes. Each tween
// targets the transform (TweenManager::Kill(transform) stops it) and dies with it.

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEffects.h"
#include "engine/tween/MotionPath.h"

#include <vector>

namespace Engine {

Tween TweenMove(Transform* transform, Vector3 endValue, float duration);
Tween TweenMoveX(Transform* transform, float endValue, float duration);
Tween TweenMoveY(Transform* transform, float endValue, float duration);
Tween TweenLocalMove(Transform* transform, Vector3 endValue, float duration);
Tween TweenLocalMoveX(Transform* transform, float endValue, float duration);
Tween TweenLocalMoveY(Transform* transform, float endValue, float duration);

Tween TweenScale(Transform* transform, Vector3 endValue, float duration);
Tween TweenScale(Transform* transform, float endValue, float duration);  // all three axes
Tween TweenScaleX(Transform* transform, float endValue, float duration);
Tween TweenScaleY(Transform* transform, float endValue, float duration);

Tween TweenRotate(Transform* transform, float endDegrees, float duration);       // world z
Tween TweenLocalRotate(Transform* transform, float endDegrees, float duration);  // local z

// Along a path from the transform's position (world, or local to its parent). With
// orientToPath the transform's z rotation follows the heading.
Tween TweenPath(Transform* transform, std::vector<Vector3> waypoints, float duration, PathOptions options = {});
Tween TweenLocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration, PathOptions options = {});

// Local position, local scale and local z rotation.
Tween PunchPosition(Transform* transform, Vector3 punch, float duration, PunchSettings settings = {});
Tween PunchScale(Transform* transform, Vector3 punch, float duration, PunchSettings settings = {});
Tween PunchRotation(Transform* transform, float punchDegrees, float duration, PunchSettings settings = {});
Tween ShakePosition(Transform* transform, float duration, Vector3 strength, ShakeSettings settings = {});
Tween ShakeScale(Transform* transform, float duration, Vector3 strength, ShakeSettings settings = {});
Tween ShakeRotation(Transform* transform, float duration, float strengthDegrees, ShakeSettings settings = {});

}  // namespace Engine
