#pragma once
// Keeps a panel inside the screen's safe area (the part not covered by notches and rounded
// corners), on either axis or both. It applies nothing by itself: the owner calls Refresh
// when the panel should follow the safe area, so a change of the safe area while the game
// runs (a rotation) is followed only at the next refresh.
//
// Sim is a development aid: in a developer build it replaces the screen's safe area with
// the simulated one of a known notched device.

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>

namespace Crystal {

class SafeAreaNotAwake : public Engine::Behaviour {
public:
    enum class SimDevice : int32_t { None = 0, iPhoneX = 1, iPhoneXsMax = 2 };

    static constexpr const char* kNoRectTransformError = "Cannot apply safe area - no RectTransform found on {0}";
    // Normalised safe areas (x, y, width, height), portrait first, landscape second.
    static constexpr Engine::Rect NSA_iPhoneX[2] = {{0.f, 0.04187192f, 1.f, 0.9039409f},
                                                    {0.054187194f, 0.056f, 0.89162564f, 0.944f}};
    static constexpr Engine::Rect NSA_iPhoneXsMax[2] = {{0.f, 0.03794643f, 1.f, 0.9129464f},
                                                        {0.04910714f, 0.050724637f, 0.90178573f, 0.9492754f}};

    static inline SimDevice Sim = SimDevice::None;

    Engine::RectTransform* Panel = nullptr;
    bool ConformX = true;
    bool ConformY = true;

    void Refresh();
    // The screen's safe area in pixels (the simulated one in a developer build with Sim set).
    Engine::Rect GetSafeArea() const;
    // Sets the panel's anchors to the area (pixels); offsets stay as they are.
    void ApplySafeArea(Engine::Rect r);

protected:
    void Awake() override;
};

}  // namespace Crystal
