#pragma once
// The buttons a player can see and tap right now (a button that covers the whole screen is a
// screen's backdrop, a tap outside a panel or a tap to continue, and is no placed button; a
// button whose middle lies under another screen's panel is out of the player's sight), and
// the layout faults among them: two
// buttons whose pictures overlap (one over the other's tap area), a button that lies under the
// currency bar's coin or diamond pill, and a button that lies under the banner ad. The bar and
// the banner are found on the screen as drawn (the bar's pills count while they rest and take
// no taps, as over the shop), so every screen checked is checked against both.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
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

inline Engine::Rect ScreenRectOf(const Engine::GameObject* object) {
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(object->transform());
    if (!rect) return {};
    const auto c = rect->GetWorldCorners();
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    return {x0, y0, x1 - x0, y1 - y0};
}

inline bool IsWithin(const Engine::GameObject* object, const Engine::GameObject* outer) {
    for (const Engine::Transform* at = object->transform(); at; at = at->Parent())
        if (at->gameObject() == outer) return true;
    return false;
}

// The screen an object is drawn on: its nearest canvas (every screen and popup has its own).
inline const Engine::GameObject* ScreenOf(const Engine::GameObject* object) {
    for (const Engine::Transform* at = object->transform(); at; at = at->Parent())
        if (at->gameObject()->GetComponent<Engine::Canvas>()) return at->gameObject();
    return nullptr;
}

// A screen over the others: one that catches taps over the whole screen (a popup's backdrop).
inline bool CatchesEveryTap(const Engine::GameObject* drawnOn, const Engine::Rect& screen) {
    for (const Engine::Graphic* graphic : drawnOn->GetComponentsInChildren<Engine::Graphic>(false)) {
        if (!graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
        const Engine::Rect r = ScreenRectOf(graphic->gameObject());
        if (r.xMin() <= screen.xMin() + 1 && r.xMax() >= screen.xMax() - 1 && r.yMin() <= screen.yMin() + 1 &&
            r.yMax() >= screen.yMax() - 1)
            return true;
    }
    return false;
}

// The top-most thing at the button's middle belongs to another screen that catches every tap.
inline bool UnderAnotherScreen(const Engine::GameObject* button, const Engine::Rect& r, const Engine::Rect& screen) {
    const Engine::Graphic* top = Engine::EventSystem::RaycastUI({r.x + r.width / 2, r.y + r.height / 2});
    if (!top || IsWithin(top->gameObject(), button)) return false;
    const Engine::GameObject* over = ScreenOf(top->gameObject());
    return over && over != ScreenOf(button) && CatchesEveryTap(over, screen);
}

inline std::vector<ShownButton> VisibleButtons(Engine::World& world) {
    std::vector<ShownButton> shown;
    const Engine::Rect screen{0, 0, static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
    for (Engine::Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
        for (const auto& root : scene->Roots()) {
            for (Engine::Button* button : root->GetComponentsInChildren<Engine::Button>(false)) {
                if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
                if (Engine::CanvasGroup::EffectiveAlpha(button->gameObject()) < 0.05f) continue;
                if (!dynamic_cast<const Engine::RectTransform*>(button->transform())) continue;
                const Engine::Rect r = ScreenRectOf(button->gameObject());
                if (r.width < 1 || r.height < 1 || !r.Overlaps(screen)) continue;
                if (r.xMin() <= screen.xMin() + 1 && r.xMax() >= screen.xMax() - 1 && r.yMin() <= screen.yMin() + 1 &&
                    r.yMax() >= screen.yMax() - 1)
                    continue;
                if (UnderAnotherScreen(button->gameObject(), r, screen)) continue;
                shown.push_back({button, r});
            }
        }
    }
    return shown;
}

// Something drawn that no button may lie under: the currency bar's pills and the banner.
struct Obstacle {
    const Engine::GameObject* object;
    Engine::Rect rect;  // on the screen, in pixels
    std::string what;   // "the currency bar", "the banner"
};

inline bool Drawn(const Engine::GameObject* object) {
    return object->ActiveInHierarchy() && Engine::CanvasGroup::EffectiveAlpha(object) >= 0.05f;
}

inline const Engine::GameObject* AncestorNamed(const Engine::GameObject* object, const std::string& name) {
    for (Engine::Transform* up = object->transform()->Parent(); up; up = up->Parent())
        if (up->gameObject()->Name() == name) return up->gameObject();
    return nullptr;
}

// The currency bar (its canvas is "ButtonsCanvas", its pills "CoinButton" and "DiamondButton")
// and the banner ad's bar ("BannerPlaceholder/Bar"), wherever they are drawn on the screen.
inline std::vector<Obstacle> BarsOnScreen(Engine::World& world) {
    std::vector<Obstacle> bars;
    const Engine::Rect screen{0, 0, static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
    auto add = [&](const Engine::GameObject* object, const char* what) {
        if (!Drawn(object)) return;
        const Engine::Rect r = ScreenRectOf(object);
        if (r.width >= 1 && r.height >= 1 && r.Overlaps(screen)) bars.push_back({object, r, what});
    };
    for (Engine::Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
        for (const auto& root : scene->Roots()) {
            for (const Engine::RectTransform* rect : root->GetComponentsInChildren<Engine::RectTransform>(false)) {
                const Engine::GameObject* object = rect->gameObject();
                const std::string& name = object->Name();
                if ((name == "CoinButton" || name == "DiamondButton") && AncestorNamed(object, "ButtonsCanvas"))
                    add(object, "the currency bar");
                else if (name == "Bar" && AncestorNamed(object, "BannerPlaceholder"))
                    add(object, "the banner");
            }
        }
    }
    return bars;
}

// Buttons that a tap on their middle does not reach; overlaps by more than a sliver (`tolerance`
// pixels each way), between buttons neither of
// which holds the other; buttons under the currency bar or the banner as drawn; and buttons that
// reach into the bottom `bannerBand` pixels (the band a screen keeps for the banner even while
// none is shown).
inline std::vector<std::string> LayoutFaults(Engine::World& world, float bannerBand = 0, float tolerance = 2) {
    std::vector<std::string> faults;
    const std::vector<ShownButton> shown = VisibleButtons(world);
    const std::vector<Obstacle> bars = BarsOnScreen(world);
    auto holds = [](const Engine::GameObject* outer, const Engine::GameObject* inner) {
        for (Engine::Transform* up = inner->transform()->Parent(); up; up = up->Parent())
            if (up->gameObject() == outer) return true;
        return false;
    };
    auto overlap = [tolerance](const Engine::Rect& a, const Engine::Rect& b) {
        const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
        const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
        return w > tolerance && h > tolerance;
    };
    for (size_t i = 0; i < shown.size(); ++i) {
        const ShownButton& a = shown[i];
        const Engine::GameObject* object = a.button->gameObject();
        if (bannerBand > 0 && a.rect.yMin() < bannerBand - tolerance)
            faults.push_back(PathOf(object) + " lies under the banner");
        // A tap on the button's middle reaches it (or a button over it, an overlap of its own);
        // a middle off the screen or masked out of a scrolled list is out of reach, not dead.
        const Engine::Vector2 middle{a.rect.x + a.rect.width / 2, a.rect.y + a.rect.height / 2};
        const Engine::Graphic* top = Engine::EventSystem::RaycastUI(middle);
        const bool inReach = middle.x >= 0 && middle.y >= 0 && middle.x <= static_cast<float>(Engine::Screen::Width()) &&
                             middle.y <= static_cast<float>(Engine::Screen::Height()) &&
                             (top || (!object->GetComponentInParent<Engine::RectMask2D>() && !object->GetComponentInParent<Engine::Mask>()));
        if (inReach && (!top || (!IsWithin(top->gameObject(), object) && !top->gameObject()->GetComponentInParent<Engine::Button>())))
            faults.push_back(PathOf(object) + " takes no tap at its middle (" + (top ? PathOf(top->gameObject()) : "nothing") + " takes it)");
        for (const Obstacle& bar : bars) {
            if (bar.object == object || holds(bar.object, object) || holds(object, bar.object)) continue;
            if (overlap(a.rect, bar.rect)) faults.push_back(PathOf(object) + " lies under " + bar.what);
        }
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const ShownButton& b = shown[j];
            if (holds(object, b.button->gameObject()) || holds(b.button->gameObject(), object)) continue;
            if (overlap(a.rect, b.rect)) faults.push_back(PathOf(object) + " overlaps " + PathOf(b.button->gameObject()));
        }
    }
    return faults;
}

}  // namespace TestSupport
