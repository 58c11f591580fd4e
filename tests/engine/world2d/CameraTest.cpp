/*
 * Checks how a Camera converts between screen pixels, viewport fractions and world units, how
 * large its view is, and which camera counts as the main one. The tests create cameras through
 * MakeCamera inside the fixture's World, and the conversion tests call Screen::SetSize first,
 * since the aspect, and with it the width of the view, follows the screen. Conversions are
 * compared with literal numbers in both directions.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "engine/world2d/Camera.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {
using namespace Engine;

// Near 2000 pixels neighbouring floats are about 0.0001 apart, so 1e-3 leaves room for a few
// rounding steps.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

class CameraTest : public ::testing::Test {
protected:
    Camera* MakeCamera(Vector3 at, float size) {
        auto* go = GameObject::Create("Main Camera");
        go->transform()->localPosition = at;
        auto* cam = go->AddComponent<Camera>();
        cam->orthographicSize = size;
        return cam;
    }
    World world;
};

TEST_F(CameraTest, ConversionsForPhoneAndTabletScreens) {
    struct Case {
        int width, height;
        Vector3 screen;
        Vector3 world;  // camera at (1, 2, -10), orthographic size 5
    };
    // Screen z is the distance in front of the camera: 10 from a camera at z -10 gives world z 0,
    // and 12 gives 2. Pixel 270 of 1080 is a quarter across, so x is 1 + (0.25 - 0.5) x 5.625 = 1
    // - 1.40625.
    const Case cases[] = {
        // 9:16 phone: the view is 10 units tall and 5.625 wide.
        {1080, 1920, {0, 0, 10}, {1 - 2.8125f, 2 - 5, 0}},
        {1080, 1920, {540, 960, 10}, {1, 2, 0}},
        {1080, 1920, {1080, 1920, 10}, {1 + 2.8125f, 2 + 5, 0}},
        {1080, 1920, {270, 1440, 0}, {1 - 1.40625f, 2 + 2.5f, -10}},
        // 3:4 tablet: 10 tall, 7.5 wide.
        {1536, 2048, {0, 2048, 10}, {1 - 3.75f, 7, 0}},
        {1536, 2048, {1152, 512, 12}, {1 + 1.875f, 2 - 2.5f, 2}},
    };
    Camera* cam = MakeCamera({1, 2, -10}, 5);
    for (const auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        std::string what = fmt::format("{}x{} at ({}, {})", c.width, c.height, c.screen.x, c.screen.y);
        EXPECT_NEAR(cam->aspect(), static_cast<float>(c.width) / static_cast<float>(c.height), 1e-6) << what;
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, what);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, what + " back");
        Vector3 viewport{c.screen.x / static_cast<float>(c.width), c.screen.y / static_cast<float>(c.height), c.screen.z};
        ExpectNear(cam->ScreenToViewportPoint(c.screen), viewport, what + " viewport");
        ExpectNear(cam->ViewportToWorldPoint(viewport), c.world, what + " viewport to world");
        ExpectNear(cam->WorldToViewportPoint(c.world), viewport, what + " world to viewport");
    }
}

TEST_F(CameraTest, ViewSizeAndRotation) {
    Screen::SetSize(1080, 1920);
    Camera* cam = MakeCamera({0, 0, -10}, 5);
    // Height seen = 2 x size, width = height x aspect.
    Rect view = cam->ViewRect();
    EXPECT_NEAR(view.Size().y, 10, 1e-4);
    EXPECT_NEAR(view.Size().x, 10 * 0.5625f, 1e-4);
    // The top-right viewport corner, as a decoration placed there would ask for.
    ExpectNear(cam->ViewportToWorldPoint({1, 1, cam->nearClipPlane}), {2.8125f, 5, -9.7f}, "top right");

    // A set aspect overrides the screen's until ResetAspect brings back 1080 / 1920 = 0.5625.
    cam->SetAspect(1);
    EXPECT_FLOAT_EQ(cam->aspect(), 1);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);

    cam->transform()->localRotationZ = 90;  // the view's right now points up in the world
    ExpectNear(cam->ScreenToWorldPoint({1080, 960, 10}), {0, 2.8125f, 0}, "turned");
    ExpectNear(cam->WorldToScreenPoint({0, 2.8125f, 0}), {1080, 960, 10}, "turned back");
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({}, 5);
    Camera* second = MakeCamera({}, 5);
    Camera* helper = MakeCamera({}, 5);
    helper->isMainCamera = false;
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), second) << "re-enabled cameras go to the back";
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    GameObject::Destroy(first->gameObject());
    world.Step();
    EXPECT_EQ(Camera::main(), nullptr);
    // The destroyed and the inactive camera have left the list; the helper is still in it, though
    // it does not qualify as main.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
