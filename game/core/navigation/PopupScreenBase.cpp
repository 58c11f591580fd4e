#include "game/core/navigation/PopupScreenBase.h"

#include "engine/async/Tasks.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpritePreload.h"
#include "game/core/data/GameConstants.h"
#include "game/core/navigation/Required.h"
#include "game/core/navigation/ScreenBeneath.h"
#include "game/core/navigation/UIManager.h"

#include <exception>

using Engine::DelayType;
using Manager::HideScreenBeneath;
using Manager::MenuTypeName;
using Manager::Required;
using Manager::ReshowScreenBeneath;
using Manager::UIManager;

namespace {
Engine::WorldLocal<Engine::Action> s_onClose;

float ParkedHeight() { return static_cast<float>(Engine::Screen::Height()); }
}  // namespace

Engine::Action& PopupScreenBase::OnClose() { return s_onClose.Get(); }

void PopupScreenBase::Awake() {
    canvasGroup = GetComponent<Engine::CanvasGroup>();
    canvas = GetComponent<Engine::Canvas>();
    if (Engine::Canvas* c = canvas.Get()) canvasSortingOrder = c->sortingOrder;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
    ParkPanel();
}

void PopupScreenBase::Start() {
    Engine::Ref<PopupScreenBase> self(this);
    auto close = Engine::Action::Named(this, kCloseOperationName, [self] {
        if (PopupScreenBase* popup = self.Get()) popup->StartClose();
    });
    if (Engine::Button* button = closeButton.Get()) button->onClick.AddListener(close);
    if (Engine::Button* button = outerCloseButton.Get()) button->onClick.AddListener(close);
}

void PopupScreenBase::StartClose() { Engine::Tasks::Forget(CloseScreen()); }

Engine::Task<void> PopupScreenBase::InitMenu() { co_return; }

Engine::Task<bool> PopupScreenBase::OpenScreen(Engine::Action onClose) {
    Engine::Ref<PopupScreenBase> self(this);
    Engine::Action previousOnClose = OnClose();
    bool pushed = false;
    std::string failure;
    try {
        OnClose() = onClose;
        shown_ = true;
        gameObject()->SetActive(true);
        // Its pictures are read while the opening waits, not by the frame that first shows them.
        Engine::SpritePreload::ReadAheadPicturesOf(gameObject());
        StopTweens();  // a closing fade still running must not fight the opening
        // The popup has not pushed its entry yet: ActiveMenu is still the screen beneath.
        HideScreenBeneath(UIManager::instance()->ActiveMenu(), boardHold_);
        co_await Engine::Tasks::Delay(kStepWaitMs, DelayType::Realtime);
        if (!self) co_return false;

        closeAction = Manager::BackAction::Bind(this, &PopupScreenBase::CloseScreen, kCloseOperationName);
        UIManager::instance()->AddToBackButtonStack(closeAction, menuType);
        pushed = true;
        co_await Engine::Tasks::Delay(kStepWaitMs, DelayType::Realtime);
        if (!self) co_return false;

        Required(canvas, "canvas").sortingOrder = GameConstants::PopUpOrder;
        gameObject()->SetActive(true);  // a close that ended meanwhile may have hidden it
        co_await InitMenu();
        if (!self) co_return false;

        Engine::Tween fade =
            Engine::TweenFade(&Required(canvasGroup, "canvas group"), 1, GameConstants::AnimTime_250_ms);
        co_await Engine::AwaitCompletion(fade);
        if (!self) co_return false;

        PlaySound(popupOpen);
        Engine::Tween slide =
            Engine::TweenAnchorPos(&Required(innerPanel, "inner panel"), {0, 0}, GameConstants::AnimTime_500_ms);
        slide.SetEase(Engine::Ease::OutBack);
        co_await Engine::AwaitCompletion(slide);
        co_return true;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (!self) co_return false;
    Engine::Log::ErrorF(kOpenErrorLog, gameObject()->Name(), failure);
    RollBackFailedOpen(pushed, onClose, previousOnClose);
    co_return false;
}

void PopupScreenBase::RollBackFailedOpen(bool pushed, const Engine::Action& onClose,
                                         const Engine::Action& previousOnClose) {
    // A popup that did not open must not stay on the back stack (the back key would "close" it
    // and run a close callback for a popup nobody saw), nor keep the screen beneath hidden.
    shown_ = false;
    // The shared callback goes back to the one before, unless another popup has opened since.
    if (OnClose() == onClose) OnClose() = previousOnClose;
    try {
        if (pushed) UIManager::instance()->RemoveFromBackButtonStack(closeAction, false);
        StopTweens();
        if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
        if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = canvasSortingOrder;
        ParkPanel();
        gameObject()->SetActive(false);
        Manager::ReleaseBoard(boardHold_);
        ReshowScreenBeneath(UIManager::instance()->ActiveMenu());
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kRollBackErrorLog, gameObject()->Name(), e.what());
    }
}

Engine::Task<void> PopupScreenBase::CloseScreen() {
    // A popup that is not shown (never opened, or already closing) has nothing to close: a
    // second tap on the close button must not run the close callback twice.
    if (!shown_) co_return;
    shown_ = false;
    Engine::Ref<PopupScreenBase> self(this);

    Engine::Log::InfoF(kBeforeLog, MenuTypeName(UIManager::instance()->ActiveMenu()));
    UIManager::instance()->RemoveFromBackButtonStack(closeAction, false);
    Engine::Log::InfoF(kAfterLog, MenuTypeName(UIManager::instance()->ActiveMenu()));
    co_await Engine::Tasks::Delay(kStepWaitMs, DelayType::Realtime);
    if (!self) co_return;

    Engine::Log::InfoF(kClosingLog, MenuTypeName(menuType), OnClose() ? "False" : "True",
                       MenuTypeName(UIManager::instance()->ActiveMenu()));
    // With a callback, the callback decides what shows next.
    Manager::ReleaseBoard(boardHold_);
    if (!OnClose()) ReshowScreenBeneath(UIManager::instance()->ActiveMenu());
    PlaySound(popupClose);
    Engine::Tween slide = Engine::TweenAnchorPos(&Required(innerPanel, "inner panel"), {0, ParkedHeight()},
                                                 GameConstants::AnimTime_500_ms);
    slide.SetEase(Engine::Ease::InBack);
    co_await Engine::AwaitCompletion(slide);
    if (!self) co_return;

    // Not waited for: the popup is already inactive when its alpha reaches 0.
    Engine::TweenFade(&Required(canvasGroup, "canvas group"), 0, GameConstants::AnimTime_250_ms)
        .SetDelay(GameConstants::AnimTime_250_ms)
        .SetEase(Engine::Ease::InQuart);
    co_await Engine::Tasks::Delay(kCloseEndWaitMs, DelayType::Realtime);
    if (!self) co_return;

    Required(canvas, "canvas").sortingOrder = canvasSortingOrder;
    // Whatever the latest opening left there, which may be another popup's callback.
    if (Engine::Action callback = OnClose()) callback();
    if (!self) co_return;
    gameObject()->SetActive(false);
}

void PopupScreenBase::EndShown() {
    shown_ = false;
    Manager::ReleaseBoard(boardHold_);
}

void PopupScreenBase::PlaySound(const std::shared_ptr<Engine::AudioClip>& clip) const {
    if (clip) Engine::AudioEngine::Instance().PlayOneShot(clip);
}

void PopupScreenBase::ParkPanel() {
    if (Engine::RectTransform* panel = innerPanel.Get()) panel->SetAnchoredPosition({0, ParkedHeight()});
}

void PopupScreenBase::StopTweens() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::TweenManager::Kill(group);
    if (Engine::RectTransform* panel = innerPanel.Get()) Engine::TweenManager::Kill(panel);
}
