/*
 * Checks where layout groups put their children and how large they make them and themselves. The
 * tests build a group, set its padding, alignment and control flags, and run a step, a canvas
 * update or a forced rebuild before reading rectangles. Expected centres are worked out by hand
 * with y growing upward, so a vertical stack starts at h/2 and runs down. Later checks often
 * change a setting on the same objects and thereby cover a repeated layout too.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <vector>

namespace {
using namespace Engine;
using UiTest::UiFixture;

constexpr float kTol = 1e-3f;

// Groups sit in the middle of the canvas with a centred pivot, so their local space runs from
// -w/2 .. w/2 and -h/2 .. h/2; children are checked by their centres in that space.
class LayoutGroupTest : public UiFixture {
protected:
    GameObject* Group(float w, float h) {
        auto* o = GameObject::CreateWith<RectTransform>("Group", canvasObject);
        RectOf(o)->SetSizeDelta({w, h});
        return o;
    }
    RectTransform* Child(GameObject* group, Vector2 size) {
        auto* rt = RectOf(GameObject::CreateWith<RectTransform>("Child", group));
        rt->SetSizeDelta(size);
        return rt;
    }
    // localPosition is where the pivot sits in the parent, and the rectangle's centre is measured
    // from the pivot. Their sum does not depend on the child's pivot; a scale or rotation of the
    // child is not taken into account.
    static Vector2 Centre(RectTransform* rt) { return rt->localPosition.XY() + rt->rect().Center(); }
    static void ExpectCentre(RectTransform* rt, Vector2 expected, const char* what) {
        Vector2 c = Centre(rt);
        EXPECT_NEAR(c.x, expected.x, kTol) << what;
        EXPECT_NEAR(c.y, expected.y, kTol) << what;
    }
};

TEST_F(LayoutGroupTest, VerticalGroupStacksWithPaddingSpacingAndAlignment) {
    auto* g = Group(400, 600);
    auto* layout = g->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom. The first child's centre is thus at -200 + 10 + 50 =
    // -140 across and 300 - 30 - 25 = 245 up.
    layout->padding = {10, 20, 30, 40};
    layout->spacing = 5;
    // With control and expansion off, the children keep their own sizes and the group only places
    // them.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    auto* a = Child(g, {100, 50});
    auto* b = Child(g, {200, 60});

    world.Step();
    ExpectCentre(a, {-140, 245}, "upper left, first");
    ExpectCentre(b, {-90, 185}, "upper left, second");

    // Centred: the stack (115 high) sits in the middle of the padded space; across, each child
    // centres between the uneven left and right padding.
    layout->childAlignment = TextAnchor::MiddleCenter;
    world.Step();
    // The padded space runs from -190 to 180 across, middle -5, and from -260 to 270 up, middle 5.
    // The stack starts at 5 + 57.5 = 62.5, which puts the first centre at 37.5.
    ExpectCentre(a, {-5, 37.5f}, "middle, first");
    ExpectCentre(b, {-5, -22.5f}, "middle, second");
    // Heights add up along the stack, 30 + 40 + 50 + 5 + 60; across, only the widest child counts,
    // 10 + 20 + 200.
    EXPECT_NEAR(layout->PreferredHeight(), 185, kTol);
    EXPECT_NEAR(layout->PreferredWidth(), 230, kTol);
}

TEST_F(LayoutGroupTest, ControlledChildrenShareTheSpaceByFlexibility) {
    auto* g = Group(400, 600);
    auto* layout = g->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->childForceExpandHeight = false;
    auto* a = Child(g, {1, 1});
    auto* b = Child(g, {1, 1});
    a->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 100;
    b->gameObject()->AddComponent<LayoutElement>()->flexibleHeight = 1;
    // Takes neither space nor a spacing gap from the others, and keeps its own size and place.
    auto* ignored = Child(g, {30, 30});
    ignored->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;

    world.Step();
    EXPECT_NEAR(a->rect().height, 100, kTol);
    // What the spacing and the first child leave over: 600 - 10 - 100.
    EXPECT_NEAR(b->rect().height, 490, kTol);
    EXPECT_NEAR(a->rect().width, 400, kTol);  // forced to fill across
    ExpectCentre(b, {0, -55}, "flexible child below");
    EXPECT_EQ(ignored->rect().Size(), Vector2(30, 30));
    EXPECT_EQ(Centre(ignored), Vector2(0, 0));

    // Forced expansion splits what is left evenly.
    layout->childForceExpandHeight = true;
    world.Step();
    // The spare 490 is split in two, 245 on top of each preferred height; the ignored child gets
    // no share.
    EXPECT_NEAR(a->rect().height, 100 + 245, kTol);
    EXPECT_NEAR(b->rect().height, 245, kTol);
}

TEST_F(LayoutGroupTest, HorizontalGroupAlignsToTheRight) {
    auto* g = Group(600, 100);
    auto* layout = g->AddComponent<HorizontalLayoutGroup>();
    layout->padding.left = 10;
    layout->spacing = 20;
    layout->childAlignment = TextAnchor::MiddleRight;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    auto* a = Child(g, {100, 40});
    auto* b = Child(g, {50, 40});
    world.Step();
    // Counted back from the right edge at 300: b is centred at 300 - 25, a at 300 - 50 - 20 - 50.
    // The left padding shifts nothing while the row has room to spare.
    ExpectCentre(a, {180, 0}, "first");
    ExpectCentre(b, {275, 0}, "second");

    layout->reverseArrangement = true;
    world.Step();
    // Reversing swaps the order but not the alignment: a now ends at the edge, and b is at 300 -
    // 100 - 20 - 25 = 155.
    ExpectCentre(b, {155, 0}, "reversed, first");
    ExpectCentre(a, {250, 0}, "reversed, second");
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheStartCorner) {
    auto* g = Group(400, 400);
    auto* grid = g->AddComponent<GridLayoutGroup>();
    grid->padding = {10, 10, 10, 10};
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<RectTransform*> cells;
    // The size of 7 x 7 must not survive, as the grid gives each child its cell size.
    for (int i = 0; i < 5; ++i) cells.push_back(Child(g, {7, 7}));
    world.Step();
    EXPECT_EQ(cells[0]->rect().Size(), Vector2(100, 50));
    ExpectCentre(cells[0], {-140, 165}, "first cell");
    ExpectCentre(cells[2], {80, 165}, "end of the first row");
    // Index 4 is the second column of the second row: -140 + 110 across and 165 - 55 up.
    ExpectCentre(cells[4], {-30, 110}, "second row");
    EXPECT_NEAR(grid->PreferredHeight(), 20 + 105, kTol);

    // As many columns as fit the width is also three here.
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    world.Step();
    ExpectCentre(cells[4], {-30, 110}, "flexible");

    // From the lower-right corner the first cell is at the bottom right of the block.
    grid->startCorner = GridLayoutGroup::Corner::LowerRight;
    world.Step();
    // The block stays at the group's upper left and only the filling order turns. The bottom row
    // fills first, from the right, so the fifth cell lands in the middle of the top row.
    ExpectCentre(cells[0], {80, 110}, "lower right start");
    ExpectCentre(cells[4], {-30, 165}, "lower right, last");
}

TEST_F(LayoutGroupTest, FitterSizesTheGroupToItsContent) {
    auto* g = Group(400, 10);
    auto* layout = g->AddComponent<VerticalLayoutGroup>();
    layout->padding = {0, 0, 30, 40};
    layout->spacing = 5;
    layout->childControlHeight = false;
    layout->childForceExpandHeight = false;
    auto* fitter = g->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Child(g, {100, 50});
    Child(g, {100, 60});
    world.Step();
    // 30 + 40 + 50 + 5 + 60 replaces the initial 10. Only the vertical fit is set, so the width
    // stays at 400.
    EXPECT_NEAR(RectOf(g)->rect().height, 185, kTol);
    EXPECT_NEAR(RectOf(g)->rect().width, 400, kTol);
}

TEST_F(LayoutGroupTest, LayoutFollowsChangesWithoutBeingTold) {
    auto* g = Group(400, 600);
    auto* layout = g->AddComponent<VerticalLayoutGroup>();
    layout->childControlHeight = layout->childForceExpandHeight = false;
    auto* a = Child(g, {100, 50});
    world.Step();
    ExpectCentre(a, {0, 275}, "alone");

    // A new first sibling pushes it down once canvases are brought up to date.
    auto* b = Child(g, {100, 100});
    b->SetAsFirstSibling();
    // Lays out without a frame: the new sibling takes the top 100, so the centre drops to 300 -
    // 100 - 25 = 175.
    Canvas::ForceUpdateCanvases();
    ExpectCentre(a, {0, 175}, "after a sibling is added");

    b->gameObject()->SetActive(false);
    world.Step();
    ExpectCentre(a, {0, 275}, "after the sibling is hidden");

    // Plain field writes with no call to mark the layout as changed; the next step has to pick
    // them up.
    layout->spacing = 0;
    layout->padding.top = 20;
    world.Step();
    ExpectCentre(a, {0, 255}, "after padding changes");

    // A forced rebuild applies at once.
    layout->padding.top = 0;
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(g));
    ExpectCentre(a, {0, 275}, "forced");
}

}  // namespace
