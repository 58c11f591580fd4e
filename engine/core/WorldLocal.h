#pragma once
// A class-wide value that belongs to one run of the engine: it starts afresh (default-made)
// in each new world. Game statics that the run sets once (an "is quitting" flag, an
// "initialised" flag, a waiting list) use it, so that a process that makes many worlds one
// after another (the tests) sees each run start clean, as a real launch would. A world's value
// is let go of as the world ends. Main thread only. With no current world it keeps one value
// of its own. Meant for statics, which outlive the worlds they serve.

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
        if (!value_ || serial != serial_) {
            value_ = std::make_unique<T>();
            serial_ = serial;
            if (serial != 0) {
                World::Current().AtEnd([this, serial] {
                    if (serial_ == serial) value_.reset();
                });
            }
        }
        return *value_;
    }
    T& operator*() { return Get(); }
    T* operator->() { return &Get(); }

private:
    std::unique_ptr<T> value_;
    uint64_t serial_ = 0;
};

}  // namespace Engine
