#pragma once
// The hand-made single instance a few managers keep instead of SingletonBehaviour<T>: the
// shared routine host, the main-thread dispatcher, the remote-configuration controller, the
// economy prices and the analytics manager. Unlike SingletonBehaviour<T>, a duplicate removes
// its whole object, and whether the first one survives scene changes is each manager's own
// choice.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Registers `self` in `slot` unless the slot holds another live object; in that case destroys
// self's whole object (at the end of the frame) and returns false.
template <typename T>
bool ClaimSoleInstance(Engine::Ref<T>& slot, T* self) {
    if (T* current = slot.Get(); current && current != self) {
        Engine::GameObject::Destroy(self->gameObject());
        return false;
    }
    slot = Engine::Ref<T>(self);
    return true;
}
