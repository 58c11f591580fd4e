// A home background keeps its picture's shape and covers the screen whole, on a phone, a wide
// tablet and a taller phone.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/home/FitToParent.h"

#include <gtest/gtest.h>

namespace {

using Engine::RectTransform;
using Engine::Vector2;

TEST(CoverParentTest, ThePictureKeepsItsShapeAndCoversItsParent) {
    Engine::World world;
    Engine::GameObject* parent = Engine::GameObject::CreateWith<RectTransform>("Screen");
    Engine::GameObject* picture = Engine::GameObject::CreateWith<RectTransform>("Picture", parent);
    auto* pictureRect = static_cast<RectTransform*>(picture->transform());
    pictureRect->Stretch();
    picture->AddComponent<Home::CoverParent>();
    const struct {
        Vector2 screen, picture;
    } cases[] = {
        {{1080, 1920}, {1080, 1920}},  // the phone the pictures are drawn for: as it is
        {{1663, 1247}, {1663, 2956.4446f}},  // a landscape tablet: full width, top and bottom cut off
        {{1080, 2400}, {1350, 2400}},  // a taller phone: full height, the sides cut off
    };
    for (const auto& c : cases) {
        static_cast<RectTransform*>(parent->transform())->SetSizeDelta(c.screen);
        world.Step();
        const Vector2 size = pictureRect->Size();
        EXPECT_NEAR(size.x, c.picture.x, 0.5f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(size.y, c.picture.y, 0.5f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(pictureRect->AnchoredPosition().x, 0, 1e-3f);
        EXPECT_NEAR(pictureRect->AnchoredPosition().y, 0, 1e-3f);
    }
}

// A picture asked to keep its bottom in view on a landscape screen: its bottom on the screen's
// bottom there, its middle on the screen's middle upright.
TEST(CoverParentTest, ALandscapeScreenKeepsThePicturesBottomInView) {
    Engine::World world;
    Engine::GameObject* parent = Engine::GameObject::CreateWith<RectTransform>("Screen");
    Engine::GameObject* picture = Engine::GameObject::CreateWith<RectTransform>("Picture", parent);
    auto* pictureRect = static_cast<RectTransform*>(picture->transform());
    pictureRect->Stretch();
    picture->AddComponent<Home::CoverParent>()->landscapeAlign = 0;
    auto* screen = static_cast<RectTransform*>(parent->transform());
    screen->SetSizeDelta({1920, 1080});
    world.Step();
    EXPECT_NEAR(pictureRect->WorldRect().yMin(), screen->WorldRect().yMin(), 0.5f) << "landscape: bottoms together";
    EXPECT_GT(pictureRect->WorldRect().yMax(), screen->WorldRect().yMax() + 100) << "its top cut off";
    screen->SetSizeDelta({1536, 2048});
    world.Step();
    EXPECT_NEAR(pictureRect->WorldRect().yMin() + pictureRect->WorldRect().yMax(),
                screen->WorldRect().yMin() + screen->WorldRect().yMax(), 0.5f)
        << "upright: middles together";
}

}  // namespace
