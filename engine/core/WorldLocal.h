#pragma once
// A class-wide value that belongs to one run of the engine: it starts afresh (default-made)
// in each new world. Game statics that the run sets once (an "is quitting" flag, an
// "initialised" flag, a waiting list) use it, so that a process that makes many worlds one
// after another (the tests) sees each run start clean, as a real launch would. A world's value
// is let go of as the world ends. Main thread only. With no current world it keeps one value
// of its own.

#include "engine/core/World.h"

#include <cstdint>
#include <memory>

namespace Engine {

template <typename T>
class WorldLocal {
public:
    WorldLocal() = default;
    WorldLocal(const WorldLocal&) = delete;
    WorldLocal& operator=(const WorldLocal&) = delete;

    T& Get() {
        uint64_t serial = World::HasCurrent() ? World::Current().Serial() : 0;
        if (!state_->value || serial != state_->serial) {
            state_->value = std::make_unique<T>();
            state_->serial = serial;
            if (serial != 0) {
                // Held weakly: a world that outlives this value (a static one) finds it gone.
                World::Current().AtEnd([weak = std::weak_ptr<State>(state_), serial] {
                    if (auto state = weak.lock(); state && state->serial == serial) state->value.reset();
                });
            }
        }
        return *state_->value;
    }
    T& operator*() { return Get(); }
    T* operator->() { return &Get(); }

private:
    struct State {
        std::unique_ptr<T> value;
        uint64_t serial = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Engine
