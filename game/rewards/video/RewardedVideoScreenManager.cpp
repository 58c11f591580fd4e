/*
 * Offers coins for watching a rewarded video in a popup. OpenScreen and CloseScreen flip open_ and
 * start coroutines that animate the panel, the fade and the icon and block or release the board. A
 * click runs WatchVideoAsync, which binds the current price to the coin item, waits for the ad's
 * answer, pays when it was watched and then plays the item's effects; it ends by polling until
 * another ad is ready. videoButtonState_ links the two paths, deciding both whether a click counts
 * and what the button says.
 */
#include "game/rewards/video/RewardedVideoScreenManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/EconomyController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/startup/SoleInstance.h"
#include "game/rewards/common/RewardArt.h"
#include "game/rewards/common/RewardServices.h"

#include <fmt/format.h>

namespace ScreenManager {
namespace {

using Lexora::Economy::EconomyController;
using Rewards::Art::MakeLabel;
using Rewards::Art::MakeUi;
using Rewards::Art::Rect;

// The icon rests tilted; every close leaves it so.
constexpr float kIconRestDegrees = 20;

void PlaySwipe() {
    if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx("UI_Swipe");
}

// With no hook installed the answer is no, which leaves the button on its waiting text.
bool IsRewardedAdReady() {
    const auto& ready = Rewards::RewardServices::Services().isRewardedAdReady;
    return ready && ready();
}

float Offscreen() { return static_cast<float>(Engine::Screen::Height()) * 2.0f; }

}  // namespace

// canvasGroup stands for the whole layout: when it is empty, Build creates everything. The sorting
// order is read after that, because Closing puts this value back once Opening has raised it.
void RewardedVideoScreenManager::Awake() {
    ClaimSoleInstance(s_instance, this);
    if (!canvasGroup) Build();
    if (Engine::Canvas* c = canvas.Get()) canvasSortingOrder = c->sortingOrder;
}

void RewardedVideoScreenManager::Start() {
    if (auto economy = EconomyController::instance()) UpdateRewardedVideoPrice(economy->RewardedVideoPrice());
    Engine::Ref<RewardedVideoScreenManager> self(this);
    priceSet_ = EconomyController::NewPriceSet().Subscribe([self](int hint, int video) {
        if (RewardedVideoScreenManager* screen = self.Get()) screen->OnNewPriceSet(hint, video);
    });
    if (Engine::Button* button = closeButton.Get()) button->onClick.AddListener(Engine::Action::Bind(this, &RewardedVideoScreenManager::CloseScreen));
    if (Engine::Button* button = outerCloseButton.Get())
        button->onClick.AddListener(Engine::Action::Bind(this, &RewardedVideoScreenManager::CloseScreen));
    if (Engine::Button* button = watchVideoButton.Get())
        button->onClick.AddListener(Engine::Action::Bind(this, &RewardedVideoScreenManager::OnClickWatchVideoButton));
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
    if (Engine::RectTransform* panel = innerPanel.Get()) panel->SetAnchoredPosition({0, Offscreen()});
    if (!open_) gameObject()->SetActive(false);
}

void RewardedVideoScreenManager::OnDestroy() { priceSet_.Reset(); }

// The icon sequence loops without end, so it is stopped whenever the object is disabled, not just
// at the end of Closing.
void RewardedVideoScreenManager::OnDisable() { StopIconAnimation(); }

// Only the Ready label shows the price. While the button waits, the number is just stored, and it
// appears when the button becomes ready again.
void RewardedVideoScreenManager::UpdateRewardedVideoPrice(int newPrice) {
    rewardedVideoPrice_ = newPrice;
    if (videoButtonState_ == VideoButtonState::Ready) UpdateButtonStateByState();
}

void RewardedVideoScreenManager::OnNewPriceSet(int, int rewardedVideoPrice) { UpdateRewardedVideoPrice(rewardedVideoPrice); }

void RewardedVideoScreenManager::UpdateButtonStateByState() {
    const bool ready = videoButtonState_ == VideoButtonState::Ready;
    if (Engine::Button* button = watchVideoButton.Get()) button->SetInteractable(ready);
    if (ready) {
        const int price = rewardedVideoPrice_;
        // The lambda keeps its own copy of the price, so a new price needs a new Bind.
        // fmt::runtime is required because the format is known only at run time; a format with one
        // {} and a price of 25 puts 25 in its place.
        LocalizedText::Bind(watchVideoButtonText.Get(), kButtonKey,
                            [price](const std::string& format) { return fmt::format(fmt::runtime(format), price); });
    } else {
        LocalizedText::Bind(watchVideoButtonText.Get(), kWaitKey);
    }
}

Manager::BackAction RewardedVideoScreenManager::CloseAction() {
    return Manager::BackAction::Bind(this, &RewardedVideoScreenManager::CloseScreen, kCloseOperationName);
}

void RewardedVideoScreenManager::SetBoardBlocked(bool blocked) {
    Manager::SetBoardInputBlocked(boardHold_, blocked);
}

// open_ turns false at the start of a close, so the screen can be reopened while it is still
// sliding out; Closing checks for that.
void RewardedVideoScreenManager::OpenScreen() {
    if (open_) return;
    open_ = true;
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->AddToBackButtonStack(CloseAction(), Manager::MenuType::RewardedVideoScreen);
    gameObject()->SetActive(true);
    StartCoroutine(Opening());
}

Engine::Routine RewardedVideoScreenManager::Opening() {
    videoButtonState_ = IsRewardedAdReady() ? VideoButtonState::Ready : VideoButtonState::Waiting;
    if (CoinGiftController* coin = coinGiftController.Get()) coin->ResetGift();
    LocalizedText::Bind(videoText.Get(), kInfoKey);

    UpdateButtonStateByState();
    co_await Engine::WaitForSeconds{0.01f};
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = GameConstants::PopUpOrder;
    PlaySwipe();
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        // The fade of an unfinished close may still be running on this group. It is killed so that
        // two tweens do not pull alpha in opposite directions.
        Engine::TweenManager::Kill(group);
        Engine::TweenFade(group, 1, 0.25f).SetLink(group);
    }
    if (Engine::RectTransform* panel = innerPanel.Get()) {
        Engine::TweenManager::Kill(panel);
        Engine::TweenAnchorPos(panel, {0, 0}, 0.5f).SetEase(Engine::Ease::OutBack).SetLink(panel);
    }
    StartIconAnimation();
    SetBoardBlocked(true);
}

void RewardedVideoScreenManager::CloseScreen() {
    if (!open_) return;
    open_ = false;
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->RemoveFromBackButtonStack(CloseAction(), false);
    PlaySwipe();
    StartCoroutine(Closing());
}

// Slide and fade end together: 0.5 s for the panel, and a 0.25 s delay plus 0.25 s for the fade.
// The 0.5 s wait covers both.
Engine::Routine RewardedVideoScreenManager::Closing() {
    co_await Engine::NextFrame{};
    if (Engine::RectTransform* panel = innerPanel.Get()) {
        Engine::TweenManager::Kill(panel);
        Engine::TweenAnchorPos(panel, {0, Offscreen()}, 0.5f).SetEase(Engine::Ease::InBack).SetLink(panel);
    }
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::TweenManager::Kill(group);
        Engine::TweenFade(group, 0, 0.25f).SetDelay(0.25f).SetEase(Engine::Ease::InQuart).SetLink(group);
    }
    co_await Engine::WaitForSeconds{0.5f};
    // Without this return the steps below would release the board and hide a screen that is in use
    // again.
    if (open_) co_return;  // opened again meanwhile
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = canvasSortingOrder;
    SetBoardBlocked(false);
    StopIconAnimation();
    gameObject()->SetActive(false);
}

// One pass takes 3 s: 1 s still, 0.5 s from 20 degrees to 0 and 0.5 s back, with the scale going
// to 1.25 and back alongside, then 1 s still. Two Yoyo loops bring the icon back to its rest pose,
// and -1 repeats the sequence endlessly. Stopping first ensures that it starts from that pose and
// that one sequence runs at a time.
void RewardedVideoScreenManager::StartIconAnimation() {
    StopIconAnimation();
    Engine::Transform* swinging = icon.Get();
    if (!swinging) return;
    Engine::Sequence sequence = Engine::Sequence::Create();
    sequence.AppendInterval(1.0f)
        .Append(Engine::TweenLocalRotate(swinging, 0, 0.5f).SetEase(Engine::Ease::InBack).SetLoops(2, Engine::LoopType::Yoyo))
        .Join(Engine::TweenScale(swinging, 1.25f, 0.5f).SetEase(Engine::Ease::InBack).SetLoops(2, Engine::LoopType::Yoyo))
        .AppendInterval(1.0f)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetLink(swinging);
    iconSequence_ = sequence;
}

// Killing the sequence leaves the icon wherever the swing had got to, so scale and tilt are set
// back by hand. StartIconAnimation calls this first, so it also has to work before a sequence
// exists.
void RewardedVideoScreenManager::StopIconAnimation() {
    iconSequence_.Kill();
    iconSequence_ = {};
    if (Engine::Transform* resting = icon.Get()) {
        resting->localScale = {1, 1, 1};
        resting->localRotationZ = kIconRestDegrees;
    }
}

// WatchVideoAsync moves the state to Waiting, so further clicks end at this check until the state
// is Ready again.
void RewardedVideoScreenManager::OnClickWatchVideoButton() {
    if (videoButtonState_ != VideoButtonState::Ready) return;
    Engine::Tasks::Forget(WatchVideoAsync(Engine::Ref<RewardedVideoScreenManager>(this)));
}

// The screen may be destroyed during a wait, so self is a Ref held by the coroutine and is tested
// again after the ad and after the delay.
Engine::Task<void> RewardedVideoScreenManager::WatchVideoAsync(Engine::Ref<RewardedVideoScreenManager> self) {
    try {
        self->videoButtonState_ = VideoButtonState::Waiting;
        self->UpdateButtonStateByState();
        // The amount paid for this video is fixed here, whatever the price becomes meanwhile.
        if (CoinGiftController* coin = self->coinGiftController.Get()) coin->Init(self->rewardedVideoPrice_);
        // Turns the ad's callback into something that can be awaited. TrySetResult tolerates a
        // repeated callback, and a missing hook answers false at once, so the await below does not
        // hang for lack of one.
        Engine::TaskCompletionSource<bool> watched;
        if (const auto& show = Rewards::RewardServices::Services().showRewardedAd)
            show([watched](bool rewarded) mutable { watched.TrySetResult(rewarded); });
        else
            watched.TrySetResult(false);
        const bool rewarded = co_await watched.Task();
        if (rewarded && self) {
            // Paid the moment the ad pays; the item shows it half a second later.
            if (CoinGiftController* coin = self->coinGiftController.Get())
                Rewards::GiftRules::Credit(Rewards::GiftKind::Coin, coin->Take(false));
            // Take and PlayCollect are used separately instead of Collect so that the payment does
            // not have to wait for this pause.
            co_await Engine::Tasks::Delay(500);
            if (self)
                if (CoinGiftController* coin = self->coinGiftController.Get()) {
                    // Take has already unbound the amount, so neither call credits anything; the
                    // flight uses the amount that Take recorded.
                    coin->Show();
                    coin->PlayCollect();
                }
        }
    } catch (const std::exception& error) {
        Engine::Log::ErrorF(kVideoErrorLog, error.what());
    }
    // Sits after the try block so that a reward, an unwatched ad and a logged error all lead back
    // to the button. C++ does not allow co_await inside a catch handler.
    co_await EnableVideoButtonAsync(self);
}

// An ad that is ready already skips the loop. self is tested before the ad in each round, so
// polling ends once the screen is destroyed.
Engine::Task<void> RewardedVideoScreenManager::EnableVideoButtonAsync(Engine::Ref<RewardedVideoScreenManager> self) {
    while (self && !IsRewardedAdReady()) co_await Engine::Tasks::Delay(VIDEO_CHECK_DELAY, Engine::DelayType::Realtime);
    if (!self) co_return;
    self->videoButtonState_ = VideoButtonState::Ready;
    self->UpdateButtonStateByState();
}

// Creates the objects first and stores the references at the end. Listeners are left to Start,
// which treats an assigned layout the same way. The group starts transparent and the panel
// off-screen, which is the closed pose that Opening animates from.
void RewardedVideoScreenManager::Build() {
    const Rewards::Art::PopupCanvas made = Rewards::Art::MakePopupCanvas("RewardedVideoCanvas", gameObject());
    Engine::GameObject* root = made.root;
    Engine::Canvas* c = made.canvas;
    Engine::CanvasGroup* group = made.group;
    group->alpha = 0;

    Engine::GameObject* backdrop = MakeUi("OuterClose", root, {0, 0}, {0, 0});
    Rect(backdrop)->Stretch();
    backdrop->AddComponent<Engine::Image>()->color = Rewards::Art::kBackdrop;
    auto* outer = backdrop->AddComponent<Engine::Button>();

    Engine::GameObject* panel = MakeUi("InnerPanel", root, {860, 980}, {0, Offscreen()});
    auto* panelImage = panel->AddComponent<Engine::Image>();
    panelImage->sprite = Rewards::Art::kPanelSprite;
    panelImage->color = Rewards::Art::kPanel;

    Engine::GameObject* iconObject = MakeUi("Icon", panel, {300, 300}, {0, 190});
    auto* iconImage = iconObject->AddComponent<Engine::Image>();
    iconImage->sprite = "Gifts/Video.svg";
    iconImage->preserveAspect = true;
    iconImage->raycastTarget = false;
    iconObject->transform()->localRotationZ = kIconRestDegrees;

    Engine::Text* info = MakeLabel(panel, {760, 200}, {0, -90}, 60, Rewards::Art::kTextOnLight);
    // The label begins with the waiting text; UpdateButtonStateByState binds the one that fits the
    // state when the screen opens.
    Engine::Button* watch = Rewards::Art::MakeButton("WatchVideoButton", panel, {0, -340}, Rewards::Art::kCollectGreen, kWaitKey, {620, 140});

    Engine::GameObject* close = MakeUi("CloseButton", panel, {110, 110}, {390, 450});
    auto* closeImage = close->AddComponent<Engine::Image>();
    closeImage->sprite = Rewards::Art::kRoundSprite;
    closeImage->color = Rewards::Art::kCloseRed;
    auto* closeBtn = close->AddComponent<Engine::Button>();
    MakeLabel(close, {100, 100}, {0, 4}, 56)->SetText("X");

    // The coins fly from the middle of the panel.
    Engine::Ref<CoinGiftController> coin = Rewards::Art::MakeGiftItem<CoinGiftController>(panel, "CoinGift", {0, 190});

    canvasGroup = Engine::Ref<Engine::CanvasGroup>(group);
    canvas = Engine::Ref<Engine::Canvas>(c);
    innerPanel = Engine::Ref<Engine::RectTransform>(Rect(panel));
    videoText = Engine::Ref<Engine::Text>(info);
    watchVideoButton = Engine::Ref<Engine::Button>(watch);
    // The label is created along with the button, so it has to be looked up among the button's
    // children.
    watchVideoButtonText = Engine::Ref<Engine::Text>(watch->gameObject()->GetComponentInChildren<Engine::Text>(true));
    closeButton = Engine::Ref<Engine::Button>(closeBtn);
    outerCloseButton = Engine::Ref<Engine::Button>(outer);
    icon = Engine::Ref<Engine::Transform>(iconObject->transform());
    coinGiftController = coin;
}

}  // namespace ScreenManager
