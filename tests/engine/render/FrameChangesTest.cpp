#include "engine/ui/FrameChanges.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/CompositingRenderer.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace Engine;

class HoverRecorder : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
public:
    std::vector<std::string>* journal = nullptr;
    void OnPointerEnter(PointerEventData&) override { journal->push_back("enter:" + gameObject()->Name()); }
    void OnPointerExit(PointerEventData&) override { journal->push_back("exit:" + gameObject()->Name()); }
};

// Counts how often the pointer is looked for past the interface.
class CountingRaycaster : public IWorldRaycaster {
public:
    int calls = 0;
    GameObject* Raycast(Vector2) override {
        ++calls;
        return nullptr;
    }
};

// A 200 x 200 screen drawn by the window's rasterizer (which knows what each frame changed),
// a mouse pointer resting at (20, 20).
class FrameChangesTest : public ::testing::Test {
protected:
    FrameChangesTest() {
        Screen::SetSize(200, 200);
        canvas_ = GameObject::CreateWith<RectTransform>("Canvas");
        canvas_->AddComponent<Canvas>();
        EventSystem::Current().AddWorldRaycaster(&raycaster_);
    }
    ~FrameChangesTest() override { EventSystem::Current().RemoveWorldRaycaster(&raycaster_); }

    GameObject* Square(const char* name, float x, float y, Color color) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, canvas_);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({x, y});
        rt->SetSizeDelta({30, 30});
        go->AddComponent<Image>()->color = color;
        go->AddComponent<HoverRecorder>()->journal = &journal_;
        return go;
    }
    static void MoveTo(GameObject* go, float x, float y) {
        static_cast<RectTransform*>(go->transform())->SetAnchoredPosition({x, y});
    }
    // Frames with the pointer resting; how often it was looked for past the interface.
    int StepCounting(int frames) {
        const int before = raycaster_.calls;
        for (int i = 0; i < frames; ++i) world_.Step();
        return raycaster_.calls - before;
    }
    std::vector<std::string> Take() { return std::exchange(journal_, {}); }

    World world_;
    CompositingRenderer software_{1};
    FrameRenderer renderer_{software_, nullptr};
    CountingRaycaster raycaster_;
    GameObject* canvas_ = nullptr;
    std::vector<std::string> journal_;
};

TEST_F(FrameChangesTest, TheRenderersDamageIsToldInScreenPoints) {
    GameObject* square = Square("Square", 100, 10, Color{1, 0, 0, 1});
    // What each frame, before its update, is told of the frame before it at these points.
    const std::vector<Vector2> points{{20, 20}, {110, 20}, {110, 160}, {110, 100}};
    std::vector<std::vector<bool>> told;
    world_.AddFrameHook(FramePhase::BeforeUpdate, [&] {
        std::vector<bool> row;
        for (Vector2 p : points) row.push_back(FrameChanges::Current().LastFrameMayHaveChangedAt(p));
        told.push_back(row);
    });
    world_.Step();
    world_.Step();
    MoveTo(square, 100, 150);
    world_.Step();  // drawn here: the square's old place (near the bottom) and its new one
    world_.Step();
    world_.Step();
    renderer_.enabled = false;
    world_.Step();
    world_.Step();
    using Row = std::vector<bool>;
    ASSERT_EQ(told.size(), 7u);
    EXPECT_EQ(told[0], (Row{true, true, true, true}));  // no frame drawn before the first
    EXPECT_EQ(told[2], (Row{false, false, false, false}));
    EXPECT_EQ(told[3], (Row{false, true, true, false}));
    EXPECT_EQ(told[4], (Row{false, false, false, false}));
    EXPECT_EQ(told[5], (Row{false, false, false, false}));  // the last frame drawn
    EXPECT_EQ(told[6], (Row{true, true, true, true}));      // a frame not drawn changes all
}

TEST_F(FrameChangesTest, ARestingPointerIsHitTestedAgainWhereAFrameChangedOrSomethingCameAlive) {
    GameObject* drifting = Square("Drifting", 150, 150, Color{1, 0, 0, 1});
    Input::SimulatePointerMove(20, 20, PointerKind::Mouse);
    world_.Step();
    EXPECT_GT(StepCounting(2), 0);  // the first frames look
    // Content moving elsewhere leaves the pointer's hit as it was.
    for (float x : {140.f, 130.f, 120.f}) {
        MoveTo(drifting, x, 150);
        EXPECT_EQ(StepCounting(1), 0);
    }
    EXPECT_EQ(StepCounting(3), 0);
    // Moved under the pointer, it is entered once a frame has shown it there.
    MoveTo(drifting, 5, 5);
    StepCounting(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter:Drifting"}));
    // A transparent square made alive over it draws nothing, and still takes the pointer.
    GameObject* blocker = Square("Blocker", 0, 0, Color{1, 1, 1, 0});
    blocker->SetActive(false);
    StepCounting(3);
    blocker->SetActive(true);
    world_.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"exit:Drifting", "enter:Blocker"}));
    // Gone, the square below is hovered again.
    GameObject::Destroy(blocker);
    StepCounting(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter:Drifting"}));
    // With no frame drawn, nothing tells what changed: every frame looks.
    MoveTo(drifting, 150, 150);
    StepCounting(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"exit:Drifting"}));
    renderer_.enabled = false;
    world_.Step();  // told of the last frame drawn
    EXPECT_EQ(StepCounting(4), 4);
}

}  // namespace
