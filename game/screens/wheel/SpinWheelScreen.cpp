/*
 * Builds the daily wheel screen in code, slides it in and out, and carries a spin from the button
 * press to the shown prize. A press leads, directly or after a rewarded ad, to SpinRoutine, which
 * settles the prize first and then turns the disc to it; RewardRoutine shows the prize and either
 * unblocks the wheel or hands over to the gold wheel. OnBackFromGoldSpinWheel brings the daily
 * wheel back after that. Input is blocked through one shared hold from the press until Unblock.
 * When no spin is left, a countdown runs and reopens the wheel at zero.
 */
#include "game/screens/wheel/SpinWheelScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/async/Tasks.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/core/grants/Grants.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/navigation/UIManager.h"
#include "game/rewards/common/RewardArt.h"
#include "game/rewards/common/RewardServices.h"
#include "game/rewards/wheel/SpinCounterController.h"
#include "game/screens/wheel/WheelCheats.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace LexoraSpinWheel {
namespace {

// The one hold that blocking and unblocking both pass to the UI manager. OpenScreen lifts the same
// hold, so a block made here can be ended from there.
struct WheelHold {
    Manager::InputHold hold{"spin wheel"};
};
Engine::WorldLocal<WheelHold> s_wheelHold;

using Rewards::Art::MakeLabel;
using Rewards::Art::MakeUi;
using Rewards::Art::Rect;

constexpr float kSlideSeconds = 0.5f;
// Used twice in SpinRoutine, as the tween's delay and as part of the wait for it. The two must
// stay equal, or the prize would show before or after the disc stops.
constexpr float kSpinDelay = 0.2f;
// Canvas units at the top of the screen kept for the currency bar.
constexpr float kBarRoom = 220;
// The slot count given to the odds functions. BuildContent lays out eight slots of 45 degrees, so
// the two have to change together.
constexpr int kSlotCount = 8;
constexpr Engine::Color kLightOn{1.0f, 0.85f, 0.35f, 1};
constexpr Engine::Color kLightOff{0.30f, 0.28f, 0.42f, 1};

// The standard distribution includes both ends, hence the minus one: RandomBetween(2, 5) gives 2,
// 3 or 4. low must be less than highExclusive, as an empty range is undefined behaviour.
int RandomBetween(int low, int highExclusive) {
    return std::uniform_int_distribution<int>(low, highExclusive - 1)(SpinWheelOdds::Random());
}

void BlockInput(bool blocked) {
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    if (!ui) return;
    if (blocked) ui->BlockInput(WheelInputHold());
    else ui->UnBlockInput(WheelInputHold());
}

}  // namespace

Manager::InputHold& WheelInputHold() { return s_wheelHold->hold; }

void NormalSpinWheelController::Awake() {
    if (Engine::Button* button = spinButton.Get())
        button->onClick.AddListener(Engine::Action::Bind(this, &NormalSpinWheelController::OnClickSpinButton));
    // Parks the panel one screen height up, so that the first opening has somewhere to slide down
    // from.
    if (Engine::RectTransform* panel = popUpRectTransform.Get())
        panel->SetAnchoredPosition({0, Rewards::Art::ScreenHeightInUnits()});
}

void NormalSpinWheelController::OnDisable() {
    // A late ad answer belongs to an opening that has gone.
    ++adGeneration_;
}

// Whole seconds only, with negative time shown as zero: 3725 s gives 01:02:05. Hours are not
// wrapped at a day, so 90000 s gives 25:00:00.
std::string NormalSpinWheelController::CountdownText(Engine::TimeSpan remaining) {
    const long long seconds = std::max<long long>(0, static_cast<long long>(remaining.TotalSeconds()));
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

void NormalSpinWheelController::Init() {
    showAds = true;
    // HideSpinWheel fades this group to 0 on the way to the gold wheel, so each opening sets it
    // visible again.
    if (Engine::CanvasGroup* group = panelCanvasGroup.Get()) group->alpha = 1;
    // Comes before SetSpinWheelGifts and IsLocked, which both read the wheel's state.
    wheel.Init();
    SetSpinWheelGifts();
    SetLights();
    const bool locked = wheel.IsLocked();
    if (Engine::GameObject* area = countdownArea.Get()) area->SetActive(locked);
    if (locked) StartCountdownArea();
    if (SpinWheelLightController* ring = spinWheelLightController.Get()) ring->BlinkSeq();
}

// Makes the slot items match the wheel's gift list. It is run again whenever that list changes, as
// when the gold slot has turned into coins. Stops at the shorter of the two lists.
void NormalSpinWheelController::SetSpinWheelGifts() {
    for (size_t i = 0; i < wheel.spinWheelGifts.size() && i < coinItems.size(); ++i) {
        SpinWheelGift& gift = wheel.spinWheelGifts[i];
        CoinGiftController* coin = coinItems[i].Get();
        // Only the first slot has a gold picture. It is switched off as well as on here, because
        // the slot can hold coins later.
        if (i == 0)
            if (Engine::Image* gold = goldSpinImage.Get()) gold->gameObject()->SetActive(gift.Type == SpinWheelGiftType::GoldSpin);
        if (gift.Type == SpinWheelGiftType::Star) {
            if (StarGiftController* star = starItem.Get()) {
                star->Init();
                star->Show();
            }
        }
        // The star's slot has an empty entry in coinItems, so null is normal here.
        if (!coin) continue;
        if (gift.Type == SpinWheelGiftType::Coin) {
            coin->Init(gift.CalculatedAmount());
            coin->Show();
        } else {
            coin->ResetGift();
        }
    }
}

void NormalSpinWheelController::SetLights() {
    // The lights go out from the right as spins are used: with six spins and two used, left is 4,
    // so lights 0 to 3 are on and 4 and 5 are off.
    const int left = SpinCounterController::totalSpinCount - SpinCounterController::UsedSpinCount();
    for (size_t i = 0; i < lights.size(); ++i)
        if (Engine::Image* light = lights[i].Get()) light->color = static_cast<int>(i) < left ? kLightOn : kLightOff;
}

// Waiting for an ad overrides interactable: the button then shows the wait text, takes no press
// and hides the ad icon. With no spin left the whole button is hidden, as the countdown has the
// same place on the panel.
void NormalSpinWheelController::ShowButton(bool interactable, bool waitForAd) {
    Engine::Button* button = spinButton.Get();
    if (!button) return;
    const bool canSpin = SpinCounterController::CanSpin();
    button->gameObject()->SetActive(canSpin);
    if (!canSpin) return;
    button->SetInteractable(interactable && !waitForAd);
    LocalizedText::Bind(spinButtonText.Get(), waitForAd ? kWaitKey : kSpinKey);
    if (Engine::GameObject* adIcon = spinButtonRewardedImage.Get()) adIcon->SetActive(!waitForAd && !SpinCounterController::IsSpinFree());
}

void NormalSpinWheelController::FitPanel() {
    // Keeps the returned height as the end point of the slide in OpenWheelAsync; the panel is not
    // moved here.
    if (Engine::RectTransform* panel = popUpRectTransform.Get()) shownY_ = FitBelowCurrencyBar(panel);
}

float NormalSpinWheelController::FitBelowCurrencyBar(Engine::RectTransform* panel) {
    auto* area = panel ? dynamic_cast<Engine::RectTransform*>(panel->Parent()) : nullptr;
    if (!area) return 0;
    // The panel sits below the currency bar; a wide screen (a tablet) has less height than
    // the panel, which then shrinks to fit.
    panel->localScale = {1, 1, 1};
    const auto outer = area->GetWorldCorners();
    const auto inner = panel->GetWorldCorners();
    // Measured at scale 1, so that repeated calls do not shrink the panel further each time. The
    // ratio turns canvas units into the units of the corners, and the lower bound of 1 avoids
    // dividing by a zero height.
    const float pixelsPerUnit = (inner[2].y - inner[0].y) / std::max(1.0f, panel->SizeDelta().y);
    // The factor 1.04 asks for a small margin around the panel. For a 1500 unit panel at one pixel
    // per unit, need is 1560. An area 1920 high leaves room for 1700 and the scale stays 1; one
    // 1200 high leaves 980 and gives about 0.63.
    const float room = outer[2].y - outer[0].y - kBarRoom * pixelsPerUnit, need = (inner[2].y - inner[0].y) * 1.04f;
    const float scale = need > room && need > 0 ? room / need : 1.0f;
    panel->localScale = {scale, scale, 1};
    // Half the reserved height downwards, which centres a panel anchored at the middle in the
    // space left under the bar.
    return -kBarRoom / 2;
}

// Fits, fills and slides in the panel, then replays an unshown prize and sets up the button. The
// fitting must stay before the first co_await, because OpenScreen reads the panel's scale right
// after starting this task.
Engine::Task<void> NormalSpinWheelController::OpenWheelAsync() {
    Engine::Ref<NormalSpinWheelController> self(this);
    FitPanel();
    Init();
    if (Engine::RectTransform* panel = popUpRectTransform.Get()) {
        // A closing slide may still be moving the panel; without this the two tweens would pull it
        // to different places.
        Engine::TweenManager::Kill(panel);
        Engine::Tween slide = Engine::TweenAnchorPos(panel, {0, shownY_}, kSlideSeconds).SetEase(Engine::Ease::OutBack);
        co_await Engine::AwaitCompletion(slide);
    }
    // The controller may have been destroyed during the slide, so from here on it is reached only
    // through self.
    if (self) self->ShowPendingPrize();
    co_await EnableSpinButton(self);
}

// Decides what the button shows: hidden with no spin left, ready at once when no ad is needed,
// otherwise waiting until an ad is ready. It works through the reference passed in, since the wait
// has no limit and may outlive the controller.
Engine::Task<void> NormalSpinWheelController::EnableSpinButton(Engine::Ref<NormalSpinWheelController> self) {
    if (!self) co_return;
    if (!SpinCounterController::CanSpin()) {
        self->ShowButton(false, false);
        co_return;
    }
    if (SpinCounterController::IsSpinFree() || !self->showAds) {
        self->ShowButton(true, false);
        co_return;
    }
    self->ShowButton(false, true);
    // Read once a frame, for as long as it takes.
    while (self && !(Rewards::RewardServices::Services().isRewardedAdReady && Rewards::RewardServices::Services().isRewardedAdReady()))
        co_await Engine::Tasks::NextFrame();
    // A spin that began during the wait keeps its button off; Unblock runs this task again when
    // that spin is over.
    if (self && !self->isSpinning_) self->ShowButton(true, false);
}

// Raises the generation first, so that an ad answered during or after the slide starts no spin,
// and stops the controller's routines before the panel leaves. A prize cut off this way is already
// granted, and ShowPendingPrize can show it at the next opening.
Engine::Task<void> NormalSpinWheelController::CloseWheel() {
    ++adGeneration_;
    StopAllCoroutines();
    if (Engine::RectTransform* panel = popUpRectTransform.Get()) {
        Engine::TweenManager::Kill(panel);
        Engine::Tween slide = Engine::TweenAnchorPos(panel, {0, Rewards::Art::ScreenHeightInUnits()}, kSlideSeconds)
                                  .SetEase(Engine::Ease::InBack);
        co_await Engine::AwaitCompletion(slide);
    }
}

void NormalSpinWheelController::OnClickSpinButton() {
    if (isSpinning_) return;
    // isSpinning_ is not set until SpinRoutine runs, so this block is what keeps further presses
    // out while an ad is on screen. A missing ad hook or an answer without reward lifts it again,
    // as no spin follows to do so.
    BlockInput(true);
    const auto& hooks = Rewards::RewardServices::Services();
    if (SpinCounterController::IsSpinFree() || !showAds) {
        StartSpin();
        return;
    }
    if (!hooks.showRewardedAd) {
        Engine::Log::InfoF(kNotRewardedLog, "False");
        BlockInput(false);
        return;
    }
    Engine::Ref<NormalSpinWheelController> self(this);
    // The answer may come much later. If the number was 3 at the press and a close or disable has
    // made it 4, the answer is dropped without touching the wheel.
    const int generation = adGeneration_;
    hooks.showRewardedAd([self, generation](bool rewarded) {
        NormalSpinWheelController* controller = self.Get();
        if (!controller || controller->adGeneration_ != generation) return;
        if (!rewarded) {
            Engine::Log::InfoF(kNotRewardedLog, "False");
            BlockInput(false);
            return;
        }
        controller->StartSpin();
        FirebaseEventController::SendFirebaseEvent(std::string(kRewardedSpinEvent));
    });
}

void NormalSpinWheelController::StartSpin() { StartCoroutine(SpinRoutine()); }

// Plays one spin from the settled result to the handover to RewardRoutine. Nothing random after
// SpinAndGrant changes the prize; the extra turns and the offset within the slot only vary the
// movement.
Engine::Routine NormalSpinWheelController::SpinRoutine() {
    if (SpinWheelLightController* ring = spinWheelLightController.Get()) ring->BlinkAll();
    isSpinning_ = true;
    // Decided, counted and paid before the disc moves: the turn shows what is stored.
    const DailyWheel::Spun spun = wheel.SpinAndGrant();
    const size_t result = spun.position;
    lastResult_ = static_cast<int>(result);
    // Read after the spin was counted, so the day's second spin sends the prefix followed by 2.
    FirebaseEventController::SendFirebaseEvent(kSpinEventPrefix + std::to_string(SpinCounterController::UsedSpinCount()));
    SetLights();
    if (Engine::Button* button = spinButton.Get()) button->SetInteractable(false);
    // position counts from 0 into the gift list, while the angle is worked out from the gift's own
    // Index. A position outside the list falls back to Index 1.
    const int index = result < wheel.spinWheelGifts.size() ? wheel.spinWheelGifts[result].Index : 1;
    const int j = SpinWheelOdds::JitterLimit(kSlotCount);
    const int turns = RandomBetween(2, 5);
    // The offset keeps the disc from stopping at the same point of a slot each time. It runs from
    // -j to j - 1, because RandomBetween leaves out its upper end.
    const int angle = SpinWheelOdds::SpinAngle(kSlotCount, index, turns, RandomBetween(-j, j));
    if (Engine::RectTransform* disc = wheelTransform.Get()) {
        // The disc reads back within one turn, as an angle read from a transform does; from
        // there every whole turn to the end is passed through.
        disc->localRotationZ = std::fmod(disc->localRotationZ, 360.0f);
        // The tween's two functions hold a reference instead of the raw pointer, so a disc
        // destroyed in mid turn reads as 0 and is not written.
        Engine::Ref<Engine::RectTransform> ref = wheelTransform;
        turn_ = Engine::Tween::To([ref] { return ref ? ref->localRotationZ : 0.0f; },
                                  [ref](float z) {
                                      if (Engine::RectTransform* t = ref.Get()) t->localRotationZ = z;
                                  },
                                  static_cast<float>(angle), SpinWheelOdds::SpinSeconds(turns, index))
                    .SetDelay(kSpinDelay)
                    .SetEase(Engine::Ease::OutQuart)
                    .SetLink(disc);
    }
    // Waits by the clock instead of on the tween, so the reward also follows when there is no disc
    // to turn. Delay and duration must be the same as those given to the tween.
    co_await Engine::WaitForSeconds{kSpinDelay + SpinWheelOdds::SpinSeconds(turns, index)};
    co_await RewardRoutine(spun);
}

// Shows a prize that is already stored and brings the wheel back to its waiting state. The result
// is taken by value, because it has to live through all the waits below.
Engine::Routine NormalSpinWheelController::RewardRoutine(DailyWheel::Spun spun) {
    co_await Engine::WaitForSecondsRealtime{0.5f};
    const size_t position = spun.position;
    // Null for the star's slot and for a position outside the list; the cases below then skip the
    // coin item.
    CoinGiftController* coin = position < coinItems.size() ? coinItems[position].Get() : nullptr;
    const DailyWheel::Reward reward = spun.reward;
    if (reward.coins > 0 && coin) {
        // The coins were granted with the spin: the item only shows them flying.
        coin->Init(reward.coins);
        coin->Take();
        coin->PlayCollect();
    }
    // The prize is now being shown, so its stored record is dropped and the next opening will not
    // replay it. A gold spin has not been played yet and keeps its record, except in the branch
    // without a gold wheel, which clears it itself.
    if (reward.type != SpinWheelGiftType::GoldSpin) Lexora::Grants::ClearPending(DailyWheel::kPendingPrizeSlot);
    switch (reward.type) {
        case SpinWheelGiftType::Coin:
            co_await Engine::WaitForSeconds{2.0f};
            if (coin) {
                // Init above left the won amount in the item. After the flight it is filled again
                // from the slot's gift.
                coin->Init(wheel.spinWheelGifts[position].CalculatedAmount());
                coin->Show();
            }
            co_await Engine::WaitForSeconds{1.3f};
            break;
        case SpinWheelGiftType::Star:
            // upgraded is the index of the coin slot that the star raises. Its item gets the new
            // amount before the star flies to it; with no such slot the case is just the wait.
            if (reward.upgraded && *reward.upgraded < coinItems.size())
                if (CoinGiftController* upgraded = coinItems[*reward.upgraded].Get()) {
                    upgraded->giftCount = wheel.spinWheelGifts[*reward.upgraded].CalculatedAmount();
                    co_await Engine::NextFrame{};
                    if (StarGiftController* star = starItem.Get()) star->Collect(*upgraded);
                }
            co_await Engine::WaitForSeconds{4.0f};
            break;
        case SpinWheelGiftType::GoldSpin:
            if (goldSpinWheelController) {
                // Input stays blocked until the gold wheel has opened; the list is stored on
                // the way back.
                co_await GoldAction(position);
                // Leaves before the common ending below: the countdown check, the unblocking and
                // the waiting lights are done by OnBackFromGoldSpinWheel when the player returns.
                isSpinning_ = false;
                co_return;
            }
            // No gold wheel on this screen: the slot turns into coins as on a return without
            // a purchase.
            Lexora::Grants::ClearPending(DailyWheel::kPendingPrizeSlot);
            wheel.OnBackFromGoldSpinWheel();
            SetSpinWheelGifts();
            break;
        default: break;
    }
    const bool canSpin = SpinCounterController::CanSpin();
    Engine::Log::InfoF(kCanSpinAgainLog, canSpin ? "True" : "False");
    ShowCountdownIfLocked();
    // Must come before Unblock, whose button task leaves the button off after an ad wait if a spin
    // still seems to be running.
    isSpinning_ = false;
    SetLights();
    Unblock();
    if (SpinWheelLightController* ring = spinWheelLightController.Get()) ring->BlinkSeq();
}

void NormalSpinWheelController::ShowPendingPrize() {
    // Read before the record is cleared. It is cleared even if nothing can be shown, so a prize is
    // replayed at most once.
    const std::optional<DailyWheel::Spun> pending = wheel.PendingPrize();
    Lexora::Grants::ClearPending(DailyWheel::kPendingPrizeSlot);
    if (!pending || pending->reward.coins <= 0) return;
    CoinGiftController* coin = pending->position < coinItems.size() ? coinItems[pending->position].Get() : nullptr;
    if (!coin) return;
    // Granted already: shown again from its slot, and not paid.
    coin->Init(pending->reward.coins);
    coin->Take();
    coin->PlayCollect();
}

void NormalSpinWheelController::ShowCountdownIfLocked() {
    if (!SpinCounterController::CanSpin()) StartCountdownArea();
}

void NormalSpinWheelController::StartCountdownArea() {
    // Ends an earlier countdown first; two of them would both write the text and both reopen the
    // wheel at zero.
    if (countdown_) StopCoroutine(countdown_);
    countdown_ = StartCoroutine(CountdownArea());
}

Engine::Routine NormalSpinWheelController::CountdownArea() {
    if (Engine::GameObject* area = countdownArea.Get()) area->SetActive(true);
    // Each wait of 1.2 s is a little longer than the 1 s move of the parts, so they have arrived
    // before the next step begins.
    co_await Engine::WaitForSeconds{1.2f};
    if (SpinWheelCloseController* parts = spinWheelCloseController.Get()) parts->Close();
    co_await Engine::WaitForSeconds{1.2f};
    if (SpinWheelCloseController* parts = spinWheelCloseController.Get()) parts->Open();
    co_await Countdown();
}

// Slot 1's gold picture flies to the middle of the disc; then the daily wheel fades out and
// the gold wheel opens over it.
Engine::Routine NormalSpinWheelController::GoldAction(size_t position) {
    co_await Engine::NextFrame{};
    // The picture belongs to the first slot, so a gold spin won at another position skips the
    // flight and opens the gold wheel directly.
    Engine::Ref<Engine::Image> picture(position == 0 ? goldSpinImage.Get() : nullptr);
    Engine::RectTransform* panel = popUpRectTransform.Get();
    Engine::Ref<Engine::GameObject> copy;
    if (picture && panel) {
        // The flying copy is a child of the panel, not of the slot, so it can cross to the middle
        // without taking part in the disc's rotation. It starts at the picture's size and world
        // position.
        copy = Engine::Ref<Engine::GameObject>(Engine::GameObject::CreateWith<Engine::RectTransform>("GoldSpinMoving", panel->gameObject(), false));
        auto* copyRect = static_cast<Engine::RectTransform*>(copy->transform());
        copyRect->SetSizeDelta(static_cast<Engine::RectTransform*>(picture->transform())->SizeDelta());
        copyRect->SetPosition(picture->transform()->Position());
        auto* image = copy->AddComponent<Engine::Image>();
        image->sprite = picture->sprite;
        image->preserveAspect = true;
        image->raycastTarget = false;
        Engine::TweenScale(copyRect, 0.75f, 0.2f).SetEase(Engine::Ease::OutExpo).SetLink(copy.Get());
        Engine::TweenScale(picture->transform(), 0.75f, 0.2f).SetEase(Engine::Ease::OutExpo).SetLink(picture.Get());
        co_await Engine::WaitForSeconds{0.2f};
        if (copy) {
            auto* moving = copy->transform();
            // Without a disc the target is the copy's own position, so it grows where it is.
            const Engine::Vector3 centre = wheelTransform ? wheelTransform->Position() : moving->Position();
            Engine::TweenMove(moving, centre, 0.3f).SetEase(Engine::Ease::InOutCirc).SetLink(copy.Get());
            Engine::TweenScale(moving, 2.0f, 0.3f).SetLink(copy.Get());
        }
        if (picture) Engine::TweenScale(picture->transform(), 1.0f, 0.3f).SetEase(Engine::Ease::OutExpo).SetLink(picture.Get());
        // The move takes the first 0.3 s of this, so the enlarged picture rests in the middle for
        // about 1.45 s. The fade that follows takes 1 s and is over within the next wait of 1.3 s.
        co_await Engine::WaitForSeconds{1.75f};
        if (copy)
            if (auto* image2 = copy->GetComponent<Engine::Image>()) Engine::TweenFade(image2, 0, 1.0f).SetLink(copy.Get());
        co_await Engine::WaitForSeconds{1.3f};
    }
    HideSpinWheel();
    if (GoldSpinWheelController* gold = goldSpinWheelController.Get()) {
        gold->normalSpinWheelController = Engine::Ref<NormalSpinWheelController>(this);
        gold->gameObject()->SetActive(true);
        gold->OpenWheel();
    } else {
        // The gold wheel may have gone during the waits above. There is then no return from it to
        // lift the input block, so it is lifted here.
        Unblock();
    }
    co_await Engine::WaitForSeconds{2.0f};
    if (copy) Engine::GameObject::Destroy(copy.Get());
    if (picture) picture->transform()->localScale = {1, 1, 1};
}

// Takes the panel's present scale as the end of the growth, so a panel shrunk to fit stays fitted:
// one at 0.8 starts from 0.6 and returns to 0.8. It must therefore be at its fitted scale when
// this is called.
void NormalSpinWheelController::ShowSpinWheel() {
    Engine::CanvasGroup* group = panelCanvasGroup.Get();
    Engine::RectTransform* panel = popUpRectTransform.Get();
    if (!group || !panel) return;
    const Engine::Vector3 fitted = panel->localScale;
    panel->localScale = {fitted.x * 0.75f, fitted.y * 0.75f, 1};
    Engine::TweenScale(panel, fitted, 0.3f).SetEase(Engine::Ease::OutBack).SetLink(panel);
    Engine::TweenFade(group, 1, 0.3f).SetLink(group);
}

void NormalSpinWheelController::HideSpinWheel() {
    if (Engine::CanvasGroup* group = panelCanvasGroup.Get()) Engine::TweenFade(group, 0, 0.3f).SetLink(group);
}

void NormalSpinWheelController::OnBackFromGoldSpinWheel() {
    ShowSpinWheel();
    // Changes the gift list, so it has to come before SetSpinWheelGifts draws the slots from it.
    wheel.OnBackFromGoldSpinWheel();
    SetSpinWheelGifts();
    ShowCountdownIfLocked();
    Unblock();
    if (SpinWheelLightController* ring = spinWheelLightController.Get()) {
        // BlinkSeq would end the old pattern by itself but leave its lit glows on. This turns them
        // off, so the single light starts on a dark ring.
        ring->StopBlinkAll();
        ring->BlinkSeq();
    }
}

// Input comes back at once, while the button follows in a task of its own that may wait long for
// an ad. Other controls, such as the close button, do not have to wait for it.
void NormalSpinWheelController::Unblock() {
    BlockInput(false);
    Engine::Tasks::Forget(EnableSpinButton(Engine::Ref<NormalSpinWheelController>(this)));
}

Engine::Routine NormalSpinWheelController::Countdown() {
    while (true) {
        // Worked out afresh from the activation time at each tick, so late ticks do not add up to
        // an error.
        const Engine::TimeSpan remaining = SpinCounterController::GetActivationTime() - SpinCounterController::Now();
        if (remaining.TotalSeconds() <= 0) {
            // The old gifts and the spin count are cleared before the wheel is opened again,
            // because Init reads both and would otherwise find the wheel still locked.
            DailyWheel::ClearCurrentSpinWheelGifts();
            SpinCounterController::ResetAndInit();
            if (Engine::GameObject* area = countdownArea.Get()) area->SetActive(false);
            Engine::Tasks::Forget(OpenWheelAsync());
            co_return;
        }
        if (Engine::Text* text = countdownText.Get()) text->SetText(CountdownText(remaining));
        co_await Engine::WaitForSecondsRealtime{1.0f};
    }
}

}  // namespace LexoraSpinWheel

namespace ScreenManager {

using LexoraSpinWheel::NormalSpinWheelController;

Engine::Task<void> SpinWheelScreen::OpenScreen(Engine::Action onClose) {
    Engine::Ref<SpinWheelScreen> self(this);
    co_await LayoutScreenBase::OpenScreen(onClose);
    if (!self) co_return;
    if (NormalSpinWheelController* wheel = normalSpinWheelController.Get()) {
        wheel->gameObject()->SetActive(true);
        // The task is started here and awaited further down, so that the close button gets its
        // size while the panel is still sliding in.
        Engine::Task<void> opening = wheel->OpenWheelAsync();
        // The close button shrinks with the panel on a screen too low for it (held sideways),
        // keeping to the wheel's size.
        Engine::Button* close = closeButton.Get();
        if (Engine::RectTransform* panel = wheel->popUpRectTransform.Get(); close && panel)
            close->transform()->localScale = panel->localScale;
        co_await opening;
    }
    // Uses no member of the screen, so it needs no check of self after the long wait above. It
    // runs with or without a wheel.
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->UnBlockInput(LexoraSpinWheel::WheelInputHold());
}

void SpinWheelScreen::Awake() {
    LayoutScreenBase::Awake();
    if (Engine::Button* button = closeButton.Get()) {
        // Leaves OnClickClose as the only listener; one added earlier would close the whole screen
        // even when only the gold wheel should go.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(Engine::Action::Bind(this, &SpinWheelScreen::OnClickClose));
    }
}

// One button serves both layers: with the gold wheel open, the first press closes only that, and a
// press on the daily wheel closes the screen.
void SpinWheelScreen::OnClickClose() {
    NormalSpinWheelController* daily = normalSpinWheelController.Get();
    LexoraSpinWheel::GoldSpinWheelController* gold = daily ? daily->goldSpinWheelController.Get() : nullptr;
    if (gold && gold->IsOpen()) gold->CloseWheel();
    else Engine::Tasks::Forget(CloseScreen());
}

// The panel slides out before the base class closes the screen, or the slide would not be seen.
// The screen itself may go during the slide, hence the check.
Engine::Task<void> SpinWheelScreen::CloseScreen() {
    Engine::Ref<SpinWheelScreen> self(this);
    if (NormalSpinWheelController* wheel = normalSpinWheelController.Get()) co_await wheel->CloseWheel();
    if (!self) co_return;
    co_await LayoutScreenBase::CloseScreen();
}

void SpinWheelScreen::RegisterContent() {
    Engine::ContentRegistry::Register(Manager::MenuTypeName(Manager::MenuType::SpinWheelScreen), &SpinWheelScreen::BuildContent);
}

namespace {

using Engine::GameObject;
using Rewards::Art::MakeLabel;
using Rewards::Art::MakeUi;
using Rewards::Art::Rect;

constexpr int kWheelOrder = 60;
constexpr float kDiscSize = 860;
constexpr float kSlotRadius = 300;

// Pictures take no raycasts, so one lying on a button, such as the ad icon, does not catch the
// button's presses.
Engine::Image* Picture(GameObject* object, const char* sprite, Engine::Color color = Engine::Color::White()) {
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = sprite;
    image->color = color;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

}  // namespace

// Slot i sits at 45 i - 22.5 degrees (counter-clockwise from the top), so that a disc turned
// to 22 - 45 i degrees brings it under the pointer.
GameObject* SpinWheelScreen::BuildContent(GameObject* parent) {
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>(Manager::MenuTypeName(Manager::MenuType::SpinWheelScreen), parent, false);
    Rect(root)->Stretch();
    root->AddComponent<Engine::Canvas>()->overrideSorting = true;
    root->AddComponent<Engine::CanvasGroup>();
    root->AddComponent<Engine::Image>()->color = Rewards::Art::kBackdrop;

    GameObject* wheelObject = MakeUi("NormalSpinWheel", root, {0, 0}, {0, 0});
    Rect(wheelObject)->Stretch();
    GameObject* panel = MakeUi("PopUp", wheelObject, {1000, 1500}, {0, 0});
    auto* panelGroup = panel->AddComponent<Engine::CanvasGroup>();
    Engine::Text* title = MakeLabel(panel, {900, 140}, {0, 700}, 86, Rewards::Art::kTitle);
    LocalizedText::Bind(title, "daily_wheel_title");

    // Six lights: the spins left today.
    std::vector<Engine::Ref<Engine::Image>> lights;
    for (int i = 0; i < LexoraSpinWheel::SpinCounterController::totalSpinCount; ++i) {
        // Six lights 100 units apart run from -250 to 250, which centres the row on the panel.
        GameObject* light = MakeUi("Light", panel, {70, 70}, {-250.0f + 100.0f * static_cast<float>(i), 590});
        lights.push_back(Engine::Ref<Engine::Image>(Picture(light, Rewards::Art::kRoundSprite)));
    }

    GameObject* rim = MakeUi("Rim", panel, {kDiscSize + 110, kDiscSize + 110}, {0, 40});
    Picture(rim, Rewards::Art::kRoundSprite, {0.17f, 0.15f, 0.33f, 1});
    // The bulbs' centres lie 458 units out, between the disc's edge at 430 and the rim's at 485.
    // Even the glows, 51 units wide, fit in that band.
    LexoraSpinWheel::SpinWheelLightController* ring = LexoraSpinWheel::SpinWheelLightController::BuildRing(panel, 40, kDiscSize / 2 + 28, 16, 34);
    GameObject* disc = MakeUi("Wheel", panel, {kDiscSize, kDiscSize}, {0, 40});
    Picture(disc, "Wheel/daily_wheel.svg");
    std::vector<Engine::Ref<Engine::RectTransform>> slots;
    std::vector<Engine::Ref<CoinGiftController>> coins;
    Engine::Ref<StarGiftController> star;
    Engine::Ref<Engine::Image> gold;
    const auto defaults = LexoraSpinWheel::SpinWheelOdds::GetDefaultSpinWheelGifts();
    for (int i = 1; i <= 8; ++i) {
        const float degrees = 45.0f * static_cast<float>(i) - 22.5f;
        const float radians = degrees * 3.14159265f / 180.0f;
        // Slot 1 is at 22.5 degrees, about (-115, 277), left of the top; slot 8 is at 337.5
        // degrees, about (115, 277), right of it. Turning the slot by the same angle makes its
        // upper side face outwards.
        GameObject* slot = MakeUi("Slot", disc, {170, 170}, {-kSlotRadius * std::sin(radians), kSlotRadius * std::cos(radians)});
        Rect(slot)->localRotationZ = degrees;
        slots.push_back(Engine::Ref<Engine::RectTransform>(Rect(slot)));
        const auto type = defaults[static_cast<size_t>(i - 1)].Type;
        if (type == LexoraSpinWheel::SpinWheelGiftType::Star) {
            star = Rewards::Art::MakeGiftItem<StarGiftController>(slot, "StarGift");
            // The empty entry keeps coinItems in step with the slot positions, by which
            // SetSpinWheelGifts and RewardRoutine look items up.
            coins.emplace_back();
            continue;
        }
        // The first slot gets a coin item as well as the gold picture, because it turns into coins
        // after the gold spin.
        if (i == 1) gold = Engine::Ref<Engine::Image>(Picture(MakeUi("GoldSpin", slot, {150, 150}, {0, 0}), "Wheel/gold_wheel.svg"));
        Engine::Ref<CoinGiftController> coin = Rewards::Art::MakeGiftItem<CoinGiftController>(slot, "CoinGift");
        coin->transform()->localScale = {0.6f, 0.6f, 1};
        coins.push_back(coin);
    }
    // Hangs on the panel, not the disc, so it stays still while the disc turns. Its centre is 20
    // units inside the disc's upper edge, at 450.
    GameObject* pointer = MakeUi("Pointer", panel, {120, 150}, {0, 40 + kDiscSize / 2 - 20});
    Picture(pointer, "Wheel/pointer.svg");

    Engine::Button* spin = Rewards::Art::MakeButton("SpinButton", panel, {0, -520}, Rewards::Art::kDoubleGold,
                                                    NormalSpinWheelController::kSpinKey, {520, 150});
    Engine::Text* spinLabel = spin->gameObject()->GetComponentInChildren<Engine::Text>(true);
    GameObject* adIcon = MakeUi("AdIcon", spin->gameObject(), {80, 80}, {-200, 0});
    Picture(adIcon, "Gifts/Video.svg");
    adIcon->SetActive(false);

    GameObject* countdown = MakeUi("CountdownArea", panel, {700, 200}, {0, -520});
    countdown->AddComponent<Engine::Image>()->color = {0.13f, 0.16f, 0.30f, 0.9f};
    // Two gold studs beside the countdown slide in to it and back out when it begins.
    auto* studs = countdown->AddComponent<LexoraSpinWheel::SpinWheelCloseController>();
    for (const float side : {-1.0f, 1.0f}) {
        // Built at the open place. The area reaches 350 units to each side: an open stud covers
        // 375 to 465, clear of it, and a closed one 255 to 345, just inside.
        GameObject* stud = MakeUi("Close", countdown, {90, 90}, {side * 420, 0});
        Picture(stud, Rewards::Art::kRoundSprite, Rewards::Art::kTitle);
        studs->closes.emplace_back(stud->transform());
        studs->pos.push_back({side * 300, 0, 0});
        studs->pos2.push_back({side * 420, 0, 0});
    }
    LocalizedText::Bind(MakeLabel(countdown, {680, 70}, {0, 45}, 44), "spin_wheel_next_in");

    Engine::Text* countdownText = MakeLabel(countdown, {680, 90}, {0, -35}, 72, Rewards::Art::kTitle);
    countdown->SetActive(false);

    GameObject* close = MakeUi("CloseButton", root, {110, 110}, {0, 0});
    Rect(close)->SetAnchors({1, 1}, {1, 1});
    Rect(close)->SetAnchoredPosition({-90, -90});
    auto* closeImage = close->AddComponent<Engine::Image>();
    closeImage->sprite = Rewards::Art::kRoundSprite;
    closeImage->color = Rewards::Art::kCloseRed;
    auto* closeButton = close->AddComponent<Engine::Button>();
    MakeLabel(close, {100, 100}, {0, 4}, 56)->SetText("X");

    // The gold wheel's layer lies over the daily wheel, hidden until the gold slot is won.
    LexoraSpinWheel::GoldSpinWheelController* goldWheel = LexoraSpinWheel::GoldSpinWheelController::Build(root);
    goldWheel->gameObject()->SetActive(false);
    // Moved behind the gold wheel's layer in child order, so the button is drawn over both wheels
    // and can close either.
    close->transform()->SetAsLastSibling();

    // Switched off while the controller is added and filled, so that Awake finds its button and
    // panel set once OpenScreen switches the object on.
    wheelObject->SetActive(false);
    auto* wheel = wheelObject->AddComponent<NormalSpinWheelController>();
    wheel->wheelTransform = Engine::Ref<Engine::RectTransform>(Rect(disc));
    wheel->popUpRectTransform = Engine::Ref<Engine::RectTransform>(Rect(panel));
    wheel->spinWheelGiftTransforms = slots;
    wheel->coinItems = coins;
    wheel->starItem = star;
    wheel->goldSpinImage = gold;
    wheel->spinButton = Engine::Ref<Engine::Button>(spin);
    wheel->spinButtonText = Engine::Ref<Engine::Text>(spinLabel);
    wheel->spinButtonRewardedImage = Engine::Ref<GameObject>(adIcon);
    wheel->countdownArea = Engine::Ref<GameObject>(countdown);
    wheel->countdownText = Engine::Ref<Engine::Text>(countdownText);
    wheel->spinWheelCloseController = Engine::Ref<LexoraSpinWheel::SpinWheelCloseController>(studs);
    wheel->lights = lights;
    wheel->spinWheelLightController = Engine::Ref<LexoraSpinWheel::SpinWheelLightController>(ring);
    wheel->panelCanvasGroup = Engine::Ref<Engine::CanvasGroup>(panelGroup);
    wheel->goldSpinWheelController = Engine::Ref<LexoraSpinWheel::GoldSpinWheelController>(goldWheel);
    goldWheel->normalSpinWheelController = Engine::Ref<NormalSpinWheelController>(wheel);
#if LEXORA_DEVELOPER
    LexoraSpinWheel::WheelCheats::Build(root, wheel, goldWheel);
#endif

    auto* screen = root->AddComponent<SpinWheelScreen>();
    screen->canvasSortingOrder = kWheelOrder;
    screen->closeButton = Engine::Ref<Engine::Button>(closeButton);
    screen->menuType = Manager::MenuType::SpinWheelScreen;
    screen->normalSpinWheelController = Engine::Ref<NormalSpinWheelController>(wheel);
    return root;
}

}  // namespace ScreenManager
