#pragma once
// The developers' test pieces for flight paths and the praise word: the curve arithmetic is
// always built (and tested); the components that drive it in a test scene exist only in
// developer builds.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "game/core/util/Helpers.h"

#include <random>
#include <string>
#include <vector>

namespace Engine {
class Text;
class Transform;
}  // namespace Engine

namespace GiftTestScripts {

struct ArcControls {
    bool side = false;  // which side of the line from start to end the arc bulges to
    Engine::Vector3 first;
    Engine::Vector3 second;
};
// The control points of a half-circle-like arc from `start` to `end`, pushed out by
// |start - middle| x radius; a start on the end gives the ends themselves.
ArcControls HalfCircleControls(Engine::Vector3 start, Engine::Vector3 end, float radius);

struct SpineControls {
    Engine::Vector3 first;
    Engine::Vector3 second;
};
// The two control points of the coin flights' curve from `start` to `to`.
SpineControls SpineControlsFor(Engine::Vector3 start, Engine::Vector3 to);
// A random curve that bulges past both ends along x (heads) or along y (tails).
SpineControls RandomSpineControlsFor(Engine::Vector3 start, Engine::Vector3 to, std::mt19937& random);

inline constexpr const char* kPraiseWords = "SUPER, WONDERFUL, NICE, GREAT, AMAZING, WELL DONE!, EXCELLENT, BRILLIANT, AWESOME, MARVELOUS, IMPRESSIVE";
// The praise words, never an empty one.
std::vector<std::string> PraiseWords();
std::string RandomPraiseWord(std::mt19937& random);

}  // namespace GiftTestScripts

#if LEXORA_DEVELOPER
// Moves `target` from `startPoint` to `endPoint` along an arc, the control points shown by `c1`
// and `c2`.
class AutoBezierMovement : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> target, startPoint, endPoint, c1, c2;
    float duration = 2;
    float factor = 1.25f;
    Util::HalfCirclePathDirection halfCirclePathDirection = Util::HalfCirclePathDirection::Auto;
    Engine::Ease ease = Engine::Ease::Linear;

    void MoveAlongBezierPath();
    void MoveAlongHalfCirclePath(float radius);
};

// Flies objects along the coin curves between marker objects.
class BezierCurveTester : public Engine::Behaviour {
public:
    float duration = 1;
    Engine::Ease flyEase = Engine::Ease::Linear;
    Engine::Ref<Engine::Transform> EndPoint, StartPointControlPoint, EndPointControlPoint;

    void Move(Engine::Transform* t);
    void MoveSpine(Engine::Transform* t, Engine::Vector3 to);
    void RandomMoveSpine(Engine::Transform* start, Engine::Vector3 to);
};

// Shows a random praise word when it starts.
class TestGiftBoxes : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> textMesh;
    void ChangeWord();

protected:
    void Start() override { ChangeWord(); }
};
#endif
