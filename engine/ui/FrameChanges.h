#pragma once
// What the last drawn frame changed on the screen, as the renderer that drew it tells: work
// that depends on what lies under a point (the resting pointer's hover) can let a frame pass
// that changed nothing there. A frame no renderer told of (a headless run draws only the
// frames it saves, the GPU renderer cannot tell) counts as changed everywhere. One per world.

#include "engine/ui/Rect.h"

#include <cstdint>
#include <vector>

namespace Engine {

class FrameChanges {
public:
    static FrameChanges& Current();

    // The renderer, once it has drawn the current frame: the rectangles (screen points, y up)
    // whose pixels it changed since the frame it drew before, none when nothing did.
    void Drew(std::vector<Rect> changed);
    // The renderer drew the current frame and cannot tell where it changed.
    void DrewEverywhere();

    // Whether the frame before the current one may have changed what is shown at `point`.
    bool LastFrameMayHaveChangedAt(Vector2 point) const;

private:
    uint64_t frame_ = 0;  // the frame told of (frames count from 1)
    bool everywhere_ = true;
    std::vector<Rect> changed_;
};

}  // namespace Engine
