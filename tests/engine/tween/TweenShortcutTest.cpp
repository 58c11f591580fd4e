// The shortcuts on engine components, paths, punches and shakes.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/MotionPath.h"
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

// Runs tweens on real components and checks the values they leave there after a known amount of
// virtual time. The fixture owns a World, a panel with a RectTransform and a plain object; a test
// starts tweens, calls StepTenths and reads the component back. Tests that check a midpoint use a
// linear ease, so the number can be worked out by hand. The path tests call MotionPath directly
// without a World, while the shake tests build their own World for each run so that runs can be
// compared.
constexpr float kTol = 1e-3f;

class TweenShortcutTest : public testing::Test {
protected:
    // Members are initialized in this order, so the world exists before the objects below are
    // created. Keep ui before rect and thing before transform too, because each pointer is read
    // from the object above it.
    World world;
    GameObject* ui = GameObject::CreateWith<RectTransform>("panel");
    // The cast is unchecked and relies on CreateWith<RectTransform> having given the panel that
    // type of transform.
    RectTransform* rect = static_cast<RectTransform*>(ui->transform());
    GameObject* thing = GameObject::Create("thing");
    Transform* transform = thing->transform();

    void StepTenths(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.1);
    }
};

TEST_F(TweenShortcutTest, InterfacePropertiesReachTheirEndValues) {
    auto* group = ui->AddComponent<CanvasGroup>();
    auto* image = ui->AddComponent<Image>();
    // Starts the fill empty, so that the linear tween to 1 reads 0.5 at half time.
    image->fillAmount = 0;
    TweenAnchorPos(rect, {100, -50}, 1).SetEase(Ease::Linear);
    TweenSizeDelta(rect, {300, 20}, 1).SetEase(Ease::Linear);
    TweenFade(group, 0, 1).SetEase(Ease::Linear);
    TweenColor(image, {1, 0, 0, 1}, 1).SetEase(Ease::Linear);
    TweenFillAmount(image, 1, 1).SetEase(Ease::Linear);
    StepTenths(5);
    EXPECT_NEAR(rect->AnchoredPosition().x, 50, kTol);
    // Halfway from a default width of 100 to 300 is 200, so this also depends on the default size.
    EXPECT_NEAR(rect->SizeDelta().x, 200, kTol);
    EXPECT_NEAR(group->alpha, 0.5f, kTol);
    EXPECT_NEAR(image->color.g, 0.5f, kTol);
    EXPECT_NEAR(image->fillAmount, 0.5f, kTol);
    StepTenths(5);
    EXPECT_NEAR(rect->AnchoredPosition().y, -50, kTol);
    EXPECT_NEAR(rect->SizeDelta().y, 20, kTol);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(image->fillAmount, 1);
    // The tweens must leave the manager in the same frame in which they end, with no further step.
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenShortcutTest, OneAxisShortcutsLeaveTheOtherAxisAlone) {
    rect->SetAnchoredPosition({7, 9});
    transform->localPosition = {1, 2, 3};
    transform->localScale = {4, 5, 6};
    TweenAnchorPosX(rect, 20, 0.5f);
    TweenLocalMoveY(transform, -2, 0.5f);
    TweenScaleX(transform, 1, 0.5f);
    StepTenths(5);
    // No ease is set here, so only end values are compared. The 9 was never a target and must
    // survive the writes to x.
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{20, 9}));
    EXPECT_EQ(transform->localPosition, (Vector3{1, -2, 3}));
    EXPECT_EQ(transform->localScale, (Vector3{1, 5, 6}));
}

TEST_F(TweenShortcutTest, WorldMoveAndRotateGoThroughTheParent) {
    GameObject* child = GameObject::Create("child", thing);
    // The parent's offset and scale make world and local values differ: world (14, 4) becomes
    // local ((14 - 10) / 2, 4 / 2) = (2, 2).
    transform->localPosition = {10, 0, 0};
    transform->localScale = {2, 2, 1};
    TweenMove(child->transform(), {14, 4, 0}, 1);
    TweenRotate(child->transform(), 90, 1);
    StepTenths(10);
    EXPECT_NEAR(child->transform()->localPosition.x, 2, kTol);
    EXPECT_NEAR(child->transform()->localPosition.y, 2, kTol);
    EXPECT_NEAR(child->transform()->RotationZ(), 90, kTol);
}

TEST_F(TweenShortcutTest, SliderValueRaisesItsEvent) {
    auto* slider = ui->AddComponent<Slider>();
    // Makes room for the end value of 10, and gives each of the ten frames a change of exactly 1.
    slider->SetMaxValue(10);
    int changes = 0;
    slider->onValueChanged.AddListener([&](float) { ++changes; });
    TweenValue(slider, 10, 1).SetEase(Ease::Linear);
    StepTenths(5);
    EXPECT_NEAR(slider->Value(), 5, kTol);
    StepTenths(5);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    // The value goes 1, 2, up to 10, so every frame changes it and raises the event once.
    EXPECT_EQ(changes, 10);
}

TEST_F(TweenShortcutTest, CounterWritesEachWholeNumberOnce) {
    auto* text = ui->AddComponent<Text>();
    std::vector<std::string> seen;
    // The formatter records its own calls, so the list shows how often a number was formatted.
    // Twelve frames pass, yet only five whole numbers occur.
    TweenCounter(text, 0, 4, 1, [&](int n) {
        seen.push_back("x" + std::to_string(n));
        return seen.back();
    }).SetEase(Ease::Linear);
    StepTenths(12);
    EXPECT_EQ(text->GetText(), "x4");
    EXPECT_EQ(seen, (std::vector<std::string>{"x0", "x1", "x2", "x3", "x4"}));
    // Counts downwards, and without a formatter the plain number is written.
    TweenCounter(text, 10, 7, 0.3f);
    StepTenths(3);
    EXPECT_EQ(text->GetText(), "7");
}

TEST_F(TweenShortcutTest, TypewriterRevealsCharactersThenShowsAll) {
    auto* text = ui->AddComponent<Text>();
    text->SetText("Hello there");  // 11 characters
    Tween t = TweenTypewriter(text, 1.1f);
    StepTenths(1);
    // 11 characters in 1.1 s is one character for each frame of 0.1 s.
    EXPECT_EQ(text->maxVisibleCharacters, 1);
    StepTenths(4);
    EXPECT_EQ(text->maxVisibleCharacters, 5);
    StepTenths(6);
    // The limit ends at INT_MAX and not at 11, so no cut stays on the text once the reveal is
    // over.
    EXPECT_EQ(text->maxVisibleCharacters, INT_MAX);
    // Speed-based: characters per second.
    Tween fast = TweenTypewriter(text, 22).SetSpeedBased();
    // The second argument is now a speed: 22 characters per second for 0.3 s is 6.6, and only the
    // 6 whole characters show.
    StepTenths(3);
    EXPECT_EQ(text->maxVisibleCharacters, 6);
    EXPECT_NEAR(fast.Duration(), 0.5f, kTol);
}

TEST_F(TweenShortcutTest, TextRevealCountsCodePointsNotBytes) {
    auto* text = ui->AddComponent<Text>();
    // Four code points but seven bytes in UTF-8 (2 + 1 + 1 + 3). Counting bytes, a quarter of the
    // time would give 1.75 and cut the first letter in half.
    TweenText(text, "çay€", 0.4f);
    StepTenths(1);
    EXPECT_EQ(text->GetText(), "ç");
    StepTenths(2);
    EXPECT_EQ(text->GetText(), "çay");
    StepTenths(1);
    EXPECT_EQ(text->GetText(), "çay€");
}

TEST_F(TweenShortcutTest, SpriteFadeAndColor) {
    auto* sprite = thing->AddComponent<SpriteRenderer>();
    TweenFade(sprite, 0, 1).SetEase(Ease::Linear);
    StepTenths(5);
    EXPECT_NEAR(sprite->color.a, 0.5f, kTol);
    // The fade still has 0.5 s to run, so both tweens write alpha up to the same last frame. The
    // fade heads for 0 and the color tween for 1; the check below expects the later tween's value
    // to stand.
    TweenColor(sprite, {0, 0, 0, 1}, 0.5f).SetEase(Ease::Linear);
    StepTenths(5);
    EXPECT_EQ(sprite->color, (Color{0, 0, 0, 1}));
}

TEST_F(TweenShortcutTest, RectTransformKeyIsTheSameThroughEitherPointerType) {
    TweenAnchorPos(rect, {1, 1}, 1);
    // Tweens are looked up by target, so the base pointer has to find what was started through the
    // derived one.
    Transform* asBase = rect;
    EXPECT_TRUE(TweenManager::IsTweening(asBase));
    EXPECT_EQ(TweenManager::Kill(rect), 1);
}

TEST_F(TweenShortcutTest, ComponentDestroyedAloneStopsItsTween) {
    auto* group = ui->AddComponent<CanvasGroup>();
    Tween t = TweenFade(group, 0, 1);
    StepTenths(2);
    GameObject::Destroy(group);
    // Only 0.4 s of the 1 s fade has passed by the end, so the tween cannot have stopped by
    // completing.
    StepTenths(2);
    EXPECT_FALSE(t.IsActive());
}

// Paths.

TEST(MotionPathTest, LinearPathIsWalkedAtAnEvenSpeed) {
    MotionPath path = MotionPath::Build({0, 0, 0}, {{1, 0, 0}, {1, 3, 0}}, PathType::Linear);
    EXPECT_FLOAT_EQ(path.Length(), 4);
    // The legs are 1 and 3 long. A share of 0.25 is distance 1, the corner; 0.625 is distance 2.5,
    // which is 1.5 up the second leg.
    EXPECT_EQ(path.PointAt(0.25f), (Vector3{1, 0, 0}));
    Vector3 mid = path.PointAt(0.625f);
    EXPECT_NEAR(mid.x, 1, kTol);
    EXPECT_NEAR(mid.y, 1.5f, kTol);
    EXPECT_EQ(path.PointAt(1), (Vector3{1, 3, 0}));
}

TEST(MotionPathTest, BezierSegmentFollowsItsControlPoints) {
    // A symmetric arch: its top is at the middle of its length, 0.75 of the control height.
    MotionPath path = MotionPath::Build({0, 0, 0}, {{0, 4, 0}, {4, 4, 0}, {4, 0, 0}}, PathType::CubicBezier, 50);
    Vector3 top = path.PointAt(0.5f);
    EXPECT_NEAR(top.x, 2, 1e-2f);
    EXPECT_NEAR(top.y, 3, 1e-2f);
    EXPECT_EQ(path.End(), (Vector3{4, 0, 0}));
    // Evenly spaced shares give (nearly) evenly spaced points along the arc.
    float first = Vector3::Distance(path.PointAt(0), path.PointAt(0.1f));
    // Stepping the raw curve parameter would cover about 1.09 in the first tenth but only 0.60
    // just before the top, so this fails unless shares are measured by length.
    float later = Vector3::Distance(path.PointAt(0.4f), path.PointAt(0.5f));
    EXPECT_NEAR(first, later, first * 0.05f);
}

TEST(MotionPathTest, CatmullRomPassesThroughItsWaypoints) {
    MotionPath path = MotionPath::Build({0, 0, 0}, {{2, 2, 0}, {4, 0, 0}, {6, 2, 0}}, PathType::CatmullRom, 20);
    for (Vector3 w : {Vector3{2, 2, 0}, Vector3{4, 0, 0}}) {
        float closest = 1e9f;
        // The share at which a waypoint is reached is not known beforehand, so the whole path is
        // probed. It is a little over 8.5 long, which puts the probes about 0.005 apart, well
        // within the 0.02 allowed.
        for (int i = 0; i <= 2000; ++i) closest = std::min(closest, Vector3::Distance(path.PointAt(i / 2000.0f), w));
        EXPECT_LT(closest, 0.02f);
    }
}

TEST(MotionPathTest, BezierPointsNotInThreesAreReported) {
    ScopedLogCapture capture;
    MotionPath path = MotionPath::Build({0, 0, 0}, {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {5, 5, 5}}, PathType::CubicBezier);
    EXPECT_TRUE(capture.Contains("not a whole number of segments", LogLevel::Warning));
    // Three points make one segment, and the fourth, (5, 5, 5), is dropped with the warning.
    EXPECT_EQ(path.SegmentCount(), 1u);
    EXPECT_EQ(path.End(), (Vector3{1, 0, 0}));
    // Even with too few points for one segment, the path still has to end at the last point given.
    MotionPath tooShort = MotionPath::Build({0, 0, 0}, {{3, 0, 0}}, PathType::CubicBezier);
    EXPECT_EQ(tooShort.End(), (Vector3{3, 0, 0}));
}

TEST_F(TweenShortcutTest, PathTweenStartsWhereTheTransformIsAndFacesAlong) {
    transform->localPosition = {0, 0, 0};
    PathOptions options;
    options.type = PathType::Linear;
    options.orientToPath = true;
    TweenPath(transform, {{0, 2, 0}, {-2, 2, 0}}, 1, options).SetEase(Ease::Linear);
    StepTenths(3);
    // The path is 4 long, so 0.3 s is 1.2 up the first leg, heading 90 degrees. At 0.8 s the
    // distance is 3.2, or 1.2 along the leg to the left.
    EXPECT_NEAR(transform->localPosition.y, 1.2f, kTol);
    EXPECT_NEAR(transform->localRotationZ, 90, 0.01f);
    StepTenths(5);
    EXPECT_NEAR(transform->localPosition.x, -1.2f, kTol);
    // Brings the angle into the range from 0 to 360, so that -180 and 180 count as the same
    // heading.
    EXPECT_NEAR(std::fmod(transform->localRotationZ + 360, 360), 180, 0.01f);
    StepTenths(2);
    EXPECT_EQ(transform->localPosition, (Vector3{-2, 2, 0}));
}

TEST_F(TweenShortcutTest, SpeedBasedPathTakesItsLengthOverTheSpeed) {
    Tween t = TweenLocalPath(transform, {{3, 0, 0}, {3, 4, 0}}, 7).SetSpeedBased().SetEase(Ease::Linear);
    // Length 3 + 4 at speed 7 takes 1 s; half of that is distance 3.5, which is 0.5 up the second
    // leg.
    StepTenths(5);
    EXPECT_NEAR(transform->localPosition.x, 3, kTol);
    EXPECT_NEAR(transform->localPosition.y, 0.5f, kTol);
    EXPECT_NEAR(t.Duration(), 1, kTol);
}

// Punches and shakes.

TEST_F(TweenShortcutTest, PunchSwingsOutAndComesBackToRest) {
    transform->localScale = {1, 1, 1};
    Tween t = PunchScale(transform, {0.5f, 0.5f, 0}, 1, {4, 0});
    world.Step(0.05);
    EXPECT_GT(transform->localScale.x, 1);
    float lowest = 10;
    // Runs to 1.55 s, well past the 1 s punch, so the minimum covers the whole swing and the rest
    // after it.
    for (int i = 0; i < 30; ++i) {
        world.Step(0.05);
        lowest = std::min(lowest, transform->localScale.x);
    }
    EXPECT_GE(lowest, 1 - 1e-5f);  // no elasticity: never swings below the start
    world.Step(0.05);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(transform->localScale, (Vector3{1, 1, 1}));
}

TEST_F(TweenShortcutTest, ElasticPunchSwingsBothWays) {
    // Same first option as the scale punch, but with elasticity 1, which must carry the rotation
    // past rest to the other side.
    PunchRotation(transform, 30, 1, {4, 1});
    float lowest = 0;
    float highest = 0;
    for (int i = 0; i < 20; ++i) {
        world.Step(0.05);
        lowest = std::min(lowest, transform->localRotationZ);
        highest = std::max(highest, transform->localRotationZ);
    }
    EXPECT_GT(highest, 10);
    EXPECT_LT(lowest, -5);
    EXPECT_FLOAT_EQ(transform->localRotationZ, 0);
}

// Records one seeded shake around (5, 5, 0) in a World of its own, so nothing carries over between
// calls. Twenty steps fill the 1 s, and the 21st sample shows the position at rest.
std::vector<Vector3> ShakeSamples(uint32_t seed) {
    World world;
    GameObject* go = GameObject::Create("shaken");
    go->transform()->localPosition = {5, 5, 0};
    ShakeSettings settings;
    settings.seed = seed;
    ShakePosition(go->transform(), 1, {2, 1, 0}, settings);
    std::vector<Vector3> samples;
    for (int i = 0; i < 21; ++i) {
        world.Step(0.05);
        samples.push_back(go->transform()->localPosition);
    }
    return samples;
}

TEST(TweenShakeTest, SameSeedShakesTheSameWayAndEndsAtRest) {
    auto a = ShakeSamples(42);
    auto b = ShakeSamples(42);
    auto c = ShakeSamples(43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a.back(), (Vector3{5, 5, 0}));
    // Measured against the strength, each jump lies on the unit circle scaled by the fade.
    float early = 0;
    float late = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // The strength is 2 in x and 1 in y, so only x is divided to bring both to a unit circle.
        float dx = (a[i].x - 5) / 2;
        float dy = a[i].y - 5;
        float size = std::sqrt(dx * dx + dy * dy);
        EXPECT_LE(size, 1 + 1e-4f);
        // The first eight samples reach 0.4 s. A fade of 1 minus the elapsed share gives 0.9 at
        // 0.1 s and at most 0.55 from 0.45 s on.
        float& bucket = i < 8 ? early : late;
        bucket = std::max(bucket, size);
    }
    EXPECT_NEAR(early, 0.9f, 1e-3f);  // the first jump, at a tenth of the way
    EXPECT_LT(late, 0.55f);           // fading out
}

TEST(TweenShakeTest, UnseededShakesFollowTheManagersSeed) {
    auto run = [](uint32_t managerSeed) {
        World world;
        // Set again in every run and before the shake is made, so that both runs with 7 start from
        // the same random state.
        TweenManager::Instance().SetRandomSeed(managerSeed);
        GameObject* go = GameObject::Create("shaken");
        ShakeRotation(go->transform(), 1, 20);
        world.Step(0.15);
        return go->transform()->localRotationZ;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

}  // namespace
}  // namespace Engine
