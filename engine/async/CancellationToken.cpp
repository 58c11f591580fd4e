/*
 * Lets one side request cancellation and others poll for it or register callbacks. Sources share
 * an Owner, tokens share the CancelState inside it, and a registration refers to that state
 * weakly. Cancel sets the flag once and runs the registered callbacks on the calling thread, in
 * registration order. When the last source goes, callbacks still waiting are dropped without
 * running.
 */
#include "engine/async/CancellationToken.h"

#include "engine/core/Log.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace Engine {
namespace detail {

class CancelState {
public:
    bool IsCanceled() const { return canceled_.load(std::memory_order_acquire); }

    CancellationRegistration Register(const std::shared_ptr<CancelState>& self, std::function<void()> callback) {
        {
            std::lock_guard lock(mutex_);
            // Checked under the lock Cancel takes, so a callback is either stored before Cancel
            // collects the map or sees the flag and runs below, on the registering thread.
            if (!IsCanceled()) {
                uint64_t id = nextId_++;
                callbacks_.emplace(id, std::move(callback));
                return CancellationRegistration(self, id);
            }
        }
        Run(callback);
        return {};
    }

    // An unknown id is ignored. Once Cancel has taken the map this removes nothing, and the
    // callback may still run.
    void Unregister(uint64_t id) {
        std::lock_guard lock(mutex_);
        callbacks_.erase(id);
    }

    void Cancel() {
        std::map<uint64_t, std::function<void()>> callbacks;
        {
            std::lock_guard lock(mutex_);
            if (IsCanceled()) return;
            canceled_.store(true, std::memory_order_release);
            callbacks.swap(callbacks_);
        }
        // Run outside the lock, so a callback may register or dispose without deadlock.
        for (auto& [id, callback] : callbacks) Run(callback);
    }

    void DropCallbacks() {
        // Declared before the lock so it is destroyed after the unlock: destroying a callback's
        // captures may call back into Unregister.
        std::map<uint64_t, std::function<void()>> callbacks;
        std::lock_guard lock(mutex_);
        callbacks.swap(callbacks_);
    }

private:
    // Exceptions stop here, so one failing callback does not keep the later ones from running.
    static void Run(const std::function<void()>& callback) {
        if (!callback) return;
        try {
            callback();
        } catch (const std::exception& e) {
            Log::ErrorF("cancellation callback failed: {}", e.what());
        } catch (...) {
            Log::Error("cancellation callback failed");
        }
    }

    std::mutex mutex_;
    std::atomic<bool> canceled_{false};
    uint64_t nextId_ = 1;
    std::map<uint64_t, std::function<void()>> callbacks_;  // ordered by id: registration order
};

}  // namespace detail

void CancellationRegistration::Dispose() {
    if (auto state = state_.lock()) state->Unregister(id_);
    state_.reset();
}

bool CancellationToken::IsCancellationRequested() const { return state_ && state_->IsCanceled(); }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    // A token without a state can never be cancelled, so the callback is discarded.
    if (!state_) return {};
    return state_->Register(state_, std::move(callback));
}

struct CancellationTokenSource::Owner {
    std::shared_ptr<detail::CancelState> state = std::make_shared<detail::CancelState>();
    // A callback may capture a token and so keep alive the state that stores it; dropping the
    // callbacks breaks that cycle.
    ~Owner() { state->DropCallbacks(); }
};

CancellationTokenSource::CancellationTokenSource() : owner_(std::make_shared<Owner>()) {}

CancellationToken CancellationTokenSource::Token() const { return CancellationToken(owner_->state); }

void CancellationTokenSource::Cancel() { owner_->state->Cancel(); }

bool CancellationTokenSource::IsCancellationRequested() const { return owner_->state->IsCanceled(); }

}  // namespace Engine
