/*
 * Runs two popups on one canvas: the remove-ads offer and the start-ads notice. Each opening
 * registers a back action, sets its open flag, points the shared backdrop button at its own close
 * and starts a coroutine that fades the canvas in and slides the panel down. Each close clears the
 * flag first, so repeated taps do nothing further, then slides the panel away and ends in
 * FadeOutThen, which restores the drawing order, switches the canvas off and frees the board.
 * Stored preferences decide whether the notice may still appear. Tween callbacks hold a Ref to the
 * popup and check it before use.
 */
#include "game/rewards/ads/RemoveAdsScreenManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "game/ads/core/MyAdManager.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/navigation/UIManager.h"
#include "game/rewards/common/RewardArt.h"
#include "game/rewards/items/GiftItemController.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <string>
#include <utility>

namespace ScreenManager {

namespace {

using Config = Lexora::FirebaseRemoteConfigController;
using Rewards::Art::MakeLabel;
using Rewards::Art::MakeUi;
using Rewards::Art::Rect;

// Names of the back-stack actions. Opening and closing each build a BackAction of their own, so
// both must pass the same name for the same popup.
constexpr const char* kCloseStartAdsName = "CloseScreenStartAdsPopUp";
constexpr const char* kCloseName = "CloseScreen";
constexpr const char* kStartAdsIcon = "Gifts/AdBreak";
constexpr const char* kVideoInfoKey = "rewarded_screen_info";
constexpr const char* kVideoButtonKey = "rewarded_screen_button_text";
constexpr float kOpenWait = 0.01f;
constexpr float kFade = 0.25f;
constexpr float kSlide = 0.5f;
constexpr float kCollectWait = 1.5f;
constexpr float kIconRestTilt = 0;
constexpr float kIconTilt = 15;
constexpr float kIconScale = 1.25f;

void PlaySwipe() {
    if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx("UI_Swipe");
}

// The parking height for both panels, whose resting place is y = 0. With a screen 1920 units high
// a parked panel sits at y = 3840, well above the visible area.
float OffScreenY() { return 2.0f * Rewards::Art::ScreenHeightInUnits(); }

// A round red "X" in a panel's top-right corner.
Engine::Button* MakeCloseButton(Engine::GameObject* panel, Engine::Vector2 panelSize) {
    // The centre lies 50 units in from the corner while the button is 120 wide, so it overhangs
    // the panel by 10. On the 860 by 1000 panel the centre is (380, 450) and the right edge 440,
    // against the panel's 430.
    Engine::GameObject* close = MakeUi("CloseButton", panel, {120, 120}, {panelSize.x / 2 - 50, panelSize.y / 2 - 50});
    auto* image = close->AddComponent<Engine::Image>();
    image->sprite = Rewards::Art::kRoundSprite;
    image->color = Rewards::Art::kCloseRed;
    auto* button = close->AddComponent<Engine::Button>();
    MakeLabel(close, {110, 110}, {0, 4}, 60)->SetText("X");
    return button;
}

Engine::GameObject* MakePanel(const char* name, Engine::GameObject* root, Engine::Vector2 size, const char* titleKey) {
    Engine::GameObject* panel = MakeUi(name, root, size, {0, 0});
    auto* image = panel->AddComponent<Engine::Image>();
    image->sprite = Rewards::Art::kPanelSprite;
    image->color = Rewards::Art::kPanel;  // taps on the panel stay on it
    // Sizes follow the panel: one of 860 by 1000 gets a header 780 wide centred at y = 380, with a
    // label 600 wide inside it.
    Engine::GameObject* header = MakeUi("Header", panel, {size.x - 80, 150}, {0, size.y / 2 - 120});
    auto* headerImage = header->AddComponent<Engine::Image>();
    headerImage->sprite = Rewards::Art::kPillSprite;
    headerImage->color = Rewards::Art::kTextOnLight;
    // The header only decorates, so it is left out of hit testing and a tap on it reaches the
    // panel image behind.
    headerImage->raycastTarget = false;
    LocalizedText::Bind(MakeLabel(header, {size.x - 260, 130}, {0, 4}, 68, Rewards::Art::kTitle), titleKey);
    return panel;
}

Engine::Transform* MakeIcon(Engine::GameObject* panel, const char* sprite, Engine::Vector2 size, Engine::Vector2 at) {
    Engine::GameObject* object = MakeUi("Icon", panel, size, at);
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return object->transform();
}

}  // namespace

// --- the stored state ---

RemoveAdsScreenManager::Services& RemoveAdsScreenManager::Hooks() {
    static Engine::WorldLocal<Services> hooks;
    return *hooks;
}

// Only state 1 qualifies: 0 means there was no interstitial yet, and 2 means the notice is
// finished.
bool RemoveAdsScreenManager::DecideIfShow() { return GetInterstitialShowed() == kInterstitialShown; }

bool RemoveAdsScreenManager::DecideIfShowBeforeAds() {
    // The chain stops at the first false, so the ad manager is asked only when both switches are
    // on. States 0 and 1 both pass the last test, as the notice may come before the first
    // interstitial.
    return Config::start_ads_popup_enabled().Value() && Config::start_ads_popup_show_before_ad().Value() &&
           MyAdManager::IsInterstitialAdReady() && GetInterstitialShowed() != kStartAdsClosed;
}

int RemoveAdsScreenManager::GetInterstitialShowed() { return Engine::PlayerPrefs::GetInt(REMOVE_ADS_POP_UP_SHOWED, kNoInterstitialYet); }

void RemoveAdsScreenManager::SetInterstitialShowed(int value) {
    // Keeps 2 final: with 2 stored, a later write of 1 returns here and nothing is saved. Moving
    // to 2 through this method works from 0 or 1.
    if (GetInterstitialShowed() == kStartAdsClosed) return;
    Engine::PlayerPrefs::SetInt(REMOVE_ADS_POP_UP_SHOWED, value);
    Engine::PlayerPrefs::Save();
}

void RemoveAdsScreenManager::MarkStartAdsPopUpClosed() {
    // Writes without the guard in SetInterstitialShowed, which is harmless to repeat because the
    // value is the final state itself.
    Engine::PlayerPrefs::SetInt(REMOVE_ADS_POP_UP_SHOWED, kStartAdsClosed);
    Engine::PlayerPrefs::Save();
}

// --- the look ---

void RemoveAdsScreenManager::BuildLook() {
    const Rewards::Art::PopupCanvas made = Rewards::Art::MakePopupCanvas("RemoveAdsCanvas", gameObject());
    Engine::GameObject* root = made.root;
    Engine::Canvas* canvasComponent = made.canvas;
    Engine::CanvasGroup* group = made.group;
    canvasGroup = Engine::Ref<Engine::CanvasGroup>(group);
    canvas = Engine::Ref<Engine::Canvas>(canvasComponent);

    // A tap beside the panels closes whichever popup is open.
    Engine::GameObject* backdrop = MakeUi("OuterCloseButton", root, {0, 0}, {0, 0});
    // The backdrop is created before the panels, so they are drawn over it and take the taps that
    // land on them. Stretch replaces the zero size given above.
    Rect(backdrop)->Stretch();
    backdrop->AddComponent<Engine::Image>()->color = Rewards::Art::kBackdrop;
    // No listener is added here or in Awake: each opening binds this button through
    // RebindOuterClose, since its target depends on the popup shown.
    outerCloseButton = Engine::Ref<Engine::Button>(backdrop->AddComponent<Engine::Button>());

    // The remove-ads panel: the no-ads gift, why, and the purchase.
    const Engine::Vector2 removeSize{860, 1000};
    Engine::GameObject* remove = MakePanel("InnerPanel", root, removeSize, "remove_ads_title");
    innerPanel = Engine::Ref<Engine::RectTransform>(Rect(remove));
    // The icon wobbles the gift inside it, which pops in once the panel has arrived.
    Engine::GameObject* wobble = MakeUi("Icon", remove, {300, 300}, {0, 170});
    // The wobble moves this outer object while the gift is its child, so the tilt and scale of
    // StartIconAnimation carry the gift along without touching the gift's own transform.
    icon = Engine::Ref<Engine::Transform>(wobble->transform());
    noAdsGiftController = Rewards::Art::MakeGiftItem<NoAdsGiftController>(wobble, "NoAdsGift");
    Rect(noAdsGiftController->gameObject())->SetSizeDelta({280, 280});
    auto* info = MakeLabel(remove, {740, 160}, {0, -60}, 48, Rewards::Art::kTextOnLight);
    LocalizedText::Bind(info, "remove_ads_info");
    removeAdsInfoText = Engine::Ref<Engine::Text>(info);
    closeButton = Engine::Ref<Engine::Button>(MakeCloseButton(remove, removeSize));
    Engine::Button* buy = Rewards::Art::MakeButton("RemoveAdsButton", remove, {0, -330}, Rewards::Art::kDoubleGold, "remove_ads_title",
                                                   {560, 140});
    removeAdsButton = Engine::Ref<Engine::Button>(buy);
    // The label is kept so that InitButtonText can later bind it to another key.
    removeAdsButtonText = Engine::Ref<Engine::Text>(LocalizedText::Bind(buy->gameObject()->GetComponentInChildren<Engine::Text>(), "remove_ads_title"));

    // The start-ads notice: the break picture, the note, and continue (drawn last, the button
    // a player reaches for).
    const Engine::Vector2 startSize{860, 940};
    Engine::GameObject* start = MakePanel("InnerPanelStartAdsPopUp", root, startSize, "start_ads_title");
    innerPanelStartAdsPopUp = Engine::Ref<Engine::RectTransform>(Rect(start));
    iconOnStartUpPopup = Engine::Ref<Engine::Transform>(MakeIcon(start, kStartAdsIcon, {300, 300}, {0, 150}));
    LocalizedText::Bind(MakeLabel(start, {740, 200}, {0, -110}, 48, Rewards::Art::kTextOnLight), "start_ads_info");
    closeButtonStartAdsPopUp = Engine::Ref<Engine::Button>(MakeCloseButton(start, startSize));
    continueButtonStartAdsPopUp = Engine::Ref<Engine::Button>(
        Rewards::Art::MakeButton("ContinueButton", start, {0, -340}, Rewards::Art::kCollectGreen, "continue_button"));
    LocalizedText::Bind(continueButtonStartAdsPopUp->gameObject()->GetComponentInChildren<Engine::Text>(), "continue_button");
}

// --- lifecycle ---

void RemoveAdsScreenManager::Awake() {
    SingletonBehaviour<RemoveAdsScreenManager>::Awake();
    // A look that was already assigned is kept; the built one is only for a popup without a canvas
    // group.
    if (!canvasGroup) BuildLook();
    // Must be read before an opening raises the order to PopUpOrder, because FadeOutThen puts this
    // value back.
    if (Engine::Canvas* c = canvas.Get()) canvasSortingOrder = c->sortingOrder;
    // Bound once here rather than a frame after the start: the popup's canvas is off by then.
    if (Engine::Button* b = closeButton.Get()) b->onClick.AddListener(Engine::Action::Bind(this, &RemoveAdsScreenManager::CloseScreen));
    if (Engine::Button* b = closeButtonStartAdsPopUp.Get())
        b->onClick.AddListener(Engine::Action::Bind(this, &RemoveAdsScreenManager::CloseScreenStartAdsPopUp));
    if (Engine::Button* b = continueButtonStartAdsPopUp.Get())
        b->onClick.AddListener(Engine::Action::Bind(this, &RemoveAdsScreenManager::CloseScreenStartAdsPopUp));
    if (Engine::Button* b = removeAdsButton.Get()) {
        Engine::Ref<RemoveAdsScreenManager> self(this);
        b->onClick.AddListener(Engine::Action::Named(this, "PurchaseNoAds", [self] {
            // The hook is looked up at the tap, not at binding, so the store may install it after
            // Awake. Without one the button stays usable and only a warning is logged.
            if (const auto& purchase = Hooks().purchaseNoAds) {
                // Disabled before purchase() is called, so a further tap cannot start another one
                // while it runs. InitMenu enables the button again at the next opening.
                if (RemoveAdsScreenManager* popup = self.Get(); popup && popup->removeAdsButton)
                    popup->removeAdsButton->SetInteractable(false);  // one purchase per opening
                purchase();
                return;
            }
            Engine::Log::Warning(kNoStoreLog);
        }));
    }
}

void RemoveAdsScreenManager::Start() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
    Park(innerPanel.Get());
    Park(innerPanelStartAdsPopUp.Get());
    // An opening may be requested between Awake and Start. Its flag is already set then, and the
    // canvas must stay on for it; otherwise the popup stays off until it is opened.
    if (!startAdsOpen_ && !removeAdsOpen_ && canvasGroup) canvasGroup->gameObject()->SetActive(false);
}

// The icon sequence loops without end, so it has to be stopped explicitly when the component is
// disabled.
void RemoveAdsScreenManager::OnDisable() { iconSequence.Kill(); }

bool RemoveAdsScreenManager::IsShown() const {
    const Engine::CanvasGroup* group = canvasGroup.Get();
    // The object stays active until the closing fade completes, so this remains true for a while
    // after the open flags are cleared.
    return group && group->gameObject()->ActiveSelf();
}

void RemoveAdsScreenManager::Park(Engine::RectTransform* panel) const {
    if (panel) panel->SetAnchoredPosition({0, OffScreenY()});
}

// Both popups go through the single boardHold_, so the release in FadeOutThen serves whichever one
// was up.
void RemoveAdsScreenManager::SetBoardBlocked(bool blocked) { Manager::SetBoardInputBlocked(boardHold_, blocked); }

void RemoveAdsScreenManager::RebindOuterClose(bool startAds) {
    Engine::Button* outer = outerCloseButton.Get();
    if (!outer) return;
    // The old target must go first. With both listeners bound, a tap beside the remove-ads popup
    // would also run the notice's close, which stores the final state even when the notice is not
    // open.
    outer->onClick.RemoveAllListeners();
    if (startAds) outer->onClick.AddListener(Engine::Action::Bind(this, &RemoveAdsScreenManager::CloseScreenStartAdsPopUp));
    else outer->onClick.AddListener(Engine::Action::Bind(this, &RemoveAdsScreenManager::CloseScreen));
}

void RemoveAdsScreenManager::ShowScreen() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // Activated before the fade starts, since the canvas is switched off between openings. The
    // kill drops a fade still running on the group, so two tweens do not drive one alpha.
    group->gameObject()->SetActive(true);
    Engine::TweenManager::Kill(group);
    (void)Engine::TweenFade(group, 1, kFade);
}

void RemoveAdsScreenManager::HideScreen() {
    // A Ref is copied into the callback because the group may be gone when the fade ends. Unlike
    // FadeOutThen, this leaves the drawing order, the board and the open flags as they are.
    Engine::Ref<Engine::CanvasGroup> group = canvasGroup;
    if (!group) return;
    Engine::TweenManager::Kill(group.Get());
    (void)Engine::TweenFade(group.Get(), 0, kFade).OnComplete([group] {
        if (Engine::CanvasGroup* g = group.Get()) g->gameObject()->SetActive(false);
    });
}

// The close fade shared by both popups: after a short delay, then the drawing order goes back,
// the popup goes off and the board takes input again.
void RemoveAdsScreenManager::FadeOutThen(std::function<void()> done) {
    Engine::CanvasGroup* group = canvasGroup.Get();
    Engine::Ref<RemoveAdsScreenManager> self(this);
    // The order matters to `done`: when it runs, the canvas is off and the board hold released, so
    // it can put up another popup. If this popup was destroyed during the fade, `done` is not
    // called.
    auto finish = [self, done = std::move(done)] {
        RemoveAdsScreenManager* popup = self.Get();
        if (!popup) return;
        if (Engine::Canvas* c = popup->canvas.Get()) c->sortingOrder = popup->canvasSortingOrder;
        if (Engine::CanvasGroup* g = popup->canvasGroup.Get()) g->gameObject()->SetActive(false);
        popup->SetBoardBlocked(false);
        if (done) done();
    };
    // With nothing to fade, the closing work still has to happen, so it runs at once.
    if (!group) {
        finish();
        return;
    }
    // The delay and the fade are 0.25 s each, so the fade starts halfway through the panel's 0.5 s
    // slide and both end together.
    Engine::TweenManager::Kill(group);
    (void)Engine::TweenFade(group, 0, kFade).SetDelay(kFade).SetEase(Engine::Ease::InQuart).OnComplete(std::move(finish));
}

// --- the start-ads notice ---

void RemoveAdsScreenManager::OpenScreenStartAdsPopUp(std::function<void()> onCloseCallback, std::function<void()> onHidden) {
    Engine::PlayerPrefs::SetInt(kStartAdsShowedBeforeKey, 1);
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get())
        ui->AddToBackButtonStack(Manager::BackAction::Bind(this, &RemoveAdsScreenManager::CloseScreenStartAdsPopUp, kCloseStartAdsName),
                                 Manager::MenuType::RemoveAdsScreen);
    // Callbacks and flag are set before the coroutine starts, so a close that comes before the
    // panel has arrived finds them ready. A new opening replaces callbacks left from an earlier
    // one.
    onClose = std::move(onCloseCallback);
    onHidden_ = std::move(onHidden);
    startAdsOpen_ = true;
    RebindOuterClose(true);
    Manager::CallNeighbourIfPresent(Manager::Neighbours().hideLevelEndButtons);
    StartCoroutine(OpenStartAdsSequence());
}

Engine::Routine RemoveAdsScreenManager::OpenStartAdsSequence() {
    co_await Engine::WaitForSeconds{kOpenWait};
    // Raised only while a popup is up; FadeOutThen returns the canvas to canvasSortingOrder.
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = GameConstants::PopUpOrder;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->gameObject()->SetActive(true);
        PlaySwipe();
        Engine::TweenManager::Kill(group);
        (void)Engine::TweenFade(group, 1, kFade);
    }
    Engine::RectTransform* panel = innerPanelStartAdsPopUp.Get();
    if (!panel) co_return;
    Engine::Ref<RemoveAdsScreenManager> self(this);
    // The panel may still be sliding out from an earlier close; that tween is dropped so it does
    // not compete with the slide to the centre.
    Engine::TweenManager::Kill(panel);
    (void)Engine::TweenAnchorPos(panel, {0, 0}, kSlide).SetEase(Engine::Ease::OutBack).OnComplete([self] {
        RemoveAdsScreenManager* popup = self.Get();
        if (!popup) return;
        if (Engine::Transform* pulse = popup->iconOnStartUpPopup.Get()) {
            Engine::TweenManager::Kill(pulse);
            // A killed pulse can stop partway, for example at 1.1, and the next one would then
            // swing from there. Four Yoyo loops of 0.5 s go up, down, up and down, so the pulse
            // lasts 2 s after its delay and ends at scale 1 again.
            pulse->localScale = {1, 1, 1};
            (void)Engine::TweenScale(pulse, kIconScale, kSlide).SetDelay(0.5f).SetEase(Engine::Ease::InBack).SetLoops(4, Engine::LoopType::Yoyo);
        }
        // A tap that already closed the notice leaves the board alone.
        if (popup->startAdsOpen_) popup->SetBoardBlocked(true);
    });
}

void RemoveAdsScreenManager::CloseScreenStartAdsPopUp() {
    // Stored before the open check and before any animation, so quitting while the panel leaves
    // does not bring the notice back.
    MarkStartAdsPopUpClosed();
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get())
        ui->RemoveFromBackButtonStack(
            Manager::BackAction::Bind(this, &RemoveAdsScreenManager::CloseScreenStartAdsPopUp, kCloseStartAdsName), false);
    // A second tap while the notice leaves changes nothing more.
    if (!startAdsOpen_) return;
    // Cleared before the callback runs, so a close requested from inside the callback returns at
    // the check above instead of starting a second closing sequence.
    startAdsOpen_ = false;
    // The exchange empties the member first, so the callback runs once and anything it stores in
    // onClose is not wiped afterwards.
    if (std::function<void()> callback = std::exchange(onClose, nullptr)) callback();
    PlaySwipe();
    StartCoroutine(CloseStartAdsSequence());
}

Engine::Routine RemoveAdsScreenManager::CloseStartAdsSequence() {
    co_await Engine::NextFrame{};
    Manager::CallNeighbourIfPresent(Manager::Neighbours().showLevelEndButtons);
    if (Engine::RectTransform* panel = innerPanelStartAdsPopUp.Get()) {
        Engine::TweenManager::Kill(panel);
        (void)Engine::TweenAnchorPos(panel, {0, OffScreenY()}, kSlide).SetEase(Engine::Ease::InBack);
    }
    // Taken out of the member now, so this closing keeps its own callback through the fade and a
    // later opening can store a new one.
    std::function<void()> hidden = std::exchange(onHidden_, nullptr);
    FadeOutThen(std::move(hidden));
}

// --- the remove-ads popup ---

void RemoveAdsScreenManager::InitMenu() {
    // Undoes the previous opening: the buy button was disabled by its tap, and the gift may
    // already have been shown or collected.
    if (Engine::Button* buy = removeAdsButton.Get()) buy->SetInteractable(true);
    if (NoAdsGiftController* gift = noAdsGiftController.Get()) gift->ResetGift();
}

void RemoveAdsScreenManager::InitVideoText() {
    LocalizedText::Bind(removeAdsInfoText.Get(), kVideoInfoKey);
}

void RemoveAdsScreenManager::InitButtonText() {
    // Read once and captured by value, so a changed remote count shows only after this method is
    // called again.
    const std::string count = std::to_string(Config::rewarded_video_coin_gift_count().Value());
    LocalizedText::Bind(removeAdsButtonText.Get(), kVideoButtonKey, [count](const std::string& format) {
        std::string label = format;
        // Replaces the first "{0}", which is 3 characters long: with a count of 50, "Get {0}"
        // becomes "Get 50". A text without the placeholder is shown unchanged.
        if (const size_t at = label.find("{0}"); at != std::string::npos) label.replace(at, 3, count);
        return label;
    });

}

void RemoveAdsScreenManager::OpenScreen() {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get())
        ui->AddToBackButtonStack(Manager::BackAction::Bind(this, &RemoveAdsScreenManager::CloseScreen, kCloseName),
                                 Manager::MenuType::RemoveAdsScreen);
    // Set before the coroutine's short wait, so Start leaves the canvas on and CloseScreen accepts
    // a close from this moment.
    removeAdsOpen_ = true;
    RebindOuterClose(false);
    Manager::CallNeighbourIfPresent(Manager::Neighbours().hideLevelEndButtons);
    StartCoroutine(OpenRemoveAdsSequence());
}

Engine::Routine RemoveAdsScreenManager::OpenRemoveAdsSequence() {
    co_await Engine::WaitForSeconds{kOpenWait};
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = GameConstants::PopUpOrder;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->gameObject()->SetActive(true);
    // Runs before the slide, so the panel comes in with the gift reset; the gift's Show waits
    // until the panel has arrived.
    InitMenu();
    PlaySwipe();
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::TweenManager::Kill(group);
        (void)Engine::TweenFade(group, 1, kFade);
    }
    Engine::RectTransform* panel = innerPanel.Get();
    if (!panel) co_return;
    Engine::Ref<RemoveAdsScreenManager> self(this);
    Engine::TweenManager::Kill(panel);
    (void)Engine::TweenAnchorPos(panel, {0, 0}, kSlide).SetEase(Engine::Ease::OutBack).OnComplete([self] {
        RemoveAdsScreenManager* popup = self.Get();
        // A close during the slide has cleared the flag. Going on would start the wobble and block
        // the board for a popup that is already leaving.
        if (!popup || !popup->removeAdsOpen_) return;
        popup->StartIconAnimation();
        if (NoAdsGiftController* gift = popup->noAdsGiftController.Get()) gift->Show();
        popup->SetBoardBlocked(true);
    });
}

void RemoveAdsScreenManager::StartIconAnimation() {
    Engine::Transform* wobble = icon.Get();
    if (!wobble) return;
    // Stops the sequence of an earlier opening, so that two endless loops do not move the same
    // icon.
    iconSequence.Kill();
    iconSequence = Engine::Sequence::Create();
    iconSequence.AppendInterval(1.0f);
    // Two Yoyo loops of 0.5 s tilt the icon from 0 to 15 and back. The joined scale runs in the
    // same second from 1 to 1.25 and back, so with the pauses of 1 s before and after, one round
    // takes 3 s.
    iconSequence.Append(Engine::TweenLocalRotate(wobble, kIconTilt, kSlide).SetEase(Engine::Ease::InBack).SetLoops(2, Engine::LoopType::Yoyo));
    iconSequence.Join(Engine::TweenScale(wobble, kIconScale, kSlide).SetEase(Engine::Ease::InBack).SetLoops(2, Engine::LoopType::Yoyo));
    iconSequence.AppendInterval(1.0f);
    iconSequence.SetLoops(-1, Engine::LoopType::Yoyo).SetLink(this);
}

void RemoveAdsScreenManager::CancelIconAnimation() {
    // The kill comes before the reset, as a running sequence would overwrite these values on its
    // next update. It can stop at any tilt, so both scale and rotation are put back by hand.
    iconSequence.Kill();
    if (Engine::Transform* wobble = icon.Get()) {
        wobble->localScale = {1, 1, 1};
        wobble->localRotationZ = kIconRestTilt;
    }
}

void RemoveAdsScreenManager::CloseScreen() {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get())
        ui->RemoveFromBackButtonStack(Manager::BackAction::Bind(this, &RemoveAdsScreenManager::CloseScreen, kCloseName), false);
    // Collect, the buttons and the back key can all ask for a close. Only the first gets past
    // here; the others just repeat the removal from the back stack.
    if (!removeAdsOpen_) return;
    removeAdsOpen_ = false;
    PlaySwipe();
    StartCoroutine(CloseRemoveAdsSequence());
}

Engine::Routine RemoveAdsScreenManager::CloseRemoveAdsSequence() {
    co_await Engine::NextFrame{};
    Manager::CallNeighbourIfPresent(Manager::Neighbours().showLevelEndButtons);
    if (Engine::RectTransform* panel = innerPanel.Get()) {
        // Drops an opening slide that has not finished, so the panel turns back from where it is.
        Engine::TweenManager::Kill(panel);
        (void)Engine::TweenAnchorPos(panel, {0, OffScreenY()}, kSlide).SetEase(Engine::Ease::InBack);
    }
    Engine::Ref<RemoveAdsScreenManager> self(this);
    // The icon is reset only after FadeOutThen has switched the canvas off, so the player does not
    // see it snap upright.
    FadeOutThen([self] {
        if (RemoveAdsScreenManager* popup = self.Get()) popup->CancelIconAnimation();
    });
}

Engine::Routine RemoveAdsScreenManager::Collect() {
    if (NoAdsGiftController* gift = noAdsGiftController.Get()) gift->Collect(false);
    // Leaves 1.5 s for the gift's effect before the panel starts to move.
    co_await Engine::WaitForSeconds{kCollectWait};
    // Only starts the closing coroutine, so the event below is sent while the panel is still
    // leaving. If the player closed the popup during the wait, this returns early and the event is
    // sent all the same.
    CloseScreen();
    FirebaseEventController::SendFirebaseEvent(std::string(kPurchaseEvent));
}

}  // namespace ScreenManager
