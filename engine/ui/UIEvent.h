#pragma once
// The listener list of a widget (a button's click, a slider's value). Listeners are delegates,
// so one added as Delegate::Bind(owner, &Type::Method) or Delegate::Named(...) can be removed
// later by an equal delegate built anew (the last equal one goes first). Invoking walks a
// snapshot, so listeners may add or remove listeners; a listener that throws is logged and
// the others still run.

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"

#include <exception>
#include <memory>
#include <vector>

namespace Engine {

template <typename... Args>
class UIEvent {
public:
    using Listener = ActionOf<Args...>;

    UIEvent() = default;
    UIEvent(const UIEvent&) = delete;
    UIEvent& operator=(const UIEvent&) = delete;

    void AddListener(Listener listener) {
        if (listener) entries_.push_back(std::make_shared<Entry>(Entry{std::move(listener)}));
    }
    // Removes the last listener equal to this one; false when none is.
    bool RemoveListener(const Listener& listener) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if ((*it)->listener == listener) {
                (*it)->removed = true;
                entries_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    size_t ListenerCount() const { return entries_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (e->removed) continue;
            try {
                e->listener(args...);
            } catch (const std::exception& ex) {
                Log::ErrorF("A listener failed: {}", ex.what());
            }
        }
    }

private:
    struct Entry {
        Listener listener;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace Engine
