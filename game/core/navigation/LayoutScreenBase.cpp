/*
 * Runs a layout screen's opening and closing as coroutines made of short real-time waits, back
 * stack changes and a fade of the canvas group. Opening hides the screen beneath, pushes
 * closeAction, enables touches, fills the screen through InitMenu and fades in; closing undoes
 * this and then runs the close callback. The shown_ flag lets a close run once per opening, and a
 * failed opening is rolled back before its error reaches the caller. The screen may be destroyed
 * during any wait, so members are used after one only once the self reference has been tested.
 */
#include "game/core/navigation/LayoutScreenBase.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SpritePreload.h"
#include "game/core/data/GameConstants.h"
#include "game/core/navigation/Required.h"
#include "game/core/navigation/ScreenBeneath.h"
#include "game/core/navigation/UIManager.h"

#include <exception>

namespace ScreenManager {

using Engine::DelayType;
using Manager::HideScreenBeneath;
using Manager::Required;
using Manager::ReshowScreenBeneath;
using Manager::UIManager;

void LayoutScreenBase::Awake() {
    canvasGroup = GetComponent<Engine::CanvasGroup>();
    canvas = GetComponent<Engine::Canvas>();
    // The screen starts transparent and deaf to touches, the state OpenScreen expects to fade in
    // from.
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    // The listener holds a reference that turns null with the screen, so a click arriving after
    // its destruction does nothing.
    Engine::Ref<LayoutScreenBase> self(this);
    if (Engine::Button* button = closeButton.Get()) {
        button->onClick.AddListener(Engine::Action::Named(this, kCloseOperationName, [self] {
            if (LayoutScreenBase* screen = self.Get()) screen->StartClose();
        }));
    }
}

void LayoutScreenBase::StartClose() { Engine::Tasks::Forget(CloseScreen()); }

Engine::Task<void> LayoutScreenBase::InitMenu() { co_return; }

Engine::Task<void> LayoutScreenBase::OpenScreen(Engine::Action onClose) {
    Engine::Ref<LayoutScreenBase> self(this);
    bool pushed = false;
    std::exception_ptr failure;
    try {
        OnCloseAction = onClose;
        // Set before the first wait, so a CloseScreen call that comes while the screen is still
        // opening is not ignored.
        shown_ = true;
        gameObject()->SetActive(true);
        // Its pictures are read while the opening waits, not by the frame that first shows them.
        Engine::SpritePreload::ReadAheadPicturesOf(gameObject());
        // Stops a fade still running on the group, such as the fade-out of an earlier close, which
        // would otherwise work against the fade-in.
        if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::TweenManager::Kill(group);
        // The screen has not pushed its entry yet: ActiveMenu is still the screen beneath.
        HideScreenBeneath(UIManager::instance()->ActiveMenu(), boardHold_);
        co_await Engine::Tasks::Delay(kStepWaitMs, DelayType::Realtime);
        if (!self) co_return;

        closeAction = Manager::BackAction::Bind(this, &LayoutScreenBase::CloseScreen, kCloseOperationName);
        UIManager::instance()->AddToBackButtonStack(closeAction, menuType);
        // Noted only after the push went through, so a rollback does not try to remove an entry
        // that was never added.
        pushed = true;
        co_await Engine::Tasks::Delay(kStepWaitMs, DelayType::Realtime);
        if (!self) co_return;

        Required(canvas, "canvas").sortingOrder = canvasSortingOrder;
        Engine::CanvasGroup& group = Required(canvasGroup, "canvas group");
        group.interactable = true;
        group.blocksRaycasts = true;
        co_await InitMenu();
        if (!self) co_return;
        co_await Engine::Tasks::Delay(kStepWaitMs, DelayType::Realtime);
        if (!self) co_return;

        Engine::Tween fade =
            Engine::TweenFade(&Required(canvasGroup, "canvas group"), 1, GameConstants::AnimTime_250_ms);
        co_await Engine::AwaitCompletion(fade);
        co_return;
    } catch (...) {
        // The error is kept so that the rollback runs outside the handler and the awaiting caller
        // still receives the original exception.
        failure = std::current_exception();
    }
    // When the screen is gone there is nothing to roll back; the rethrow below needs only the
    // local copy.
    if (self) RollBackFailedOpen(pushed);
    std::rethrow_exception(failure);
}

void LayoutScreenBase::RollBackFailedOpen(bool pushed) {
    // A screen that did not open must not stay on the back stack, swallow touches, or keep the
    // screen beneath hidden.
    shown_ = false;
    try {
        // The entry comes off first, so that ActiveMenu() further down names the screen beneath
        // and not this one.
        if (pushed) UIManager::instance()->RemoveFromBackButtonStack(closeAction, false);
        if (Engine::CanvasGroup* group = canvasGroup.Get()) {
            Engine::TweenManager::Kill(group);
            // SetClosedState leaves alpha alone, because a normal close has already faded it to 0.
            // A failed opening may have stopped partway through its fade, so it is reset here.
            group->alpha = 0;
        }
        SetClosedState();
        Manager::ReleaseBoard(boardHold_);
        ReshowScreenBeneath(UIManager::instance()->ActiveMenu());
    } catch (const std::exception& e) {
        // An error while undoing is logged and not passed on, so it cannot replace the failure
        // that caused the rollback.
        Engine::Log::ErrorF(kRollBackErrorLog, gameObject()->Name(), e.what());
    }
}

Engine::Task<void> LayoutScreenBase::CloseScreen() {
    // Nothing to close when not shown: a second tap must not run the close callback twice.
    if (!shown_) co_return;
    shown_ = false;
    Engine::Ref<LayoutScreenBase> self(this);

    // Taken off before the first wait: the back key can no longer reach this screen while it
    // fades, and ActiveMenu() below already refers to the one beneath.
    UIManager::instance()->RemoveFromBackButtonStack(closeAction, false);
    co_await Engine::Tasks::Delay(kStepWaitMs, DelayType::Realtime);
    if (!self) co_return;

    // With a callback, the callback decides what shows next.
    Manager::ReleaseBoard(boardHold_);
    if (!OnCloseAction) ReshowScreenBeneath(UIManager::instance()->ActiveMenu());
    Engine::Tween fade = Engine::TweenFade(&Required(canvasGroup, "canvas group"), 0, GameConstants::AnimTime_250_ms);
    // InQuart starts slowly and speeds up, so most of the fading happens near the end.
    fade.SetEase(Engine::Ease::InQuart);
    co_await Engine::AwaitCompletion(fade);
    if (!self) co_return;
    co_await Engine::Tasks::Delay(kCloseEndWaitMs, DelayType::Realtime);
    if (!self) co_return;

    Required(canvas, "canvas").sortingOrder = canvasSortingOrder;
    // A local copy is called, so the callable stays alive even if the callback destroys this
    // screen or sets a new OnCloseAction. The test after it covers the first case.
    if (Engine::Action callback = OnCloseAction) callback();
    if (!self) co_return;
    SetClosedState();
}

// Shared by a normal close and a rollback. The references are tested instead of going through
// Required, so a screen lacking either component can still be put away.
void LayoutScreenBase::SetClosedState() {
    gameObject()->SetActive(false);
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = canvasSortingOrder;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

}  // namespace ScreenManager
