#pragma once
// The single pointer (the mouse, or one finger) and the keyboard, as the game polls them.
// Positions are screen pixels with the origin at the bottom-left and y up, the same space as
// world positions on an overlay canvas; the window converts from its top-left pixels.
//
// Whoever produces input (the window, tests) queues it with the Simulate calls; queued input
// is applied at the start of the next frame, before Update, in the order it came, so a press
// and a release queued for one frame both count (GetMouseButtonDown and GetMouseButtonUp are
// then both true for that frame). Pointer events for the interface go through the
// EventSystem in the same pass.
//
// A touch counts in TouchCount and leaves the screen when released; the mouse stays over the
// screen between presses (hover). Both drive the mouse queries, as phones emulate the mouse.
// While input is blocked the pointer reads as released and absent, and the interface gets no
// pointer events; keys are not blocked (the back key keeps working).

#include "engine/core/Math.h"
#include "engine/ui/KeyCode.h"

#include <functional>
#include <string>

namespace Engine {

enum class PointerKind { Mouse, Touch };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// One queued pointer change.
struct PointerInput {
    enum class Type { Down, Move, Up, Leave, Scroll } type = Type::Move;
    Vector2 position;
    PointerKind kind = PointerKind::Touch;
    // Scroll: the wheel's turn, in notches (y up: turned away from the player).
    Vector2 scroll;
};

class Input {
public:
    // Button 0 is the pointer; other buttons are never pressed.
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vector2 MousePosition();
    // Whether the pointer is over the screen (a mouse that has moved in, or a touch).
    static bool MousePresent();
    static Vector2 MouseDelta();

    static int TouchCount();
    // The touch at `index` (only 0 exists); a default touch for any other index.
    static Touch GetTouch(int index);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // The text typed this frame (UTF-8, in the order it came), for a focused input field.
    static const std::string& InputString();

    static void SetBlocked(bool blocked);
    static bool IsBlocked();

    // Queue pointer input (screen pixels, bottom-left origin).
    static void SimulatePointerDown(float x, float y, PointerKind kind = PointerKind::Touch);
    static void SimulatePointerMove(float x, float y, PointerKind kind = PointerKind::Touch);
    static void SimulatePointerUp(float x, float y, PointerKind kind = PointerKind::Touch);
    // The mouse left the window.
    static void SimulatePointerLeave();
    // The mouse wheel turned by this many notches where the pointer is (y up: away from the
    // player, which shows what lies above in a list).
    static void SimulateScroll(float dx, float dy);
    // Queue a key change; SimulateKey queues a press and its release for the same frame.
    static void SimulateKeyDown(KeyCode key);
    static void SimulateKeyUp(KeyCode key);
    static void SimulateKey(KeyCode key);
    // Queue typed text (the window's text input events).
    static void SimulateTextInput(std::string utf8);

    // Internal: applies queued input at the start of a frame, handing each pointer change to
    // `onPointer` (the event system) as it is applied.
    static void BeginFrame(const std::function<void(const PointerInput&)>& onPointer);
};

}  // namespace Engine
