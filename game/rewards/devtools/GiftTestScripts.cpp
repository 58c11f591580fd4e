/*
 * Works out flight curves, letter tweens and praise words as plain data and, in developer builds,
 * plays them on scene objects. The arithmetic half touches no scene: it takes positions, character
 * layouts and a random generator, and returns control points, a tween plan or a word. The
 * components feed it live positions and text, then turn the results into path tweens or into one
 * sequence. TestGiftBoxes sends its four animations through Play, which kills the earlier sequence
 * first and leaves the finishing effects to a callback.
 */
#include "game/rewards/devtools/GiftTestScripts.h"

#include <algorithm>
#include <cmath>

#if LEXORA_DEVELOPER
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/ParticleSystem.h"

#include <memory>
#endif

namespace GiftTestScripts {
namespace {

using Engine::Vector3;

// The length is tested before the division, so two points that coincide give a zero direction
// instead of NaN.
Vector3 NormalisedOrZero(Vector3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length <= 0.00001f) return {0, 0, 0};
    return {v.x / length, v.y / length, v.z / length};
}

// The standard distribution leaves its upper bound out, so the bound is moved to the next float
// above and `high` itself can come out. A range of zero width, as when both ends share a height,
// stays valid too.
float Uniform(std::mt19937& random, float low, float high) {
    return std::uniform_real_distribution<float>(low, std::nextafter(high, high + 1))(random);
}

}  // namespace

// Turns the flight direction a quarter turn in the xy plane and pushes both ends out along it by
// the same amount. From (0, 0) to (4, 0) with radius 1 the angle is 0 and the middle is at x = 2,
// so side is false, n is (0, 1), r is 2, and the controls are (0, 2) and (4, 2).
ArcControls HalfCircleControls(Vector3 start, Vector3 end, float radius) {
    const Vector3 d = NormalisedOrZero({end.x - start.x, end.y - start.y, end.z - start.z});
    const Vector3 middle{(start.x + end.x) / 2, (start.y + end.y) / 2, (start.z + end.z) / 2};
    float angle = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
    if (angle < 0) angle += 360;
    ArcControls arc;
    // The side depends on both the direction and the half of the world the middle lies in, so a
    // climbing or falling arc leans toward x = 0. Straight up at x = 3 gives side false and n =
    // (-1, 0); at x = -3 it gives side true and n = (1, 0).
    arc.side = (angle >= 180) != (middle.x < 0);
    const Vector3 n = NormalisedOrZero(arc.side ? Vector3{d.y, -d.x, d.z} : Vector3{-d.y, d.x, d.z});
    const float dx = start.x - middle.x, dy = start.y - middle.y, dz = start.z - middle.z;
    const float r = std::sqrt(dx * dx + dy * dy + dz * dz) * radius;
    arc.first = {start.x + r * n.x, start.y + r * n.y, start.z + r * n.z};
    arc.second = {end.x + r * n.x, end.y + r * n.y, end.z + r * n.z};
    return arc;
}

// The first point lies halfway across at the start's height, the second a quarter of the width
// past the target at half height, so the curve swings in from beyond it. From (0, 0) to (4, 2)
// they are (2, 0) and (5, 1); z is always 0.
SpineControls SpineControlsFor(Vector3 start, Vector3 to) {
    const float dx = std::abs(start.x - to.x);
    return {{std::min(start.x, to.x) + 0.5f * dx, start.y, 0},
            {to.x < start.x ? to.x - 0.25f * dx : to.x + 0.25f * dx, std::min(start.y, to.y) + 0.5f * std::abs(start.y - to.y), 0}};
}

SpineControls RandomSpineControlsFor(Vector3 start, Vector3 to, std::mt19937& random) {
    const float dx = std::abs(start.x - to.x), dy = std::abs(start.y - to.y);
    const float lowY = std::min(start.y, to.y), lowX = std::min(start.x, to.x);
    // Heads: x overshoots both ends by a quarter of the width, while the heights are random. From
    // (0, 0) to (4, 2) the first point has x = -1 and y in 1..2, the second x = 5 and y in 0..1.
    // The first takes the upper half whichever way the flight goes.
    if (Uniform(random, 0, 1) > 0.5f) {
        const bool leftward = start.x > to.x;
        return {{leftward ? start.x + 0.25f * dx : start.x - 0.25f * dx, lowY + Uniform(random, dy / 2, dy), 0},
                {leftward ? to.x - 0.25f * dx : to.x + 0.25f * dx, lowY + Uniform(random, 0, dy / 2), 0}};
    }
    // Tails swaps the axes: the same flight gets a first point with x in 2..4 and y = -0.5, and a
    // second with x in 0..2 and y = 2.5.
    const bool downward = start.y > to.y;
    return {{lowX + Uniform(random, dx / 2, dx), downward ? start.y + 0.25f * dy : start.y - 0.25f * dy, 0},
            {lowX + Uniform(random, 0, dx / 2), downward ? to.y - 0.25f * dy : to.y + 0.25f * dy, 0}};
}

std::vector<LetterTween> PlanLetterAnimation(LetterAnimation kind, const std::vector<Engine::CharacterInfo>& characters,
                                             float animTime) {
    std::vector<int> letters;
    for (int i = 0; i < static_cast<int>(characters.size()); ++i)
        if (characters[static_cast<size_t>(i)].visible) letters.push_back(i);
    std::vector<LetterTween> plan;
    // Without a visible letter the division below would be by zero, so the plan stays empty.
    if (letters.empty()) return plan;
    // With animTime 0.2 and four letters t is 0.05: the scale and alpha steps wait 0.025 s and run
    // 0.05 s. More letters make each one quicker. Rise doesn't use t.
    const float t = animTime / static_cast<float>(letters.size());
    auto cornerX = [&](int i) { return characters[static_cast<size_t>(i)].worldCorners[3].x; };
    const bool follow = kind == LetterAnimation::PopAndFollow || kind == LetterAnimation::FadeAndFollow;
    // The emitter jumps to the first letter's corner, then every follow move starts with the
    // others, so it ends at the last letter's.
    if (follow) plan.push_back({-1, LetterProperty::EmitterX, cornerX(letters.front()), cornerX(letters.front()), 0, 0, false});
    for (int i : letters) {
        switch (kind) {
            case LetterAnimation::Rise: plan.push_back({i, LetterProperty::OffsetY, 0, 30, 0, 1.0f, false}); break;
            case LetterAnimation::PopAndFollow: plan.push_back({i, LetterProperty::Scale, 1.5f, 1, t / 2, t, true}); break;
            case LetterAnimation::Grow: plan.push_back({i, LetterProperty::Scale, 0, 1, t / 2, t, true}); break;
            case LetterAnimation::FadeAndFollow: plan.push_back({i, LetterProperty::Alpha, 0, 1, t / 2, t, true}); break;
        }
        // Each move sets out from the first letter's corner, not the previous letter's, because
        // they all run over the same stretch of time.
        if (follow) plan.push_back({-1, LetterProperty::EmitterX, cornerX(letters.front()), cornerX(i), t / 2, t, false});
    }
    return plan;
}

float PlanLength(const std::vector<LetterTween>& plan) {
    float length = 0;
    for (const LetterTween& step : plan) length = std::max(length, step.delay + step.duration);
    return length;
}

std::vector<std::string> PraiseWords() {
    std::vector<std::string> words;
    std::string_view rest = kPraiseWords;
    while (!rest.empty()) {
        // Only a comma followed by a space separates words, so "WELL DONE!" stays whole.
        const size_t at = rest.find(", ");
        const std::string_view word = rest.substr(0, at);
        if (!word.empty()) words.emplace_back(word);
        // The last word has no separator after it. Without this break, npos + 2 would wrap round
        // to 1 and the loop would go on with that word less its first letter.
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + 2);
    }
    return words;
}

std::string RandomPraiseWord(std::mt19937& random) {
    const std::vector<std::string> words = PraiseWords();
    // The distribution includes both bounds, hence size - 1; the eleven words give indexes 0 to
    // 10. The list must not be empty, or the subtraction would wrap.
    return words[std::uniform_int_distribution<size_t>(0, words.size() - 1)(random)];
}

}  // namespace GiftTestScripts

#if LEXORA_DEVELOPER
namespace {
// Seeded once, on first use, then shared by the random curves and the praise words, so calls in a
// row go on drawing from one series.
std::mt19937& DevRandom() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

// The flown object goes a second after it arrives.
std::function<void()> DestroyLater(Engine::Transform* t) {
    // The object is held by a Ref and looked up again when the second is over, so one that is gone
    // by then is left alone. The caller must pass a transform that isn't null.
    Engine::Ref<Engine::GameObject> flown(t->gameObject());
    return [flown] {
        Engine::Sequence::Create().AppendInterval(1.0f).AppendCallback([flown] {
            if (Engine::GameObject* object = flown.Get()) Engine::GameObject::Destroy(object);
        });
    };
}
}  // namespace

// Puts the target on the start point first, since the helper is handed only the transform and the
// end point. Does nothing unless the target and both points are set.
void AutoBezierMovement::MoveAlongBezierPath() {
    Engine::Transform* t = target.Get();
    if (!t || !startPoint || !endPoint) return;
    t->SetPosition(startPoint->Position());
    (void)Util::Helpers::DoMoveAlongHalfCirclePath(t, endPoint->Position(), duration, halfCirclePathDirection, factor).SetEase(ease);
}

void AutoBezierMovement::MoveAlongHalfCirclePath(float radius) {
    Engine::Transform* t = target.Get();
    if (!t || !startPoint || !endPoint) return;
    const Engine::Vector3 start = startPoint->Position(), end = endPoint->Position();
    t->SetPosition(start);
    const GiftTestScripts::ArcControls arc = GiftTestScripts::HalfCircleControls(start, end, radius);
    // The markers only display the control points. The path below takes its values from `arc`, so
    // either marker may be unset.
    if (Engine::Transform* marker = c1.Get()) marker->SetPosition(arc.first);
    if (Engine::Transform* marker = c2.Get()) marker->SetPosition(arc.second);
    Engine::Log::Info(std::string(arc.side ? "1" : "2") + " secildi");
    (void)Engine::TweenPath(t, {end, arc.first, arc.second}, duration, {Engine::PathType::CubicBezier, 10});
}

// Reads the control points from the markers, so here all three must be set, and flies `t` from
// wherever it stands. Unlike the spine flights it leaves the object alive.
void BezierCurveTester::Move(Engine::Transform* t) {
    if (!t || !EndPoint || !StartPointControlPoint || !EndPointControlPoint) return;
    (void)Engine::TweenPath(t, {EndPoint->Position(), StartPointControlPoint->Position(), EndPointControlPoint->Position()}, duration,
                            {Engine::PathType::CubicBezier, 10, true, 0.01f});
}

void BezierCurveTester::MoveSpine(Engine::Transform* t, Engine::Vector3 to) {
    if (!t) return;
    const GiftTestScripts::SpineControls c = GiftTestScripts::SpineControlsFor(t->Position(), to);
    // Besides showing the curve, this leaves the markers where a later Move will read them.
    if (Engine::Transform* marker = StartPointControlPoint.Get()) marker->SetPosition(c.first);
    if (Engine::Transform* marker = EndPointControlPoint.Get()) marker->SetPosition(c.second);
    (void)Engine::TweenPath(t, {to, c.first, c.second}, duration, {Engine::PathType::CubicBezier, 10, true, 0.01f})
        .SetEase(flyEase)
        .OnComplete(DestroyLater(t));
}

// `start` is both the object that flies and the place it flies from; it is destroyed a second
// after landing.
void BezierCurveTester::RandomMoveSpine(Engine::Transform* start, Engine::Vector3 to) {
    if (!start) return;
    const GiftTestScripts::SpineControls c = GiftTestScripts::RandomSpineControlsFor(start->Position(), to, DevRandom());
    if (Engine::Transform* marker = StartPointControlPoint.Get()) marker->SetPosition(c.first);
    if (Engine::Transform* marker = EndPointControlPoint.Get()) marker->SetPosition(c.second);
    (void)Engine::TweenPath(start, {to, c.first, c.second}, duration, {Engine::PathType::CubicBezier, 10, true, 0.01f})
        .SetEase(flyEase)
        .OnComplete(DestroyLater(start));
}

void TestGiftBoxes::ChangeWord() {
    if (Engine::Text* text = textMesh.Get()) text->SetText(GiftTestScripts::RandomPraiseWord(DevRandom()));
}

// Carries out a plan in two parts: the starting values are applied at once, and the steps that
// take time go into one sequence.
void TestGiftBoxes::Play(GiftTestScripts::LetterAnimation kind, std::function<void()> done) {
    Engine::Text* text = textMesh.Get();
    if (!text) return;
    // The old sequence has to stop before the letters are cleared, or its setters could write to
    // them again. Clearing matters because each setter changes one property only: a finished Rise
    // would otherwise leave its letters 30 units up under the next animation.
    running_.Kill();
    text->ClearCharacterAnimations();
    const std::vector<GiftTestScripts::LetterTween> plan = GiftTestScripts::PlanLetterAnimation(kind, text->GetCharacterInfo(), animTime);
    Engine::Ref<Engine::Text> label(text);
    Engine::Ref<Engine::ParticleSystem> emitter = particleSystem;
    const Engine::Ease ease = kind == GiftTestScripts::LetterAnimation::Grow ? scaleUp : scaledown;
    running_ = Engine::Sequence::Create();
    for (const GiftTestScripts::LetterTween& step : plan) {
        using Property = GiftTestScripts::LetterProperty;
        std::function<void(float)> set;
        if (step.property == Property::EmitterX) {
            set = [emitter](float x) {
                if (Engine::ParticleSystem* p = emitter.Get()) {
                    Engine::Vector3 at = p->transform()->Position();
                    at.x = x;
                    p->transform()->SetPosition(at);
                }
            };
        } else {
            const int index = step.character;
            const Property property = step.property;
            set = [label, index, property](float v) {
                Engine::Text* t = label.Get();
                if (!t) return;
                // Reads the letter's whole state and writes it back with one field changed, so the
                // other two keep their values.
                Engine::CharacterAnimation a = t->GetCharacterAnimation(index);
                if (property == Property::OffsetY) a.offset.y = v;
                else if (property == Property::Scale) a.scale = v;
                else a.alpha = v;
                t->SetCharacterAnimation(index, a);
            };
        }
        set(step.from);
        // The starting value is already set above, ahead of any delay, so a Grow letter is at
        // scale 0 while it waits. A step without duration, the emitter's first jump, is finished
        // by that.
        if (step.duration <= 0) continue;
        // The getter and setter outlive this pass of the loop and must see the same number, so
        // they share it on the heap.
        auto value = std::make_shared<float>(step.from);
        Engine::Tween tween = Engine::Tween::To([value] { return *value; },
                                                [value, set](float v) {
                                                    *value = v;
                                                    set(v);
                                                },
                                                step.to, step.duration);
        if (step.eased) tween.SetEase(ease);
        // Inserted at its own delay from the sequence's start, not appended, so the letters move
        // together.
        running_.Insert(step.delay, tween);
    }
    // Only the two follow animations start the emitter; their `done` callbacks stop it.
    if (emitter && (kind == GiftTestScripts::LetterAnimation::PopAndFollow || kind == GiftTestScripts::LetterAnimation::FadeAndFollow))
        emitter->Play();
    running_.OnComplete(std::move(done)).SetLink(this);
}

void TestGiftBoxes::RunTrails() {
    for (const auto& trail : motivationParticleControllers)
        if (trail) trail();
}

// Two yoyo loops of 0.2 s grow the text to 1.2 and bring it back to the scale it had, 0.4 s in
// all.
void TestGiftBoxes::PulseText() {
    if (Engine::Text* text = textMesh.Get())
        (void)Engine::TweenScale(text->transform(), 1.2f, 0.2f).SetEase(Engine::Ease::InBack).SetLoops(2, Engine::LoopType::Yoyo);
}

void TestGiftBoxes::Animate() { Play(GiftTestScripts::LetterAnimation::Rise, {}); }

void TestGiftBoxes::Animate2() {
    // The callback runs later, so it holds a Ref and checks it instead of capturing `this`.
    Engine::Ref<TestGiftBoxes> self(this);
    Play(GiftTestScripts::LetterAnimation::PopAndFollow, [self] {
        TestGiftBoxes* scene = self.Get();
        if (!scene) return;
        if (Engine::ParticleSystem* p = scene->particleSystem.Get()) p->Stop();
        scene->RunTrails();
        scene->PulseText();
    });
}

void TestGiftBoxes::Animate3() {
    Engine::Ref<TestGiftBoxes> self(this);
    Play(GiftTestScripts::LetterAnimation::Grow, [self] {
        if (TestGiftBoxes* scene = self.Get()) {
            scene->RunTrails();
            scene->PulseText();
        }
    });
}

// Ends with the bounce feedback where Animate2 and Animate3 pulse the text.
void TestGiftBoxes::AnimateFade() {
    Engine::Ref<TestGiftBoxes> self(this);
    Play(GiftTestScripts::LetterAnimation::FadeAndFollow, [self] {
        TestGiftBoxes* scene = self.Get();
        if (!scene) return;
        if (Engine::ParticleSystem* p = scene->particleSystem.Get()) p->Stop();
        if (Engine::FeedbackPlayer* player = scene->bounce.Get()) player->PlayFeedbacks();
        scene->RunTrails();
    });
}
#endif
