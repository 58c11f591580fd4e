#pragma once
// A game object: a name, an active flag, a transform, components, and owned children in
// sibling order. Objects without a parent belong to the scene that was active when they were
// made. Awake runs inside AddComponent when the object is active in the hierarchy (otherwise
// on its first activation): to set fields before Awake, make the object inactive, add and
// configure its components, then activate it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;

class GameObject final : public Object {
public:
    // Makes an object with a plain transform, under `parent` or as a root of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr, bool active = true);
    // Makes an object whose transform is of type T (a rect transform for UI objects).
    template <typename T>
        requires std::is_base_of_v<Transform, T>
    static GameObject* CreateWith(std::string name, GameObject* parent = nullptr, bool active = true) {
        return CreateImpl(std::move(name), parent, active, std::make_unique<T>());
    }

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // A label that groups objects ("Plane"); empty unless set.
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    GameObject* Parent() const { return parent_; }
    Scene* GetScene() const;
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    // Re-parents the object (null: a root of its scene) at the end of the sibling list.
    void SetParent(GameObject* parent);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    template <typename T, typename... Args>
        requires std::is_base_of_v<Component, T>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        if constexpr (std::is_base_of_v<Behaviour, T>) raw->Behaviour::phases_ = BehaviourPhases<T>::Mask();
        Attach(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        const uint64_t kind = ComponentKindBit<T>();
        if (absentKinds_ & kind) return nullptr;
        for (const auto& c : components_) {
            if (auto* t = ComponentCast<T>(c.get()); t && !c->pendingRemoval_) return t;
        }
        absentKinds_ |= kind;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&out](T* t) { out.push_back(t); });
        return out;
    }
    // Calls `f` with each component of type T, as GetComponents lists them, without making the
    // list (walks over the whole scene, each frame). `f` must not add or remove components.
    template <typename T, typename F>
    void ForEachComponent(F&& f) const {
        const uint64_t kind = ComponentKindBit<T>();
        if (absentKinds_ & kind) return;
        bool any = false;
        for (const auto& c : components_) {
            if (auto* t = ComponentCast<T>(c.get()); t && !c->pendingRemoval_) {
                any = true;
                f(t);
            }
        }
        if (!any) absentKinds_ |= kind;
    }
    // Searches this object, then its descendants depth first; inactive ones only on request.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // A direct child by name, or a descendant by a '/'-separated path.
    GameObject* FindChild(std::string_view path) const;
    // The first active object with this name, or the object at this path from a root, in any
    // loaded scene.
    static GameObject* Find(std::string_view nameOrPath);

    // Destroys at the end of the frame: the object with its children, or one component.
    static void Destroy(Object* object);
    // Keeps a root object (and its children) alive across scene changes.
    static void DontDestroyOnLoad(GameObject* object);
    bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class World;
    friend class Scene;
    friend class Behaviour;
    friend class Transform;

    GameObject() = default;
    static GameObject* CreateImpl(std::string name, GameObject* parent, bool active,
                                  std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void RemoveComponentNow(Component* component);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        ForEachComponent<T>([&out](T* t) { out.push_back(t); });
        for (const auto& child : children_) child->template CollectInChildren<T>(out, includeInactive);
    }
    std::unique_ptr<GameObject> DetachFromOwner();

    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    // The types of component (ComponentKindBit) a lookup found none of. Most lookups ask an object for
    // something it lacks (the drawing asks each object and its parents for a canvas, a mask, a
    // group), and a type found absent stays absent until a component is added: a component
    // only ever goes. Objects live on the main thread, so a const lookup may note this.
    mutable uint64_t absentKinds_ = 0;
};

}  // namespace Engine
