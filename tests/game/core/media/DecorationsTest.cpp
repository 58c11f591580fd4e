/*
 * Drives the sway, pulse, sun, bird and spawner components through simulated frames and checks
 * what they leave on transforms, colours, particles and the log. The fixture fixes the screen size
 * and the random seed first, so sizes and random draws repeat from run to run. Several tests build
 * their object inactive, add and set up its components, and only then activate it, because
 * activation is what starts the animation. They then note the game time and either step to fixed
 * offsets from it or sample frame after frame and keep the extremes.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/world2d/Camera.h"
#include "engine/world2d/Collider2D.h"
#include "engine/world2d/ParticleSystem.h"
#include "engine/world2d/Rigidbody2D.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/core/media/DecorationRandom.h"
#include "game/core/media/ParchuteSpawnerPoint.h"
#include "game/core/media/RotateAndScale.h"
#include "game/core/media/RotateAndShine.h"
#include "game/core/media/SpringSunScript.h"
#include "game/core/media/SummperBirdController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using Engine::GameObject;
namespace Random = Media::DecorationRandom;

class DecorationsTest : public ::testing::Test {
protected:
    // world_ is a member, so it already exists when this body runs. The 1080 x 1920 screen gives
    // the aspect 0.5625 that the sun and bird tests multiply by.
    DecorationsTest() {
        Engine::Screen::SetSize(1080, 1920);
        Random::SetSeed(20240601);
    }
    // Steps until `seconds` of game time have passed since `from`.
    void StepTo(double from, double seconds) {
        // Time is a sum of frame steps, so the 1e-6 slack counts a total that lands a hair below
        // the target as reached instead of costing one more frame. Measuring from `from` keeps the
        // overshoot of one call from adding to the next.
        world_.StepUntil([&] { return Engine::Time::time() - from >= seconds - 1e-6; }, 100000);
    }
    // No view size is set here: the tests rely on the camera's default giving a view 10 units high
    // around the origin, so 5.625 wide on this screen.
    Engine::Camera* MakeCamera() {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->transform()->localPosition = {0, 0, -10};
        return camera->AddComponent<Engine::Camera>();
    }

    Engine::World world_;
};

TEST_F(DecorationsTest, RandomRangesLeaveOutTheUpperBoundOfWholeNumbers) {
    std::set<int> tilts;
    // With ten possible values and 5000 draws, a missing value is practically impossible, so the
    // ends and the size of the set describe the range itself.
    for (int i = 0; i < 5000; ++i) tilts.insert(Random::Range(-5, 5));
    EXPECT_EQ(*tilts.begin(), -5);
    EXPECT_EQ(*tilts.rbegin(), 4) << "a sway never tilts +5 degrees";
    EXPECT_EQ(tilts.size(), 10u);
    for (int i = 0; i < 1000; ++i) {
        // Unlike the whole-number overload, a fractional draw may equal its upper bound, so both
        // ends are accepted.
        const float f = Random::Range(0.5f, 0.75f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 0.75f);
    }
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
}

TEST_F(DecorationsTest, RotateAndScalePulsesFourHalfSwingsThenRestsAndStopsWhenInactive) {
    GameObject* badge = GameObject::Create("Badge", nullptr, false);
    auto* pulse = badge->AddComponent<RotateAndScale>();
    // A scale other than 1 before activation makes the reset visible.
    badge->transform()->localScale = {3, 3, 3};
    badge->SetActive(true);
    EXPECT_EQ(badge->transform()->localScale.x, 1) << "reset when it starts";
    const double start = Engine::Time::time();
    struct Point {
        double at;
        float scale;
    };
    // Each half swing lasts 0.5 s: up at 0.5, down at 1.0, up at 1.5, down at 2.0. The scale then
    // rests at 1 until 4.0, and 4.5 is the first peak of the next cycle, so a whole cycle takes 4
    // s. The points must stay in rising order because StepTo only moves forward.
    for (Point p : {Point{0.5, 1.25f}, Point{1.0, 1}, Point{1.5, 1.25f}, Point{2.0, 1}, Point{3.0, 1}, Point{3.9, 1},
                    Point{4.5, 1.25f}, Point{5.0, 1}}) {
        StepTo(start, p.at);
        EXPECT_NEAR(badge->transform()->localScale.x, p.scale, 0.01f) << "at " << p.at << " s";
        EXPECT_FLOAT_EQ(badge->transform()->localRotationZ, 0) << "a zero rotation only pulses";
    }

    // This is about 5 s in, after two of the second cycle's four half swings, so a pulse that was
    // not stopped would still own a tween.
    badge->SetActive(false);
    EXPECT_FALSE(Engine::TweenManager::IsTweening(badge->transform()));
    const float frozen = badge->transform()->localScale.x;
    world_.StepFor(1);
    EXPECT_EQ(badge->transform()->localScale.x, frozen);

    // Set while inactive, so the pulse built on activation picks it up. Rotation and scale then
    // peak together at 0.5 s.
    pulse->toRotation = {0, 0, 12};
    badge->SetActive(true);
    const double again = Engine::Time::time();
    StepTo(again, 0.5);
    EXPECT_NEAR(badge->transform()->localRotationZ, 12, 0.1f);
    EXPECT_NEAR(badge->transform()->localScale.y, 1.25f, 0.01f);
}

TEST_F(DecorationsTest, RotateAndShineFadesInThenSwaysWithinItsTiltAndBreathesUntilStopped) {
    GameObject* canvas = GameObject::CreateWith<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    GameObject* shine = GameObject::CreateWith<Engine::RectTransform>("Shine", canvas, false);
    // One full turn plus 30 degrees, so the wrapped start rotation must read 390 - 360 = 30.
    shine->transform()->SetRotationZ(390);
    auto* image = shine->AddComponent<Engine::Image>();
    auto* component = shine->AddComponent<RotateAndShine>();
    shine->SetActive(true);
    EXPECT_FLOAT_EQ(component->initRotation.z, 30) << "kept in 0..360";
    EXPECT_FLOAT_EQ(image->color.a, 0);

    const double start = Engine::Time::time();
    StepTo(start, 0.5);
    EXPECT_GT(image->color.a, 0.3f);
    EXPECT_LT(image->color.a, 1);
    // The fade has to be over by now, because the loop requires full opacity on each frame.
    StepTo(start, 1.05);
    // The extremes start from the neutral pose, tilt 0 and scale 1, so they can only widen.
    float lowestTilt = 0, highestTilt = 0, lowestScale = 1, highestScale = 1;
    while (Engine::Time::time() - start < 60) {
        world_.Step();
        ASSERT_NEAR(image->color.a, 1, 1e-4f) << "with the default opacities the shimmer keeps it opaque";
        // The sway stays between about 25 and 34 degrees, far from the 0/360 wrap, so a plain
        // difference gives the tilt.
        const float tilt = shine->transform()->RotationZ() - 30;
        lowestTilt = std::min(lowestTilt, tilt);
        highestTilt = std::max(highestTilt, tilt);
        lowestScale = std::min(lowestScale, shine->transform()->localScale.y);
        highestScale = std::max(highestScale, shine->transform()->localScale.y);
        ASSERT_FLOAT_EQ(shine->transform()->localScale.x, 1);
    }
    // The outer limits follow from a whole-number draw of -5 up to but not including 5. The inner
    // limits, below -3 and below 0.75, only show that the minute of samples really reached that
    // far.
    EXPECT_GE(lowestTilt, -5.001f);
    EXPECT_LT(lowestTilt, -3) << "it sways the other way too";
    EXPECT_LE(highestTilt, 4.001f) << "never +5";
    EXPECT_GE(lowestScale, 0.6f - 1e-4f);
    EXPECT_LT(lowestScale, 0.75f) << "each breath goes down to 0.6 .. 0.75";
    EXPECT_LE(highestScale, 1 + 1e-4f);

    shine->SetActive(false);
    EXPECT_FLOAT_EQ(image->color.a, 0);
    // The fade runs on the image and the sway on the transform, so each target is checked for
    // leftover tweens.
    EXPECT_FALSE(Engine::TweenManager::IsTweening(image));
    EXPECT_FALSE(Engine::TweenManager::IsTweening(shine->transform()));
    shine->SetActive(true);
    // The sway was cut off at some tilt, so reading exactly 30 shows that the recorded rotation is
    // restored and not the one it stopped at.
    EXPECT_FLOAT_EQ(shine->transform()->RotationZ(), 30) << "starts over from its first rotation";
}

TEST_F(DecorationsTest, SpringSunStandsAtTheTopRightOfTheViewAndSwaysAndFadesForItsLife) {
    // The sun is placed from the camera's view, so the camera has to exist first.
    Engine::Camera* camera = MakeCamera();
    GameObject* sun = CreateSpringSun("Decorations/Sun");
    // Viewport point (1, 1) is the top right corner: half the view's height is 5 and half its
    // width is 5 * 0.5625 = 2.8125. The depth is that of the near plane.
    const Engine::Vector3 corner = camera->ViewportToWorldPoint({1, 1, camera->nearClipPlane});
    EXPECT_FLOAT_EQ(sun->transform()->Position().x, 5 * 0.5625f);
    EXPECT_FLOAT_EQ(sun->transform()->Position().y, 5);
    EXPECT_FLOAT_EQ(sun->transform()->Position().z, corner.z);

    auto* script = sun->GetComponent<SpringSunScript>();
    auto* sprite = sun->GetComponent<Engine::SpriteRenderer>();
    const double start = Engine::Time::time();
    float widest = 0;
    bool turned = false;
    // Three sway durations are long enough to show that the tweens are still running when a single
    // pass would have ended.
    while (Engine::Time::time() - start < script->rotationDuration * 3) {
        world_.Step();
        const float angle = sun->transform()->localRotationZ;
        widest = std::max(widest, std::fabs(angle));
        turned = turned || std::fabs(angle) > 0.5f;
        ASSERT_GE(sprite->color.a, 0.5f - 1e-4f);
    }
    EXPECT_TRUE(turned);
    EXPECT_LE(widest, 10.001f) << "a sway of at most 10 degrees";
    EXPECT_TRUE(Engine::TweenManager::IsTweening(sun->transform(), true)) << "endless";
    EXPECT_TRUE(Engine::TweenManager::IsTweening(sprite, true));

    // The first sun's fade is already somewhere in its cycle. A new sun starts at a known moment,
    // so one fade duration ends at 0.5 and two end back at 1.
    GameObject* second = CreateSpringSun("Decorations/Sun");
    auto* fade = second->GetComponent<Engine::SpriteRenderer>();
    const double fadeStart = Engine::Time::time();
    StepTo(fadeStart, script->fadeDuration);
    EXPECT_NEAR(fade->color.a, 0.5f, 0.01f);
    StepTo(fadeStart, script->fadeDuration * 2);
    EXPECT_NEAR(fade->color.a, 1, 0.01f) << "yoyo back to full";
}

TEST_F(DecorationsTest, BirdFlocksComeFromEitherSideAtTwoDepthsWithTheirWaits) {
    MakeCamera();
    GameObject* flock = GameObject::Create("Birds", nullptr, false);
    flock->transform()->localPosition = {0, 0, 4};
    auto* particles = flock->AddComponent<Engine::ParticleSystem>();
    // The particles must be started by the controller, not by their own activation.
    particles->main.playOnAwake = false;
    auto* birds = flock->AddComponent<SummperBirdController>();
    birds->minY = -0.5f;
    birds->maxY = 2.5f;
    flock->SetActive(true);
    const float view = 10 * 0.5625f;
    EXPECT_FLOAT_EQ(birds->verticalHeightSeen, 10);
    EXPECT_FLOAT_EQ(birds->verticalWidthSeen, view);
    // Two thirds of the 5.625 view is 3.75 from the centre, beyond the half width of 2.8125, so a
    // flock starts outside the view.
    EXPECT_FLOAT_EQ(std::fabs(birds->posX), view * 2 / 3);

    // One row per depth: the method that picks it and the ranges it must give. Heights assume minY
    // -0.5 and maxY 2.5, and waits are whole seconds with both ends included.
    struct Depth {
        void (SummperBirdController::*make)();
        float yMin, yMax, sizeMin, sizeMax, speedMin, speedMax;
        int waitMin, waitMax;
    };
    for (Depth d : {Depth{&SummperBirdController::MakeMiddle, -0.5f, 1.5f, 0.03f, 0.06f, 0.75f, 1.15f, 8, 14},
                    Depth{&SummperBirdController::MakeFar, 0.75f, 2.5f, 0.01f, 0.02f, 0.25f, 0.35f, 15, 22},
                    Depth{&SummperBirdController::MakeNear, -0.5f, 0, 0.1f, 0.2f, 1.5f, 2, 8, 14}}) {
        std::set<int> waits;
        // A depth has at most eight possible waits, so 300 draws reach both ends of its range.
        for (int i = 0; i < 300; ++i) {
            birds->ToggleSide();
            (birds->*d.make)();
            const float wait = birds->intervalTime;
            ASSERT_EQ(wait, std::floor(wait)) << "whole seconds";
            waits.insert(static_cast<int>(wait));
            ASSERT_GE(birds->posY, d.yMin);
            ASSERT_LE(birds->posY, d.yMax);
            EXPECT_FLOAT_EQ(particles->main.startSize.min, d.sizeMin);
            EXPECT_FLOAT_EQ(particles->main.startSize.max, d.sizeMax);
            // The side only flips the sign. A middle flock from the left has min -0.75 and max
            // -1.15, so `min` holds the slower speed, not the smaller number.
            const float sign = birds->fromRight ? 1.f : -1.f;
            EXPECT_FLOAT_EQ(particles->velocityOverLifetime.z.min, sign * d.speedMin);
            EXPECT_FLOAT_EQ(particles->velocityOverLifetime.z.max, sign * d.speedMax);
        }
        EXPECT_EQ(*waits.begin(), d.waitMin);
        EXPECT_EQ(*waits.rbegin(), d.waitMax);
    }

    // The cycle itself: each flock starts from its side (a new height each time), and the
    // next follows after the wait its depth chose.
    flock->SetActive(false);
    // The direct calls above overwrote the controller's fields, so switching it off and on begins
    // a fresh cycle.
    flock->SetActive(true);
    struct Flock {
        double at;
        float wait;
    };
    // The first flock starts on activation, before the loop can notice it, so it is recorded here.
    std::vector<Flock> flocks{{Engine::Time::time(), birds->intervalTime}};
    int fromRight = 0;
    Engine::Vector3 last = flock->transform()->Position();
    const double start = Engine::Time::time();
    while (Engine::Time::time() - start < 300) {
        world_.Step();
        const Engine::Vector3 now = flock->transform()->Position();
        // The flock's transform moves only when a new flock starts. Two in a row may share a side
        // and so the same x, which is why y is compared too.
        if (now.x == last.x && now.y == last.y) continue;
        last = now;
        flocks.push_back({Engine::Time::time(), birds->intervalTime});
        const bool right = now.x > 0;
        fromRight += right;
        EXPECT_EQ(right, birds->fromRight);
        EXPECT_FLOAT_EQ(std::fabs(now.x), view * 2 / 3);
        EXPECT_FLOAT_EQ(now.z, 4);
        EXPECT_TRUE(particles->isPlaying());
        EXPECT_TRUE(particles->main.startRotation3D);
        EXPECT_FLOAT_EQ(particles->main.startRotationX.min, right ? 3.15f : 0.f);
        EXPECT_FLOAT_EQ(particles->main.startRotationZ.min, right ? -3.15f : 0.f);
        const float wait = birds->intervalTime;
        EXPECT_TRUE((wait >= 8 && wait <= 14) || (wait >= 15 && wait <= 22)) << wait;
    }
    // Even if each wait were the longest, 22 s, 300 s would hold 13 flocks.
    ASSERT_GE(flocks.size(), 300u / 22);
    for (size_t i = 1; i < flocks.size(); ++i) {
        // The gap before a flock is the wait chosen by the one before it, give or take two frames
        // at 60 a second.
        EXPECT_NEAR(flocks[i].at - flocks[i - 1].at, flocks[i - 1].wait, 2.0 / 60) << "flock " << i;
    }
    EXPECT_GT(fromRight, 0);
    // The first entry was not counted in fromRight, so size - 1 is the number of flocks counted.
    // Staying below it means at least one came from the left.
    EXPECT_LT(fromRight, static_cast<int>(flocks.size()) - 1);
}

TEST_F(DecorationsTest, TheSpawnerPointReportsOnlyThePlaneLeavingIt) {
    GameObject* point = GameObject::Create("ParachutePoint");
    point->transform()->localPosition = {1, 2, 0};
    point->AddComponent<Engine::BoxCollider2D>()->size = {1, 1};
    point->AddComponent<ParchuteSpawnerPoint>();
    auto makeFlyer = [](const char* name, const char* tag) {
        GameObject* flyer = GameObject::Create(name);
        flyer->SetTag(tag);
        flyer->transform()->localPosition = {1, 2, 0};
        flyer->AddComponent<Engine::BoxCollider2D>()->size = {1, 1};
        flyer->AddComponent<Engine::Rigidbody2D>();
        return flyer;
    };
    GameObject* plane = makeFlyer("Plane", "Plane");
    GameObject* cloud = makeFlyer("Cloud", "Cloud");
    // Point and flyers start on the same spot. These frames let the overlap register, since
    // without it there is nothing to leave.
    world_.StepFor(0.1);
    Engine::ScopedLogCapture log;
    // The cloud leaves first, while the log is still empty. After the plane has left, an empty log
    // could no longer prove anything.
    cloud->transform()->localPosition = {9, 9, 0};
    world_.StepFor(0.1);
    EXPECT_TRUE(log.Sink().Entries().empty()) << "any other tag is ignored";
    plane->transform()->localPosition = {-9, 9, 0};
    world_.StepFor(0.1);
    // The position logged is the point's own (1, 2, 0), not the plane's.
    EXPECT_TRUE(log.Contains("ParachutePoint (1.00, 2.00, 0.00)", Engine::LogLevel::Info));
}

}  // namespace
