#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace Engine {
namespace {
struct RebuilderState {
    std::vector<Ref<RectTransform>> pending;
    struct Watched {
        ILayoutWatched* watched;
        size_t signature;
        bool known;
    };
    std::vector<Watched> watched;
};

RebuilderState& State() {
    static WorldLocal<RebuilderState> state;
    return state.Get();
}

std::vector<Ref<RectTransform>>& Pending() { return State().pending; }

bool Usable(const Component* c) {
    auto* b = dynamic_cast<const Behaviour*>(c);
    return !b || b->IsActiveAndEnabled();
}

template <typename T>
std::vector<T*> Active(const GameObject* o) {
    std::vector<T*> out;
    for (T* t : o->GetComponents<T>()) {
        if (Usable(dynamic_cast<const Component*>(t))) out.push_back(t);
    }
    return out;
}

bool IsLayoutGroup(const ILayoutController* c) { return dynamic_cast<const ILayoutGroup*>(c) != nullptr; }

bool HasController(const GameObject* o) { return !Active<ILayoutController>(o).empty(); }

void CalculateInputs(GameObject* o, bool horizontal) {
    if (!o->ActiveInHierarchy()) return;
    for (const auto& child : o->Children()) CalculateInputs(child.get(), horizontal);
    for (ILayoutElement* e : Active<ILayoutElement>(o)) {
        if (horizontal) e->CalculateLayoutInputHorizontal();
        else e->CalculateLayoutInputVertical();
    }
}

void Control(GameObject* o, bool horizontal) {
    if (!o->ActiveInHierarchy()) return;
    auto controllers = Active<ILayoutController>(o);
    // An object sizes itself (content size fitter) before it places its children.
    std::stable_sort(controllers.begin(), controllers.end(), [](ILayoutController* a, ILayoutController* b) {
        return !IsLayoutGroup(a) && IsLayoutGroup(b);
    });
    for (ILayoutController* c : controllers) {
        if (horizontal) c->SetLayoutHorizontal();
        else c->SetLayoutVertical();
    }
    for (const auto& child : o->Children()) Control(child.get(), horizontal);
}

void Rebuild(RectTransform* rect) {
    GameObject* o = rect->gameObject();
    if (!o || !o->ActiveInHierarchy()) return;
    try {
        CalculateInputs(o, true);
        Control(o, true);
        CalculateInputs(o, false);
        Control(o, false);
    } catch (const std::exception& e) {
        Log::ErrorF("Layout rebuild of '{}' failed: {}", o->Name(), e.what());
    }
}

// Records each watched controller's signature; with `mark`, a changed one marks its layout.
void CheckWatched(bool mark) {
    for (auto& w : State().watched) {
        size_t signature = w.watched->LayoutSignature();
        if (w.known && signature == w.signature) continue;
        w.signature = signature;
        w.known = true;
        if (mark) LayoutRebuilder::MarkLayoutForRebuild(w.watched->LayoutRect());
    }
}
}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->gameObject()) return;
    // The outermost chain of layout groups above decides where this rectangle goes.
    RectTransform* root = rect;
    for (GameObject* p = rect->gameObject()->Parent(); p; p = p->Parent()) {
        auto* prt = RectTransformOf(p->transform());
        bool group = false;
        for (ILayoutController* c : Active<ILayoutController>(p)) group = group || IsLayoutGroup(c);
        if (!prt || !group) break;
        root = prt;
    }
    if (root == rect && !HasController(rect->gameObject())) return;
    auto& pending = Pending();
    std::erase_if(pending, [](const Ref<RectTransform>& r) { return !r; });
    if (std::find(pending.begin(), pending.end(), Ref<RectTransform>(root)) == pending.end()) pending.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect) Rebuild(rect);
}

void LayoutRebuilder::Watch(ILayoutWatched* watched) {
    auto& list = State().watched;
    for (const auto& w : list) {
        if (w.watched == watched) return;
    }
    list.push_back({watched, 0, false});
}

void LayoutRebuilder::Unwatch(ILayoutWatched* watched) {
    std::erase_if(State().watched, [watched](const RebuilderState::Watched& w) { return w.watched == watched; });
}

void LayoutRebuilder::RebuildPending() {
    CheckWatched(true);
    // A rebuild may mark more (a fitter resizing a group's parent); a few rounds settle it.
    for (int round = 0; round < 4 && !Pending().empty(); ++round) {
        auto list = std::move(Pending());
        Pending().clear();
        // Outer branches first: rebuilding them covers the inner ones.
        std::vector<RectTransform*> roots;
        for (auto& r : list) {
            if (r) roots.push_back(r.Get());
        }
        auto depth = [](RectTransform* r) {
            int d = 0;
            for (GameObject* p = r->gameObject()->Parent(); p; p = p->Parent()) ++d;
            return d;
        };
        std::stable_sort(roots.begin(), roots.end(), [&](RectTransform* a, RectTransform* b) { return depth(a) < depth(b); });
        std::vector<RectTransform*> done;
        for (RectTransform* r : roots) {
            bool covered = false;
            for (RectTransform* d : done) {
                for (GameObject* p = r->gameObject(); p && !covered; p = p->Parent()) covered = p == d->gameObject();
            }
            if (covered) continue;
            Rebuild(r);
            done.push_back(r);
        }
        // What the rebuild itself changed is not news.
        CheckWatched(false);
    }
}

bool LayoutRebuilder::HasPending() {
    auto& pending = Pending();
    return std::any_of(pending.begin(), pending.end(), [](const Ref<RectTransform>& r) { return static_cast<bool>(r); });
}

}  // namespace Engine
