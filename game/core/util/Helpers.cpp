/*
 * Formats countdowns and ranks, parses numbers, lightens colours, measures rectangles and starts
 * curved flights. The functions keep no state; the two that produce display text look up the
 * current language on each call. A flight takes one path through the code: the object's position
 * is read once, a function turns start and target into two inner control points, and StartPath
 * hands those and the target to the tween engine. Colours are changed by going to hue, saturation
 * and value and back.
 */
#include "game/core/util/Helpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/TransformTweens.h"
#include "engine/world2d/Camera.h"
#include "game/core/localization/LocalizationManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Util {
namespace {

constexpr const char* kTurkish = "tr";
constexpr const char* kNoMainCamera = "ScreenToWorldSize: there is no main camera";

// Without a localization manager the texts come out in English.
bool IsTurkish() {
    auto manager = Manager::LocalizationManager::instance();
    return manager && manager->language == kTurkish;
}

// At least two digits, the sign in front: -5 gives "-05".
std::string D2(int value) { return fmt::format("{}{:02}", value < 0 ? "-" : "", std::abs(value)); }

// Hue, saturation and value in 0..1; the way back does not clamp, so bright colours may
// exceed 1.
void ToHsv(Engine::Color c, float& h, float& s, float& v) {
    // The offset is the dominant channel's place on a six-part hue circle (red 0, green 2, blue
    // 4), and the difference of the other two shifts it by up to one part. Colour (1, 0, 0.5)
    // gives -0.5, then -0.083, which wraps to 0.917.
    auto helper = [&](float offset, float dominant, float c1, float c2) {
        v = dominant;
        // Black has no hue or saturation, and going on would divide by zero.
        if (v == 0) {
            h = s = 0;
            return;
        }
        float smallest = std::min(c1, c2);
        float diff = v - smallest;
        if (diff != 0) {
            s = diff / v;
            h = offset + (c1 - c2) / diff;
        } else {
            s = 0;
            h = offset + (c1 - c2);
        }
        h /= 6;
        if (h < 0) h += 1;
    };
    // Strict comparisons send ties to red: yellow (1, 1, 0) gets hue 1/6 there, and grey gets hue
    // 0.
    if (c.b > c.g && c.b > c.r) helper(4, c.b, c.r, c.g);
    else if (c.g > c.r) helper(2, c.g, c.b, c.r);
    else helper(0, c.r, c.g, c.b);
}

Engine::Color FromHsv(float h, float s, float v) {
    Engine::Color out{v, v, v, 1};
    if (s == 0 || v == 0) return s == 0 ? out : Engine::Color{0, 0, 0, 1};
    float h6 = h * 6.0f;
    int i = static_cast<int>(std::floor(h6));
    float f = h6 - static_cast<float>(i);
    // Within a sector, p is the weakest channel, q falls and t rises as f goes from 0 to 1.
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // A hue of 1 gives sector 6, which must wrap to 0. The second modulo handles negative hues,
    // since % keeps the sign: -1 becomes 5.
    switch (((i % 6) + 6) % 6) {
        case 0: out = {v, t, p, 1}; break;
        case 1: out = {q, v, p, 1}; break;
        case 2: out = {p, v, t, 1}; break;
        case 3: out = {p, q, v, 1}; break;
        case 4: out = {t, p, v, 1}; break;
        default: out = {v, p, q, 1}; break;
    }
    return out;
}

Engine::Vector3 Normalized(Engine::Vector3 v) {
    float length = v.Length();
    return length > 0 ? v / length : Engine::Vector3{};
}

}  // namespace

std::string Helpers::ToReadableString(Engine::TimeSpan span) {
    const bool turkish = IsTurkish();
    // The row follows the span's length, one day or one hour included, so a span and its
    // negation read alike but for the signs of their parts.
    auto atLeast = [span](Engine::TimeSpan unit) { return span >= unit || span <= -unit; };
    if (atLeast(Engine::TimeSpan(1, 0, 0, 0))) {
        // The format is chosen at run time, so it is not checked when compiled; each variant must
        // keep exactly two placeholders.
        return fmt::format(fmt::runtime(turkish ? "{}g {}s" : "{}d {}h"), span.Days(), span.Hours());
    }
    if (atLeast(Engine::TimeSpan(1, 0, 0))) {
        return fmt::format(fmt::runtime(turkish ? "{}s {}d" : "{}h {}m"), span.Hours(), span.Minutes());
    }
    return D2(span.Minutes()) + ":" + D2(span.Seconds());
}

std::string Helpers::DisplayWithOrdinalSuffix(int num) {
    std::string text = std::to_string(num);
    if (IsTurkish()) return text + ".";
    auto ends = [&](std::string_view s) { return std::string_view(text).ends_with(s); };
    // The teens must be tested before the single digits: 111 gives "111th" but 121 gives "121st".
    if (ends("11") || ends("12") || ends("13")) return text + "th";
    if (ends("1")) return text + "st";
    if (ends("2")) return text + "nd";
    if (ends("3")) return text + "rd";
    return text + "th";
}

std::vector<int> Helpers::ParseIndices(std::string_view text) {
    std::vector<int> out;
    for (const std::string& piece : Engine::Strings::Split(text, ",")) {
        // Pieces that are not numbers are dropped silently; order and duplicates are kept.
        if (std::optional<int> value = Engine::Strings::ParseInt(Engine::Strings::Trim(piece))) out.push_back(*value);
    }
    return out;
}

std::pair<bool, int> Helpers::SecureParseInt(std::string_view text) {
    // Unlike ParseIndices, this does not trim the text first. The flag is what tells a failure
    // from a parsed 0.
    std::optional<int> value = Engine::Strings::ParseInt(text);
    return value ? std::pair{true, *value} : std::pair{false, 0};
}

Engine::Color Helpers::GetLighterColor(Engine::Color color) {
    float h = 0, s = 0, v = 0;
    ToHsv(color, h, s, v);
    // Raising the value to 1 hardly shows on a colour already bright, so it is also made paler:
    // (1, 0, 0) becomes (1, 0.5, 0.5), while (0.5, 0, 0) becomes (1, 0, 0).
    if (v >= 0.9f) s *= 0.5f;
    return FromHsv(h, s, 1.0f);
}

Engine::Vector2 Helpers::ScreenToWorldSize(const Engine::RectTransform* rectTransform) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera || !rectTransform) {
        Engine::Log::Error(kNoMainCamera);
        return {};
    }
    // The corners are passed to the camera as screen points, so the rectangle's world units must
    // be screen pixels. Width and height are plain x and y differences, which suits a rectangle
    // that is not rotated.
    auto corners = rectTransform->GetWorldCorners();
    Engine::Vector3 bottomLeft = camera->ScreenToWorldPoint(corners[0]);
    Engine::Vector3 topLeft = camera->ScreenToWorldPoint(corners[1]);
    Engine::Vector3 topRight = camera->ScreenToWorldPoint(corners[2]);
    return {topRight.x - bottomLeft.x, topLeft.y - bottomLeft.y};
}

void Helpers::DeleteAllChildren(Engine::Transform* transform) {
    if (!transform) return;
    // The rising index relies on the child list staying unchanged during the loop; if a child left
    // it at once, the next would be skipped.
    for (size_t i = 0; i < transform->ChildCount(); ++i) Engine::GameObject::Destroy(transform->GetChild(i)->gameObject());
}

// Leaves sideways, overshoots the target by a quarter of the horizontal distance and comes back to
// it. From (0, 0) to (4, 2) the points are (2, 0) and (5, 0); the second is never higher than the
// start.
BezierControls Helpers::BezierPathControls(Engine::Vector3 p, Engine::Vector3 t) {
    float dx = std::fabs(p.x - t.x), dy = std::fabs(p.y - t.y), xm = std::min(p.x, t.x);
    return {{xm + 0.5f * dx, p.y, 0}, {t.x < p.x ? t.x - 0.25f * dx : t.x + 0.25f * dx, std::min(p.y, t.y + 0.5f * dy), 0}};
}

// Leaves vertically and arrives sideways: from (0, 4) to (4, 0) the points are (0, 2) and (2, 0).
// For a target above the start, the first point stays at the start's height.
BezierControls Helpers::BezierPath2Controls(Engine::Vector3 p, Engine::Vector3 t) {
    float dx = std::fabs(p.x - t.x), dy = std::fabs(p.y - t.y), xm = std::min(p.x, t.x);
    return {{p.x, std::min(p.y, t.y + 0.5f * dy), 0}, {xm + 0.5f * dx, t.y, 0}};
}

// Dips below the target by half the horizontal distance: from (0, 0) to (4, 0) the points are (3,
// -2) and (1, -2). The first point is the right-hand one in both directions, so the two cross over
// when flying right.
BezierControls Helpers::BezierSameYAxisControls(Engine::Vector3 p, Engine::Vector3 t) {
    float dx = std::fabs(p.x - t.x), xm = std::min(p.x, t.x);
    return {{xm + 0.75f * dx, t.y - 0.5f * dx, 0}, {xm + 0.25f * dx, t.y - 0.5f * dx, 0}};
}

BezierControls Helpers::HalfCircleControls(Engine::Vector3 p, Engine::Vector3 t, HalfCirclePathDirection direction,
                                           float circleFactor) {
    Engine::Vector3 d = t - p;
    float length = d.Length();
    // When start and target nearly coincide, the direction is left at zero instead of dividing by
    // a tiny length.
    Engine::Vector3 u = length > 0.00001f ? d / length : Engine::Vector3{};
    float angle = std::atan2(u.y, u.x) / Engine::kDeg2Rad;
    if (angle < 0) angle += 360;
    // Flying right, (1, 0) turns into (0, 1): the path bulges upward, which is clockwise from left
    // to right.
    Engine::Vector3 clockwise{-u.y, u.x, u.z};
    Engine::Vector3 counterclockwise{u.y, -u.x, u.z};
    Engine::Vector3 n;
    switch (direction) {
        case HalfCirclePathDirection::Clockwise: n = clockwise; break;
        case HalfCirclePathDirection::Counterclockwise: n = counterclockwise; break;
        case HalfCirclePathDirection::Auto: {
            // Auto turns clockwise when both tests agree and the other way when they differ.
            // Vertical flights thus bulge towards x = 0: upward on the right half, the side is
            // (-1, 0).
            bool backwards = angle >= 180;
            bool leftHalf = (p.x + t.x) / 2 < 0;
            n = Normalized(backwards != leftHalf ? counterclockwise : clockwise);
            break;
        }
    }
    // The points lie sideways of both ends by the factor times half the distance. A cubic curve
    // reaches three quarters of that, so a factor of 4/3 peaks at a half circle's height.
    float k = circleFactor * Engine::Vector3::Distance(p, (p + t) / 2);
    return {p + n * k, t + n * k};
}

Engine::Tween Helpers::StartPath(Engine::Transform* t, BezierControls controls, Engine::Vector3 target, float duration,
                                 bool local) {
    Engine::PathOptions options;
    options.type = Engine::PathType::CubicBezier;
    options.resolution = kPathResolution;
    // The order is fixed: control point, control point, end. The start is not listed, so the
    // controls must come from the object's present position in the space that local selects.
    std::vector<Engine::Vector3> waypoints{controls.c1, controls.c2, target};
    return local ? Engine::TweenLocalPath(t, std::move(waypoints), duration, options)
                 : Engine::TweenPath(t, std::move(waypoints), duration, options);
}

Engine::Tween Helpers::DoPathBezier(Engine::Transform* t, Engine::Vector3 target, float duration) {
    return StartPath(t, BezierPathControls(t->Position(), target), target, duration, false);
}

Engine::Tween Helpers::DoPathBezier2(Engine::Transform* t, Engine::Vector3 target, float duration) {
    return StartPath(t, BezierPath2Controls(t->Position(), target), target, duration, false);
}

Engine::Tween Helpers::DoPathBezierSameYAxis(Engine::Transform* t, Engine::Vector3 target, float duration) {
    return StartPath(t, BezierSameYAxisControls(t->Position(), target), target, duration, false);
}

Engine::Tween Helpers::DoPathBezierLocalSameYAxis(Engine::Transform* t, Engine::Vector3 target, float duration) {
    return StartPath(t, BezierSameYAxisControls(t->localPosition, target), target, duration, true);
}

Engine::Tween Helpers::DoMoveAlongHalfCirclePath(Engine::Transform* t, Engine::Vector3 target, float duration,
                                                 HalfCirclePathDirection halfCirclePathDirection, float circleFactor) {
    return StartPath(t, HalfCircleControls(t->Position(), target, halfCirclePathDirection, circleFactor), target, duration,
                     false);
}

}  // namespace Util
