/*
 * Holds one screen state per world, which the getters read and the setters correct and store.
 * Setters raise a version counter that other code compares with its own copy to notice changes.
 */
#include "engine/ui/Screen.h"

#include "engine/core/WorldLocal.h"

#include <algorithm>
#include <optional>

namespace Engine {
namespace {
struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    std::optional<Rect> safeArea;
    // Starting at 1 makes the first comparison against a stored 0 count as a change.
    uint64_t version = 1;
};

ScreenState& State() {
    static WorldLocal<ScreenState> state;
    return state.Get();
}
}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }
uint64_t Screen::Version() { return State().version; }

Rect Screen::SafeArea() {
    const ScreenState& s = State();
    Rect whole{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    // Clipping happens on reading, so the stored area stays whole and is fitted afresh after the
    // screen size changes.
    return s.safeArea ? Rect::Intersect(*s.safeArea, whole) : whole;
}

void Screen::SetSize(int width, int height) {
    ScreenState& s = State();
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (s.width == width && s.height == height) return;
    s.width = width;
    s.height = height;
    ++s.version;
}

void Screen::SetDpi(float dpi) {
    ScreenState& s = State();
    // Written as a negation so that NaN, which fails every comparison, also falls back to the
    // default.
    if (!(dpi > 0)) dpi = kDefaultDpi;
    if (s.dpi == dpi) return;
    s.dpi = dpi;
    ++s.version;
}

void Screen::SetSafeArea(Rect area) {
    ScreenState& s = State();
    if (!(area.width >= 0) || !(area.height >= 0)) area = {0, 0, 0, 0};
    s.safeArea = area;
    ++s.version;
}

void Screen::ResetSafeArea() {
    ScreenState& s = State();
    if (!s.safeArea) return;
    s.safeArea.reset();
    ++s.version;
}

}  // namespace Engine
