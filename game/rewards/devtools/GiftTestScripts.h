#pragma once
// The developers' test pieces for flight paths and the praise word: the curve arithmetic is
// always built (and tested); the components that drive it in a test scene exist only in
// developer builds.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/text/TextLayout.h"
#include "game/core/util/Helpers.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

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

// The praise word's letter animations, as tweens over the text's visible characters (blanks
// and line breaks skipped); per-letter time t = animTime / n. Every tween of one animation
// starts with the others (each after its own delay), as the test scene has always played them.
enum class LetterAnimation {
    Rise,           // every letter up by 30 units over 1 s
    PopAndFollow,   // letters from 1.5 to 1, the particle emitter along their bottom-right corners
    Grow,           // letters from 0 to 1
    FadeAndFollow,  // letters from transparent, the emitter along
};
enum class LetterProperty { OffsetY, Scale, Alpha, EmitterX };
struct LetterTween {
    int character = -1;  // index in the text's characters; -1 for the emitter
    LetterProperty property = LetterProperty::Scale;
    float from = 0;  // set at once when the animation starts
    float to = 0;
    float delay = 0;
    float duration = 0;
    bool eased = false;  // uses the component's ease (scale down / scale up), else linear
};
// `characters` as the text's layout gives them (world corners filled in).
std::vector<LetterTween> PlanLetterAnimation(LetterAnimation kind, const std::vector<Engine::CharacterInfo>& characters,
                                             float animTime);
// When the last tween of a plan ends.
float PlanLength(const std::vector<LetterTween>& plan);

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

// Shows a random praise word when it starts and animates it letter by letter.
class TestGiftBoxes : public Engine::Behaviour {
public:
    // The test scene binds the four buttons to the animations.
    Engine::Ref<Engine::Button> gift1, gift2, gift3, gift4;
    float animTime = 0.2f;
    Engine::Ref<Engine::Text> textMesh;
    Engine::Ref<Engine::ParticleSystem> particleSystem;
    // The scene's praise trails (each a trail controller's Animate), run when a word has formed.
    std::vector<std::function<void()>> motivationParticleControllers;
    Engine::Ref<Engine::FeedbackPlayer> bounce;
    Engine::Ease scaledown = Engine::Ease::OutElastic;
    Engine::Ease scaleUp = Engine::Ease::OutElastic;

    void ChangeWord();
    void Animate();
    void Animate2();
    void Animate3();
    void AnimateFade();
    // The running animation (tests).
    const Engine::Sequence& Running() const { return running_; }

protected:
    void Start() override { ChangeWord(); }

private:
    // Plays a plan; `done` runs when its sequence completes.
    void Play(GiftTestScripts::LetterAnimation kind, std::function<void()> done);
    void RunTrails();
    void PulseText();

    Engine::Sequence running_;
};
#endif
