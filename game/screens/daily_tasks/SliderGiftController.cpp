/*
 * Drives the gift icon at the end of a row. Init stores a bundle and binds its coins to the coin
 * item, a tap shows the bundle's contents in a bubble for a moment, and GrantGiftAsync pays a
 * grant and plays the opening. Init has to come before GrantGiftAsync, because the coins collected
 * with the grant are those last bound to the coin item. The bubble runs as a detached coroutine
 * that holds a Ref in place of this, so it can end quietly when the row is destroyed.
 */
#include "game/screens/daily_tasks/SliderGiftController.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/rewards/items/GiftItemController.h"

#include <vector>

namespace DailyTask {

// A bundle of 10 coins and 2 hammers gives two lines, 10 with the coin sprite and 2 with the
// hammer sprite, each closed by a line break. A bundle with nothing in it gives an empty string.
std::string SliderGiftController::ContentsText(const SliderGiftInfo& gift) {
    std::string text;
    const std::pair<int, const char*> items[] = {{gift.CoinCount, "coin"},
                                                 {gift.BulbCount, "bulb"},
                                                 {gift.HammerCount, "hammer"},
                                                 {gift.ParachuteCount, "parachute"}};
    for (const auto& [count, sprite] : items) {
        if (count > 0) text += std::to_string(count) + "<sprite name=" + sprite + ">\n";
    }
    return text;
}

void SliderGiftController::Start() {
    ResetUI();
    if (Engine::Button* button = giftButton.Get()) {
        // Clearing first leaves the button with this one handler, whatever was attached before.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(Engine::Action::Bind(this, &SliderGiftController::OnClickGiftButton));
    }
}

void SliderGiftController::Init(const SliderGiftInfo* gift) {
    // The bundle is copied, so the caller may pass a temporary, as SubtaskController::InitGift
    // does.
    giftInfo = gift ? *gift : SliderGiftInfo(kDefaultCoins, 0, 0, 0);
    ResetUI();
    if (giftInfo.CoinCount > 0)
        if (CoinGiftController* coin = coinGiftController.Get()) coin->Init(giftInfo.CoinCount);
    if (Engine::Text* text = coinCountText.Get()) text->SetText(ContentsText(giftInfo));
}

// Restores the resting pose: the bubble flat and transparent, the icon upright at full size. The
// button's interactable state is left alone, since ShowBubble restores that itself.
void SliderGiftController::ResetUI() {
    if (Engine::Image* bubble = CoinCountBGImage.Get()) {
        bubble->transform()->localRotationZ = 0;
        bubble->transform()->localScale = {0, 0, 0};
    }
    if (Engine::CanvasGroup* group = CoinCountCanvasGroup.Get()) group->alpha = 0;
    if (Engine::Image* icon = giftIcon.Get()) {
        icon->transform()->localScale = {1, 1, 1};
        icon->transform()->localRotationZ = 0;
    }
}

void SliderGiftController::OnClickGiftButton() { Engine::Tasks::Forget(ShowBubble(Engine::Ref<SliderGiftController>(this))); }

Engine::Task<void> SliderGiftController::ShowBubble(Engine::Ref<SliderGiftController> self) {
    if (!self) co_return;
    if (Engine::Image* icon = self->giftIcon.Get()) Engine::PunchScale(icon->transform(), {0.15f, 0.15f, 0}, 0.3f);
    // Disabled until the bubble closes, so that a second tap cannot start another run over the
    // same tweens.
    if (Engine::Button* button = self->giftButton.Get()) button->SetInteractable(false);
    // The pauses count real time, so a changed game time scale does not stretch them.
    co_await Engine::Tasks::Delay(100, Engine::DelayType::Realtime);
    if (!self) co_return;
    Engine::Image* bubble = self->CoinCountBGImage.Get();
    if (Engine::CanvasGroup* group = self->CoinCountCanvasGroup.Get()) Engine::TweenFade(group, 1, 0.2f);
    if (bubble) {
        Engine::Tween grow = Engine::TweenScale(bubble->transform(), 1.0f, 0.25f).SetEase(Engine::Ease::OutBack);
        co_await Engine::AwaitCompletion(grow);
    }
    if (!self) co_return;
    // The image is looked up again after each wait, because the pointer taken before it may no
    // longer be valid.
    if ((bubble = self->CoinCountBGImage.Get())) {
        Engine::ShakeSettings shake;
        shake.vibrato = 5;
        shake.randomness = 90;
        shake.fadeOut = true;
        Engine::Tween wobble = Engine::ShakeRotation(bubble->transform(), 1.0f, 8.0f, shake);
        co_await Engine::AwaitCompletion(wobble);
    }
    if (!self) co_return;
    // Sets the bubble upright, whatever angle the shake ended on, for the second and a half in
    // which it is read.
    if ((bubble = self->CoinCountBGImage.Get())) bubble->transform()->localRotationZ = 0;
    co_await Engine::Tasks::Delay(1500, Engine::DelayType::Realtime);
    if (!self) co_return;
    if ((bubble = self->CoinCountBGImage.Get())) Engine::TweenScale(bubble->transform(), 0.0f, 0.25f);
    if (Engine::CanvasGroup* group = self->CoinCountCanvasGroup.Get()) Engine::TweenFade(group, 0, 0.2f);
    if (Engine::Button* button = self->giftButton.Get()) button->SetInteractable(true);
}

Engine::Task<Lexora::GrantResult> SliderGiftController::GrantGiftAsync(Lexora::Grant grant) {
    Engine::Ref<SliderGiftController> self(this);
    // The coins and the step's record are stored before anything moves.
    std::vector<GiftItemController*> items;
    // Without a coin item the list stays empty and the grant is collected with what it already
    // holds.
    if (CoinGiftController* coin = coinGiftController.Get()) items.push_back(coin);
    const Lexora::GrantResult result = GiftItemController::CollectTogether(grant, items);
    if (Engine::Image* icon = giftIcon.Get()) {
        Engine::PunchScale(icon->transform(), {0.35f, 0.35f, 0}, 0.4f);
        Engine::PunchRotation(icon->transform(), 12.0f, 0.4f);
    }
    // Payment is settled before this first wait, so closing the screen during the opening takes
    // nothing back. The caller gets the result about 0.9 seconds later, once the opening has
    // played.
    co_await Engine::Tasks::Delay(static_cast<int>(kOpenSeconds * 1000), Engine::DelayType::Realtime);
    (void)self;
    co_return result;
}

}  // namespace DailyTask
