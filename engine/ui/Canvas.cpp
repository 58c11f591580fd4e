#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WorldLocal.h"
#include "engine/core/WorldService.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Screen.h"

#include <algorithm>

namespace Engine {
namespace {
std::vector<Canvas*>& Registry() {
    static WorldLocal<std::vector<Canvas*>> canvases;
    return canvases.Get();
}

// Keeps root canvases on the screen and rebuilds pending layout after LateUpdate, so what is
// drawn in this frame has settled geometry.
struct CanvasFrameService {
    static constexpr FramePhase kFramePhase = FramePhase::AfterLateUpdate;
    void OnFrame() { Canvas::ForceUpdateCanvases(); }
};

void RefreshRoots() {
    // A copy: sizing a canvas may enable or disable others through their layout. Refresh
    // passes over nested canvases.
    std::vector<Canvas*> canvases = Registry();
    for (Canvas* c : canvases) {
        if (c->IsAlive()) c->Refresh();
    }
}

// Canvas units to pixels for `root` on a screen of this size.
float ScaleOfRoot(const Canvas* root, float width, float height, float dpi) {
    float factor = root->scaleFactor;
    if (auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
        factor = scaler->ScaleFactorFor(width, height, dpi);
    }
    return std::isfinite(factor) && factor > 0 ? factor : 1;
}

void Collect(GameObject* object, int current, std::vector<CanvasBatch>& out, bool forRaycast) {
    if (!object->ActiveInHierarchy() || object->IsDestroyPending()) return;
    if (auto* canvas = object->GetComponent<Canvas>()) {
        if (!canvas->Enabled()) return;
        if (current < 0 || canvas->overrideSorting) {
            out.push_back(CanvasBatch{canvas, {}});
            current = static_cast<int>(out.size()) - 1;
        }
    }
    // Every canvas from the root down to here is enabled (a disabled one ends the walk), and
    // there is one: a graphic here is under enabled canvases.
    if (current >= 0) {
        std::vector<Graphic*>& graphics = out[static_cast<size_t>(current)].graphics;
        object->ForEachComponent<Graphic>([&](Graphic* g) {
            bool take = forRaycast ? g->raycastTarget && g->IsActiveAndEnabled() : g->IsDrawnUnderEnabledCanvas();
            if (take) graphics.push_back(g);
        });
    }
    for (const auto& child : object->Children()) Collect(child.get(), current, out, forRaycast);
}
}  // namespace

RectTransform* Canvas::rectTransform() const {
    return gameObject() ? RectTransformOf(gameObject()->transform()) : nullptr;
}

Canvas* Canvas::Of(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    const GameObject* parent = gameObject() ? gameObject()->Parent() : nullptr;
    return Of(parent) == nullptr;
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const GameObject* o = gameObject() ? gameObject()->Parent() : nullptr; o; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    }
    return root;
}

Canvas* Canvas::SortingCanvas() const {
    for (const GameObject* o = gameObject(); o; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsSortingCanvas()) return c;
    }
    return const_cast<Canvas*>(this);
}

float Canvas::ScaleFactor() const {
    return ScaleOfRoot(RootCanvas(), static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()),
                       Screen::Dpi());
}

RenderMode Canvas::EffectiveRenderMode() const { return RootCanvas()->renderMode; }

void Canvas::Refresh() {
    if (!IsRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto width = static_cast<float>(Screen::Width());
    auto height = static_cast<float>(Screen::Height());
    float scale = ScaleOfRoot(this, width, height, Screen::Dpi());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({width / scale, height / scale});
    rt->localPosition = {width / 2, height / 2, 0};
    rt->localScale = {scale, scale, 1};
    rt->localRotationZ = 0;
}

void Canvas::OnEnable() {
    auto& list = Registry();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    WorldService<CanvasFrameService>::Get();
    if (!rectTransform()) Log::WarningF("Canvas on '{}' has no rect transform; nothing under it is laid out", Name());
    Refresh();
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

std::vector<Canvas*> Canvas::AllCanvases() { return Registry(); }

void Canvas::ForceUpdateCanvases() {
    RefreshRoots();
    LayoutRebuilder::RebuildPending();
}

namespace {
std::vector<CanvasBatch> CollectBatches(bool forRaycast) {
    std::vector<CanvasBatch> out;
    World& world = World::Current();
    for (const Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
        for (const auto& root : scene->Roots()) Collect(root.get(), -1, out, forRaycast);
    }
    std::stable_sort(out.begin(), out.end(), [](const CanvasBatch& a, const CanvasBatch& b) {
        int modeA = a.canvas->EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
        int modeB = b.canvas->EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
        if (modeA != modeB) return modeA < modeB;
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    return out;
}
}  // namespace

std::vector<CanvasBatch> Canvas::CollectInDrawOrder() { return CollectBatches(false); }

std::vector<Graphic*> Canvas::CollectRaycastOrder() {
    std::vector<Graphic*> out;
    auto batches = CollectBatches(true);
    for (auto b = batches.rbegin(); b != batches.rend(); ++b) {
        out.insert(out.end(), b->graphics.rbegin(), b->graphics.rend());
    }
    return out;
}

}  // namespace Engine
