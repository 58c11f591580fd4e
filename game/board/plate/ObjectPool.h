#pragma once
// The board's object pools: each holds idle copies of one kind of board object (a flying
// letter, a plate letter, a grid tile) as inactive children of the pool's object, makes
// `initialPoolCapacity` of them on its first frame and five more whenever it runs empty, and
// never destroys one. The three pools differ only in how an object is reset on its way in
// and out (the hooks below).
//
// An object handed out belongs to its user until it comes back; one returned while it is
// already idle is refused with an error, so it never stands on the stack twice.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Pool {

inline constexpr int kInitialPoolCapacity = 11;
inline constexpr int kGrowBy = 5;
inline constexpr const char* kDoubleReturnError = "{}: {} is already in the pool; the second return is refused";

template <typename Derived, typename T>
class ObjectPool : public SingletonBehaviour<Derived> {
public:
    int initialPoolCapacity = kInitialPoolCapacity;
    // Builds one new object of the pool's kind (the template copy), inactive, under `parent`.
    std::function<T*(Engine::GameObject* parent)> makeInstance;

    // Makes `capacity` new idle objects.
    void InitPool(int capacity) {
        for (int i = 0; i < capacity; ++i) {
            T* item = makeInstance ? makeInstance(this->gameObject()) : nullptr;
            if (!item) return;
            Engine::GameObject* object = item->gameObject();
            if (object->Parent() != this->gameObject()) object->SetParent(this->gameObject());
            object->SetActive(false);
            static_cast<Derived*>(this)->OnCreated(item);
            inactiveInstances.push_back(item);
            ++createdCount_;
        }
    }

    // An idle object, making five more first when none is idle (before the pool's first frame
    // too: the first Get fills it to its capacity).
    T* Get() {
        EnsureFilled();
        if (inactiveInstances.empty()) InitPool(kGrowBy);
        if (inactiveInstances.empty()) return nullptr;
        T* item = inactiveInstances.back();
        inactiveInstances.pop_back();
        static_cast<Derived*>(this)->BeforeDetach(item);
        item->gameObject()->SetParent(nullptr);
        static_cast<Derived*>(this)->OnHandedOut(item);
        return item;
    }

    // Takes an object back; false (logged) when it is idle already.
    bool Return(T* item) {
        if (!item) return false;
        if (std::find(inactiveInstances.begin(), inactiveInstances.end(), item) != inactiveInstances.end()) {
            Engine::Log::ErrorF(kDoubleReturnError, this->gameObject()->Name(), item->gameObject()->Name());
            return false;
        }
        static_cast<Derived*>(this)->OnReturned(item);
        inactiveInstances.push_back(item);
        return true;
    }

    size_t IdleCount() const { return inactiveInstances.size(); }
    int CreatedCount() const { return createdCount_; }
    bool IsIdle(const T* item) const {
        return std::find(inactiveInstances.begin(), inactiveInstances.end(), item) != inactiveInstances.end();
    }

    // The idle objects, last in first out.
    std::vector<T*> inactiveInstances;

protected:
    void Start() override { EnsureFilled(); }

    // Hooks; the defaults do nothing.
    void OnCreated(T*) {}
    void BeforeDetach(T*) {}
    void OnHandedOut(T*) {}
    void OnReturned(T*) {}

    // Back under the pool, inactive.
    void Park(T* item) {
        item->gameObject()->SetParent(this->gameObject());
        item->gameObject()->SetActive(false);
    }

private:
    void EnsureFilled() {
        if (filled_) return;
        filled_ = true;
        InitPool(initialPoolCapacity);
    }

    bool filled_ = false;
    int createdCount_ = 0;
};

}  // namespace Pool
