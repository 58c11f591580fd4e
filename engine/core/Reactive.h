#pragma once
// A small observable value: subscribers hear each change (and, on subscribing, the current
// value). `EveryFrame` samples a getter once per frame and reports when it changes.

#include "engine/core/Event.h"
#include "engine/core/World.h"

#include <functional>
#include <memory>
#include <optional>

namespace Engine {

template <typename T>
class ReactiveProperty {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T value) : value_(std::move(value)) {}

    const T& Value() const { return value_; }
    void SetValue(T value) {
        if (value == value_) return;
        value_ = std::move(value);
        changed_.Invoke(value_);
    }
    // Calls the handler with the current value now and with each later change.
    [[nodiscard]] EventToken Subscribe(std::function<void(const T&)> handler) {
        handler(value_);
        return changed_.Subscribe(ActionOf<const T&>(std::move(handler)));
    }

private:
    T value_{};
    Event<const T&> changed_;
};

// Samples `getter` every frame (after Update) and calls `onChanged` when the value differs
// from the previous sample; the first sample is reported too. Lives as long as the handle.
template <typename T>
class EveryFrameObserver {
public:
    EveryFrameObserver(std::function<T()> getter, std::function<void(const T&)> onChanged)
        : getter_(std::move(getter)), onChanged_(std::move(onChanged)) {
        hook_ = World::Current().AddFrameHook(FramePhase::AfterUpdate, [this] { Sample(); });
    }
    ~EveryFrameObserver() {
        if (World::HasCurrent()) World::Current().RemoveFrameHook(hook_);
    }
    EveryFrameObserver(const EveryFrameObserver&) = delete;
    EveryFrameObserver& operator=(const EveryFrameObserver&) = delete;

private:
    void Sample() {
        T v = getter_();
        if (!last_ || !(*last_ == v)) {
            last_ = v;
            onChanged_(v);
        }
    }
    std::function<T()> getter_;
    std::function<void(const T&)> onChanged_;
    std::optional<T> last_;
    World::HookId hook_ = 0;
};

}  // namespace Engine
