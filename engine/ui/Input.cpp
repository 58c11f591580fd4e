/*
 * Collects input in a queue and turns it into per-frame state that the game polls. The Simulate
 * calls only append entries; BeginFrame clears last frame's edges, applies the entries in order
 * and passes pointer changes on to its callback. Polling functions read the resulting state, so
 * queued input stays invisible to them until the next BeginFrame. Queue and state live in one
 * InputState per world.
 */
#include "engine/ui/Input.h"

#include "engine/core/WorldLocal.h"
#include "engine/ui/EventSystem.h"

#include <array>
#include <vector>

namespace Engine {
namespace {
constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);

// Holds one of three kinds of entry: text if isText, a key change if isKey, otherwise a pointer
// change.
struct Queued {
    bool isKey = false;
    bool isText = false;
    std::string text;
    PointerInput pointer;
    KeyCode key = KeyCode::None;
    bool keyDown = false;
};

// The fields ending in ThisFrame, keysDown, keysUp and typed last for one frame; pressed, present,
// position and keys carry over until input changes them.
struct InputState {
    std::vector<Queued> queue;
    bool blocked = false;

    bool pressed = false;
    bool present = false;
    PointerKind kind = PointerKind::Touch;
    Vector2 position;
    Vector2 delta;
    bool downThisFrame = false;
    bool upThisFrame = false;
    bool movedThisFrame = false;

    std::array<bool, kKeyCount> keys{};
    std::array<bool, kKeyCount> keysDown{};
    std::array<bool, kKeyCount> keysUp{};
    std::string typed;
};

InputState& State() {
    static WorldLocal<InputState> state;
    return state.Get();
}

// Codes outside the table map to slot 0, which BeginFrame never sets, so querying them reads as
// not pressed.
size_t KeyIndex(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < kKeyCount ? i : 0;
}

void QueuePointer(PointerInput::Type type, Vector2 position, PointerKind kind) {
    // The event system applies the queue, so it must exist from the first input on.
    EventSystem::Current();
    Queued q;
    q.pointer = PointerInput{type, position, kind};
    State().queue.push_back(q);
}

void QueueKey(KeyCode key, bool down) {
    EventSystem::Current();
    Queued q;
    q.isKey = true;
    q.key = key;
    q.keyDown = down;
    State().queue.push_back(q);
}

// Keeps NaN and infinity out of the queue; once applied, they would spoil the stored position and
// the delta computed from it.
bool Finite(float x, float y) { return std::isfinite(x) && std::isfinite(y); }
}  // namespace

bool Input::GetMouseButton(int button) {
    const InputState& s = State();
    return button == 0 && !s.blocked && s.pressed;
}

bool Input::GetMouseButtonDown(int button) {
    const InputState& s = State();
    return button == 0 && !s.blocked && s.downThisFrame;
}

bool Input::GetMouseButtonUp(int button) {
    const InputState& s = State();
    return button == 0 && !s.blocked && s.upThisFrame;
}

Vector2 Input::MousePosition() { return State().position; }
bool Input::MousePresent() {
    const InputState& s = State();
    // A released touch is already marked absent, so upThisFrame keeps it present for the frame in
    // which its release is reported.
    return !s.blocked && (s.present || s.upThisFrame);
}
Vector2 Input::MouseDelta() { return State().blocked ? Vector2{} : State().delta; }

int Input::TouchCount() {
    const InputState& s = State();
    if (s.blocked || s.kind != PointerKind::Touch) return 0;
    // Still counts the touch in its release frame, so that a caller can read the Ended phase.
    return s.pressed || s.upThisFrame ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    if (index != 0 || TouchCount() == 0) return {};
    const InputState& s = State();
    Touch t;
    t.position = s.position;
    t.deltaPosition = s.delta;
    // Press and release are tested before movement, so a finger that moves in the frame it lifts
    // reports Ended, not Moved.
    if (s.downThisFrame) t.phase = TouchPhase::Began;
    else if (s.upThisFrame) t.phase = TouchPhase::Ended;
    else t.phase = s.movedThisFrame ? TouchPhase::Moved : TouchPhase::Stationary;
    return t;
}

bool Input::GetKey(KeyCode key) { return State().keys[KeyIndex(key)]; }
bool Input::GetKeyDown(KeyCode key) { return State().keysDown[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) { return State().keysUp[KeyIndex(key)]; }

const std::string& Input::InputString() { return State().typed; }

// Only masks the pointer queries; BeginFrame goes on tracking underneath. A button still held when
// blocking ends reads as pressed again, without a new down edge.
void Input::SetBlocked(bool blocked) { State().blocked = blocked; }
bool Input::IsBlocked() { return State().blocked; }

void Input::SimulatePointerDown(float x, float y, PointerKind kind) {
    if (Finite(x, y)) QueuePointer(PointerInput::Type::Down, {x, y}, kind);
}
void Input::SimulatePointerMove(float x, float y, PointerKind kind) {
    if (Finite(x, y)) QueuePointer(PointerInput::Type::Move, {x, y}, kind);
}
void Input::SimulatePointerUp(float x, float y, PointerKind kind) {
    if (Finite(x, y)) QueuePointer(PointerInput::Type::Up, {x, y}, kind);
}
void Input::SimulatePointerLeave() { QueuePointer(PointerInput::Type::Leave, State().position, PointerKind::Mouse); }
void Input::SimulateScroll(float dx, float dy) {
    if (!Finite(dx, dy) || (dx == 0 && dy == 0)) return;
    EventSystem::Current();
    Queued q;
    q.pointer = PointerInput{PointerInput::Type::Scroll, State().position, PointerKind::Mouse, {dx, dy}};
    State().queue.push_back(q);
}

void Input::SimulateKeyDown(KeyCode key) { QueueKey(key, true); }
void Input::SimulateKeyUp(KeyCode key) { QueueKey(key, false); }
// Applied in one frame, the pair sets both GetKeyDown and GetKeyUp while GetKey is already false
// again, provided the key was not held before.
void Input::SimulateKey(KeyCode key) {
    QueueKey(key, true);
    QueueKey(key, false);
}

void Input::SimulateTextInput(std::string utf8) {
    if (utf8.empty()) return;
    EventSystem::Current();
    Queued q;
    q.isText = true;
    q.text = std::move(utf8);
    State().queue.push_back(std::move(q));
}

void Input::BeginFrame(const std::function<void(const PointerInput&)>& onPointer) {
    InputState& s = State();
    s.downThisFrame = s.upThisFrame = s.movedThisFrame = false;
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    s.typed.clear();
    // Remembered so that delta is the net movement of the frame: moves from x 10 to 30 and then 25
    // give 15.
    Vector2 start = s.position;
    // Takes the queue out before applying it. Input queued by the callback lands in the emptied
    // queue and waits for the next frame instead of changing the list being walked.
    auto queue = std::move(s.queue);
    s.queue.clear();
    for (const Queued& q : queue) {
        if (q.isText) {
            s.typed += q.text;
            continue;
        }
        if (q.isKey) {
            size_t k = KeyIndex(q.key);
            if (k == 0) continue;
            // Only real changes set an edge: a repeated down for a held key, or an up for a key
            // that is not held, does nothing.
            if (q.keyDown && !s.keys[k]) {
                s.keys[k] = true;
                s.keysDown[k] = true;
            } else if (!q.keyDown && s.keys[k]) {
                s.keys[k] = false;
                s.keysUp[k] = true;
            }
            continue;
        }
        const PointerInput& p = q.pointer;
        switch (p.type) {
            case PointerInput::Type::Down:
                s.kind = p.kind;
                s.position = p.position;
                s.present = true;
                // A second down while pressed updates the position and kind but does not count as
                // a new press.
                if (!s.pressed) {
                    s.pressed = true;
                    s.downThisFrame = true;
                }
                break;
            case PointerInput::Type::Move:
                s.kind = p.kind;
                if (!(p.position == s.position)) s.movedThisFrame = true;
                s.position = p.position;
                s.present = true;
                break;
            case PointerInput::Type::Up:
                s.kind = p.kind;
                s.position = p.position;
                if (s.pressed) {
                    s.pressed = false;
                    s.upThisFrame = true;
                }
                // The mouse goes on hovering after a release, while a lifted finger is gone.
                s.present = p.kind == PointerKind::Mouse;
                break;
            case PointerInput::Type::Leave:
                // Leaving during a press is ignored, so a drag that goes outside keeps its pointer
                // until the release.
                if (!s.pressed) s.present = false;
                break;
            case PointerInput::Type::Scroll: break;
        }
        // Runs after the change is applied, so the callback sees position and pressed as of this
        // event. The delta is set only after the loop and still holds the previous frame's value
        // here.
        if (onPointer) onPointer(p);
    }
    s.delta = s.position - start;
}

}  // namespace Engine
