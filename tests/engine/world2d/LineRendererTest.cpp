/*
 * Checks the ribbon mesh built from a list of points, and the trail that fills its own list as its
 * object moves. Line tests set points through MakeLine and look at the result; the degenerate
 * cases call BuildLineMesh directly, without a component. The trail test moves the object and
 * steps the World instead, because points are added and dropped as frames pass.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/world2d/LineGeometry.h"
#include "engine/world2d/LineRenderer.h"
#include "engine/world2d/TrailRenderer.h"

#include <gtest/gtest.h>

namespace {
using namespace Engine;

// Each point adds two vertices, one per side, so point i owns indices 2i and 2i + 1; their
// distance is the ribbon's width there.
float SideDistance(const Mesh2D& m, size_t point) {
    return Vector3::Distance(m.vertices[2 * point].position, m.vertices[2 * point + 1].position);
}

class LineRendererTest : public ::testing::Test {
protected:
    LineRenderer* MakeLine(std::vector<Vector3> points) {
        auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
        line->SetPositions(std::move(points));
        return line;
    }
    World world;
};

TEST_F(LineRendererTest, WidthsAndColoursRunFromStartToEnd) {
    auto* line = MakeLine({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    line->startWidth = 0.2f;
    line->endWidth = 0.6f;
    line->SetColors({1, 0, 0, 1}, {0, 0, 1, 0});
    Mesh2D m = line->GetMesh();
    ASSERT_EQ(m.vertices.size(), 6u);
    EXPECT_EQ(m.indices.size(), 12u) << "two triangles per segment";
    EXPECT_NEAR(SideDistance(m, 0), 0.2f, 1e-5);
    EXPECT_NEAR(SideDistance(m, 1), 0.4f, 1e-5) << "halfway along the length";
    EXPECT_NEAR(SideDistance(m, 2), 0.6f, 1e-5);
    // A horizontal line: the sides stand straight above and below each point.
    EXPECT_NEAR(m.vertices[0].position.y, 0.1f, 1e-5);
    EXPECT_NEAR(m.vertices[1].position.y, -0.1f, 1e-5);
    EXPECT_NEAR(m.vertices[4].position.x, 4, 1e-5);
    EXPECT_EQ(m.vertices[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(m.vertices[2].color, (Color{0.5f, 0, 0.5f, 0.5f}));
    EXPECT_EQ(m.vertices[5].color, (Color{0, 0, 1, 0}));
}

TEST_F(LineRendererTest, SharesFollowLengthNotPointCount) {
    // The middle point is 1 of 4 units along, a share of 0.25; counted by points it would be 0.5.
    auto* line = MakeLine({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
    line->startWidth = 0;
    line->endWidth = 1;
    Mesh2D m = line->GetMesh();
    EXPECT_NEAR(SideDistance(m, 1), 0.25f, 1e-5);
}

TEST_F(LineRendererTest, CornersAreMitredAndCapped) {
    auto* line = MakeLine({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line->SetWidth(0.2f);
    Mesh2D m = line->GetMesh();
    // A right angle: the corner vertices lie on the diagonal, sqrt(2) times the half width out.
    EXPECT_NEAR(SideDistance(m, 1), 0.2f * std::sqrt(2.f), 1e-5);
    EXPECT_NEAR(m.vertices[2].position.x, 0.9f, 1e-5);
    EXPECT_NEAR(m.vertices[2].position.y, 0.1f, 1e-5);

    // The line turns back almost onto itself, with about 0.05 radians between the two segments. An
    // uncapped mitre would be about 0.2 / sin(0.025), or 8 units across.
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 0.05f, 0}});
    m = line->GetMesh();
    EXPECT_LE(SideDistance(m, 1), 0.4f + 1e-5) << "a hairpin is capped at twice the width";
}

TEST_F(LineRendererTest, LocalSpaceFollowsTheTransform) {
    auto* line = MakeLine({{0, 0, 0}, {1, 0, 0}});
    line->useWorldSpace = false;
    // Local (1, 0) turned by 90 degrees is (0, 1), and the position moves it to (10, 6).
    line->transform()->localPosition = {10, 5, 0};
    line->transform()->localRotationZ = 90;
    auto pts = line->WorldPositions();
    EXPECT_NEAR(pts[1].x, 10, 1e-5);
    EXPECT_NEAR(pts[1].y, 6, 1e-5);
}

TEST_F(LineRendererTest, DegenerateLinesDrawNothingOrMergeRepeats) {
    struct Case {
        std::vector<Vector3> points;
        size_t vertices;
    };
    // Repeated neighbours merge before the count is judged: two equal points leave one, which has
    // no direction to widen across, while the last case keeps two points and gives four vertices.
    const Case cases[] = {
        {{}, 0},
        {{{1, 1, 0}}, 0},
        {{{1, 1, 0}, {1, 1, 0}}, 0},
        {{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, 4},
    };
    for (const auto& c : cases) {
        Mesh2D m;
        LineStyle style;
        BuildLineMesh(c.points, style, m);
        EXPECT_EQ(m.vertices.size(), c.vertices) << c.points.size() << " points";
        // Normalising a zero-length segment would divide by zero and could put NaN into the mesh,
        // which a vertex count alone would not show.
        for (const auto& v : m.vertices) EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
    }
}

TEST_F(LineRendererTest, LoopClosesBackToTheFirstPoint) {
    auto* line = MakeLine({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    line->loop = true;
    line->SetWidth(0.1f);
    Mesh2D m = line->GetMesh();
    ASSERT_EQ(m.vertices.size(), 10u) << "the first point is written again to close the ribbon";
    EXPECT_EQ(m.indices.size(), 24u);
    EXPECT_EQ(m.vertices[8].position, m.vertices[0].position);
    EXPECT_FLOAT_EQ(m.vertices[8].uv.x, 1);
}

TEST_F(LineRendererTest, OutOfRangePositionIsIgnored) {
    auto* line = MakeLine({});
    // Growing the count fills the new places with zero points. Index 2 is one past the end and
    // must neither write nor grow the list.
    line->SetPositionCount(2);
    line->SetPosition(1, {3, 4, 0});
    line->SetPosition(2, {9, 9, 0});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), (Vector3{0, 0, 0}));
    EXPECT_EQ(line->GetPosition(1), (Vector3{3, 4, 0}));
    EXPECT_TRUE(line->IsVisible());
    line->SetPositionCount(1);
    EXPECT_FALSE(line->IsVisible());
}

TEST_F(LineRendererTest, TrailDropsPointsAsTheObjectMovesAndForgetsOldOnes) {
    auto* go = GameObject::Create("hand");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    trail->startWidth = 0.4f;
    trail->endWidth = 0;
    world.Step(0.1);
    EXPECT_EQ(trail->positionCount(), 1);
    go->transform()->localPosition = {0.05f, 0, 0};
    world.Step(0.1);
    EXPECT_EQ(trail->positionCount(), 1) << "moved less than the minimum distance";
    // Each move of 1 unit passes the 0.1 minimum and adds one point, giving 1 + 3 = 4.
    for (int i = 1; i <= 3; ++i) {
        go->transform()->localPosition = {static_cast<float>(i), 0, 0};
        world.Step(0.1);
    }
    EXPECT_EQ(trail->positionCount(), 4);
    Mesh2D m = trail->GetMesh();
    EXPECT_NEAR(SideDistance(m, 0), 0.4f, 1e-5) << "start width at the head";
    EXPECT_NEAR(m.vertices[0].position.x, 3, 1e-5);

    trail->emitting = false;
    // The first point is now about 0.7 s old, past the 0.5 s limit. With emitting off none
    // replaces it, so after the next 0.5 s the trail is empty.
    world.Step(0.3);
    EXPECT_LT(trail->positionCount(), 4) << "points older than the trail time are dropped";
    world.StepFor(0.5);
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_FALSE(trail->IsVisible());
}

}  // namespace
