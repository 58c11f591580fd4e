/*
 * Fills the labels and buttons that event pop-ups share and runs their timed sequences: open, gift
 * hand-out, fade and close. Opening and both ways of closing raise one counter, and the opening
 * sequence compares its own number with it after each of its delays, so a stale run ends by
 * itself. Both closes let go of the input block and stop the clock hand before their first wait,
 * and sequences that go on after a wait check a reference to the pop-up before touching it.
 */
#include "game/events/common/LiveEventPopUpBase.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/navigation/UIManager.h"
#include "game/events/common/MinuteHand.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"

#include <fmt/format.h>

#include <memory>

namespace LiveEvents {
namespace {

// The length of kLongFormatMarker; the cut is right only while the two agree.
constexpr size_t kMarkerLength = 11;
constexpr size_t kShortestLongForm = 14;
constexpr float kSlideSeconds = 0.5f;
constexpr int kSettleMs = 500;

}  // namespace

std::string LiveEventPopUpBase::WithoutLongFormatMarker(const std::string& text) {
    // The search from position 0 matches the marker only at the very start. "long_format5 Mar
    // 10:00" becomes "5 Mar 10:00", while the marker plus three characters, 14 in all, comes back
    // whole.
    if (text.size() > kShortestLongForm && text.rfind(kLongFormatMarker, 0) == 0) return text.substr(kMarkerLength);
    return text;
}

std::string LiveEventPopUpBase::Localized(const std::string& key) {
    Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
    return texts ? texts->GetLocalizedValue(key) : key;
}

std::string LiveEventPopUpBase::WithLineBreaks(std::string text) {
    // Two characters shrink to one, so the search resumes right behind the new line break.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

void LiveEventPopUpBase::ShowLine(Engine::Text* label, std::string key, std::function<std::string(const std::string&)> format) {
    LocalizedText::Bind(label, std::move(key), std::move(format));
}

std::string LiveEventPopUpBase::FormatLine(const std::string& text, const std::string& value) {
    try {
        // The pattern is a translation known only at run time, so a bad placeholder surfaces as an
        // exception here and not when building.
        return fmt::format(fmt::runtime(text), value);
    } catch (const fmt::format_error&) {
        return text;
    }
}

void LiveEventPopUpBase::ShowPlain(Engine::Text* label, std::string text) {
    // Still bound, so the label keeps one binding, but to a line that ignores the language.
    LocalizedText::Bind(label, "", [text = std::move(text)](const std::string&) { return text; });
}

void LiveEventPopUpBase::Awake() {
    PopupScreenBase::Awake();
    if (Engine::Button* play = playButton.Get()) {
        play->onClick.AddListener(Engine::Action::Bind(this, &LiveEventPopUpBase::OnClickPlayButton));
    }
}

void LiveEventPopUpBase::OnClickPlayButton() {
    // Disabled before the close starts, so a second tap cannot start another one; ShowPlayButton
    // enables it again.
    if (Engine::Button* play = playButton.Get()) play->SetInteractable(false);
    Engine::Tasks::Forget(CloseScreen());
}

void LiveEventPopUpBase::SetCloseButtonsShown(bool shown) {
    if (Engine::Button* close = closeButton.Get()) close->gameObject()->SetActive(shown);
    if (Engine::Button* close = outerCloseButton.Get()) close->gameObject()->SetActive(shown);
}

void LiveEventPopUpBase::ShowPlayButton(bool closeButtonsShown) {
    SetCloseButtonsShown(closeButtonsShown);
    if (Engine::Button* play = playButton.Get()) {
        play->gameObject()->SetActive(true);
        play->SetInteractable(true);
    }
}

bool LiveEventPopUpBase::ShowSharedPlayLabel(LiveEventState state, const std::string& remaining, int levelToReach, bool collected) {
    Engine::Text* label = playButtonText.Get();
    switch (state) {
        case LiveEventState::None: ShowPlain(label, kLockPrefix + WithoutLongFormatMarker(remaining)); return true;
        case LiveEventState::Playing: ShowLine(label, collected ? "continue_button" : "start_button"); return true;
        case LiveEventState::Locked:
            // The level is captured by value because the binding can call this again on a language
            // switch, after this method has returned.
            ShowLine(label, "reach_level_xx", [levelToReach](const std::string& text) { return FormatLine(text, levelToReach); });
            return true;
        default: return false;
    }
}

void LiveEventPopUpBase::ShowTutorialInfo(const std::string& key) {
    ShowPlain(infoText.Get(), "");
    if (Engine::Text* tutorial = popUpInfoTutorialText.Get()) {
        tutorial->gameObject()->SetActive(true);
        ShowLine(tutorial, key);
    }
}

void LiveEventPopUpBase::InitTimeCounter(LiveEventState state, const std::string& remaining) {
    // Killed before the hand is reset, else the old sequence would go on turning it, and in
    // Playing a second one would run beside it.
    if (timeCounterSequence) timeCounterSequence.Kill();
    timeCounterSequence = {};
    ResetMinuteHand(minuteHand.Get());
    Engine::Text* time = timeText.Get();
    switch (state) {
        case LiveEventState::None:
        case LiveEventState::Locked: ShowLine(time, "new"); break;
        case LiveEventState::Played: ShowLine(time, "finished"); break;
        case LiveEventState::Playing:
            AnimateTimeCounter();
            ShowPlain(time, remaining);
            break;
        default: ShowPlain(time, ""); break;
    }
}

void LiveEventPopUpBase::AnimateTimeCounter() { timeCounterSequence = TickMinuteHand(minuteHand.Get(), this); }

Engine::Task<void> LiveEventPopUpBase::HandOutGift(GiftBoxScreenBase* screen, Lexora::Grant grant, const GiftContents& gift,
                                                   Engine::RectTransform* origin, const OpenGiftBox& open) {
    auto granted = std::make_unique<Engine::TaskCompletionSource<void>>();
    Engine::Task<void> collected = granted->Task();
    bool opened = false;
    if (screen && !screen->IsOpen() && open) {
        Engine::Rect from;
        if (origin) {
            const auto corners = origin->GetWorldCorners();
            from = Engine::Rect::MinMax({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y});
        }
        // Set before the box opens, so the grant is in place whenever the collect comes.
        screen->GrantWith(grant);
        opened = open(from, [source = *granted]() mutable { source.TrySetResult(); });
    }
    // Reached when there is no screen, it is already open, no opener was given or the opener
    // refused. Only here are the gift's amounts added to the grant, and the returned task is
    // already complete.
    if (!opened) {
        grant.Coins(gift.coins)
            .Boosters(Lexora::BoosterKind::Bulb, gift.bulbs)
            .Boosters(Lexora::BoosterKind::Hammer, gift.hammers)
            .Boosters(Lexora::BoosterKind::Parachute, gift.parachutes);
        Lexora::Grants::Give(grant);
        granted->TrySetResult();
    }
    return collected;
}

bool LiveEventPopUpBase::IsInputBlocked() const {
    // Asks about this pop-up's own hold, so a block taken by another holder does not count.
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
    // Ends a fade still running on this group, so that two tweens do not set its alpha against
    // each other.
    Engine::TweenManager::Kill(group);
    // Switched at the start of the fade, not at its end: a pop-up fading out stops catching taps
    // while it is still visible, and one fading in catches them at once.
    group->blocksRaycasts = alpha > 0;
    Engine::Tween fade = Engine::TweenFade(group, alpha, seconds);
    co_await Engine::AwaitCompletion(fade);
}

Engine::Task<void> LiveEventPopUpBase::HideScreen() { return FadeTo(0, kHideSeconds); }

Engine::Task<void> LiveEventPopUpBase::ShowScreen() { return FadeTo(1, kShowSeconds); }

Engine::Task<bool> LiveEventPopUpBase::OpenScreen(Engine::Action onClose) {
    Engine::Ref<LiveEventPopUpBase> self(this);
    // Numbered before the base opening is awaited, so a close during that wait already makes this
    // opening stale.
    const int opening = ++openings_;
    const bool opened = co_await PopupScreenBase::OpenScreen(std::move(onClose));
    if (!opened || !self) co_return opened;
    // The caller's await therefore lasts until the slider's animation has ended, not just until
    // the pop-up is shown.
    co_await RunOpen(self, opening);
    co_return true;
}

Engine::Task<void> LiveEventPopUpBase::RunOpen(Engine::Ref<LiveEventPopUpBase> self, int opening) {
    co_await Engine::Tasks::Delay(kOpenWaitMs);
    // Being shown is not enough: if opening 1 is closed (2) and the pop-up opened again (3) within
    // the wait, it is shown, but 3 differs from 1 and the old run stops, leaving the slider to the
    // new one.
    if (!self || self->openings_ != opening || !self->IsShown()) co_return;
    co_await Engine::Tasks::Delay(kAnimateWaitMs);
    if (!self || self->openings_ != opening || !self->IsShown()) co_return;
    co_await self->AnimateSlider();
}

Engine::Task<void> LiveEventPopUpBase::InstantClose(std::function<void()> afterClose) {
    // On a pop-up that is not shown nothing happens, and afterClose does not run either.
    if (!IsShown()) return Engine::Tasks::CompletedTask();
    ++openings_;
    UnBlockInput();
    if (timeCounterSequence) timeCounterSequence.Kill();
    EndShown();
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->RemoveFromBackButtonStack(closeAction, false);
    // This method is no coroutine, so the steps above have run by the time the caller gets the
    // task; only the animated part waits.
    return RunInstantClose(Engine::Ref<LiveEventPopUpBase>(this), std::move(afterClose));
}

Engine::Task<void> LiveEventPopUpBase::RunInstantClose(Engine::Ref<LiveEventPopUpBase> self, std::function<void()> afterClose) {
    co_await Engine::Tasks::Delay(kStepWaitMs, Engine::DelayType::Realtime);
    if (!self) co_return;
    self->PlaySound(self->popupClose);
    if (Engine::RectTransform* panel = self->innerPanel.Get()) {
        Engine::Tween slide = Engine::TweenAnchorPos(panel, {0, static_cast<float>(Engine::Screen::Height())}, kSlideSeconds);
        slide.SetEase(Engine::Ease::InBack);
        co_await Engine::AwaitCompletion(slide);
        if (!self) co_return;
    }
    if (Engine::CanvasGroup* group = self->canvasGroup.Get()) {
        // Not awaited: it starts after 0.25 s and takes 0.25 s, so it ends about half a second
        // after the slide, alongside the waits below.
        Engine::TweenFade(group, 0, kShowSeconds).SetDelay(kShowSeconds).SetEase(Engine::Ease::InQuart);
    }
    co_await Engine::Tasks::Delay(kCloseEndWaitMs, Engine::DelayType::Realtime);
    if (!self) co_return;
    // Put back before afterClose runs, so the callback already finds the canvas at its stored
    // order.
    if (Engine::Canvas* canvas = self->canvas.Get()) canvas->sortingOrder = self->canvasSortingOrder;
    if (afterClose) afterClose();
    co_await Engine::Tasks::Delay(kSettleMs, Engine::DelayType::Realtime);
    // Checked once more, since the pop-up may have gone during afterClose or the wait behind it.
    if (!self) co_return;
    if (Engine::CanvasGroup* group = self->canvasGroup.Get()) group->gameObject()->SetActive(false);
}

Engine::Task<void> LiveEventPopUpBase::CloseScreen() {
    // Taken before the first wait: if the pop-up is destroyed during the base close, AfterClose is
    // skipped instead of being called on a dead object.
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
