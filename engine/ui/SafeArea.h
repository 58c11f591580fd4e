#pragma once
// Fits its rect transform to the screen's safe area (inside the notch and rounded corners),
// measured against the parent's rectangle on screen (normally the whole-screen canvas). It
// fits when enabled and, unless told not to, again whenever the screen or its safe area
// changes.

#include "engine/core/Component.h"

#include <cstdint>

namespace Engine {

class SafeArea : public Behaviour {
public:
    bool followChanges = true;

    // Fits now.
    void Refresh();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    uint64_t appliedVersion_ = 0;
};

}  // namespace Engine
