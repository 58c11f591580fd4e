/*
 * Flies each butterfly from an endless coroutine that OnEnable picks: FlyByScreen crosses from one
 * side to the other, FlyLandFly comes in, rests and leaves. Each round draws a new variant, size
 * and set of points, then pairs Play, which moves the wings, with Fly, which moves the whole
 * object. Fly gives `duration` to the path tween and the routine then waits that same `duration`,
 * so the field may change only between flights. ButterfyManager sets variants and places for its
 * list once, then destroys its own object. CreateButterfly builds a butterfly from its parts and
 * sets it going.
 */
#include "game/board/overlays/Butterflies.h"

#include "engine/core/GameObject.h"
#include "engine/tween/MotionPath.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/core/data/GameConstants.h"
#include "game/core/media/DecorationRandom.h"

#include <algorithm>
#include <cmath>

using Media::DecorationRandom::Range;

namespace {

// The four colour variants: each part's label picks its tint.
Engine::Color TintOf(const std::string& label) {
    // Each row holds one variant as left wing, right wing and body; the two wings share a tint and
    // the body is darker.
    static const std::vector<std::pair<std::string, Engine::Color>> tints = {
        {"Layer_1", {0.98f, 0.62f, 0.18f, 1}}, {"Layer_2", {0.98f, 0.62f, 0.18f, 1}}, {"Layer_3", {0.36f, 0.25f, 0.2f, 1}},
        {"Layer_5", {0.26f, 0.62f, 0.90f, 1}}, {"Layer_4", {0.26f, 0.62f, 0.90f, 1}}, {"Layer_6", {0.2f, 0.2f, 0.35f, 1}},
        {"Layer_9", {0.95f, 0.45f, 0.65f, 1}}, {"Layer_7", {0.95f, 0.45f, 0.65f, 1}}, {"Layer_8", {0.4f, 0.2f, 0.3f, 1}},
        {"Layer_10", {0.55f, 0.8f, 0.35f, 1}}, {"Layer_12", {0.55f, 0.8f, 0.35f, 1}}, {"Layer_11", {0.25f, 0.35f, 0.2f, 1}},
    };
    for (const auto& [name, tint] : tints)
        if (name == label) return tint;
    return Engine::Color::White();
}

// Needs a list with at least one entry and a Range that leaves out its upper bound, since the
// index is used unchecked.
template <typename T>
const T& Pick(const std::vector<T>& list) {
    return list[static_cast<size_t>(Range(0, static_cast<int>(list.size())))];
}

}  // namespace

Engine::Vector3 ButterflyController::LeftPoint() { return {Range(-7.f, -5.f), Range(-10.f, 1.5f), 0}; }
Engine::Vector3 ButterflyController::RightPoint() { return {Range(5.f, 7.f), Range(-10.f, 1.5f), 0}; }

// One index picks from all three label lists, so they must run in step: index 1 gives Layer_5,
// Layer_4 and Layer_6, blue wings with a dark body.
void ButterflyController::SetButterflySprites(int index) {
    const size_t i = static_cast<size_t>(index);
    // A negative index turns into a huge size_t, so this one test refuses both ends and leaves the
    // former look untouched.
    if (i >= leftWingLabels.size() || i >= rightWingLabels.size() || i >= bodyLabels.size()) return;
    leftWingLabel_ = leftWingLabels[i];
    if (Engine::SpriteRenderer* wing = leftWing.Get()) wing->color = TintOf(leftWingLabels[i]);
    if (Engine::SpriteRenderer* wing = rightWing.Get()) wing->color = TintOf(rightWingLabels[i]);
    if (Engine::SpriteRenderer* b = body.Get()) b->color = TintOf(bodyLabels[i]);
}

void ButterflyController::ChooseVariant() { SetButterflySprites(Range(0, static_cast<int>(leftWingLabels.size()))); }

void ButterflyController::OnEnable() { StartCoroutine(flyByScreen ? FlyByScreen() : FlyLandFly()); }

void ButterflyController::Play(const char* state) {
    state_ = state;
    // Flapping folds the wings in and out; resting holds them open.
    for (const auto* wing : {&leftWing, &rightWing}) {
        Engine::SpriteRenderer* w = wing->Get();
        if (!w) continue;
        // The old flap loops without end, so it has to go before a new one starts; the flight is a
        // tween on the butterfly's own transform and carries on.
        Engine::TweenManager::Kill(w->transform());
        w->transform()->localScale = {1, 1, 1};
        if (state_ == kFlapping)
            Engine::TweenScaleX(w->transform(), 0.35f, 0.12f).SetLoops(-1, Engine::LoopType::Yoyo);
    }
}

// One cubic curve from the butterfly's place to `to`, its controls set by `from` and `to`.
void ButterflyController::Fly(Engine::Vector3 from, Engine::Vector3 to) {
    // The curve leaves straight up or down and arrives level: from (-6, -8) to (6, 0) the controls
    // are (-6, -4) and (0, 0).
    const Engine::Vector3 c1{from.x, std::min(from.y, to.y) + std::fabs(from.y - to.y) / 2, 0};
    const Engine::Vector3 c2{std::min(from.x, to.x) + std::fabs(from.x - to.x) / 2, to.y, 0};
    Engine::PathOptions options;
    options.type = Engine::PathType::CubicBezier;
    options.resolution = 10;
    options.orientToPath = true;
    options.lookAhead = 0.01f;
    Engine::TweenPath(transform(), {c1, c2, to}, duration, options).SetEase(flyEase);
    ++flights_;
}

Engine::Routine ButterflyController::FlyByScreen() {
    co_await Engine::WaitForSeconds{firstWaitingDuration};
    for (;;) {
        ChooseVariant();
        const float s = Range(0.015f, 0.075f);
        transform()->localScale = {s, s, s};
        const bool leftToRight = Range(0.f, 1.f) < 0.5f;
        const Engine::Vector3 a = leftToRight ? LeftPoint() : RightPoint();
        const Engine::Vector3 b = leftToRight ? RightPoint() : LeftPoint();
        co_await Engine::WaitForSeconds{Range(0.f, 5.f)};
        Play(kFlapping);
        Fly(a, b);
        co_await Engine::WaitForSeconds{duration};
        ChooseVariant();
        // The new length is drawn only after the wait for the old one, so tween and wait agree;
        // the first flight uses the field's starting value.
        duration = Range(5.f, 10.f);
        co_await Engine::WaitForSeconds{Range(3.f, 6.f)};
    }
}

Engine::Routine ButterflyController::FlyLandFly() {
    co_await Engine::WaitForSeconds{firstWaitingDuration};
    for (;;) {
        co_await Engine::WaitForSeconds{Range(1.f, 4.f)};
        const float rest = Range(3.f, 5.f);
        ChooseVariant();
        // `near` switches both the landing list and the size, 0.06 to 0.075 close up against 0.015
        // to 0.025 far away.
        const auto& spots = near ? landingPointsNear : landingPointsFar;
        const float s = near ? Range(0.06f, 0.075f) : Range(0.015f, 0.025f);
        transform()->localScale = {s, s, s};
        // An empty list or an empty reference in it makes the world origin the landing place.
        Engine::Transform* spot = spots.empty() ? nullptr : Pick(spots).Get();
        const Engine::Vector3 land = spot ? spot->Position() : Engine::Vector3{0, 0, 0};
        // Both ends lie on the left, so it leaves on the side it came from.
        const Engine::Vector3 in = LeftPoint();
        const Engine::Vector3 out = LeftPoint();
        Play(kFlapping);
        Fly(in, land);
        co_await Engine::WaitForSeconds{duration};
        Play(kResting);
        co_await Engine::WaitForSeconds{rest};
        Play(kFlapping);
        Fly(land, out);
        co_await Engine::WaitForSeconds{duration};
        duration = Range(4.f, 6.f);
        co_await Engine::WaitForSeconds{Range(1.f, 2.f)};
    }
}

void ButterfyManager::Start() { StartCoroutine(Arrange()); }

Engine::Routine ButterfyManager::Arrange() {
    co_await Engine::WaitForSeconds{0.3f};
    for (size_t k = 0; k < butterflies.size(); ++k) {
        ButterflyController* butterfly = butterflies[k].Get();
        if (!butterfly) continue;
        // The variants go round by list position, so the fifth butterfly looks like the first; an
        // empty entry still uses up its number.
        butterfly->SetButterflySprites(static_cast<int>(k % 4));
        butterfly->transform()->localRotationZ = isLevelEndAnim ? Range(-180.f, 180.f) : Range(-40.f, 40.f);
        const float z = butterfly->transform()->Position().z;
        butterfly->transform()->localPosition = {Range(-1.f, 1.f), 0, z};
    }
    co_await Engine::WaitForSeconds{0.05f};
    co_await Engine::WaitForSeconds{4};
    Engine::GameObject::Destroy(gameObject());
}

ButterflyController* CreateButterfly(Engine::GameObject* parent, bool flyByScreen) {
    Engine::GameObject* object = Engine::GameObject::Create("Butterfly", parent, false);
    auto part = [object](const char* name, const char* sprite, Engine::Vector3 at) {
        Engine::GameObject* child = Engine::GameObject::Create(name, object);
        child->transform()->localPosition = at;
        auto* renderer = child->AddComponent<Engine::SpriteRenderer>();
        renderer->sprite = sprite;
        renderer->sortingLayerName = std::string(GameConstants::LAYER_PLATE_AND_GRID);
        renderer->sortingOrder = 50;
        return renderer;
    };
    auto* left = part("LeftWing", "Board/butterfly_wing.svg", {-0.5f, 0, 0});
    auto* right = part("RightWing", "Board/butterfly_wing.svg", {0.5f, 0, 0});
    right->transform()->localScale = {-1, 1, 1};
    auto* body = part("Body", "Board/butterfly_body.svg", {0, 0, 0});
    auto* butterfly = object->AddComponent<ButterflyController>();
    butterfly->leftWing = left;
    butterfly->rightWing = right;
    butterfly->body = body;
    butterfly->flyByScreen = flyByScreen;
    // OnEnable reads flyByScreen once to choose its routine, so the fields have to be set before
    // this.
    object->SetActive(true);
    return butterfly;
}
