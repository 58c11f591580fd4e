#include "game/events/common/LiveEventPopUpBase.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/events/common/MinuteHand.h"

namespace LiveEvents {
namespace {

constexpr size_t kMarkerLength = 11;
constexpr size_t kShortestLongForm = 14;

}  // namespace

std::string LiveEventPopUpBase::WithoutLongFormatMarker(const std::string& text) {
    if (text.size() > kShortestLongForm && text.rfind(kLongFormatMarker, 0) == 0) return text.substr(kMarkerLength);
    return text;
}

std::string LiveEventPopUpBase::Localized(const std::string& key) {
    Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
    return texts ? texts->GetLocalizedValue(key) : key;
}

std::string LiveEventPopUpBase::WithLineBreaks(std::string text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

void LiveEventPopUpBase::Awake() {
    PopupScreenBase::Awake();
    if (Engine::Button* play = playButton.Get()) {
        play->onClick.AddListener(Engine::Action::Bind(this, &LiveEventPopUpBase::OnClickPlayButton));
    }
}

void LiveEventPopUpBase::OnClickPlayButton() {
    if (Engine::Button* play = playButton.Get()) play->SetInteractable(false);
    Engine::Tasks::Forget(CloseScreen());
}

void LiveEventPopUpBase::SetCloseButtonsShown(bool shown) {
    if (Engine::Button* close = closeButton.Get()) close->gameObject()->SetActive(shown);
    if (Engine::Button* close = outerCloseButton.Get()) close->gameObject()->SetActive(shown);
}

void LiveEventPopUpBase::InitTimeCounter(LiveEventState state, const std::string& remaining) {
    if (timeCounterSequence) timeCounterSequence.Kill();
    timeCounterSequence = {};
    ResetMinuteHand(minuteHand.Get());
    std::string text;
    switch (state) {
        case LiveEventState::None:
        case LiveEventState::Locked: text = Localized("new"); break;
        case LiveEventState::Played: text = Localized("finished"); break;
        case LiveEventState::Playing:
            AnimateTimeCounter();
            text = remaining;
            break;
        default: break;
    }
    if (Engine::Text* time = timeText.Get()) time->SetText(text);
}

void LiveEventPopUpBase::AnimateTimeCounter() { timeCounterSequence = TickMinuteHand(minuteHand.Get(), this); }

bool LiveEventPopUpBase::IsInputBlocked() const {
    return Manager::InputHolds::Current()->HeldBy(handOutHold_.Id()).Has(Manager::HoldTarget::Screen);
}

void LiveEventPopUpBase::BlockInput() {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->BlockInput(handOutHold_);
}

void LiveEventPopUpBase::UnBlockInput() {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->UnBlockInput(handOutHold_);
}

Engine::Task<void> LiveEventPopUpBase::FadeTo(float alpha, float seconds) {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) co_return;
    Engine::TweenManager::Kill(group);
    group->blocksRaycasts = alpha > 0;
    Engine::Tween fade = Engine::TweenFade(group, alpha, seconds);
    co_await Engine::AwaitCompletion(fade);
}

Engine::Task<void> LiveEventPopUpBase::HideScreen() { return FadeTo(0, kHideSeconds); }

Engine::Task<void> LiveEventPopUpBase::ShowScreen() { return FadeTo(1, kShowSeconds); }

Engine::Task<bool> LiveEventPopUpBase::OpenScreen(Engine::Action onClose) {
    Engine::Ref<LiveEventPopUpBase> self(this);
    const int opening = ++openings_;
    const bool opened = co_await PopupScreenBase::OpenScreen(std::move(onClose));
    if (!opened || !self) co_return opened;
    co_await RunOpen(self, opening);
    co_return true;
}

Engine::Task<void> LiveEventPopUpBase::RunOpen(Engine::Ref<LiveEventPopUpBase> self, int opening) {
    co_await Engine::Tasks::Delay(kOpenWaitMs);
    if (!self || self->openings_ != opening || !self->IsShown()) co_return;
    co_await Engine::Tasks::Delay(kAnimateWaitMs);
    if (!self || self->openings_ != opening || !self->IsShown()) co_return;
    co_await self->AnimateSlider();
}

Engine::Task<void> LiveEventPopUpBase::CloseScreen() {
    Engine::Ref<LiveEventPopUpBase> self(this);
    // A close in the middle of a hand-out: what was collected is granted already; the block
    // ends here and the hand-out stops at its next step.
    ++openings_;
    UnBlockInput();
    if (timeCounterSequence) timeCounterSequence.Kill();
    co_await PopupScreenBase::CloseScreen();
    if (!self) co_return;
    co_await self->AfterClose();
}

}  // namespace LiveEvents
