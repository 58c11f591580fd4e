/*
 * Builds tweens that move, scale and turn a Transform, each from a getter and a setter on it.
 * Simple properties go through PropertyTween in one call. Paths, punches and shakes first check
 * the target, then make their accessors, build the tween from them and tie it to the transform
 * with Attach. The world variants use the Position and RotationZ methods, while the local ones use
 * the local fields directly.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/tween/TweenShortcut.h"

namespace Engine {

using detail::Accessors;
using detail::Attach;
using detail::MissingTarget;
using detail::PropertyTween;

Tween TweenMove(Transform* transform, Vector3 endValue, float duration) {
    return PropertyTween<Vector3>(
        "TweenMove", transform, [](Transform& t) { return t.Position(); },
        [](Transform& t, Vector3 v) { t.SetPosition(v); }, endValue, duration);
}

// The setter reads the position afresh on each write and replaces only x. A TweenMoveY or other
// code can therefore drive the other axes at the same time, which values captured at the start
// would undo.
Tween TweenMoveX(Transform* transform, float endValue, float duration) {
    return PropertyTween<float>(
        "TweenMoveX", transform, [](Transform& t) { return t.Position().x; },
        [](Transform& t, float v) {
            Vector3 p = t.Position();
            p.x = v;
            t.SetPosition(p);
        },
        endValue, duration);
}

Tween TweenMoveY(Transform* transform, float endValue, float duration) {
    return PropertyTween<float>(
        "TweenMoveY", transform, [](Transform& t) { return t.Position().y; },
        [](Transform& t, float v) {
            Vector3 p = t.Position();
            p.y = v;
            t.SetPosition(p);
        },
        endValue, duration);
}

// The end value is in the parent's space, so the transform still follows its parent while it
// moves.
Tween TweenLocalMove(Transform* transform, Vector3 endValue, float duration) {
    return PropertyTween<Vector3>(
        "TweenLocalMove", transform, [](Transform& t) { return t.localPosition; },
        [](Transform& t, Vector3 v) { t.localPosition = v; }, endValue, duration);
}

// Writes the one component in place, so tweens on the other local axes can run alongside; a
// TweenLocalMove on the same transform would overwrite it.
Tween TweenLocalMoveX(Transform* transform, float endValue, float duration) {
    return PropertyTween<float>(
        "TweenLocalMoveX", transform, [](Transform& t) { return t.localPosition.x; },
        [](Transform& t, float v) { t.localPosition.x = v; }, endValue, duration);
}

Tween TweenLocalMoveY(Transform* transform, float endValue, float duration) {
    return PropertyTween<float>(
        "TweenLocalMoveY", transform, [](Transform& t) { return t.localPosition.y; },
        [](Transform& t, float v) { t.localPosition.y = v; }, endValue, duration);
}

Tween TweenScale(Transform* transform, Vector3 endValue, float duration) {
    return PropertyTween<Vector3>(
        "TweenScale", transform, [](Transform& t) { return t.localScale; },
        [](Transform& t, Vector3 v) { t.localScale = v; }, endValue, duration);
}

// Sets all three axes, z included, to the same end value. A scale that starts uneven, such as (1,
// 2, 1), evens out along the way to 3 and ends as (3, 3, 3).
Tween TweenScale(Transform* transform, float endValue, float duration) {
    return TweenScale(transform, Vector3{endValue, endValue, endValue}, duration);
}

Tween TweenScaleX(Transform* transform, float endValue, float duration) {
    return PropertyTween<float>(
        "TweenScaleX", transform, [](Transform& t) { return t.localScale.x; },
        [](Transform& t, float v) { t.localScale.x = v; }, endValue, duration);
}

Tween TweenScaleY(Transform* transform, float endValue, float duration) {
    return PropertyTween<float>(
        "TweenScaleY", transform, [](Transform& t) { return t.localScale.y; },
        [](Transform& t, float v) { t.localScale.y = v; }, endValue, duration);
}

// The angle is handled as a plain number and nothing here picks the shorter way round: going from
// 350 to 10 turns back through 180 and not forward through 360.
Tween TweenRotate(Transform* transform, float endDegrees, float duration) {
    return PropertyTween<float>(
        "TweenRotate", transform, [](Transform& t) { return t.RotationZ(); },
        [](Transform& t, float v) { t.SetRotationZ(v); }, endDegrees, duration);
}

// The angle is relative to the parent, so a turning parent still adds its own rotation.
Tween TweenLocalRotate(Transform* transform, float endDegrees, float duration) {
    return PropertyTween<float>(
        "TweenLocalRotate", transform, [](Transform& t) { return t.localRotationZ; },
        [](Transform& t, float v) { t.localRotationZ = v; }, endDegrees, duration);
}

// Waypoints are world positions, or offsets from the starting position when the tween is relative.
Tween TweenPath(Transform* transform, std::vector<Vector3> waypoints, float duration, PathOptions options) {
    if (!transform) return MissingTarget("TweenPath");
    auto [get, set] = Accessors<Vector3>(
        transform, [](Transform& t) { return t.Position(); }, [](Transform& t, Vector3 v) { t.SetPosition(v); });
    // Accessors makes a getter and a setter together, but a path only writes the heading, so the
    // getter goes unused. The setter is passed in any case; options.orientToPath decides whether
    // it is called.
    auto [getR, setR] = Accessors<float>(
        transform, [](Transform& t) { return t.RotationZ(); }, [](Transform& t, float v) { t.SetRotationZ(v); });
    (void)getR;
    return Attach(PathTween(get, set, setR, std::move(waypoints), duration, options), transform);
}

// Waypoints are in the parent's space. The heading comes from those same local points, so it has
// to go to the local rotation; written as a world angle it would be wrong under a rotated parent.
Tween TweenLocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration, PathOptions options) {
    if (!transform) return MissingTarget("TweenLocalPath");
    auto [get, set] = Accessors<Vector3>(
        transform, [](Transform& t) { return t.localPosition; }, [](Transform& t, Vector3 v) { t.localPosition = v; });
    auto [getR, setR] = Accessors<float>(
        transform, [](Transform& t) { return t.localRotationZ; }, [](Transform& t, float v) { t.localRotationZ = v; });
    (void)getR;
    return Attach(PathTween(get, set, setR, std::move(waypoints), duration, options), transform);
}

namespace {

// Punches and shakes of the position work on the local one, so an object can shake while its
// parent carries it along.
auto LocalPosition(Transform* transform) {
    return Accessors<Vector3>(
        transform, [](Transform& t) { return t.localPosition; }, [](Transform& t, Vector3 v) { t.localPosition = v; });
}

auto LocalScale(Transform* transform) {
    return Accessors<Vector3>(
        transform, [](Transform& t) { return t.localScale; }, [](Transform& t, Vector3 v) { t.localScale = v; });
}

// The z rotation as the z of a vector, so rotations share the punch and shake code.
auto LocalRotation(Transform* transform) {
    // The x and y read as 0 and are dropped on writing, so only the z part of a punch or shake has
    // an effect.
    return Accessors<Vector3>(
        transform, [](Transform& t) { return Vector3{0, 0, t.localRotationZ}; },
        [](Transform& t, Vector3 v) { t.localRotationZ = v.z; });
}

}  // namespace

// `punch` is an offset in the parent's space, in the units of localPosition.
Tween PunchPosition(Transform* transform, Vector3 punch, float duration, PunchSettings settings) {
    if (!transform) return MissingTarget("PunchPosition");
    auto [get, set] = LocalPosition(transform);
    return Attach(PunchTween(get, set, punch, duration, settings), transform);
}

// `punch` is in units of scale on each axis, not a factor: 0.5 stands for half a unit, whatever
// the current scale.
Tween PunchScale(Transform* transform, Vector3 punch, float duration, PunchSettings settings) {
    if (!transform) return MissingTarget("PunchScale");
    auto [get, set] = LocalScale(transform);
    return Attach(PunchTween(get, set, punch, duration, settings), transform);
}

Tween PunchRotation(Transform* transform, float punchDegrees, float duration, PunchSettings settings) {
    if (!transform) return MissingTarget("PunchRotation");
    auto [get, set] = LocalRotation(transform);
    // The degrees go into z, the one component that LocalRotation passes on.
    return Attach(PunchTween(get, set, {0, 0, punchDegrees}, duration, settings), transform);
}

// Duration comes before strength here, while ShakeTween takes strength first, so the two are
// swapped in the call below.
Tween ShakePosition(Transform* transform, float duration, Vector3 strength, ShakeSettings settings) {
    if (!transform) return MissingTarget("ShakePosition");
    auto [get, set] = LocalPosition(transform);
    return Attach(ShakeTween(get, set, strength, duration, settings), transform);
}

// As with PunchScale, the strength is an amount of scale for each axis, so a zero component asks
// for no shake on that axis.
Tween ShakeScale(Transform* transform, float duration, Vector3 strength, ShakeSettings settings) {
    if (!transform) return MissingTarget("ShakeScale");
    auto [get, set] = LocalScale(transform);
    return Attach(ShakeTween(get, set, strength, duration, settings), transform);
}

// One strength in degrees is enough, since the rotation is a single angle about z.
Tween ShakeRotation(Transform* transform, float duration, float strengthDegrees, ShakeSettings settings) {
    if (!transform) return MissingTarget("ShakeRotation");
    auto [get, set] = LocalRotation(transform);
    return Attach(ShakeTween(get, set, {0, 0, strengthDegrees}, duration, settings), transform);
}

}  // namespace Engine
