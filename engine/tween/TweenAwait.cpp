#include "engine/tween/TweenAwait.h"

#include "engine/async/Tasks.h"
#include "engine/core/MainThread.h"
#include "engine/tween/TweenCore.h"

namespace Engine {
namespace {

bool Ended(const Tween& tween) { return !tween.IsActive() || tween.IsComplete(); }

}  // namespace

bool WaitForTween::Awaiter::await_ready() const noexcept { return Ended(tween); }

WaitForTween::Awaiter WaitForTween::operator co_await() const {
    Tween tween = tween_;
    return Awaiter{tween_, detail::RoutineWaitAwaiter{RoutineWait::Condition, 0, [tween] { return Ended(tween); }}};
}

Task<void> AwaitCompletion(const Tween& tween, CancellationToken token) {
    if (token.IsCancellationRequested()) {
        Tween(tween).Kill();
        return Tasks::FromCanceled<void>();
    }
    if (Ended(tween)) return Tasks::CompletedTask();
    TaskCompletionSource<void> source;
    tween.Core()->endWaiters.push_back([source](bool) mutable { source.TrySetResult(); });
    if (token.CanBeCanceled()) {
        Tween handle = tween;
        // The registration holds the tween's handle only until the token's source is gone.
        token.Register([source, handle]() mutable {
            if (!source.TrySetCanceled()) return;
            // Tweens live on the main thread; a token canceled elsewhere kills it there.
            if (MainThread::IsCurrent()) {
                handle.Kill();
            } else {
                MainThread::Post([handle]() mutable { handle.Kill(); });
            }
        });
    }
    return source.Task();
}

}  // namespace Engine
