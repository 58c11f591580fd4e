#pragma once
// What a connection thread has received and the main thread has not taken yet, up to a bound:
// a server that pushes faster than the frames drain would otherwise fill the memory. Past the
// bound the oldest message goes; items that are not messages (opened, error, closed) are never
// dropped. A burst of drops (drops between two takes, for as many takes as they go on) is
// logged once, when it starts.

#include "engine/core/Log.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

namespace Platform::Net {

template <typename T>
class BoundedInbox {
public:
    static constexpr size_t kDefaultCapacity = 1000;

    explicit BoundedInbox(std::string tag, size_t capacity = kDefaultCapacity)
        : tag_(std::move(tag)), capacity_(capacity > 0 ? capacity : 1) {}

    void SetCapacity(size_t capacity) {
        std::lock_guard lock(mutex_);
        capacity_ = capacity > 0 ? capacity : 1;
    }

    // Returns true when the inbox was empty (the caller may have to schedule a take).
    bool Push(T item, bool droppable = true) {
        std::lock_guard lock(mutex_);
        bool wasEmpty = items_.empty();
        if (droppable && messages_ >= capacity_) {
            for (auto it = items_.begin(); it != items_.end(); ++it) {
                if (!it->droppable) continue;
                items_.erase(it);
                --messages_;
                break;
            }
            ++dropped_;
            ++droppedSinceTake_;
            if (!inBurst_)
                Engine::Log::WarningF("{} more than {} messages wait to be handled; dropping the oldest", tag_,
                                      capacity_);
            inBurst_ = true;
        }
        items_.push_back({std::move(item), droppable});
        if (droppable) ++messages_;
        return wasEmpty;
    }

    std::deque<T> Take() {
        std::lock_guard lock(mutex_);
        std::deque<T> out;
        for (Entry& entry : items_) out.push_back(std::move(entry.item));
        items_.clear();
        messages_ = 0;
        if (droppedSinceTake_ == 0) inBurst_ = false;
        droppedSinceTake_ = 0;
        return out;
    }

    // Messages dropped since the inbox was made.
    size_t Dropped() const {
        std::lock_guard lock(mutex_);
        return dropped_;
    }

private:
    struct Entry {
        T item;
        bool droppable;
    };

    std::string tag_;
    mutable std::mutex mutex_;
    std::deque<Entry> items_;
    size_t capacity_;
    size_t messages_ = 0;
    size_t dropped_ = 0;
    size_t droppedSinceTake_ = 0;
    bool inBurst_ = false;
};

}  // namespace Platform::Net
