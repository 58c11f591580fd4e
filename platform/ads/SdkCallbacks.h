#pragma once
// A list of handlers an SDK stand-in calls back, as the SDKs' own callback slots: every
// subscriber hears every call, in subscription order; a subscription is removed by its id.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform::Ads {

template <typename... Args>
class SdkCallbacks {
public:
    SdkCallbacks() = default;
    SdkCallbacks(const SdkCallbacks&) = delete;
    SdkCallbacks& operator=(const SdkCallbacks&) = delete;

    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void Remove(int id) {
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; }),
                        handlers_.end());
    }
    void Clear() { handlers_.clear(); }
    // Removes the subscription when called, and nothing once the slot itself is gone (a
    // subscriber may outlive the SDK stand-in at the end of a run).
    std::function<void()> Unsubscriber(int id) {
        return [weak = std::weak_ptr<char>(life_), this, id] {
            if (weak.lock()) Remove(id);
        };
    }
    size_t Count() const { return handlers_.size(); }
    // Calls a copy of the list, so a handler may subscribe or unsubscribe.
    void Invoke(Args... args) const {
        auto handlers = handlers_;
        for (const auto& [id, handler] : handlers) {
            if (handler) handler(args...);
        }
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace Platform::Ads
