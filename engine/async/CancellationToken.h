#pragma once
// Cooperative cancellation for tasks. A CancellationTokenSource owns the right to cancel; the
// tokens it hands out are cheap copies that operations (Tasks::Delay, Tasks::WaitUntil) watch.
//
//   CancellationTokenSource cts;
//   Tasks::Forget(ShowHintLater(cts.Token()));
//   ...
//   cts.Cancel();   // the pending delay ends as canceled; awaiting it throws
//                   // OperationCanceledException
//
// Cancel may be called from any thread. Registered callbacks run on the thread that cancels,
// in the order they were registered, inside Cancel; a callback that throws is logged and the
// others still run. A default token (CancellationToken{}) can never be canceled.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {

// Thrown at the co_await of a canceled task or delay. A task whose body lets it escape ends
// as canceled rather than faulted.
class OperationCanceledException : public std::runtime_error {
public:
    static constexpr const char* kDefaultMessage = "The operation was canceled.";
    OperationCanceledException() : std::runtime_error(kDefaultMessage) {}
    explicit OperationCanceledException(const std::string& message) : std::runtime_error(message) {}
};

namespace detail {
class CancelState;
}

// A callback registered on a token. Dispose removes it; dropping the registration does not
// (callers commonly register and forget).
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancelState> state, uint64_t id)
        : state_(std::move(state)), id_(id) {}
    // Removes the callback. It may still run once if Cancel is running on another thread.
    void Dispose();

private:
    std::weak_ptr<detail::CancelState> state_;
    uint64_t id_ = 0;
};

class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> state) : state_(std::move(state)) {}

    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    // False for the default token, which nothing can cancel.
    bool CanBeCanceled() const { return state_ != nullptr; }
    void ThrowIfCancellationRequested() const;
    // Runs `callback` when the token is canceled, or at once when it already is.
    CancellationRegistration Register(std::function<void()> callback) const;

private:
    std::shared_ptr<detail::CancelState> state_;
};

// Copies share one cancellation state. When the last copy is gone nothing can cancel its
// tokens any more, so their registered callbacks are dropped.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    // Copying shares the source; a moved-from source stays usable (moves copy).
    CancellationTokenSource(const CancellationTokenSource&) = default;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = default;

    CancellationToken Token() const;
    void Cancel();
    bool IsCancellationRequested() const;

private:
    struct Owner;
    std::shared_ptr<Owner> owner_;
};

}  // namespace Engine
