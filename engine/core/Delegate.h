#pragma once
// Callables with an identity. Two delegates are equal when they were bound to the same owner
// and the same operation, so a list can remove an entry by building an equal one anew (the
// back stack and event subscriptions rely on that). A delegate made from a plain lambda is
// equal only to its own copies.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

namespace Engine {

namespace detail {
inline uint64_t NextDelegateTag() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace detail

template <typename Signature>
class Delegate;

template <typename R, typename... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // An anonymous callable: equal only to its copies.
    template <typename F>
        requires(std::is_invocable_r_v<R, F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate>)
    Delegate(F&& f) : fn_(std::forward<F>(f)) {
        std::uint64_t tag = detail::NextDelegateTag();
        std::memcpy(op_.data(), &tag, sizeof tag);
    }

    // An owner and an operation given as a member function.
    template <typename T>
    static Delegate Bind(T* owner, R (T::*method)(Args...)) {
        Delegate d;
        d.owner_ = owner;
        static_assert(sizeof method <= sizeof(OpKey));
        std::memcpy(d.op_.data(), &method, sizeof method);
        d.opKind_ = 1;
        d.fn_ = [owner, method](Args... args) -> R { return (owner->*method)(std::forward<Args>(args)...); };
        return d;
    }

    // An owner and an operation named by text, for callables that are not member functions.
    template <typename F>
    static Delegate Named(const void* owner, std::string_view operation, F&& f) {
        Delegate d;
        d.owner_ = owner;
        std::uint64_t h = std::hash<std::string_view>{}(operation);
        std::memcpy(d.op_.data(), &h, sizeof h);
        d.opKind_ = 2;
        d.fn_ = std::forward<F>(f);
        return d;
    }

    R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    const void* Owner() const { return owner_; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (!a.fn_ || !b.fn_) return !a.fn_ && !b.fn_;
        return a.owner_ == b.owner_ && a.opKind_ == b.opKind_ && a.op_ == b.op_;
    }

private:
    using OpKey = std::array<unsigned char, 2 * sizeof(void*)>;
    const void* owner_ = nullptr;
    OpKey op_{};
    int opKind_ = 0;
    std::function<R(Args...)> fn_;
};

using Action = Delegate<void()>;
template <typename... Args>
using ActionOf = Delegate<void(Args...)>;

}  // namespace Engine
