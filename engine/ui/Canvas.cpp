#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "engine/core/WorldService.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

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
    // passes over nested canvases. The copy's room is kept (this runs twice a frame) unless
    // a refresh comes back here.
    static WorldLocal<std::vector<Canvas*>> kept;
    static int depth = 0;
    std::vector<Canvas*> nested;
    std::vector<Canvas*>& canvases = depth == 0 ? kept.Get() : nested;
    canvases = Registry();
    ++depth;
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    const float dpi = Screen::Dpi();
    for (Canvas* c : canvases) {
        if (c->IsAlive()) c->RefreshFor(width, height, dpi);
    }
    --depth;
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
            bool take = forRaycast ? g->IsActiveAndEnabled() : g->IsDrawnUnderEnabledCanvas();
            if (take) graphics.push_back(g);
        });
    }
    for (const auto& child : object->Children()) Collect(child.get(), current, out, forRaycast);
}
}  // namespace

// Canvas units to pixels for `root` on a screen of this size.
float ScaleOfRootCanvas(const Canvas* root, float width, float height, float dpi) {
    float factor = root->scaleFactor;
    if (CanvasScaler* scaler = root->Scaler(); scaler && scaler->Enabled()) {
        factor = scaler->ScaleFactorFor(width, height, dpi);
    }
    return std::isfinite(factor) && factor > 0 ? factor : 1;
}

void Canvas::LookUp() const {
    // A canvas added above this one, or this one moved, or its scaler added or removed: each
    // changes one of the world's two counts.
    const GameObject* parent = gameObject() ? gameObject()->Parent() : nullptr;
    if (World::HasCurrent()) {
        const World& world = World::Current();
        if (lookedUpInterface_ == world.InterfaceChanges() && lookedUpHierarchy_ == world.HierarchyChanges()) {
#ifndef NDEBUG
            // Checked builds prove the counts whole: what was looked up is what is there.
            if (root_ != (Of(parent) == nullptr) || scaler_ != GetComponent<CanvasScaler>()) {
                Log::Error("Canvas: a kept root or scaler differs from the hierarchy's; something changed it unseen");
                std::abort();
            }
#endif
            return;
        }
        lookedUpInterface_ = world.InterfaceChanges();
        lookedUpHierarchy_ = world.HierarchyChanges();
    }
    root_ = Of(parent) == nullptr;
    scaler_ = GetComponent<CanvasScaler>();
}

CanvasScaler* Canvas::Scaler() const {
    LookUp();
    return scaler_;
}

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
    LookUp();
    return root_;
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
    return ScaleOfRootCanvas(RootCanvas(), static_cast<float>(Screen::Width()),
                             static_cast<float>(Screen::Height()), Screen::Dpi());
}

RenderMode Canvas::EffectiveRenderMode() const { return RootCanvas()->renderMode; }

void Canvas::Refresh() {
    RefreshFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()), Screen::Dpi());
}

void Canvas::RefreshFor(float width, float height, float dpi) {
    if (!IsRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float scale = ScaleOfRootCanvas(this, width, height, dpi);
    // Nearly always already so: the setters are called only for a change.
    const Vector2 centre{0.5f, 0.5f}, size{width / scale, height / scale};
    if (rt->AnchorMin() != centre || rt->AnchorMax() != centre) rt->SetAnchors(centre, centre);
    if (rt->Pivot() != centre) rt->SetPivot(centre);
    if (rt->SizeDelta() != size) rt->SetSizeDelta(size);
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

namespace {

// What the order of the live graphics under enabled canvases depends on, besides the graphics'
// own raycast flags (read at each use): which graphics and canvases live, the hierarchy's
// shape, the scene, and each enabled canvas's sorting.
struct RaycastOrderKey {
    struct CanvasSorting {
        const Canvas* canvas;
        int sortingOrder;
        bool overrideSorting;
        RenderMode renderMode;
        bool operator==(const CanvasSorting&) const = default;
    };
    uint64_t interfaceChanges = ~uint64_t{0};
    uint64_t hierarchyChanges = 0;
    uint64_t sceneSwitches = 0;
    std::vector<CanvasSorting> canvases;
    bool operator==(const RaycastOrderKey&) const = default;
};

RaycastOrderKey CurrentRaycastOrderKey() {
    World& world = World::Current();
    RaycastOrderKey key;
    key.interfaceChanges = world.InterfaceChanges();
    key.hierarchyChanges = world.HierarchyChanges();
    key.sceneSwitches = world.SceneSwitches();
    const std::vector<Canvas*>& canvases = Registry();
    key.canvases.reserve(canvases.size());
    for (const Canvas* c : canvases) key.canvases.push_back({c, c->sortingOrder, c->overrideSorting, c->renderMode});
    return key;
}

// Every live graphic under enabled canvases, the top-most first.
std::vector<Graphic*> WalkRaycastOrder() {
    std::vector<Graphic*> out;
    auto batches = CollectBatches(true);
    for (auto b = batches.rbegin(); b != batches.rend(); ++b) {
        out.insert(out.end(), b->graphics.rbegin(), b->graphics.rend());
    }
    return out;
}

struct RaycastOrderCache {
    RaycastOrderKey key;
    std::vector<Graphic*> graphics;
};

}  // namespace

std::vector<Graphic*> Canvas::CollectRaycastOrder() {
    // A walk of the whole interface, asked for by every press and by the resting pointer each
    // frame something may have moved under it: kept while nothing it depends on changed.
    static WorldLocal<RaycastOrderCache> cache;
    RaycastOrderCache& kept = cache.Get();
    RaycastOrderKey key = CurrentRaycastOrderKey();
    if (!(key == kept.key)) {
        kept.graphics = WalkRaycastOrder();
        kept.key = std::move(key);
    }
#ifndef NDEBUG
    // Checked builds prove the key whole: a kept order must be the one a walk finds now.
    if (std::vector<Graphic*> walked = WalkRaycastOrder(); walked != kept.graphics) {
        Log::Error("Canvas: the kept raycast order differs from the interface's; something changed it unseen");
        std::abort();
    }
#endif
    std::vector<Graphic*> out;
    out.reserve(kept.graphics.size());
    for (Graphic* g : kept.graphics) {
        if (g->raycastTarget) out.push_back(g);
    }
    return out;
}

}  // namespace Engine
