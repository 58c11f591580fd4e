/*
 * Drives buttons, sliders, toggles, a text field and a scroll area with simulated input and checks
 * what they report and show. An Input::Simulate call takes effect in the world.Step that follows,
 * so a gesture is a series of event and step pairs. WidgetTest adds tap and drag gestures to the
 * canvas of UiFixture, and ScrollRectTest builds a scrolling list on top of that. Positions are
 * screen pixels from the bottom-left corner with y growing upwards, so the rectangles given to
 * Place and Panel tell where a tap lands. Listeners write into locals of the test, which shows
 * both the values reported and how often.
 */
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {
using namespace Engine;
using UiTest::UiFixture;

constexpr float kTol = 1e-3f;

class WidgetTest : public UiFixture {
protected:
    // Press and release each get a step of their own, so the widget goes through the pressed state
    // before the click.
    void Tap(float x, float y) {
        Input::SimulatePointerDown(x, y);
        world.Step();
        Input::SimulatePointerUp(x, y);
        world.Step();
    }
    // Counting starts at 1 because the press already stands at the start point; the last move
    // lands exactly on the end, where the pointer is released. More steps mean shorter moves per
    // frame: 110 pixels in 11 steps are 10 each. With 0 steps there is no move at all.
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        Input::SimulatePointerDown(from.x, from.y);
        world.Step();
        for (int i = 1; i <= steps; ++i) {
            Vector2 p = Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
            Input::SimulatePointerMove(p.x, p.y);
            world.Step();
        }
        Input::SimulatePointerUp(to.x, to.y);
        world.Step();
    }
};

// A target for bound delegates. Other serves as a method that is never added, to try removing a
// listener that is not there.
struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() {}
};

TEST_F(WidgetTest, ButtonListenersAreRemovedByAnEqualDelegate) {
    auto* button = Panel("Button", canvasObject, 0, 0, 100, 100)->AddComponent<Button>();
    Counter a, b;
    // The same delegate added twice is kept twice, so one tap calls it twice.
    button->onClick.AddListener(Action::Bind(&a, &Counter::Hit));
    button->onClick.AddListener(Action::Bind(&a, &Counter::Hit));
    button->onClick.AddListener(Action::Bind(&b, &Counter::Hit));
    Tap(50, 50);
    EXPECT_EQ(a.hits, 2);
    EXPECT_EQ(b.hits, 1);

    // The delegate passed here is a new one that matches by object and method. One call removes
    // one copy: the next tap brings a from 2 to 3 and b from 1 to 2, and the total of 5 must then
    // hold once the listeners are gone.
    EXPECT_TRUE(button->onClick.RemoveListener(Action::Bind(&a, &Counter::Hit)));
    // The object has a listener on this button, but for another method, so nothing matches and the
    // result is false.
    EXPECT_FALSE(button->onClick.RemoveListener(Action::Bind(&b, &Counter::Other)));
    Tap(50, 50);
    EXPECT_EQ(a.hits, 3);
    EXPECT_EQ(b.hits, 2);

    button->onClick.RemoveAllListeners();
    Tap(50, 50);
    EXPECT_EQ(a.hits + b.hits, 5);
}

TEST_F(WidgetTest, AFailingListenerDoesNotStopTheOthers) {
    auto* button = Panel("Button", canvasObject, 0, 0, 100, 100)->AddComponent<Button>();
    Counter c;
    // Added ahead of the counter, so the counter still has its turn to come when this one throws.
    button->onClick.AddListener([] { throw std::runtime_error("boom"); });
    button->onClick.AddListener(Action::Bind(&c, &Counter::Hit));
    // Has to exist before the tap, because the exception shows up as a log entry and does not
    // reach the test.
    ScopedLogCapture log;
    Tap(50, 50);
    EXPECT_EQ(c.hits, 1);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(WidgetTest, ButtonsClickOnlyWhenInteractable) {
    auto* button = Panel("Button", canvasObject, 0, 0, 100, 100)->AddComponent<Button>();
    Counter c;
    button->onClick.AddListener(Action::Bind(&c, &Counter::Hit));
    button->SetInteractable(false);
    Tap(50, 50);
    button->Press();
    EXPECT_EQ(c.hits, 0);
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Disabled);
    // The selection state is right at once, but the tint is read after a step. The checks ask just
    // for a value below 1, so the exact tints may change without breaking the test.
    world.Step();
    EXPECT_LT(button->TargetGraphic()->DrawColor().a, 1);
    button->SetInteractable(true);
    button->Press();
    // Press calls the listeners directly, with no step in between.
    EXPECT_EQ(c.hits, 1);

    // Pressed looks pressed until released.
    Input::SimulatePointerDown(50, 50);
    world.Step();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_LT(button->TargetGraphic()->DrawColor().r, 1);
    Input::SimulatePointerUp(50, 50);
    world.Step();
    EXPECT_FALSE(button->IsPressed());
    // The release over the button completes a click as well, which makes the second hit.
    EXPECT_EQ(c.hits, 2);
}

// Only a player's tap on a button that answers is announced (the game's tap sound); a press
// from code and a tap on a disabled button are not.
TEST_F(WidgetTest, TappedIsRaisedForAPlayersTapOnAnInteractableButton) {
    auto* button = Panel("Button", canvasObject, 0, 0, 100, 100)->AddComponent<Button>();
    std::vector<Button*> tapped;
    // The event belongs to the Button class and not to one instance, so the handler is told which
    // button was tapped.
    EventToken token = Button::Tapped().Subscribe([&](Button* b) { tapped.push_back(b); });
    button->Press();
    EXPECT_TRUE(tapped.empty());
    Tap(50, 50);
    EXPECT_EQ(tapped, std::vector<Button*>{button});
    button->SetInteractable(false);
    Tap(50, 50);
    EXPECT_EQ(tapped.size(), 1u);
}

// One row of the clamping test: the value passed to SetValue and the one the slider must then
// hold.
struct SliderCase {
    const char* name;
    float min, max;
    bool whole;
    float set, expected;
};

// Rounding goes to the nearest whole number, 4.4 to 4 and 4.6 to 5. In the negative range 0 lies
// above the maximum, so it becomes -1. Comparisons with NaN are false, so a plain clamp could let
// it through; the slider has to fall back to its minimum of 2.
const SliderCase kSliderCases[] = {
    {"inside", 0, 10, false, 4.4f, 4.4f},
    {"above", 0, 10, false, 12, 10},
    {"below", 0, 10, false, -3, 0},
    {"rounded down", 0, 10, true, 4.4f, 4},
    {"rounded up", 0, 10, true, 4.6f, 5},
    {"negative range", -5, -1, false, 0, -1},
    {"not a number", 2, 8, false, std::nanf(""), 2},
};

TEST_F(WidgetTest, SliderClampsItsValue) {
    for (const auto& c : kSliderCases) {
        auto* slider = Place(c.name, canvasObject, 0, 0, 100, 10)->AddComponent<Slider>();
        // The range and rounding are set before the value, because SetValue applies the ones in
        // force at that moment.
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_NEAR(slider->Value(), c.expected, kTol) << c.name;
    }
}

TEST_F(WidgetTest, SliderReportsChangesAndMovesItsFill) {
    auto* track = Panel("Track", canvasObject, 100, 100, 400, 20);
    auto* slider = track->AddComponent<Slider>();
    auto* fill = RectOf(Panel("Fill", track, 0, 0, 0, 0));
    // With no size of its own and both anchors on the left edge, the fill gets its width from the
    // anchors alone, and those are what the slider moves.
    fill->SetAnchors({0, 0}, {0, 1});
    slider->SetFillRect(fill);
    slider->SetMaxValue(20);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&seen](float v) { seen.push_back(v); });

    slider->SetValue(5);
    slider->SetValue(5);
    slider->SetValue(50);
    slider->SetValueWithoutNotify(10);
    // The second 5 changes nothing and is not reported, 50 is reported as the clamped 20, and the
    // 10 is set silently.
    EXPECT_EQ(seen, (std::vector<float>{5, 20}));
    EXPECT_NEAR(slider->NormalizedValue(), 0.5f, kTol);
    EXPECT_NEAR(fill->AnchorMax().x, 0.5f, kTol);
    // 10 of 20 is half of the 400 pixel track, hence a width of 200 from the track's left edge at
    // 100.
    EXPECT_EQ(fill->WorldRect(), Rect(100, 100, 200, 20));

    // Narrowing the range moves the value, and says so.
    slider->SetMaxValue(8);
    // The value was 10, above the new maximum, so it drops to 8 and the fill covers the whole
    // track.
    EXPECT_EQ(seen.back(), 8);
    EXPECT_NEAR(fill->AnchorMax().x, 1, kTol);

    // Pressing and dragging on the track sets the value where the pointer is.
    Input::SimulatePointerDown(200, 110);
    world.Step();
    // The pointer is 100 pixels into a track of 400, a quarter of the range of 8.
    EXPECT_NEAR(slider->Value(), 2, kTol);
    Input::SimulatePointerMove(203, 110);
    world.Step();
    // Three pixels are enough to move the value: 103 / 400 of 8 is 2.06. The slider does not wait
    // for a minimum drag distance as the scroll list does.
    EXPECT_NEAR(slider->Value(), 2.06f, kTol);
    Input::SimulatePointerMove(900, 110);
    world.Step();
    // The track ends at x = 500, so a pointer beyond it holds the maximum.
    EXPECT_NEAR(slider->Value(), 8, kTol);
    Input::SimulatePointerUp(900, 110);
    world.Step();

    slider->SetDirection(Slider::Direction::RightToLeft);
    slider->SetValue(2);
    // Filling from the right, 2 of 8 covers the last quarter, from 0.75 to 1.
    EXPECT_NEAR(fill->AnchorMin().x, 0.75f, kTol);
    EXPECT_NEAR(fill->AnchorMax().x, 1, kTol);
}

TEST_F(WidgetTest, TogglesFlipAndGroupsKeepOneOn) {
    auto* groupObject = Place("Group", canvasObject, 0, 0, 300, 100);
    auto* group = groupObject->AddComponent<ToggleGroup>();
    auto* first = Panel("First", groupObject, 0, 0, 100, 100)->AddComponent<Toggle>();
    auto* second = Panel("Second", groupObject, 200, 0, 100, 100)->AddComponent<Toggle>();
    auto* check = Panel("Check", second->gameObject(), 0, 0, 10, 10)->GetComponent<Image>();
    // The toggle enables this image while it is on and disables it while it is off.
    second->graphic = check;
    std::vector<bool> firstSeen;
    // Added before the first SetIsOn so that this change is recorded too.
    first->onValueChanged.AddListener([&firstSeen](bool on) { firstSeen.push_back(on); });

    first->SetIsOn(true);
    first->SetGroup(group);
    second->SetGroup(group);
    world.Step();
    EXPECT_FALSE(check->Enabled());
    // Lands on the second toggle, which spans x from 200 to 300. The group then switches the first
    // one off, and its listener hears that although it was not tapped itself.
    Tap(250, 50);
    EXPECT_TRUE(second->IsOn());
    EXPECT_FALSE(first->IsOn());
    EXPECT_TRUE(check->Enabled());
    EXPECT_EQ(firstSeen, (std::vector<bool>{true, false}));

    // The last one on stays on unless the group allows none.
    Tap(250, 50);
    EXPECT_TRUE(second->IsOn());
    group->allowSwitchOff = true;
    Tap(250, 50);
    EXPECT_FALSE(group->AnyTogglesOn());
}

// A 200 x 200 viewport at the screen's (100, 100) over a 200 x 1000 list hung from its top.
TEST_F(WidgetTest, AFieldTakesTypedTextOnlyWhileFocusedAndShowsItLiterally) {
    // The box spans x 100 to 500 and y 100 to 200, so the later tap at (300, 150) gives it the
    // focus.
    GameObject* box = Panel("Field", canvasObject, 100, 100, 400, 100);
    auto* label = Place("Text", box, 0, 0, 400, 100)->AddComponent<Text>();
    auto* hint = Place("Placeholder", box, 0, 0, 400, 100)->AddComponent<Text>();
    auto* field = box->AddComponent<InputField>();
    field->textComponent = label;
    field->placeholder = hint;
    field->characterLimit = 5;
    std::vector<std::string> changes, submits;
    field->onValueChanged.AddListener(ActionOf<std::string>::Named(this, "changed", [&](std::string v) { changes.push_back(v); }));
    field->onSubmit.AddListener(ActionOf<std::string>::Named(this, "submit", [&](std::string v) { submits.push_back(v); }));
    world.Step();
    EXPECT_TRUE(hint->gameObject()->ActiveSelf());
    Input::SimulateTextInput("ignored");
    world.Step();
    EXPECT_EQ(field->text(), "") << "an unfocused field takes nothing";

    Tap(300, 150);
    ASSERT_TRUE(field->IsFocused());
    Input::SimulateTextInput("<b>\n");
    world.Step();
    EXPECT_EQ(field->text(), "<b>") << "no line break in a one-line field";
    EXPECT_FALSE(hint->gameObject()->ActiveSelf());
    // The field has turned rich text off on its label; otherwise the typed "<b>" would be taken as
    // a tag and vanish.
    EXPECT_FALSE(label->richText);
    // Compares the start only, so whatever the label shows after the typed text does not matter.
    EXPECT_EQ(label->GetParsedText().substr(0, 3), "<b>");
    Input::SimulateTextInput("\xF0\x9F\x98\x80xyz");  // a surrogate pair, then more than the limit
    world.Step();
    // The limit counts UTF-16 units: "<b>" takes three and the emoji two, which fills the five and
    // leaves no room for x, y and z.
    EXPECT_EQ(field->text(), "<b>\xF0\x9F\x98\x80") << "five units at most, a pair never split";
    Input::SimulateKey(KeyCode::Backspace);
    world.Step();
    EXPECT_EQ(field->text(), "<b>") << "Backspace takes the whole pair";
    Input::SimulateKey(KeyCode::Return);
    world.Step();
    // One entry per change of the text. Return adds none here; it sends the current text through
    // onSubmit instead.
    EXPECT_EQ(changes, (std::vector<std::string>{"<b>", "<b>\xF0\x9F\x98\x80", "<b>"}));
    EXPECT_EQ(submits, (std::vector<std::string>{"<b>"}));
    field->SetTextWithoutNotify("abc");
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_EQ(field->text(), "abc");
}

class ScrollRectTest : public WidgetTest {
protected:
    ScrollRectTest() {
        auto* view = Panel("View", canvasObject, 100, 100, 200, 200);
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        // Without sideways movement, elastic give or glide, the list stops where the pointer
        // leaves it, so positions can be worked out exactly. Tests of the other modes switch them
        // on themselves.
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        content = RectOf(GameObject::CreateWith<RectTransform>("Content", view));
        // Anchored along the top edge of the view, with the pivot at the content's top. An
        // anchored y of 0 thus shows the start of the list, and y grows as the list moves up, as
        // far as 1000 - 200 = 800. A width delta of 0 means as wide as the view.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionSetByCodeMovesTheContent) {
    // A vertical position of 1 is the top of the list and 0 its end, so the anchored y is (1 -
    // position) * 800; 0.25 gives 600.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, kTol);
    std::vector<Vector2> seen;
    scroll->onValueChanged.AddListener([&seen](Vector2 v) { seen.push_back(v); });
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->AnchoredPosition().y, 800, kTol);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->AnchoredPosition().y, 600, kTol);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, kTol);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen.back().y, 0.25f, kTol);
    // Horizontal scrolling is off, so nothing moves sideways.
    EXPECT_NEAR(content->AnchoredPosition().x, 0, kTol);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsBounds) {
    // The first 10 pixels only start the drag; the next 100 move the list up by 100.
    Drag({200, 150}, {200, 260}, 11);
    EXPECT_NEAR(content->AnchoredPosition().y, 100, 0.5f);
    // 100 of the 800 pixels are scrolled, and 1 - 100 / 800 is 0.875.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.875f, 0.001f);
    EXPECT_FALSE(scroll->IsDragging());

    // Clamped: pulling the list down past its top stops at the top, pushing it up past its
    // end stops at the end.
    Drag({200, 290}, {200, 100});
    EXPECT_NEAR(content->AnchoredPosition().y, 0, kTol);
    // One drag cannot cover the whole list, as it has to start inside the 200 pixel view. Six of
    // 190 pixels do: even if each lost its first move of 47.5 to starting the drag, 855 would
    // remain, more than the 800 needed.
    for (int i = 0; i < 6; ++i) Drag({200, 100}, {200, 290});
    EXPECT_NEAR(content->AnchoredPosition().y, 800, kTol);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, kTol);
}

// The mouse wheel over the list, or over a button in it, scrolls it within its bounds, clamped
// or elastic; a wheel elsewhere leaves it.
TEST_F(ScrollRectTest, TheMouseWheelScrollsTheListUnderThePointerWithinItsBounds) {
    auto* row = Panel("Row", content->gameObject(), 10, -120, 180, 100)->AddComponent<Button>();
    (void)row;
    for (ScrollRect::MovementType type : {ScrollRect::MovementType::Clamped, ScrollRect::MovementType::Elastic}) {
        scroll->movementType = type;
        // The previous pass ends at the bottom of the list, so each mode starts again from the
        // top.
        content->SetAnchoredPosition({0, 0});
        // The wheel call carries no position; the scroll goes to what lies under the pointer,
        // which must be moved there first.
        Input::SimulatePointerMove(200, 150, PointerKind::Mouse);
        world.Step();
        Input::SimulateScroll(0, -2);  // towards the player: what lies below
        world.Step();
        EXPECT_NEAR(content->AnchoredPosition().y, 2 * scroll->scrollSensitivity, kTol);
        Input::SimulateScroll(0, 1);
        world.Step();
        EXPECT_NEAR(content->AnchoredPosition().y, scroll->scrollSensitivity, kTol);
        Input::SimulateScroll(0, 100);  // far past the top: stops there
        world.Step();
        // Gives the elastic mode time to settle back at the bound after the overshoot; the clamped
        // mode must simply stay there.
        world.StepFor(1);
        EXPECT_NEAR(content->AnchoredPosition().y, 0, kTol);
        Input::SimulateScroll(0, -100);  // far past the end
        world.Step();
        world.StepFor(1);
        EXPECT_NEAR(content->AnchoredPosition().y, 800, kTol);
        // Outside the list the wheel moves nothing.
        Input::SimulatePointerMove(20, 20, PointerKind::Mouse);
        world.Step();
        Input::SimulateScroll(0, 3);
        world.Step();
        // The view begins at (100, 100), so (20, 20) is outside it. The wheel turns towards the
        // top, which would lower the 800 if it reached the list.
        EXPECT_NEAR(content->AnchoredPosition().y, 800, kTol);
    }
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAndInertiaGlides) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    Input::SimulatePointerDown(200, 150);
    world.Step();
    // The pointer goes down 90 pixels in total, of which the first 10 start the drag.
    for (float y : {140.0f, 100.0f, 60.0f}) {
        Input::SimulatePointerMove(200, y);
        world.Step();
    }
    // Pulled 80 pixels past the top, it gives way less than that.
    float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0);
    // The pull is damped: the list follows the pointer past its top, but by less than the 80
    // pixels dragged.
    EXPECT_GT(pulled, -80);
    Input::SimulatePointerUp(200, 60);
    world.Step();
    // Inertia is still off, so the spring alone brings the list back to its top.
    world.StepFor(2);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);

    scroll->inertia = true;
    // Starts from the middle, at y = 400, so that the glide has room before it meets the end of
    // the list.
    scroll->SetVerticalNormalizedPosition(0.5f);
    Input::SimulatePointerDown(200, 150);
    world.Step();
    // The pointer is still moving in the frames before the release, which leaves the list with a
    // speed to glide on.
    for (float y : {165.0f, 175.0f, 185.0f, 195.0f}) {
        Input::SimulatePointerMove(200, y);
        world.Step();
    }
    Input::SimulatePointerUp(200, 195);
    world.Step();
    float released = content->AnchoredPosition().y;
    world.StepFor(1);
    // No input arrives after the release, so any further movement comes from inertia.
    EXPECT_GT(content->AnchoredPosition().y, released + 1);
    float later = content->AnchoredPosition().y;
    world.StepFor(3);
    // By now the glide has died out. The list has neither run past its end at 800 nor turned back.
    EXPECT_NEAR(scroll->Velocity().y, 0, kTol);
    EXPECT_LE(content->AnchoredPosition().y, 800 + kTol);
    EXPECT_GE(content->AnchoredPosition().y, later);
}

}  // namespace
