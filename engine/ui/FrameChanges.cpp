#include "engine/ui/FrameChanges.h"

#include "engine/core/Time.h"
#include "engine/core/WorldService.h"

namespace Engine {

FrameChanges& FrameChanges::Current() { return WorldService<FrameChanges>::Get(); }

// A frame drawn twice (a screenshot taken in it) changed what either drawing changed.
void FrameChanges::Drew(std::vector<Rect> changed) {
    if (frame_ == Time::frameCount()) {
        changed_.insert(changed_.end(), changed.begin(), changed.end());
        return;
    }
    frame_ = Time::frameCount();
    everywhere_ = false;
    changed_ = std::move(changed);
}

void FrameChanges::DrewEverywhere() {
    frame_ = Time::frameCount();
    everywhere_ = true;
    changed_.clear();
}

bool FrameChanges::LastFrameMayHaveChangedAt(Vector2 point) const {
    if (everywhere_ || frame_ == 0 || frame_ + 1 != Time::frameCount()) return true;
    // A pixel's margin: a graphic's edge and the pixels drawn for it may round apart.
    constexpr float kMargin = 1;
    for (const Rect& r : changed_) {
        if (point.x >= r.x - kMargin && point.x <= r.xMax() + kMargin && point.y >= r.y - kMargin &&
            point.y <= r.yMax() + kMargin)
            return true;
    }
    return false;
}

}  // namespace Engine
