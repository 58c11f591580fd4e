#pragma once
// Components live on game objects. Behaviours get the lifecycle calls: created (Awake),
// enabled, first frame (Start), every frame (Update, LateUpdate), fixed step, disabled,
// destroyed, application pause and quit; and host frame-stepped routines.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
template <typename T>
struct BehaviourPhases;

// The per-frame calls a behaviour type overrides; the frame loop keeps a list per call.
enum BehaviourPhase : uint8_t {
    kPhaseStart = 1,
    kPhaseFixedUpdate = 2,
    kPhaseUpdate = 4,
    kPhaseLateUpdate = 8,
};

class Behaviour;
class Component;

// A bit for each type of component looked up by type (ComponentCast, GetComponent), given out
// as types are first asked for; 0 once the 64 bits are taken (a type without one is looked up
// in full each time).
uint64_t NextComponentKindBit();
template <typename T>
uint64_t ComponentKindBit() {
    static const uint64_t bit = NextComponentKindBit();
    return bit;
}
template <typename T>
T* ComponentCast(Component* c);

class Component : public Object {
public:
    ~Component() override;
    GameObject* gameObject() const { return gameObject_; }
    // The component as a behaviour, or null: what dynamic_cast<Behaviour*> gives, without
    // walking the class tree (objects are made, enabled and destroyed in the hundreds a frame).
    Behaviour* AsBehaviour() const { return behaviour_; }
    Transform* transform() const;
    const std::string& Name() const;

    // Needs engine/core/GameObject.h where it is called: the owner's type is named through T so
    // that a caller without it fails to compile instead of failing to link in optimised builds.
    template <typename T>
    T* GetComponent() const {
        using Owner = std::conditional_t<sizeof(T) != 0, GameObject, void>;
        const Owner* owner = gameObject_;
        return owner ? owner->template GetComponent<T>() : nullptr;
    }

protected:
    bool pendingRemoval_ = false;

private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;
    template <typename T>
    friend T* ComponentCast(Component* c);
    GameObject* gameObject_ = nullptr;
    Behaviour* behaviour_ = nullptr;
    // The kinds (ComponentKindBit) this component is known to be, and known not to be.
    // Components live on the main thread, so a lookup may note its answer here.
    mutable uint64_t kindsIs_ = 0;
    mutable uint64_t kindsIsNot_ = 0;
};

class Behaviour : public Component {
public:
    Behaviour() { behaviour_ = this; }
    ~Behaviour() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Runs the routine's first step now, then one step per frame as its waits allow.
    // Returns an empty handle (and logs a warning) when the behaviour is not active.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& handle);
    void StopAllCoroutines();
    size_t RunningCoroutineCount() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    // For the interface's own parts (graphics, canvases, canvas scalers) and the 2D colliders,
    // called from their constructors: the world counts their comings and goings apart
    // (InterfaceChanges).
    void MarkAsInterfacePart() { interfacePart_ = true; }

private:
    friend class World;
    friend class GameObject;
    template <typename T>
    friend struct BehaviourPhases;

    // Tells the world that IsActiveAndEnabled may have changed.
    void RefreshLiveFlag() const;

    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool interfacePart_ = false;
    uint8_t phases_ = kPhaseStart | kPhaseFixedUpdate | kPhaseUpdate | kPhaseLateUpdate;
    size_t registryIndex_ = static_cast<size_t>(-1);
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

// Null-safe forms of AsBehaviour and Transform::AsRectTransform.
inline Behaviour* BehaviourOf(const Component* c) { return c ? c->AsBehaviour() : nullptr; }

// Which per-frame calls T overrides, read from its type: a call counts as overridden unless T
// plainly inherits Behaviour's empty one (an override declared protected or private cannot be
// named from here, and counts too).
template <typename T>
struct BehaviourPhases {
    template <auto Member>
    static constexpr bool Inherited = std::is_same_v<decltype(Member), void (Behaviour::*)()>;

    static constexpr uint8_t Mask() {
        uint8_t mask = 0;
        if constexpr (!requires { requires Inherited<&T::Start>; }) mask |= kPhaseStart;
        if constexpr (!requires { requires Inherited<&T::FixedUpdate>; }) mask |= kPhaseFixedUpdate;
        if constexpr (!requires { requires Inherited<&T::Update>; }) mask |= kPhaseUpdate;
        if constexpr (!requires { requires Inherited<&T::LateUpdate>; }) mask |= kPhaseLateUpdate;
        return mask;
    }
};

// The component as a T, or null: what dynamic_cast<T*> gives, with the answer kept. Looking a
// component up by type happens many times a frame (the drawing asks every object and its
// parents for a canvas, a mask, a group), and a failed dynamic_cast walks the class tree
// comparing type names. The component keeps the answer for the first 64 types asked about;
// for the rest, each thread keeps it for each type of component.
template <typename T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    if (const uint64_t kind = ComponentKindBit<T>()) {
        if (c->kindsIsNot_ & kind) return nullptr;
        if (!(c->kindsIs_ & kind)) {
            T* t = dynamic_cast<T*>(c);
            (t ? c->kindsIs_ : c->kindsIsNot_) |= kind;
            return t;
        }
        if constexpr (requires { static_cast<T*>(c); }) return static_cast<T*>(c);
        else return dynamic_cast<T*>(c);
    }
    const std::type_info* type = &typeid(*c);
    thread_local const std::type_info* lastType = nullptr;
    thread_local bool lastAnswer = false;
    if (type != lastType) {
        thread_local std::unordered_map<const std::type_info*, bool> answers;
        auto it = answers.find(type);
        if (it == answers.end()) it = answers.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
        lastType = type;
        lastAnswer = it->second;
    }
    if (!lastAnswer) return nullptr;
    if constexpr (requires { static_cast<T*>(c); }) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
}
template <typename T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace Engine
