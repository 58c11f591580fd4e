#pragma once
// A multicast event. Handlers are added as delegates (removable by an equal delegate, the
// last equal one first, as event lists usually do) or as plain callables that return a token.
// Raising walks a snapshot, so handlers may add or remove handlers while it runs.

#include "engine/core/Delegate.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class EventToken {
public:
    EventToken() = default;
    explicit EventToken(std::shared_ptr<void> link) : link_(std::move(link)) {}
    void Reset() { link_.reset(); }
    explicit operator bool() const { return static_cast<bool>(link_); }

private:
    std::shared_ptr<void> link_;
};

template <typename... Args>
class Event {
public:
    using Handler = ActionOf<Args...>;

    void Add(Handler handler) {
        if (handler) entries_.push_back(std::make_shared<Entry>(Entry{std::move(handler)}));
    }

    // Removes the last handler equal to the given one. Returns whether one was found.
    bool Remove(const Handler& handler) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if ((*it)->handler == handler) {
                (*it)->removed = true;
                entries_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    // Subscribes for as long as the returned token (or a copy of it) lives.
    [[nodiscard]] EventToken Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler)});
        entries_.push_back(entry);
        std::weak_ptr<Entry> weak = entry;
        auto* self = this;
        auto alive = aliveFlag_;
        return EventToken(std::shared_ptr<void>(nullptr, [self, weak, alive](void*) {
            if (!*alive) return;
            if (auto e = weak.lock()) self->RemoveEntry(e.get());
        }));
    }

    void Clear() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }

    bool HasHandlers() const { return !entries_.empty(); }
    size_t Count() const { return entries_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (!e->removed) e->handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { *aliveFlag_ = false; }

private:
    struct Entry {
        Handler handler;
        bool removed = false;
    };

    void RemoveEntry(Entry* entry) {
        entry->removed = true;
        std::erase_if(entries_, [entry](const std::shared_ptr<Entry>& e) { return e.get() == entry; });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    std::shared_ptr<bool> aliveFlag_ = std::make_shared<bool>(true);
};

}  // namespace Engine
