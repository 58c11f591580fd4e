#pragma once
// The buttons a player can see and tap right now, and the layout faults among them: two
// buttons whose pictures overlap (one over the other's tap area), and a button that lies under
// the banner ad's band at the bottom of the screen.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <string>
#include <vector>

namespace TestSupport {

struct ShownButton {
    Engine::Button* button;
    Engine::Rect rect;  // on the screen, in pixels
};

inline std::string PathOf(const Engine::GameObject* object) {
    std::string path = object->Name();
    for (Engine::Transform* up = object->transform()->Parent(); up; up = up->Parent()) path = up->gameObject()->Name() + "/" + path;
    return path;
}

inline std::vector<ShownButton> VisibleButtons(Engine::World& world) {
    std::vector<ShownButton> shown;
    const Engine::Rect screen{0, 0, static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
    for (Engine::Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
        for (const auto& root : scene->Roots()) {
            for (Engine::Button* button : root->GetComponentsInChildren<Engine::Button>(false)) {
                if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
                if (Engine::CanvasGroup::EffectiveAlpha(button->gameObject()) < 0.05f) continue;
                const auto* rect = dynamic_cast<const Engine::RectTransform*>(button->transform());
                if (!rect) continue;
                const auto c = rect->GetWorldCorners();
                const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
                const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
                const Engine::Rect r{x0, y0, x1 - x0, y1 - y0};
                if (r.width < 1 || r.height < 1 || !r.Overlaps(screen)) continue;
                shown.push_back({button, r});
            }
        }
    }
    return shown;
}

// Overlaps by more than a sliver (`tolerance` pixels each way), between buttons neither of
// which holds the other, and buttons that reach into the bottom `bannerBand` pixels.
inline std::vector<std::string> LayoutFaults(Engine::World& world, float bannerBand, float tolerance = 2) {
    std::vector<std::string> faults;
    const std::vector<ShownButton> shown = VisibleButtons(world);
    auto holds = [](const Engine::GameObject* outer, const Engine::GameObject* inner) {
        for (Engine::Transform* up = inner->transform()->Parent(); up; up = up->Parent())
            if (up->gameObject() == outer) return true;
        return false;
    };
    // A button over the whole screen (the level end's tap to continue) takes a tap anywhere;
    // the buttons over it are not in its way.
    const float width = static_cast<float>(Engine::Screen::Width()), height = static_cast<float>(Engine::Screen::Height());
    auto wholeScreen = [&](const ShownButton& b) {
        return b.rect.xMin() <= tolerance && b.rect.yMin() <= tolerance && b.rect.xMax() >= width - tolerance &&
               b.rect.yMax() >= height - tolerance;
    };
    for (size_t i = 0; i < shown.size(); ++i) {
        const ShownButton& a = shown[i];
        if (wholeScreen(a)) continue;
        if (bannerBand > 0 && a.rect.yMin() < bannerBand - tolerance)
            faults.push_back(PathOf(a.button->gameObject()) + " lies under the banner");
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const ShownButton& b = shown[j];
            if (wholeScreen(b)) continue;
            if (holds(a.button->gameObject(), b.button->gameObject()) || holds(b.button->gameObject(), a.button->gameObject()))
                continue;
            const float w = std::min(a.rect.xMax(), b.rect.xMax()) - std::max(a.rect.xMin(), b.rect.xMin());
            const float h = std::min(a.rect.yMax(), b.rect.yMax()) - std::max(a.rect.yMin(), b.rect.yMin());
            if (w > tolerance && h > tolerance)
                faults.push_back(PathOf(a.button->gameObject()) + " overlaps " + PathOf(b.button->gameObject()));
        }
    }
    return faults;
}

}  // namespace TestSupport
