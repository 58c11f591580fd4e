#pragma once
// Small shared operations: the remaining-time text every countdown shows, rank texts with
// ordinal suffixes, tolerant parsing of numbers and number lists, a lighter variant of a
// colour, the world size of an on-screen rectangle, removal of an object's children, the
// curved flight paths along which collected items fly to their counters. (The conversion of
// game-server leaderboard and tournament rows lives with the records, in
// game/competition/ServerRecordCasts.h.)

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/system/TimeSpan.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Util {

enum class HalfCirclePathDirection { Auto = 0, Clockwise = 1, Counterclockwise = 2 };

// The two inner control points of a flight path's cubic Bezier segment.
struct BezierControls {
    Engine::Vector3 c1;  // next to the start
    Engine::Vector3 c2;  // next to the target
};

class Helpers {
public:
    static constexpr int kPathResolution = 10;

    // "2d 3h" from one day up, "5h 7m" from one hour up, else "07:05" (Turkish "2g 3s",
    // "5s 7d", "07:05"). A negative span reads as its length with each part negative:
    // "-1h -30m", "-01:-05".
    static std::string ToReadableString(Engine::TimeSpan span);
    // 1st, 2nd, 3rd, 4th, 11th, 21st; "3." in Turkish.
    static std::string DisplayWithOrdinalSuffix(int num);
    // "3, 5,x,,7" gives 3, 5, 7; blank text gives nothing.
    static std::vector<int> ParseIndices(std::string_view text);
    // (true, value) for a decimal int, else (false, 0).
    static std::pair<bool, int> SecureParseInt(std::string_view text);
    // Same hue, value 1, saturation halved for bright colours, opaque.
    static Engine::Color GetLighterColor(Engine::Color color);
    // The rectangle's size in world units through the main camera.
    static Engine::Vector2 ScreenToWorldSize(const Engine::RectTransform* rectTransform);
    static void DeleteAllChildren(Engine::Transform* transform);

    // Flight paths from the object's position to a target, as tweens of the position.
    static Engine::Tween DoPathBezier(Engine::Transform* t, Engine::Vector3 target, float duration);
    static Engine::Tween DoPathBezier2(Engine::Transform* t, Engine::Vector3 target, float duration);
    static Engine::Tween DoPathBezierSameYAxis(Engine::Transform* t, Engine::Vector3 target, float duration);
    // Points and tween in the parent's space (from the local position).
    static Engine::Tween DoPathBezierLocalSameYAxis(Engine::Transform* t, Engine::Vector3 target, float duration);
    static Engine::Tween DoMoveAlongHalfCirclePath(Engine::Transform* t, Engine::Vector3 target, float duration,
                                                   HalfCirclePathDirection halfCirclePathDirection, float circleFactor);

    // The control points the paths use, from start P to target T.
    static BezierControls BezierPathControls(Engine::Vector3 p, Engine::Vector3 t);
    static BezierControls BezierPath2Controls(Engine::Vector3 p, Engine::Vector3 t);
    static BezierControls BezierSameYAxisControls(Engine::Vector3 p, Engine::Vector3 t);
    static BezierControls HalfCircleControls(Engine::Vector3 p, Engine::Vector3 t, HalfCirclePathDirection direction,
                                             float circleFactor);

private:
    static Engine::Tween StartPath(Engine::Transform* t, BezierControls controls, Engine::Vector3 target,
                                   float duration, bool local);
};

}  // namespace Util
