/*
 * Converts a safe area in pixels into anchor fractions of the screen for the object's
 * RectTransform. Until Awake has set Panel, applying does nothing; an object without a
 * RectTransform is logged and destroyed.
 */
#include "game/core/media/SafeAreaNotAwake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"

namespace Crystal {

void SafeAreaNotAwake::Awake() {
    Panel = dynamic_cast<Engine::RectTransform*>(transform());
    if (!Panel) {
        Engine::Log::ErrorF(kNoRectTransformError, Name());
        Engine::GameObject::Destroy(gameObject());
    }
}

void SafeAreaNotAwake::Refresh() { ApplySafeArea(GetSafeArea()); }

Engine::Rect SafeAreaNotAwake::GetSafeArea() const {
    Engine::Rect safe = Engine::Screen::SafeArea();
#ifdef LEXORA_DEVELOPER
    if (Sim != SimDevice::None) {
        const float w = static_cast<float>(Engine::Screen::Width());
        const float h = static_cast<float>(Engine::Screen::Height());
        const Engine::Rect* areas = Sim == SimDevice::iPhoneX ? NSA_iPhoneX : NSA_iPhoneXsMax;
        // A 1000 x 2000 screen takes the portrait entry; for iPhoneX its y is 0.04187192 * 2000,
        // about 84 pixels.
        const Engine::Rect& n = w < h ? areas[0] : areas[1];
        safe = Engine::Rect(n.x * w, n.y * h, n.width * w, n.height * h);
    }
#endif
    return safe;
}

void SafeAreaNotAwake::ApplySafeArea(Engine::Rect r) {
    if (!Panel) return;
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    // An axis that does not conform spans the whole screen, so its anchors become 0 and 1.
    if (!ConformX) {
        r.x = 0;
        r.width = w;
    }
    if (!ConformY) {
        r.y = 0;
        r.height = h;
    }
    // On a screen 2000 high, y 100 with height 1800 gives anchors 0.05 and 0.95.
    Panel->SetAnchors({r.x / w, r.y / h}, {(r.x + r.width) / w, (r.y + r.height) / h});
}

}  // namespace Crystal
