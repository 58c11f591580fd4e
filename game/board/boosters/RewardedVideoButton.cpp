/*
 * Drives a repeating cycle of tweens and a per-frame countdown for a coin offer. Show queues a
 * delayed slide in, whose completion enables the button and starts both the countdown and the lid
 * animation. When the time is up, HideAndShowAgain slides the button out and queues the next slide
 * in, closing the loop. A click pauses the countdown while the ad runs: a watched ad pays and ends
 * the cycle through Collect and Hide, an unwatched one resumes it. Callbacks that outlive a call
 * hold a Ref and check it, since the button may be gone by then.
 */
#include "game/board/boosters/RewardedVideoButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/ads/core/MyAdManager.h"
#include "game/board/BoardRandom.h"
#include "game/board/boosters/BoosterServices.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/EconomyController.h"
#include "game/core/data/GameConstants.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace Booster {

using Config = Lexora::FirebaseRemoteConfigController;

std::string RewardedVideoButton::CountdownText(float seconds) {
    // Whole seconds of the time span, as a span's minutes and seconds read.
    const int total = static_cast<int>(std::floor(std::max(0.0f, seconds)));
    // The remainders keep both fields to two digits, so the text fits the buffer: 125.9 seconds
    // floors to 125 and reads "02:05". Minutes wrap at 60, so a full hour reads "00:00".
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", (total / 60) % 60, total % 60);
    return text;
}

void RewardedVideoButton::Awake() {
    SingletonBehaviour::Awake();
    if (!parts.rectTransform) parts.rectTransform = Engine::Ref<Engine::RectTransform>(static_cast<Engine::RectTransform*>(transform()));
    if (Engine::Button* b = parts.button.Get()) b->onClick.AddListener(Engine::Action::Bind(this, &RewardedVideoButton::OnClick));
}

void RewardedVideoButton::Start() {
    Engine::TweenManager::Kill(parts.rectTransform.Get());
    // The hide position is settled before the jump because IsOut and the later slides out all
    // measure against this same value.
    hidePosition = HidePositionFor(hidePosition, IsTablet());
    JumpTo(parts.rectTransform.Get(), hidePosition);
    showingDuration = static_cast<float>(Config::rewarded_button_ingame_showing_duration_in_level().Value());
    waitingDurationBeforeShow = static_cast<float>(Config::rewarded_button_ingame_waiting_duration_before_show().Value());
    firstShowLevel = Config::rewarded_button_start_showing_level().Value();
    waitingDurationBeforeShowAgain = static_cast<float>(Config::rewarded_button_ingame_waiting_duration_after_show().Value());
    Engine::Ref<RewardedVideoButton> self(this);
    priceToken_ = Lexora::Economy::EconomyController::NewPriceSet().Subscribe([self](int hint, int rewarded) {
        if (RewardedVideoButton* b = self.Get()) b->OnNewPriceSet(hint, rewarded);
    });
    // The amount is also read directly, so it does not depend on a price change being announced
    // after the subscription. Without an economy instance the default amount stays.
    if (auto economy = Lexora::Economy::EconomyController::instance()) RewardAmount = economy->RewardedVideoPrice();
    Engine::Log::InfoF(kRewardAmountLog, RewardAmount);
}

void RewardedVideoButton::OnNewPriceSet(int, int rewardedVideoPrice) {
    RewardAmount = rewardedVideoPrice;
    Engine::Log::InfoF(kRewardAmountLog, RewardAmount);
}

bool RewardedVideoButton::IsOut() const {
    const Engine::RectTransform* rect = parts.rectTransform.Get();
    // Compares with the hidden place, not the shown one, so a button on its way in or out counts
    // as out once it is more than one unit away.
    return rect && std::fabs(AnchoredX(rect) - hidePosition) > 1;
}

void RewardedVideoButton::StopLid() {
    if (lidAnimSequence) lidAnimSequence.Kill();
    lidAnimSequence = {};
    if (Engine::Transform* lid = giftBoxLid.Get()) {
        Engine::TweenManager::Kill(lid);
        // Killing a tween leaves the lid at whatever angle it had reached, so the rest angle is
        // put back by hand. The next loop then starts from a closed lid.
        lid->localRotationZ = kLidRestAngle;
    }
}

void RewardedVideoButton::StartLid() {
    StopLid();
    Engine::Transform* lid = giftBoxLid.Get();
    if (!lid) return;
    // One angle for all the cycles of this loop.
    const float angle = std::uniform_real_distribution<float>(-30, -20)(Board::RandomEngine());
    lidAnimSequence = Engine::Sequence::Create();
    // One cycle lasts 10 seconds: 1 waiting, 1 opening, 5 open, 2 closing and 1 waiting. It ends
    // at the rest angle, so the restart shows no jump.
    lidAnimSequence.AppendInterval(1);
    lidAnimSequence.Append(Engine::TweenLocalRotate(lid, angle, 1).SetEase(Engine::Ease::InOutBack));
    lidAnimSequence.AppendInterval(5);
    lidAnimSequence.Append(Engine::TweenLocalRotate(lid, kLidRestAngle, 2).SetEase(Engine::Ease::InOutBack));
    lidAnimSequence.AppendInterval(1);
    lidAnimSequence.SetLoops(-1, Engine::LoopType::Restart);
    lidAnimSequence.SetLink(this);
}

void RewardedVideoButton::Show() {
    StopLid();
    Engine::RectTransform* rect = parts.rectTransform.Get();
    Engine::TweenManager::Kill(rect);
    // The level check comes after the lid and the running tweens are stopped, so below the first
    // level a call still cancels a pending appearance.
    if (HighestPuzzleIndex() < firstShowLevel) return;
    Engine::Ref<RewardedVideoButton> self(this);
    // The wait is the delay of the slide itself. Keeping the tween in showTweener lets Hide cancel
    // the appearance while it is still waiting.
    showTweener = SlideTo(rect, showPosition, waitingDurationBeforeShow).OnComplete([self] {
        if (RewardedVideoButton* b = self.Get()) b->AfterSlideIn();
    });
}

// Runs after every completed slide in, the first and the repeated ones. The countdown starts here
// so that neither the wait nor the slide uses up showing time, and the button is enabled again in
// case an earlier click disabled it.
void RewardedVideoButton::AfterSlideIn() {
    if (Engine::Button* b = parts.button.Get()) b->SetInteractable(true);
    StartCountdown();
    StartLid();
}

void RewardedVideoButton::StartCountdown() {
    enableCounting = true;
    showingDurationControl = showingDuration;
    if (Engine::Text* t = timeText.Get()) t->SetText(CountdownText(showingDuration));
}

void RewardedVideoButton::Update() {
    if (!enableCounting) return;
    showingDurationControl -= Engine::Time::deltaTime();
    if (showingDurationControl > 0) {
        if (Engine::Text* t = timeText.Get()) t->SetText(CountdownText(showingDurationControl));
        // Armed only by a frame with time left and cleared at expiry, so one countdown starts one
        // departure.
        controlForOnce = true;
    } else if (controlForOnce) {
        controlForOnce = false;
        HideAndShowAgain();
    }
}

void RewardedVideoButton::HideAndShowAgain() {
    if (showTweener) showTweener.Kill();
    enableCounting = false;
    Engine::RectTransform* rect = parts.rectTransform.Get();
    StopLid();
    Engine::Ref<RewardedVideoButton> self(this);
    SlideTo(rect, hidePosition).OnComplete([self] {
        RewardedVideoButton* b = self.Get();
        if (!b) return;
        b->StopLid();
        // The return is queued only when the slide out has finished, and it replaces showTweener
        // so that Hide can still cancel it. With a showing time of 45 and a pause of 15, the
        // button stays 45 seconds, leaves, and starts back 15 seconds later.
        b->showTweener = SlideTo(b->parts.rectTransform.Get(), b->showPosition, b->waitingDurationBeforeShowAgain)
                             .OnComplete([self] {
                                 if (RewardedVideoButton* again = self.Get()) again->AfterSlideIn();
                             });
    });
}

void RewardedVideoButton::Hide() {
    if (showTweener) showTweener.Kill();
    showTweener = {};
    enableCounting = false;
    StopLid();
    SlideTo(parts.rectTransform.Get(), hidePosition);
}

void RewardedVideoButton::OnClick() {
    // Disabled before the ad is requested, so a second tap cannot request another. The countdown
    // stops too, or the button could slide away while the ad is showing.
    if (Engine::Button* b = parts.button.Get()) b->SetInteractable(false);
    enableCounting = false;
    if (const auto& init = BoosterServices::Services().initCoinGift) init(RewardAmount, transform());
    Engine::Ref<RewardedVideoButton> self(this);
    MyAdManager::ShowRewardedAd([self](bool watched) {
        RewardedVideoButton* b = self.Get();
        if (!b) return;
        if (watched) {
            // Paid now: what follows only shows it.
            if (const auto& grant = BoosterServices::Services().grantCoinGift) grant();
            b->StartCoroutine(b->Collect());
            FirebaseEventController::SendFirebaseEvent(std::string(kRewardedEvent));
        } else {
            if (Engine::Button* button = b->parts.button.Get()) button->SetInteractable(true);
            // The remaining time was not reset, so a countdown paused at 30 seconds goes on from
            // 30.
            b->enableCounting = true;
        }
    });
}

// Only presentation, as the coins were granted before it started. The steps come one second apart
// and the button leaves after three, with no return queued until Show is called again.
Engine::Routine RewardedVideoButton::Collect() {
    // The coin gift shows over the button, then its coins fly to the currency bar.
    co_await Engine::WaitForSeconds{1};
    if (const auto& show = BoosterServices::Services().showCoinGift) show();
    co_await Engine::WaitForSeconds{1};
    if (const auto& collect = BoosterServices::Services().collectCoinGift) collect();
    co_await Engine::WaitForSeconds{1};
    Hide();
}

}  // namespace Booster
