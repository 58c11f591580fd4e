#pragma once
// A value made on another thread ahead of the frame that reads it: the start-up's warm-up
// thread reads what the main scene's first frame would otherwise read itself (a language's
// texts, the list of packaged pictures). It is kept for the world and the key it was made for,
// and the first Take lets it go whether or not it matches, so a stale value is never taken
// and none is kept for the rest of the run. Any thread may Put; Take runs on the main thread.

#include "engine/core/World.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

template <typename T>
class MadeAhead {
public:
    // `world`: the serial of the world that is to take it (World::Serial, read on the main thread).
    void Put(uint64_t world, std::string key, T value) {
        std::lock_guard lock(mutex_);
        world_ = world;
        key_ = std::move(key);
        value_ = std::move(value);
    }
    // The value made for the current world and `key`, if there is one.
    std::optional<T> Take(std::string_view key) {
        std::lock_guard lock(mutex_);
        std::optional<T> value = std::move(value_);
        value_.reset();
        if (!value || key_ != key || !World::HasCurrent() || world_ != World::Current().Serial()) return std::nullopt;
        return value;
    }

private:
    std::mutex mutex_;
    uint64_t world_ = 0;
    std::string key_;
    std::optional<T> value_;
};

}  // namespace Engine
