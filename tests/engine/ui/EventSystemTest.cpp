/*
 * Feeds simulated pointer and key input to the event system and checks who receives which event,
 * and in what order. Input takes effect in world.Step(), so several Simulate calls before one step
 * belong to the same frame. Recording handlers append to the fixture's journal, which a test takes
 * and empties between checks. A pointer is a touch unless the mouse is named, and this shows at
 * the end of a press: a lifted touch leaves its target, while a mouse goes on hovering.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <string>
#include <vector>

namespace {
using namespace Engine;
using UiTest::UiFixture;

using Journal = std::vector<std::string>;

// Writes every pointer event it receives as "event:object".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // Not owned. It is set right after the component is added, because Note writes through it on
    // the first event.
    Journal* journal = nullptr;
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }

private:
    void Note(const char* what) { journal->push_back(std::string(what) + ":" + gameObject()->Name()); }
};

// Kept apart from Recorder so that an object can take drags without taking presses; the drag test
// needs different receivers for the two.
class DragRecorder : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Journal* journal = nullptr;
    Vector2 lastPosition;
    void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
    void OnDrag(PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Note("end", d); }

private:
    void Note(const char* what, PointerEventData& d) {
        lastPosition = d.position;
        journal->push_back(std::string(what) + ":" + gameObject()->Name());
    }
};

// Destroys its own object when pressed.
class SelfDestroyer : public Behaviour, public IPointerDownHandler, public IPointerClickHandler {
public:
    int clicks = 0;
    // Runs while the press is being delivered, so the event system loses its target in the middle
    // of handling it.
    void OnPointerDown(PointerEventData&) override { GameObject::Destroy(gameObject()); }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// Gives the same answer for any position, so a test learns that the world was asked, not where.
class StubWorldRaycaster : public IWorldRaycaster {
public:
    GameObject* target = nullptr;
    GameObject* Raycast(Vector2) override { return target; }
};

class EventSystemTest : public UiFixture {
protected:
    GameObject* Target(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
        auto* o = Panel(name, parent, x, y, w, h);
        o->AddComponent<Recorder>()->journal = &journal;
        return o;
    }
    // Press and release fall into separate frames. On an undisturbed recording target this writes
    // five entries: enter, down, up, click, exit.
    void Tap(float x, float y) {
        Input::SimulatePointerDown(x, y);
        world.Step();
        Input::SimulatePointerUp(x, y);
        world.Step();
    }
    // Hands over the entries and leaves the journal empty, so the next check sees only what
    // happened since.
    Journal Take() { return std::exchange(journal, {}); }

    Journal journal;
};

TEST_F(EventSystemTest, TopMostTargetWins) {
    Target("Back", canvasObject, 0, 0, 400, 400);
    Target("Front", canvasObject, 100, 100, 100, 100);
    auto* laterObject = GameObject::CreateWith<RectTransform>("Lower canvas");
    // Created last but sorted at -1, so this canvas lies under the main one: sorting order
    // decides, not age. The tap at (900, 900) gets through to it because Back ends at 400.
    laterObject->AddComponent<Canvas>()->sortingOrder = -1;
    Target("Below", laterObject, 0, 0, 1000, 2000);

    Tap(150, 150);
    EXPECT_EQ(Take(), (Journal{"enter:Front", "down:Front", "up:Front", "click:Front", "exit:Front"}));
    Tap(50, 50);
    EXPECT_EQ(Take(), (Journal{"enter:Back", "down:Back", "up:Back", "click:Back", "exit:Back"}));
    Tap(900, 900);
    EXPECT_EQ(Take(), (Journal{"enter:Below", "down:Below", "up:Below", "click:Below", "exit:Below"}));
}

TEST_F(EventSystemTest, ReleaseGoesToThePressOriginAndClicksOnlyOverIt) {
    Target("A", canvasObject, 0, 0, 100, 100);
    Target("B", canvasObject, 200, 0, 100, 100);

    Input::SimulatePointerDown(50, 50);
    world.Step();
    Input::SimulatePointerMove(250, 50);
    world.Step();
    Input::SimulatePointerUp(250, 50);
    world.Step();
    // The release goes to A, which was pressed, although the pointer is over B by then. Neither
    // gets a click, as press and release were not over the same object. The last exit comes from
    // the touch being lifted.
    EXPECT_EQ(Take(), (Journal{"enter:A", "down:A", "exit:A", "enter:B", "up:A", "exit:B"}));

    // Leaving and coming back before the release still clicks.
    Input::SimulatePointerDown(50, 50);
    // All four inputs share one frame and are handled one by one. Merging the moves into their
    // last position would lose the exit and the second enter.
    Input::SimulatePointerMove(500, 500);
    Input::SimulatePointerMove(60, 60);
    Input::SimulatePointerUp(60, 60);
    world.Step();
    EXPECT_EQ(Take(), (Journal{"enter:A", "down:A", "exit:A", "enter:A", "up:A", "click:A", "exit:A"}));
}

TEST_F(EventSystemTest, EventsGoToTheNearestAncestorWithAHandler) {
    auto* parent = Target("Parent", canvasObject, 0, 0, 300, 300);
    // The child is on top and is hit first, but it has no handler, so the parent receives the
    // events in its place, enter and exit included.
    Panel("Plain child", parent, 0, 0, 100, 100);
    Tap(50, 50);
    EXPECT_EQ(Take(), (Journal{"enter:Parent", "down:Parent", "up:Parent", "click:Parent", "exit:Parent"}));
}

TEST_F(EventSystemTest, BlockedInputDeliversNothingAndCancelsARunningPress) {
    Target("A", canvasObject, 0, 0, 100, 100);
    Input::SetBlocked(true);
    Tap(50, 50);
    EXPECT_TRUE(Take().empty());
    Input::SimulatePointerDown(50, 50);
    world.Step();
    EXPECT_FALSE(Input::GetMouseButton());
    EXPECT_EQ(Input::TouchCount(), 0);
    // Released while input is still blocked, so no press is left over for the part that follows.
    Input::SimulatePointerUp(50, 50);
    world.Step();
    Input::SetBlocked(false);

    Input::SimulatePointerDown(50, 50);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButton());
    Input::SetBlocked(true);
    // This step ends the running press: A gets its up and exit, so it is not left pressed, but no
    // click. The release sent after unblocking finds no press and adds nothing.
    world.Step();
    Input::SetBlocked(false);
    Input::SimulatePointerUp(50, 50);
    world.Step();
    EXPECT_EQ(Take(), (Journal{"enter:A", "down:A", "up:A", "exit:A"}));

    // The event system's own switch works the same way.
    EventSystem::Current().SetEnabled(false);
    Tap(50, 50);
    EXPECT_TRUE(Take().empty());
    EventSystem::Current().SetEnabled(true);
    Tap(50, 50);
    EXPECT_EQ(Take().size(), 5u);
}

TEST_F(EventSystemTest, CanvasGroupsLetThePointerThroughOrDisableWidgets) {
    Target("Back", canvasObject, 0, 0, 400, 400);
    // Front writes nothing to the journal; its clicks are counted instead, so any entry here comes
    // from Back.
    auto* front = Panel("Front", canvasObject, 0, 0, 100, 100);
    auto* button = front->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    auto* group = front->AddComponent<CanvasGroup>();

    group->blocksRaycasts = false;
    Tap(50, 50);
    EXPECT_EQ(Take(), (Journal{"enter:Back", "down:Back", "up:Back", "click:Back", "exit:Back"}));
    EXPECT_EQ(clicks, 0);

    // Not interactable still catches the pointer, but the button does nothing.
    group->blocksRaycasts = true;
    group->interactable = false;
    Tap(50, 50);
    // The empty journal shows that the tap stopped at Front; otherwise Back would have recorded
    // it.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(clicks, 0);

    group->interactable = true;
    Tap(50, 50);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, MasksClipWhatThePointerCanHit) {
    Target("Back", canvasObject, 0, 0, 1000, 1000);
    auto* view = Place("View", canvasObject, 0, 0, 100, 100);
    view->AddComponent<RectMask2D>();
    Target("Item", view, 0, 0, 300, 300);
    Tap(50, 50);
    // Entry 0 is the enter and entry 1 the press.
    EXPECT_EQ(Take()[1], "down:Item");
    // This point is inside the 300 x 300 item but outside the 100 x 100 view, so the clipped part
    // is not hit and Back gets the tap.
    Tap(200, 200);
    EXPECT_EQ(Take()[1], "down:Back");
}

TEST_F(EventSystemTest, RaycastTargetsAndInactiveObjectsAreSkipped) {
    Target("Back", canvasObject, 0, 0, 400, 400);
    auto* front = Target("Front", canvasObject, 0, 0, 100, 100);
    front->GetComponent<Image>()->raycastTarget = false;
    Tap(50, 50);
    EXPECT_EQ(Take()[1], "down:Back");
    // The flag is restored before the object is hidden, so the second tap tests inactivity alone.
    front->GetComponent<Image>()->raycastTarget = true;
    front->SetActive(false);
    Tap(50, 50);
    EXPECT_EQ(Take()[1], "down:Back");
    // A transparent graphic still catches the pointer.
    front->SetActive(true);
    front->GetComponent<Image>()->color.a = 0;
    Tap(50, 50);
    EXPECT_EQ(Take()[1], "down:Front");
}

TEST_F(EventSystemTest, MouseHoverEntersAndLeaves) {
    auto* parent = Target("Parent", canvasObject, 0, 0, 300, 300);
    Target("Child", parent, 0, 0, 100, 100);
    Input::SimulatePointerMove(200, 200, PointerKind::Mouse);
    world.Step();
    // Moving onto the child does not leave the parent, since hover covers an object together with
    // its ancestors. Only enter:Child is added, and leaving both later runs from the inside out.
    Input::SimulatePointerMove(50, 50, PointerKind::Mouse);
    world.Step();
    EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject());
    Input::SimulatePointerMove(600, 600, PointerKind::Mouse);
    world.Step();
    EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject());
    EXPECT_EQ(Take(), (Journal{"enter:Parent", "enter:Child", "exit:Child", "exit:Parent"}));

    // A mouse release keeps hovering; content that moves under a resting pointer updates it.
    Input::SimulatePointerDown(50, 50, PointerKind::Mouse);
    Input::SimulatePointerUp(50, 50, PointerKind::Mouse);
    world.Step();
    EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject());
    Take();
    // No pointer input follows this move. The next frame has to test the resting position again to
    // notice that nothing of the parent is under it any more.
    RectOf(parent)->SetAnchoredPosition({500, 500});
    world.Step();
    EXPECT_EQ(Take(), (Journal{"exit:Child", "exit:Parent"}));
}

TEST_F(EventSystemTest, ARestingMousePointerHoversANewSceneFromItsSecondFrame) {
    world.RegisterScene(1, "Next", [this](Scene&) {
        auto* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        Target("Arrived", canvas, 0, 0, 300, 300);
    });
    Target("Left", canvasObject, 0, 0, 300, 300);
    Input::SimulatePointerMove(50, 50, PointerKind::Mouse);
    world.Step();
    EXPECT_EQ(Take(), (Journal{"enter:Left"}));
    world.LoadScene(1);
    world.Step();  // the frame that builds the scene
    // Left went away with its scene and gets no exit, and the new target is not entered yet. The
    // pointer never moves again, so the enter in the next frame comes from testing its resting
    // position.
    EXPECT_TRUE(Take().empty());
    world.Step();
    EXPECT_EQ(Take(), (Journal{"enter:Arrived"}));
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndTakesOverAPress) {
    auto* list = Panel("List", canvasObject, 0, 0, 500, 500);
    auto* drag = list->AddComponent<DragRecorder>();
    drag->journal = &journal;
    Target("Item", list, 0, 0, 100, 100);

    Input::SimulatePointerDown(50, 50);
    // Five pixels from the press is still within the threshold; the move to 62, twelve pixels
    // away, is past it.
    Input::SimulatePointerMove(50, 55);
    world.Step();
    EXPECT_EQ(Take(), (Journal{"enter:Item", "down:Item"}));
    Input::SimulatePointerMove(50, 62);
    world.Step();
    // The drag goes to the list, the item's ancestor that handles drags. It begins before the item
    // gets its up, and the first drag event follows in the same frame.
    EXPECT_EQ(Take(), (Journal{"begin:List", "up:Item", "drag:List"}));
    Input::SimulatePointerMove(50, 90);
    world.Step();
    EXPECT_EQ(drag->lastPosition, Vector2(50, 90));
    Input::SimulatePointerUp(50, 90);
    world.Step();
    // Released over the item it was pressed on, but the drag took the press: no click.
    EXPECT_EQ(Take(), (Journal{"drag:List", "end:List", "exit:Item"}));
}

TEST_F(EventSystemTest, ObjectsDestroyedDuringAPressAreForgotten) {
    Target("Back", canvasObject, 0, 0, 400, 400);
    Panel("Doomed", canvasObject, 0, 0, 100, 100)->AddComponent<SelfDestroyer>();
    auto* held = Target("Held", canvasObject, 200, 0, 100, 100);
    Tap(50, 50);
    // The press destroyed its own target, so the release yields no click, and Back, which lies
    // beneath, is not given the press instead.
    EXPECT_TRUE(Take().empty());

    // An object on its way out stops being hit at once; once gone, it gets nothing.
    Input::SimulatePointerDown(250, 50);
    world.Step();
    GameObject::Destroy(held);
    world.Step();
    Input::SimulatePointerUp(250, 50);
    world.Step();
    // Held still gets its exit when it is marked for destruction, but no up afterwards. Back is
    // entered because the pointer now rests on it, yet it gets neither up nor click, as it was
    // never pressed.
    EXPECT_EQ(Take(), (Journal{"enter:Held", "down:Held", "exit:Held", "enter:Back", "exit:Back"}));
}

TEST_F(EventSystemTest, WorldObjectsAreAskedWhenNoInterfaceIsHit) {
    Target("Button", canvasObject, 0, 0, 100, 100);
    auto* thing = GameObject::Create("Tile");
    thing->AddComponent<Recorder>()->journal = &journal;
    // A local object registered by address, so it has to be removed again before the test returns.
    StubWorldRaycaster raycaster;
    raycaster.target = thing;
    EventSystem::Current().AddWorldRaycaster(&raycaster);
    Tap(500, 500);
    EXPECT_EQ(Take(), (Journal{"enter:Tile", "down:Tile", "up:Tile", "click:Tile", "exit:Tile"}));
    EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject());
    // The raycaster would still answer with the tile, but a hit on the interface comes first.
    Tap(50, 50);
    EXPECT_EQ(Take()[1], "down:Button");
    EventSystem::Current().RemoveWorldRaycaster(&raycaster);
    Tap(500, 500);
    EXPECT_TRUE(Take().empty());
}

TEST_F(EventSystemTest, PollingSeesEachChangeForOneFrame) {
    Input::SimulatePointerDown(10, 20);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));
    Input::SimulatePointerMove(15, 30);
    world.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Measured from the frame before: (15, 30) less (10, 20).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 10));
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::SimulatePointerUp(15, 30);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
    // An ended touch can be read for this one frame; in the next the count is 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    world.Step();
    EXPECT_EQ(Input::TouchCount(), 0);

    // A mouse drives the mouse queries but is not a touch.
    Input::SimulatePointerDown(1, 1, PointerKind::Mouse);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_EQ(Input::TouchCount(), 0);

    // The back key: down for one frame, even when pressed and released between frames.
    Input::SimulateKey(KeyCode::Escape);
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // The key is up again by the time the frame looks, so only GetKeyDown catches a tap this
    // short.
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    world.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Input::SimulateKeyDown(KeyCode::Escape);
    world.Step();
    world.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

}  // namespace
