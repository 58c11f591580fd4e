/*
 * Checks that a screen point reaches colliders through the camera and that interface elements in
 * front take it first. The fixture builds one camera with a Physics2DRaycaster on the same object,
 * and Letter adds sprites with a circle collider and a PressLog. Queries go straight to the
 * raycaster, through EventSystem, or as simulated taps that end up in the log as the World steps.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/world2d/Camera.h"
#include "engine/world2d/Collider2D.h"
#include "engine/world2d/Physics2DRaycaster.h"
#include "engine/world2d/SortingLayer.h"
#include "engine/world2d/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {
using namespace Engine;

// Writes down which object received a press or release. There is no null check, so log must be set
// before an event arrives; Letter does it on creation.
class PressLog : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back("down " + Name()); }
    void OnPointerUp(PointerEventData&) override { log->push_back("up " + Name()); }
};

class Physics2DRaycasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1000, 2000);
        auto* camObject = GameObject::Create("Main Camera");
        camObject->transform()->localPosition = {0, 0, -10};
        camera = camObject->AddComponent<Camera>();
        camera->orthographicSize = 10;  // 10 x 20 units: 100 pixels a unit
        raycaster = camObject->AddComponent<Physics2DRaycaster>();
    }
    void TearDown() override { SortingLayer::Reset(); }

    GameObject* Letter(const char* name, Vector3 at, int order) {
        auto* go = GameObject::Create(name);
        go->transform()->localPosition = at;
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = "Sprites/Letter";
        r->size = Vector2{1, 1};
        r->sortingOrder = order;
        go->AddComponent<CircleCollider2D>()->radius = 0.5f;
        go->AddComponent<PressLog>()->log = &log;
        return go;
    }
    // Down and up each get their own Step, so they are handled in separate frames and the log
    // shows their order.
    void Tap(float x, float y) {
        Input::SimulatePointerDown(x, y);
        world.Step();
        Input::SimulatePointerUp(x, y);
        world.Step();
    }

    World world;
    Camera* camera = nullptr;
    Physics2DRaycaster* raycaster = nullptr;
    std::vector<std::string> log;
};

TEST_F(Physics2DRaycasterTest, ScreenPointGoesThroughTheCameraToTheTopMostCollider) {
    auto* a = Letter("A", {1, 2, 0}, 0);
    Letter("B", {1.3f, 2, 0}, 5);
    // (1, 2) in the world is pixel (600, 1200); (0.8, 2) is (580, 1200).
    EXPECT_EQ(raycaster->Raycast({580, 1200}), a);
    // Pixel 620 is world x 1.2, which is 0.2 from A's centre and 0.1 from B's, both within the 0.5
    // radius.
    EXPECT_EQ(raycaster->Raycast({620, 1200})->Name(), "B") << "both there: the higher order wins";
    EXPECT_EQ(raycaster->Raycast({100, 100}), nullptr);

    Tap(580, 1200);
    EXPECT_EQ(log, (std::vector<std::string>{"down A", "up A"}));

    camera->transform()->localPosition = {-1, 0, -10};  // the view moves one unit left
    // Pixel 670 is now -1 + 1.7 = 0.7 in the world: 0.3 from A's centre, but 0.6 from B's and so
    // outside it.
    EXPECT_EQ(raycaster->Raycast({670, 1200}), a) << "world (0.7, 2)";
}

TEST_F(Physics2DRaycasterTest, InterfaceAboveTakesThePressAndDisabledRaycasterSeesNothing) {
    auto* a = Letter("A", {0, 0, 0}, 0);
    auto* canvasObject = GameObject::CreateWith<RectTransform>("overlay");
    canvasObject->AddComponent<Canvas>();
    auto* panel = GameObject::CreateWith<RectTransform>("panel", canvasObject);
    panel->AddComponent<Image>();
    static_cast<RectTransform*>(panel->transform())->SetSizeDelta({200, 200});
    // Brings the panel's layout up to date now, since no Step runs before the query.
    Canvas::ForceUpdateCanvases();
    // The panel sits at the screen centre, over the letter.
    EXPECT_EQ(EventSystem::Current().Raycast({500, 1000}), panel);
    panel->SetActive(false);
    EXPECT_EQ(EventSystem::Current().Raycast({500, 1000}), a);

    raycaster->SetEnabled(false);
    EXPECT_EQ(EventSystem::Current().Raycast({500, 1000}), nullptr);
    raycaster->SetEnabled(true);
    // The raycaster is on again and the panel is inactive, so the empty log is down to the
    // collider alone.
    a->GetComponent<CircleCollider2D>()->SetEnabled(false);  // grid taps off while a popup shows
    Tap(500, 1000);
    EXPECT_TRUE(log.empty());
}

}  // namespace
