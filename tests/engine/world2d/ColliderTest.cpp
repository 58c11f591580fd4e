/*
 * Checks which collider a point query returns, how collider shapes follow their transforms, and
 * when contacts are reported. Tile builds a sprite with a box collider and HitName turns a query
 * result into a name, so cases compare plain strings. Point queries are made right after a change,
 * with a World::Step only after Destroy, while the contact test depends on stepping, since its
 * callbacks fill a log as frames run.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/world2d/Collider2D.h"
#include "engine/world2d/Physics2D.h"
#include "engine/world2d/Rigidbody2D.h"
#include "engine/world2d/SortingLayer.h"
#include "engine/world2d/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {
using namespace Engine;

class ColliderTest : public ::testing::Test {
protected:
    // The list runs from back to front: a later name is hit before an earlier one. TearDown resets
    // it, because the layers are set through a static call and do not belong to the fixture.
    void SetUp() override { SortingLayer::SetLayers({"Background", "Default", "PlateAndGrid", "Floatings"}); }
    void TearDown() override { SortingLayer::Reset(); }

    // A tile: a sprite on a layer with a box collider, at a position.
    GameObject* Tile(const char* name, Vector3 at, const char* layer, int order, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->transform()->localPosition = at;
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = "Sprites/Tile";
        r->size = Vector2{1, 1};
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        go->AddComponent<BoxCollider2D>();
        return go;
    }
    static std::string HitName(Vector2 p) {
        Collider2D* c = Physics2D::OverlapPoint(p);
        return c ? c->Name() : "-";
    }
    World world;
};

TEST_F(ColliderTest, TopMostBySortingWins) {
    // The grid tile covers x -0.5 to 0.5, the hammer -0.1 to 0.9 and the floating one -0.9 to 0.1,
    // so their edges decide which tiles compete at a point. The background has order 500 yet lies
    // on the lowest layer, which shows that the layer is compared before the order.
    Tile("grid", {0, 0, 0}, "PlateAndGrid", 0);
    Tile("grid-hammer", {0.4f, 0, 0}, "PlateAndGrid", 20);
    Tile("floating", {-0.4f, 0, 0}, "Floatings", 0);
    Tile("background", {0, 0, 0}, "Background", 500);

    struct Case {
        Vector2 point;
        const char* expected;
    };
    const Case cases[] = {
        {{0, 0}, "floating"},         // floatings above the grid layer
        {{0.5f, 0}, "grid-hammer"},   // order 20 above order 0 on the same layer
        {{0.85f, 0.1f}, "grid-hammer"},  // only the shifted tile reaches here
        {{0, 0.55f}, "-"},            // above every box
        {{-0.85f, 0}, "floating"},
    };
    for (const auto& c : cases) EXPECT_EQ(HitName(c.point), c.expected) << c.point.x << "," << c.point.y;

    // At x 0.05 all four boxes overlap, within the shared strip from -0.1 to 0.1, so the whole
    // sorted order is visible, front to back.
    auto all = Physics2D::OverlapPointAll({0.05f, 0});
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]->Name(), "floating");
    EXPECT_EQ(all[1]->Name(), "grid-hammer");
    EXPECT_EQ(all[2]->Name(), "grid");
    EXPECT_EQ(all[3]->Name(), "background");
}

TEST_F(ColliderTest, TiesGoToTheNearerThenTheLaterObject) {
    Tile("first", {0, 0, 0}, "Default", 0);
    Tile("second", {0, 0, 0}, "Default", 0);
    EXPECT_EQ(HitName({0, 0}), "second") << "drawn later, on top";
    Tile("far", {0, 0, 3}, "Default", 0);
    Tile("near", {0, 0, -3}, "Default", 0);
    EXPECT_EQ(HitName({0, 0}), "near");
}

TEST_F(ColliderTest, DisabledOrInactiveCollidersAreNotHit) {
    auto* top = Tile("top", {0, 0, 0}, "Floatings", 0);
    Tile("under", {0, 0, 0}, "PlateAndGrid", 0);
    top->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(HitName({0, 0}), "under");
    top->GetComponent<BoxCollider2D>()->SetEnabled(true);
    EXPECT_EQ(HitName({0, 0}), "top");
    top->SetActive(false);
    EXPECT_EQ(HitName({0, 0}), "under");
}

// Point queries keep the colliders' order between changes: each change that moves, adds, takes
// away, wakes or stops a collider is seen by the next query.
TEST_F(ColliderTest, TiesFollowEveryChangeOfTheCollidersAndTheirOrder) {
    // These tiles share place, layer and order, so the hierarchy alone decides. The roots start as
    // a, b, holder, and the last one with a working collider is hit.
    GameObject* a = Tile("a", {0, 0, 0}, "Default", 0);
    GameObject* b = Tile("b", {0, 0, 0}, "Default", 0);
    GameObject* holder = GameObject::Create("holder");
    EXPECT_EQ(HitName({0, 0}), "b");
    a->transform()->SetSiblingIndex(1);
    EXPECT_EQ(HitName({0, 0}), "a") << "moved after its sibling";
    b->SetParent(holder);
    EXPECT_EQ(HitName({0, 0}), "b") << "under a root that comes later";
    holder->SetActive(false);
    EXPECT_EQ(HitName({0, 0}), "a") << "its parent stopped";
    holder->SetActive(true);
    EXPECT_EQ(HitName({0, 0}), "b");
    b->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(HitName({0, 0}), "a") << "its collider disabled";
    GameObject* c = Tile("c", {0, 0, 0}, "Default", 0);
    EXPECT_EQ(HitName({0, 0}), "c") << "a new collider, last";
    GameObject::Destroy(c);
    world.Step();
    EXPECT_EQ(HitName({0, 0}), "a") << "destroyed";
    // The box on b is still disabled, so this hit can come only from the new circle, and b under
    // holder again ranks after a.
    b->AddComponent<CircleCollider2D>();
    EXPECT_EQ(HitName({0, 0}), "b") << "a collider added to an object there";
}

TEST_F(ColliderTest, ShapesFollowOffsetScaleAndRotation) {
    auto* parent = GameObject::Create("board");
    parent->transform()->localScale = {2, 2, 1};
    auto* go = GameObject::Create("box", parent);
    go->transform()->localPosition = {1, 0, 0};
    go->transform()->localRotationZ = 90;
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = {2, 0.5f};
    box->offset = {0.5f, 0};
    // World: centre (2, 0) + offset (0.5 local, turned to +y, doubled) = (2, 1); 1 wide, 4 tall.
    struct Case {
        Vector2 p;
        bool inside;
    };
    // The box spans x 1.5 to 2.5 and y -1 to 3, so the points other than the centre lie 0.1 inside
    // or outside an edge.
    for (auto c : {Case{{2, 1}, true}, Case{{2, 2.9f}, true}, Case{{2, -0.9f}, true}, Case{{2.6f, 1}, false},
                   Case{{2, 3.1f}, false}}) {
        EXPECT_EQ(box->OverlapPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    Rect b = box->bounds();
    EXPECT_NEAR(b.xMin(), 1.5f, 1e-5);
    EXPECT_NEAR(b.yMax(), 3, 1e-5);

    auto* round = GameObject::Create("letter");
    round->transform()->localPosition = {-3, 0, 0};
    round->transform()->localScale = {1, 3, 1};
    auto* circle = round->AddComponent<CircleCollider2D>();
    // The offset is scaled by the object's y scale, 0.1 x 3 = 0.3, and the radius by the larger
    // axis, 0.5 x 3 = 1.5. The circle is centred on (-3, 0.3) and ends at x -1.5, between the two
    // points tested.
    circle->radius = 0.5f;
    circle->offset = {0, 0.1f};
    EXPECT_FLOAT_EQ(circle->WorldRadius(), 1.5f) << "the larger scale keeps it round";
    EXPECT_TRUE(circle->OverlapPoint({-1.6f, 0.3f}));
    EXPECT_FALSE(circle->OverlapPoint({-1.4f, 0.3f}));
    EXPECT_EQ(Physics2D::OverlapPoint({-3, 0})->Name(), "letter") << "no renderer: default sorting";
}

TEST_F(ColliderTest, ZeroScaleNeverHits) {
    auto* go = GameObject::Create("flat");
    go->transform()->localScale = {0, 1, 1};
    go->AddComponent<BoxCollider2D>();
    // The point lies exactly on the flattened box, where a plain distance check of 0 <= 0 would
    // count as a hit; a zero scale has to rule that out.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

}  // namespace

namespace {
using namespace Engine;

// Records each callback as one string of own name, event and other's name, so a test can compare
// the whole sequence, order included. The log pointer is set after AddComponent returns and the
// vector belongs to the test; until it is set, Note drops the event.
class ContactLog : public Behaviour, public ICollisionHandler2D {
public:
    std::vector<std::string>* log = nullptr;
    void OnCollisionEnter2D(const Collision2D& c) override { Note("enter", c.gameObject); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("exit", c.gameObject); }
    void OnTriggerEnter2D(Collider2D* other) override { Note("trigger-enter", other->gameObject()); }
    void OnTriggerExit2D(Collider2D* other) override { Note("trigger-exit", other->gameObject()); }

private:
    void Note(const char* what, GameObject* other) {
        if (log) log->push_back(Name() + " " + what + " " + other->Name());
    }
};

TEST(ContactTest, TouchingStartsAndEndsAreReportedToBothSidesOnce) {
    World world;
    std::vector<std::string> log;
    auto* plane = GameObject::Create("plane");
    // Only this side has a body; the point has just a collider, and both sides are still told.
    plane->AddComponent<Rigidbody2D>();
    plane->AddComponent<CircleCollider2D>()->radius = 0.5f;
    plane->AddComponent<ContactLog>()->log = &log;
    auto* point = GameObject::Create("point");
    point->transform()->localPosition = {3, 0, 0};
    point->transform()->localRotationZ = 45;
    point->AddComponent<BoxCollider2D>();
    point->AddComponent<ContactLog>()->log = &log;

    world.StepFor(0.1);
    EXPECT_TRUE(log.empty());
    // The circle now reaches x 2.5, past the corner at 2.293. Unturned, the box would end at
    // exactly 2.5.
    plane->transform()->localPosition = {2, 0, 0};  // the box's corner reaches to x = 3 - 0.707
    world.StepFor(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"plane enter point", "point enter plane"}));
    EXPECT_TRUE(plane->GetComponent<Rigidbody2D>()->IsTouching(point->GetComponent<Collider2D>()));
    world.StepFor(0.1);
    EXPECT_EQ(log.size(), 2u) << "staying in contact reports nothing new";
    plane->transform()->localPosition = {0, 0, 0};
    world.StepFor(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"plane enter point", "point enter plane", "plane exit point",
                                             "point exit plane"}));

    log.clear();
    // The two are apart here, so no contact is open while the collider changes kind, and the next
    // meeting is a trigger from its start.
    point->GetComponent<BoxCollider2D>()->isTrigger = true;
    plane->transform()->localPosition = {3, 0, 0};
    world.StepFor(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"plane trigger-enter point", "point trigger-enter plane"}));
    log.clear();
    GameObject::Destroy(point);
    world.StepFor(0.1);
    EXPECT_TRUE(log.empty()) << "a destroyed side ends the contact silently";
    EXPECT_TRUE(plane->GetComponent<Rigidbody2D>()->GetContacts().empty());
}

TEST(ContactTest, ShapesOverlapByTheirWorldGeometry) {
    World world;
    auto* a = GameObject::Create("a");
    auto* boxA = a->AddComponent<BoxCollider2D>();
    auto* b = GameObject::Create("b");
    auto* boxB = b->AddComponent<BoxCollider2D>();
    auto* c = GameObject::Create("c");
    auto* circle = c->AddComponent<CircleCollider2D>();
    struct Case {
        Vector3 bAt;
        float bTurn;
        Vector3 cAt;
        bool boxes, boxCircle;
    };
    // Nothing is stepped: the shapes are read from the transforms at the call. With a radius of
    // 0.5 the circle at (0.9, 0.9) is 0.566 from the corner (0.5, 0.5) and misses, while at (0.8,
    // 0.8) it is 0.424 away and hits. The box turned at x 1.1 reaches back to 1.1 - 0.707 = 0.393,
    // inside the other's edge at 0.5.
    const Case cases[] = {
        {{1, 0, 0}, 0, {1, 0, 0}, true, true},           // edges touch; circle touches the edge
        {{1.1f, 0, 0}, 0, {0.9f, 0.9f, 0}, false, false}, // circle beyond the corner (0.5, 0.5)
        {{1.1f, 0, 0}, 45, {0.8f, 0.8f, 0}, true, true},  // the turned box's corner reaches in
        {{0, 3, 0}, 0, {0, 0, 0}, false, true},           // circle inside the box
    };
    for (const auto& k : cases) {
        b->transform()->localPosition = k.bAt;
        b->transform()->localRotationZ = k.bTurn;
        c->transform()->localPosition = k.cAt;
        EXPECT_EQ(CollidersOverlap(*boxA, *boxB), k.boxes) << k.bAt.x << " turn " << k.bTurn;
        EXPECT_EQ(CollidersOverlap(*boxA, *circle), k.boxCircle) << k.cAt.x << "," << k.cAt.y;
        EXPECT_EQ(CollidersOverlap(*circle, *boxA), k.boxCircle);
    }
}

}  // namespace
