/*
 * Builds and edits the tree of game objects and sends behaviours their Awake, OnEnable and
 * OnDisable calls as objects become active or inactive. Each object in the tree is owned by one
 * list, its parent's children or its scene's roots, and moving it means taking it out of one and
 * putting it in another. The parent and scene pointers must agree with that list, since they are
 * used to find it. Handlers run in the middle of these operations and may change the tree, so
 * state is written before they are called and checked again after.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>
#include <array>
#include <span>

namespace Engine {
namespace {

// Handles to the items of a list, taken before a walk whose handlers may change the list. Short
// lists (nearly all of them) are kept on the stack.
template <typename T>
class HandleSnapshot {
public:
    // The list's size picks the store for all items: 8 items stay inline, 9 all go to the heap.
    // Handles() can therefore tell which was used by whether heap_ is empty.
    template <typename List>
    explicit HandleSnapshot(const List& list) {
        if (list.size() > kInline) heap_.reserve(list.size());
        for (const auto& item : list) {
            if (list.size() > kInline) heap_.emplace_back(item.get());
            else inline_[count_++] = Ref<T>(item.get());
        }
    }
    std::span<Ref<T>> Handles() { return heap_.empty() ? std::span<Ref<T>>(inline_.data(), count_) : std::span<Ref<T>>(heap_); }

private:
    static constexpr size_t kInline = 8;
    std::array<Ref<T>, kInline> inline_;
    size_t count_ = 0;
    std::vector<Ref<T>> heap_;
};

// Most objects hold a transform and a few components.
constexpr size_t kUsualComponentCount = 4;

}  // namespace

GameObject* GameObject::Create(std::string name, GameObject* parent, bool active) {
    return CreateImpl(std::move(name), parent, active, std::make_unique<Transform>());
}

// The owning list takes the object before its transform is set, and `go` stays valid because only
// the unique_ptr moves. An object created active under an inactive parent keeps activeSelf_ true
// but is not active in the hierarchy.
GameObject* GameObject::CreateImpl(std::string name, GameObject* parent, bool active,
                                   std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* go = owned.get();
    go->name_ = std::move(name);
    go->activeSelf_ = active;
    if (parent) {
        go->parent_ = parent;
        go->scene_ = parent->scene_;
        go->activeInHierarchy_ = false;
        parent->children_.push_back(std::move(owned));
    } else {
        Scene& scene = World::Current().ActiveScene();
        go->scene_ = &scene;
        scene.roots_.push_back(std::move(owned));
    }
    go->transform_ = transform.get();
    transform->gameObject_ = go;
    go->components_.reserve(kUsualComponentCount);
    // Added directly instead of through Attach, as the transform needs no lifecycle calls. Being
    // first in the list, it is destroyed last.
    go->components_.push_back(std::move(transform));
    go->activeInHierarchy_ = active && (!parent || parent->activeInHierarchy_);
    // The first parent counts as a parent change: a rect transform places itself in it.
    go->transform_->OnParentChanged();
    return go;
}

GameObject::~GameObject() {
    // Children go first, then components in reverse order of addition.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

Scene* GameObject::GetScene() const { return scene_; }

// Awake comes at once on an active object, even for a disabled behaviour; on an inactive one it
// waits for the first activation in UpdateActiveInHierarchy.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    // A kind noted as absent may be the one just added.
    absentKinds_ = 0;
    if (auto* b = BehaviourOf(raw)) {
        World::Current().RegisterBehaviour(b);
        if (activeInHierarchy_) {
            b->awoken_ = true;
            b->Awake();
            // Awake may have destroyed or disabled the behaviour, deactivated the object, or
            // caused OnEnable to be delivered already.
            if (b->IsAlive() && b->enabled_ && activeInHierarchy_ && !b->enableCalled_) {
                b->enableCalled_ = true;
                b->OnEnable();
            }
        }
    }
}

// Under an inactive parent only activeSelf_ changes and no handler runs; the choice takes effect
// when the parent becomes active. A root counts as having an active parent.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // A child is active exactly when its parent is and it is itself, so when this object's
    // state stays, so does every descendant's.
    if (now == activeInHierarchy_) return;
    // The new state and every component's live flag are set before the first handler runs, so no
    // handler sees a half-updated object.
    activeInHierarchy_ = now;
    for (auto& c : components_) {
        if (auto* b = BehaviourOf(c.get())) b->RefreshLiveFlag();
    }
    // Components are walked by handle: a handler may add components or objects.
    HandleSnapshot<Component> comps(components_);
    for (Ref<Component>& ref : comps.Handles()) {
        auto* b = BehaviourOf(ref.Get());
        if (!b || b->pendingRemoval_) continue;
        if (now) {
            // An earlier handler has deactivated the object again, and that nested call did its
            // own walk, so the remaining components must not be woken.
            if (!activeInHierarchy_) break;
            if (!b->awoken_) {
                b->awoken_ = true;
                b->Awake();
            }
            if (ref && b->enabled_ && activeInHierarchy_ && !b->enableCalled_) {
                b->enableCalled_ = true;
                b->OnEnable();
            }
        } else if (b->enableCalled_) {
            // Cleared before the handlers, so a nested deactivation does not deliver OnDisable
            // twice.
            b->enableCalled_ = false;
            b->StopAllCoroutines();
            b->OnDisable();
        }
    }
    HandleSnapshot<GameObject> kids(children_);
    for (Ref<GameObject>& k : kids.Handles()) {
        // A handler may have moved the child elsewhere or changed this object's state, so the
        // parent is checked and the current state is passed on instead of `now`.
        if (k && k->parent_ == this) k->UpdateActiveInHierarchy(activeInHierarchy_);
    }
}

// Leaves parent_ and scene_ as they were, so the caller must update them and put the object in a
// new list; dropping the result destroys the object. Null means the owning list does not hold it.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so an object cannot be its own parent either. With
    // A over B over C, giving A the parent C visits C, B, then A and is refused.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("SetParent: an object cannot become a child of its own descendant");
            return;
        }
    }
    // Must come before parent_ changes, since the old parent_ tells which list to search.
    auto owned = DetachFromOwner();
    if (!owned) return;
    if (World::HasCurrent()) World::Current().NoteHierarchyChange();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(owned));
        scene_ = parent->scene_;
    } else {
        // An object made a root stays in the scene it was in.
        scene_->roots_.push_back(std::move(owned));
    }
    // Children follow the scene of their new root.
    std::function<void(GameObject*)> setScene = [&](GameObject* g) {
        for (auto& c : g->children_) {
            c->scene_ = scene_;
            setScene(c.get());
        }
    };
    setScene(this);
    transform_->OnParentChanged();
    // Comes last so that handlers see the new parent, scene and transform; they run only if the
    // move changes whether the object is active.
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

// The index counts positions after the object is taken out. In A B C D, moving A to 2 gives B C A
// D; moving it to 10 clamps to 3, the size of the shortened list, and puts it last.
void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int current = SiblingIndex();
    if (current < 0) return;
    auto owned = std::move(list[current]);
    list.erase(list.begin() + current);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(owned));
    if (index != current && World::HasCurrent()) World::Current().NoteHierarchyChange();
}

// Follows one name per level and takes the first match without backtracking: if two children are
// called "a" and only the second holds "b", "a/b" finds nothing. Inactive children match, and an
// empty path gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : node->children_) {
            if (c->name_ == part && !c->destroyPending_) {
                next = c.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

namespace {
// Searches depth first, so a match deep under the first root wins over a later root. A subtree
// whose top awaits destruction is skipped whole.
GameObject* FindActiveByName(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
    for (const auto& g : list) {
        if (g->IsDestroyPending()) continue;
        if (g->ActiveInHierarchy() && g->Name() == name) return g.get();
        if (auto* found = FindActiveByName(g->Children(), name)) return found;
    }
    return nullptr;
}
}  // namespace

// A bare name matches an active object at any depth, while a path must start at a root. The active
// scene is searched before the persistent one, and roots sharing a name are tried in turn.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    World& world = World::Current();
    const Scene* scenes[] = {&world.ActiveScene(), &world.PersistentScene()};
    size_t slash = nameOrPath.find('/');
    for (const Scene* scene : scenes) {
        if (slash == std::string_view::npos) {
            if (auto* g = FindActiveByName(scene->Roots(), nameOrPath)) return g;
            continue;
        }
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (const auto& root : scene->Roots()) {
            if (root->Name() != rootName || root->IsDestroyPending()) continue;
            if (auto* g = root->FindChild(nameOrPath.substr(slash + 1)); g && g->ActiveInHierarchy()) return g;
        }
    }
    return nullptr;
}

void GameObject::Destroy(Object* object) {
    if (object && object->IsAlive()) World::Current().ScheduleDestroy(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;  // the whole root survives
    World& world = World::Current();
    if (object->scene_ == &world.PersistentScene()) return;
    // Must come before scene_ changes, as a root is looked up in the roots of its current scene.
    auto owned = object->DetachFromOwner();
    if (!owned) return;
    std::function<void(GameObject*)> setScene = [&](GameObject* g) {
        g->scene_ = &world.PersistentScene();
        for (auto& c : g->children_) setScene(c.get());
    };
    setScene(object);
    world.PersistentScene().roots_.push_back(std::move(owned));
    world.NoteHierarchyChange();
}

// Erasing destroys the component at once, and no OnDisable is sent from here. A component that is
// not in the list is ignored.
void GameObject::RemoveComponentNow(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it != components_.end()) components_.erase(it);
}

}  // namespace Engine
