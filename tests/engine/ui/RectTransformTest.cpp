/*
 * Places RectTransforms under a 1000 x 2000 canvas and checks where they land in the world and on
 * the screen. The shared fixture supplies the canvas and the world, and helpers build objects and
 * fetch their RectTransform. The tests write anchors, pivot, size delta, position or offsets, then
 * read the result back as a local rect, world corners, a world rect or an anchored position. Later
 * ones convert screen points into a rectangle and move one between parents.
 */
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <cmath>

namespace {
using namespace Engine;
using UiTest::UiFixture;

constexpr float kTol = 1e-3f;

// Compares x and y only, so a wrong z goes unnoticed; the label tells which case or corner failed.
void ExpectNear(Vector3 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
}

// A child of the 1000 x 2000 canvas, whose centre is the world point (500, 1000).
struct PlacementCase {
    const char* name;
    // Inputs: the size delta is added to the span between the anchors, and the anchored position
    // moves the pivot away from the anchors.
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Expected results: the size is the local rect, the two corners are world points.
    Vector2 size, bottomLeft, topRight;
};

// In the first row the anchors meet at (500, 1000), the position moves the pivot to (510, 1020),
// and half of 100 x 50 on each side gives (460, 995) to (560, 1045). In the second the anchors
// span the whole canvas, so a delta of -20 leaves a width of 1000 - 20 = 980.
const PlacementCase kPlacements[] = {
    {"fixed centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {100, 50}, {460, 995}, {560, 1045}},
    {"stretch inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {980, 1960}, {10, 20}, {990, 1980}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {30, 40}, {100, 100}, {30, 40}, {130, 140}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -10}, {200, 100}, {790, 1890}, {990, 1990}},
    {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 300}, {0, 0}, {1000, 300}, {0, 1700}, {1000, 2000}},
    {"pivot top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 100}, {0, 0}, {100, 100}, {500, 900}, {600, 1000}},
};

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    for (const auto& c : kPlacements) {
        auto* o = GameObject::CreateWith<RectTransform>(c.name, canvasObject);
        auto* rt = RectOf(o);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_NEAR(rt->rect().width, c.size.x, kTol) << c.name;
        EXPECT_NEAR(rt->rect().height, c.size.y, kTol) << c.name;
        // The corners run clockwise from the bottom left: bottom-left, top-left, top-right,
        // bottom-right.
        auto corners = rt->GetWorldCorners();
        ExpectNear(corners[0], c.bottomLeft, c.name);
        ExpectNear(corners[1], {c.bottomLeft.x, c.topRight.y}, c.name);
        ExpectNear(corners[2], c.topRight, c.name);
        ExpectNear(corners[3], {c.topRight.x, c.bottomLeft.y}, c.name);
        // Compared without a tolerance: the position must come back exactly as it was set.
        EXPECT_EQ(rt->AnchoredPosition(), c.anchoredPosition) << c.name;
    }
}

// Anchors and pivot stay at their defaults, which put the rectangle's centre on the canvas centre
// (500, 1000).
TEST_F(RectTransformTest, WorldCornersFollowScaleAndRotation) {
    auto* rt = RectOf(GameObject::CreateWith<RectTransform>("Turned", canvasObject));
    rt->SetSizeDelta({100, 50});
    rt->localScale = {2, 2, 1};
    rt->localRotationZ = 90;
    auto c = rt->GetWorldCorners();
    // Local (-50, -25) scaled to (-100, -50), turned a quarter anticlockwise to (50, -100).
    ExpectNear(c[0], {550, 900}, "bottom-left");
    // Local (-50, 25) scales to (-100, 50) and turns to (-50, -100), so the top-left corner ends
    // up at the lower left of the screen.
    ExpectNear(c[1], {450, 900}, "top-left");
    ExpectNear(c[2], {450, 1100}, "top-right");
    ExpectNear(c[3], {550, 1100}, "bottom-right");
    // The turned rectangle covers x 450..550 and y 900..1100. Scaled but not turned it would cover
    // x 400..600 and y 950..1050, and both answers would be reversed.
    EXPECT_TRUE(rt->ContainsWorldPoint({500, 1090}));
    EXPECT_FALSE(rt->ContainsWorldPoint({560, 1000}));
}

TEST_F(RectTransformTest, ChildrenKeepAnchoredPositionsWhenTheParentResizes) {
    auto* parent = RectOf(GameObject::CreateWith<RectTransform>("Parent", canvasObject));
    parent->SetSizeDelta({400, 400});
    auto* child = RectOf(GameObject::CreateWith<RectTransform>("Child", parent->gameObject()));
    child->SetAnchors({1, 1}, {1, 1});
    child->SetPivot({1, 1});
    child->SetSizeDelta({50, 50});
    child->SetAnchoredPosition({-10, -10});
    auto* stretched = RectOf(GameObject::CreateWith<RectTransform>("Grandchild", child->gameObject()));
    // Fills the child with no inset, so its bottom-left corner is the child's own: (790 - 50, 1090
    // - 50).
    stretched->Stretch();

    // Only the parent is touched; child and grandchild must follow without being set again.
    parent->SetSizeDelta({600, 200});
    EXPECT_EQ(child->AnchoredPosition(), Vector2(-10, -10));
    // The parent spans x 200..800, y 900..1100 on screen; the child hugs its top-right.
    ExpectNear(child->GetWorldCorners()[2], {790, 1090}, "child top-right");
    ExpectNear(stretched->GetWorldCorners()[0], {740, 1040}, "grandchild follows");

    // The canvas itself resizes with the screen.
    Screen::SetSize(2000, 1000);
    // The canvas centre is now (1000, 500), so the parent spans x 700..1300 and y 400..600, and
    // the child's corner stays 10 inside its top right.
    world.Step();
    ExpectNear(child->GetWorldCorners()[2], {1290, 590}, "after a screen change");
}

TEST_F(RectTransformTest, MovingThroughTheBaseTransformAgreesWithAnchoredPosition) {
    auto* rt = RectOf(GameObject::CreateWith<RectTransform>("Moved", canvasObject));
    // With both anchors on the canvas's bottom-left corner, which is the world origin, the world
    // position and the anchored position are the same numbers.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPosition({100, 200, 0});
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(100, 200));
    rt->SetAnchoredPosition({5, 6});
    EXPECT_NEAR(rt->Position().x, 5, kTol);
    EXPECT_NEAR(rt->Position().y, 6, kTol);
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsResizeAroundTheAnchors) {
    auto* rt = RectOf(GameObject::CreateWith<RectTransform>("Band", canvasObject));
    rt->SetAnchors({0, 0}, {1, 1});
    // Offsets are measured from the matching anchor corner, so a negative maximum pulls the edge
    // inwards: 1000 - 30 = 970 and 2000 - 40 = 1960.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->OffsetMax(), Vector2(-30, -40));
    Rect world = rt->WorldRect();
    EXPECT_NEAR(world.x, 10, kTol);
    EXPECT_NEAR(world.y, 20, kTol);
    EXPECT_NEAR(world.xMax(), 970, kTol);
    EXPECT_NEAR(world.yMax(), 1960, kTol);

    // The top edge lands at 2000 - 50 = 1950 and the height of 120 extends downwards from there.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 50, 120);
    world = rt->WorldRect();
    EXPECT_NEAR(world.yMax(), 1950, kTol);
    EXPECT_NEAR(world.height, 120, kTol);

    // The 300 is the resulting width, not the size delta; across anchors 1000 apart it takes a
    // delta of -700.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_NEAR(rt->rect().width, 300, kTol);
}

TEST_F(RectTransformTest, ScreenPointsConvertIntoTheRectangle) {
    auto* rt = RectOf(Place("Box", canvasObject, 100, 100, 200, 100));
    Vector2 local;
    // The box covers x 100..300 and y 100..200. The local point counts from its bottom-left
    // corner: (150 - 100, 120 - 100).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {150, 120}, local));
    EXPECT_NEAR(local.x, 50, kTol);
    EXPECT_NEAR(local.y, 20, kTol);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {299, 199}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {301, 150}));
    // A zero scale has no inverse, so the conversion must report failure instead of dividing by
    // zero. Even a point on the line x = 100, to which the box collapses, is not inside.
    rt->localScale = {0, 1, 1};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {150, 120}, local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {100, 120}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPositionWhenAsked) {
    auto* a = RectOf(Place("A", canvasObject, 100, 100, 200, 200));
    auto* b = RectOf(Place("B", canvasObject, 500, 500, 200, 200));
    auto* child = RectOf(Place("Child", a->gameObject(), 10, 10, 20, 20));
    // The child stands at 100 + 10 = 110 in the world. Keeping it there under a parent at 500
    // takes an anchored position of 110 - 500 = -390.
    child->SetParent(b, true);
    ExpectNear(child->GetWorldCorners()[0], {110, 110}, "kept in place");
    EXPECT_EQ(child->AnchoredPosition(), Vector2(-390, -390));
    child->gameObject()->SetParent(a->gameObject());
    // Without keeping the world position the anchored position stays.
    EXPECT_EQ(child->AnchoredPosition(), Vector2(-390, -390));
}

}  // namespace
