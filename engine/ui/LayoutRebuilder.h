#pragma once
// Recomputes layout (layout groups, content size fitters) for branches marked dirty. Pending
// branches are rebuilt once per frame after LateUpdate (and whenever canvases are forced to
// update), or at once on request. A rebuild measures bottom-up and places top-down, widths
// before heights. Content that changes its own size (a label's text) marks its layout.

#include <cstddef>

namespace Engine {

class RectTransform;

// A layout controller whose inputs change without notice (fields set from code, children
// added or shown): it sums them up in a cheap signature, which the rebuilder compares before
// every rebuild pass, marking the controller's layout when it differs.
class ILayoutWatched {
public:
    virtual ~ILayoutWatched() = default;
    virtual size_t LayoutSignature() const = 0;
    virtual RectTransform* LayoutRect() const = 0;
};

class LayoutRebuilder {
public:
    // Marks the layout that `rect` takes part in (the outermost layout controller above it,
    // or the rect itself) for the next rebuild.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Rebuilds the layout rooted at `rect` now (its own controllers and everything below).
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Rebuilds every pending branch now.
    static void RebuildPending();
    static bool HasPending();

    // Controllers join while enabled.
    static void Watch(ILayoutWatched* watched);
    static void Unwatch(ILayoutWatched* watched);
};

}  // namespace Engine
