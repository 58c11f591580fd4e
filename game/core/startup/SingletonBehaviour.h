#pragma once
// Base of the game's managers: the first object of a manager class that the engine creates
// becomes that class's `instance`; a later object of the same class loses its manager
// component (the object itself stays); both are marked to survive scene changes. Nothing makes
// a missing instance on demand: before the manager exists, and after the engine destroyed it,
// `instance()` reads empty.
//
// A manager that needs its own work at creation overrides Awake and calls
// SingletonBehaviour<T>::Awake() first.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/core/startup/InstanceRef.h"

template <typename T>
class SingletonBehaviour : public Engine::Behaviour {
public:
    static InstanceRef<T> instance() { return InstanceRef<T>(s_instance); }

protected:
    void Awake() override { RegisterInstance(); }

    // The registration step, run when the engine creates the object.
    void RegisterInstance() {
        T* self = static_cast<T*>(this);
        if (T* current = s_instance.Get(); current && current != self) {
            Engine::GameObject::Destroy(this);  // only the component; removed at the end of the frame
        } else {
            s_instance = Engine::Ref<T>(self);
        }
        Engine::GameObject::DontDestroyOnLoad(gameObject());
    }

private:
    static inline Engine::Ref<T> s_instance;
};
