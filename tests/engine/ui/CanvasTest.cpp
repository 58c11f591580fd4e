/*
 * Checks how canvases scale, order, fade, clip and shape what they draw. The tests arrange objects
 * under the fixture's canvas, change public settings and compare the outcome with numbers worked
 * out by hand. Scaling is read after world.Step(), while draw lists, alpha, clip rectangles and
 * meshes are read straight after a change. Panels carry an Image and so appear in the draw and
 * raycast lists; objects made with Place serve as bare containers.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SafeArea.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {
using namespace Engine;
using UiTest::UiFixture;

constexpr float kTol = 1e-3f;

struct ScalerCase {
    const char* name;
    CanvasScaler::ScaleMode mode;
    float match;
    int width, height;
    float dpi;
    float expected;
};

// Reference 1080 x 1920. A taller phone (1080 x 2400) is 1.25 times the reference height.
const ScalerCase kScalerCases[] = {
    {"reference screen", CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.5f, 1080, 1920, 96, 1},
    {"twice the reference", CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.3f, 2160, 3840, 96, 2},
    {"tall, match width", CanvasScaler::ScaleMode::ScaleWithScreenSize, 0, 1080, 2400, 96, 1},
    {"tall, match height", CanvasScaler::ScaleMode::ScaleWithScreenSize, 1, 1080, 2400, 96, 1.25f},
    {"tall, logarithmic blend", CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.5f, 1080, 2400, 96, 1.118034f},
    {"wide and short cancel out", CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.5f, 2160, 960, 96, 1},
    {"constant pixel size", CanvasScaler::ScaleMode::ConstantPixelSize, 0, 1080, 2400, 96, 2},
    {"constant physical size", CanvasScaler::ScaleMode::ConstantPhysicalSize, 0, 1080, 2400, 192, 2},
};

class CanvasTest : public UiFixture {};

TEST_F(CanvasTest, ScalerChoosesTheFactorAndTheCanvasCoversTheScreen) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    // The constant pixel size row takes its factor from here. It stays set for the other rows, so
    // those expecting 1 would fail if it were multiplied in.
    scaler->scaleFactor = 2;
    for (const auto& c : kScalerCases) {
        scaler->uiScaleMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        Screen::SetSize(c.width, c.height);
        Screen::SetDpi(c.dpi);
        world.Step();
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, kTol) << c.name;
        RectTransform* rt = RectOf(canvasObject);
        // The canvas measures itself in its own scaled units: at 1080 x 2400 with factor 1.25 it
        // is 864 wide and 1920 high.
        EXPECT_NEAR(rt->rect().width, c.width / c.expected, 0.01f) << c.name;
        EXPECT_NEAR(rt->rect().height, c.height / c.expected, 0.01f) << c.name;
        // World space stays screen pixels whatever the factor.
        auto corners = rt->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, 0, 0.01f) << c.name;
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 0.01f) << c.name;
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 0.01f) << c.name;
    }
    // Each of the scaler's settings counts at once, on a screen it has already sized for.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->matchWidthOrHeight = 0.5f;
    Screen::SetSize(1080, 1920);
    world.Step();
    EXPECT_NEAR(canvas->ScaleFactor(), 1, kTol);
    // Halving the reference on an unchanged screen must double the factor, as 1080 / 540 and 1920
    // / 960 are both 2. Recomputing only on a change of screen size would leave it at 1.
    scaler->referenceResolution = {540, 960};
    world.Step();
    EXPECT_NEAR(canvas->ScaleFactor(), 2, kTol);
    EXPECT_NEAR(RectOf(canvasObject)->rect().width, 540, 0.01f);
}

TEST_F(CanvasTest, DrawOrderIsCanvasOrderThenHierarchy) {
    auto* a1 = Panel("a1", canvasObject, 0, 0, 10, 10);
    Panel("a2", a1, 0, 0, 10, 10);
    // A nested canvas that does not override sorting gets no batch of its own: m1 is drawn within
    // the parent's batch, after a2 and before a3.
    auto* nested = Place("nested", a1, 0, 0, 10, 10);
    nested->AddComponent<Canvas>();
    Panel("m1", nested, 0, 0, 10, 10);
    auto* overriding = Place("override", a1, 0, 0, 10, 10);
    auto* oc = overriding->AddComponent<Canvas>();
    // Overriding lifts this branch out of the parent's batch, so o1 is drawn after a3 although it
    // stands earlier in the tree.
    oc->overrideSorting = true;
    oc->sortingOrder = 10;
    Panel("o1", overriding, 0, 0, 10, 10);
    Panel("a3", canvasObject, 0, 0, 10, 10);

    auto* otherObject = GameObject::CreateWith<RectTransform>("Other");
    auto* other = otherObject->AddComponent<Canvas>();
    other->sortingOrder = -5;
    Panel("b1", otherObject, 0, 0, 10, 10);
    auto* hidden = Panel("hidden", otherObject, 0, 0, 10, 10);
    hidden->SetActive(false);

    std::vector<std::vector<std::string>> order;
    for (const auto& batch : Canvas::CollectInDrawOrder()) {
        std::vector<std::string> names;
        for (Graphic* g : batch.graphics) names.push_back(g->gameObject()->Name());
        order.push_back(names);
    }
    std::vector<std::vector<std::string>> expected{{"b1"}, {"a1", "a2", "m1", "a3"}, {"o1"}};
    EXPECT_EQ(order, expected);

    // The pointer tests the same list from the top down.
    std::vector<std::string> hits;
    for (Graphic* g : Canvas::CollectRaycastOrder()) hits.push_back(g->gameObject()->Name());
    EXPECT_EQ(hits, (std::vector<std::string>{"o1", "a3", "m1", "a2", "a1", "b1"}));

    // A disabled canvas hides its branch.
    oc->SetEnabled(false);
    EXPECT_EQ(Canvas::CollectInDrawOrder().size(), 2u);
}

// The order the pointer tests is kept between changes; each kind of change is seen at once.
TEST_F(CanvasTest, TheRaycastOrderFollowsEveryChangeOfTheInterface) {
    auto hits = [] {
        std::string names;
        for (Graphic* g : Canvas::CollectRaycastOrder()) names += g->gameObject()->Name() + " ";
        return names;
    };
    GameObject* a = Panel("a", canvasObject, 0, 0, 10, 10);
    GameObject* b = Panel("b", canvasObject, 0, 0, 10, 10);
    GameObject* c = Panel("c", canvasObject, 0, 0, 10, 10);
    auto* otherObject = GameObject::CreateWith<RectTransform>("Other");
    auto* other = otherObject->AddComponent<Canvas>();
    other->sortingOrder = 5;
    GameObject* d = Panel("d", otherObject, 0, 0, 10, 10);
    EXPECT_EQ(hits(), "d c b a ");
    // The rows build on one another: an expected list holds only after all the changes above it.
    // No frame runs between a change and its check, so the order has to be right the next time it
    // is asked for.
    struct Change {
        const char* what;
        std::function<void()> apply;
        const char* expected;
    };
    const Change changes[] = {
        {"a sibling moved to the front", [&] { c->transform()->SetAsFirstSibling(); }, "d b a c "},
        {"a canvas sorted below", [&] { other->sortingOrder = -5; }, "b a c d "},
        {"a raycast flag off", [&] { b->GetComponent<Image>()->raycastTarget = false; }, "a c d "},
        {"a raycast flag on", [&] { b->GetComponent<Image>()->raycastTarget = true; }, "b a c d "},
        {"an object moved to the other canvas", [&] { a->transform()->SetParent(otherObject->transform()); }, "b c a d "},
        {"an object hidden", [&] { c->SetActive(false); }, "b a d "},
        {"a graphic disabled", [&] { d->GetComponent<Image>()->SetEnabled(false); }, "b a "},
        {"a graphic added", [&] { Panel("e", canvasObject, 0, 0, 10, 10); }, "e b a "},
        {"an object marked for destruction", [&] { GameObject::Destroy(b); }, "e a "},
        {"a nested canvas sorting on its own", [&] {
             auto* nested = a->AddComponent<Canvas>();
             nested->overrideSorting = true;
             nested->sortingOrder = 50;
         }, "a e "},
        {"the other canvas put under the first", [&] { otherObject->transform()->SetParent(canvasObject->transform()); }, "a e "},
        {"a sibling moved to the back", [&] { canvasObject->transform()->Find("e")->SetAsLastSibling(); }, "a e "},
        {"the nested canvas no longer sorting on its own", [&] { a->GetComponent<Canvas>()->overrideSorting = false; }, "e a "},
    };
    // In the last rows a stays on top while its own canvas overrides sorting, whatever moves
    // around it. Once the override is gone, a falls back into tree order and e, by now the last
    // sibling, lies above it. Had the move of e been missed, the list would still read "a e".
    for (const Change& change : changes) {
        change.apply();
        EXPECT_EQ(hits(), change.expected) << change.what;
    }
    EXPECT_FALSE(other->IsRootCanvas()) << "a canvas put under another is no root";
    world.Step();
    EXPECT_EQ(hits(), "e a ");
}

TEST_F(CanvasTest, GroupAlphaMultipliesDownUnlessAGroupIgnoresItsParents) {
    auto* outer = Place("Outer", canvasObject, 0, 0, 100, 100);
    auto* inner = Place("Inner", outer, 0, 0, 100, 100);
    auto* image = Panel("Image", inner, 0, 0, 10, 10)->GetComponent<Image>();
    image->color = {1, 0, 0, 0.8f};
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    outerGroup->alpha = 0.5f;
    innerGroup->alpha = 0.5f;
    // Both groups count: 0.8 * 0.5 * 0.5 = 0.2. Once the inner one ignores its parents, 0.8 * 0.5
    // = 0.4 is left.
    EXPECT_NEAR(image->DrawColor().a, 0.2f, kTol);
    EXPECT_EQ(image->DrawColor().r, 1);
    innerGroup->ignoreParentGroups = true;
    EXPECT_NEAR(image->DrawColor().a, 0.4f, kTol);
    // Disabling the inner group drops its alpha and its ignore flag together, so the outer 0.5
    // applies again. The result is 0.4 as before, but from the other group; the next check changes
    // only the outer alpha and so tells the two apart.
    innerGroup->SetEnabled(false);
    EXPECT_NEAR(image->DrawColor().a, 0.4f, kTol);
    outerGroup->alpha = 3;  // read clamped
    EXPECT_NEAR(image->DrawColor().a, 0.8f, kTol);
}

TEST_F(CanvasTest, MasksClipTheirBranch) {
    auto* view = Place("View", canvasObject, 100, 100, 200, 200);
    view->AddComponent<RectMask2D>();
    auto* inner = Place("Inner", view, 0, 0, 200, 200);
    auto* maskImage = Panel("Mask", inner, 50, 50, 300, 300);
    auto* mask = maskImage->AddComponent<Mask>();
    auto* item = Panel("Item", maskImage, 0, 0, 500, 500)->GetComponent<Image>();

    // The view spans 100 to 300 on both axes and the mask, 50 further in, 150 to 450. Both allow
    // only 150 to 300. The view is not the mask's direct parent, so masks must be gathered all the
    // way up.
    auto clip = item->ClipRect();
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(*clip, Rect(150, 150, 150, 150));
    EXPECT_FALSE(Panel("Outside", canvasObject, 0, 0, 10, 10)->GetComponent<Image>()->ClipRect().has_value());

    mask->showMaskGraphic = false;
    EXPECT_FALSE(maskImage->GetComponent<Image>()->IsDrawn());
    EXPECT_TRUE(item->IsDrawn());
}

// Sum of the triangles' areas of a mesh, in world units.
float MeshArea(const UIMesh& mesh) {
    // Half the cross product of two edges is a triangle's area. The absolute value makes the
    // winding irrelevant; overlapping triangles would count twice. With i + 2 on the left, an
    // empty mesh gives 0, whereas size() - 2 would wrap around.
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vector3 a = mesh.vertices[mesh.indices[i]].position;
        Vector3 b = mesh.vertices[mesh.indices[i + 1]].position;
        Vector3 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

TEST_F(CanvasTest, FilledImagesCoverTheirFillAmount) {
    auto* image = Panel("Fill", canvasObject, 0, 0, 100, 50)->GetComponent<Image>();
    image->sprite = "UI/Ring";
    image->type = Image::Type::Filled;

    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillAmount = 0.25f;
    UIMesh mesh = image->GetMesh();
    EXPECT_EQ(mesh.sprite, "UI/Ring");
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // A quarter of the width 100 is 25. The texture coordinate stops at the same quarter, so the
    // picture is cropped and not squeezed.
    EXPECT_NEAR(mesh.vertices[2].position.x, 25, kTol);
    EXPECT_NEAR(mesh.vertices[2].uv.x, 0.25f, kTol);
    image->fillOrigin = Image::Right;
    EXPECT_NEAR(image->GetMesh().vertices[0].position.x, 75, kTol);

    // A clock sweep covers exactly its share at every eighth of a turn.
    image->fillMethod = Image::FillMethod::Radial360;
    // The origin field is shared by the fill methods and still holds Right, so it is set anew for
    // the sweep.
    image->fillOrigin = Image::Origin360Bottom;
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.0f}) {
        image->fillAmount = amount;
        // An eighth of this 100 x 50 image is 625, half a quadrant, cut along the diagonal to the
        // corner. A true 45 degree ray would cut off only 312.5, so the sweep has to be measured
        // in proportion to the rectangle.
        EXPECT_NEAR(MeshArea(image->GetMesh()), amount * 5000, 0.01f) << amount;
    }
    // Clockwise from the bottom, a quarter is the bottom-left quadrant.
    image->fillAmount = 0.25f;
    for (const auto& v : image->GetMesh().vertices) {
        EXPECT_LE(v.position.x, 50 + kTol);
        EXPECT_LE(v.position.y, 25 + kTol);
    }
    image->fillClockwise = false;
    for (const auto& v : image->GetMesh().vertices) EXPECT_GE(v.position.x, 50 - kTol);
    image->fillAmount = -1;
    EXPECT_TRUE(image->GetMesh().Empty());
}

TEST_F(CanvasTest, PreserveAspectCentresThePictureAtItsProportions) {
    // The size source is static and so shared by all images, which is why the test clears it at
    // the end. An empty result means that the sprite's size is unknown.
    Image::SetSpriteSizeSource([](const std::string& sprite) -> std::optional<Vector2> {
        if (sprite == "Wide") return Vector2{200, 100};
        return std::nullopt;
    });
    auto* image = Panel("Picture", canvasObject, 0, 0, 100, 100)->GetComponent<Image>();
    image->sprite = "Wide";
    image->preserveAspect = true;
    // The picture stays on the pivot: at the bottom for a bottom pivot, centred for a centred one.
    EXPECT_EQ(image->DrawRect(), Rect(0, 0, 100, 50));
    // With the pivot in the middle the local rectangle runs from -50 to 50, so the picture, 50
    // high, starts at -25.
    RectOf(image->gameObject())->SetPivot({0.5f, 0.5f});
    EXPECT_EQ(image->DrawRect(), Rect(-50, -25, 100, 50));
    image->SetNativeSize();
    EXPECT_EQ(RectOf(image->gameObject())->rect().Size(), Vector2(200, 100));
    // Without a known size there are no proportions to keep, and the picture fills the whole
    // rectangle.
    image->sprite = "Unknown";
    EXPECT_EQ(image->DrawRect(), RectOf(image->gameObject())->rect());
    Image::SetSpriteSizeSource(nullptr);
}

TEST_F(CanvasTest, SafeAreaPanelFollowsTheScreensSafeArea) {
    auto* panel = GameObject::CreateWith<RectTransform>("Safe", canvasObject);
    // Set before the component is added: the first check runs without a step, so the panel must be
    // fitted on being given the component.
    Screen::SetSafeArea({0, 100, 1000, 1800});
    panel->AddComponent<SafeArea>();
    EXPECT_EQ(RectOf(panel)->WorldRect(), Rect(0, 100, 1000, 1800));
    Screen::SetSafeArea({50, 0, 900, 1950});
    world.Step();
    EXPECT_EQ(RectOf(panel)->WorldRect(), Rect(50, 0, 900, 1950));
    // A safe area beyond the screen is cut to it.
    Screen::SetSafeArea({-100, -100, 5000, 5000});
    world.Step();
    EXPECT_EQ(RectOf(panel)->WorldRect(), Rect(0, 0, 1000, 2000));
}

}  // namespace
