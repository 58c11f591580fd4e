/*
 * Runs one-time screens that slide in over the board and close from their button or the back
 * action. For the two gift screens, the derived class loads its gift items with counts and calls
 * the base to open. Closing gives those counts and the "already granted" flag in a single grant,
 * then a timed routine shows the gifts and runs the opener's callback last. The information screen
 * shares the same built look, but grants nothing and ends its closing from the fade's callback.
 * Items must be reset and loaded before the opening, since closing takes its amounts from them.
 */
#include "game/screens/onetime/OneTimeGiftScreens.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "game/core/data/GameConstants.h"
#include "game/core/media/SoundManager.h"
#include "game/core/startup/SoleInstance.h"
#include "game/rewards/common/RewardArt.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/EconomyController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/navigation/UIManager.h"
#include "game/rewards/common/GiftRules.h"
#include "game/rewards/common/RewardServices.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <cmath>
#include <utility>

namespace {

using Config = Lexora::FirebaseRemoteConfigController;
using Lexora::Economy::EconomyController;

constexpr const char* kCloseOperation = "CloseScreen";
// The fade-out waits 0.25 s and then lasts 0.25 s, so CloseSequence of the gift screens waits for
// the sum, 0.5 s, before it restores the canvas order.
constexpr float kFadeDelay = 0.25f;
constexpr float kFadeOut = 0.25f;

constexpr const char* kCollectKey = "gift_collect_button";
constexpr const char* kOkKey = "ok_button";
// The gift screens' wait after SlideOut is timing_.slideOut, not this value: a slide longer than
// that wait would still be moving when the gifts appear.
constexpr float kSlideSeconds = 0.5f;
constexpr float kFadeIn = 0.25f;

using Rewards::Art::MakeGiftItem;
using Rewards::Art::MakeLabel;
using Rewards::Art::MakeUi;
using Rewards::Art::Rect;

void PlaySwipe() {
    if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx("UI_Swipe");
}

// A count beside its reward's picture, on the panel.
Engine::Text* MakeCount(Engine::GameObject* panel, const char* icon, Engine::Vector2 at) {
    // The count's label is placed 190 units to the right of the picture at the same height: a coin
    // at {-150, 120} gets its number at {40, 120}.
    auto* picture = MakeUi("Icon", panel, {150, 150}, at)->AddComponent<Engine::Image>();
    picture->sprite = icon;
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    return MakeLabel(panel, {260, 110}, {at.x + 190, at.y}, 80, Rewards::Art::kTextOnLight);
}


// Opening adds one action and closing removes another built afresh, so both go through here to
// bind the same object, method and operation name.
Manager::BackAction CloseAction(OneTimeGiftScreenBase* screen) {
    return Manager::BackAction::Bind(screen, &OneTimeGiftScreenBase::CloseScreen, kCloseOperation);
}

}  // namespace

// Each call passes the same boardHold_, so the hold taken in OpenSequence is the one released at
// the end of CloseSequence.
void OneTimeGiftScreenBase::SetBoardBlocked(bool blocked) {
    Manager::SetBoardInputBlocked(boardHold_, blocked);
}

// Creates the whole hierarchy under the owner and returns references to it. No click listener is
// added here; each screen binds its own CloseScreen to the button.
OneTimeScreenLook OneTimeScreenLook::Build(Engine::GameObject* owner, const char* titleKey, const char* buttonKey) {
    OneTimeScreenLook look;
    const Rewards::Art::PopupCanvas made = Rewards::Art::MakePopupCanvas("OneTimeCanvas", owner);
    Engine::GameObject* root = made.root;
    Engine::Canvas* canvas = made.canvas;
    Engine::CanvasGroup* group = made.group;
    // Transparent from the start, so nothing is seen before SlideIn fades the group in.
    group->alpha = 0;
    // A sibling of the panel, not its parent: the backdrop fades with the group but stays in place
    // while the panel slides.
    Engine::GameObject* backdrop = MakeUi("Backdrop", root, {0, 0}, {0, 0});
    Rect(backdrop)->Stretch();
    backdrop->AddComponent<Engine::Image>()->color = Rewards::Art::kBackdrop;

    Engine::GameObject* panel = MakeUi("InnerPanel", root, {860, 900}, {0, 0});
    auto* panelImage = panel->AddComponent<Engine::Image>();
    panelImage->sprite = Rewards::Art::kPanelSprite;
    panelImage->color = Rewards::Art::kPanel;
    LocalizedText::Bind(MakeLabel(panel, {780, 140}, {0, 330}, 76, Rewards::Art::kTextOnLight), titleKey);
    look.collectButton = Engine::Ref<Engine::Button>(
        Rewards::Art::MakeButton("CollectButton", panel, {0, -320}, Rewards::Art::kCollectGreen, buttonKey));
    LocalizedText::Bind(look.collectButton->gameObject()->GetComponentInChildren<Engine::Text>(), buttonKey);

    // Hangs on the root rather than on the inner panel, so the gifts stay on screen after the
    // panel has slid away.
    Engine::GameObject* grant = MakeUi("GiftGrantPanel", root, {900, 500}, {0, 100});
    grant->SetActive(false);

    look.canvasGroup = Engine::Ref<Engine::CanvasGroup>(group);
    look.canvas = Engine::Ref<Engine::Canvas>(canvas);
    look.innerPanel = Engine::Ref<Engine::RectTransform>(Rect(panel));
    look.giftGrantPanel = Engine::Ref<Engine::GameObject>(grant);
    // Opening raises the canvas to the popup order; this saved value is what closing puts back.
    look.canvasSortingOrder = canvas->sortingOrder;
    return look;
}

// Parks the panel two screen heights up, the same spot where SlideOut leaves it, so SlideIn has
// the same starting point on every opening.
void OneTimeScreenLook::Hide() const {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
    if (Engine::RectTransform* panel = innerPanel.Get()) panel->SetAnchoredPosition({0, 2.0f * Rewards::Art::ScreenHeightInUnits()});
}

// Starts from wherever the panel and the alpha stand. Tweens still running on either are killed
// first, or a leftover fade to 0 would work against this one.
void OneTimeScreenLook::SlideIn() const {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::TweenManager::Kill(group);
        (void)Engine::TweenFade(group, 1, kFadeIn);
    }
    if (Engine::RectTransform* panel = innerPanel.Get()) {
        Engine::TweenManager::Kill(panel);
        (void)Engine::TweenAnchorPos(panel, {0, 0}, kSlideSeconds).SetEase(Engine::Ease::OutBack);
    }
}

void OneTimeScreenLook::SlideOut() const {
    if (Engine::RectTransform* panel = innerPanel.Get()) {
        Engine::TweenManager::Kill(panel);
        (void)Engine::TweenAnchorPos(panel, {0, 2.0f * Rewards::Art::ScreenHeightInUnits()}, kSlideSeconds)
            .SetEase(Engine::Ease::InBack);
    }
}

void OneTimeScreenLook::FadeOut(std::function<void()> done) const {
    Engine::CanvasGroup* group = canvasGroup.Get();
    // Without a group there is nothing to fade, yet the callback still runs, at once, so a caller
    // that finishes its work there is not left hanging.
    if (!group) {
        if (done) done();
        return;
    }
    Engine::TweenManager::Kill(group);
    (void)Engine::TweenFade(group, 0, kFadeOut).SetDelay(kFadeDelay).SetEase(Engine::Ease::InQuart).OnComplete(std::move(done));
}

void OneTimeScreenLook::SetOrder(int order) const {
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = order;
}

// The look is built only when no canvas group is set, but the listener is added either way. The
// button calls the same CloseScreen as the back action, so leaving by back collects the gift too.
void OneTimeGiftScreenBase::BuildLook(const char* titleKey) {
    if (!look_.canvasGroup) look_ = OneTimeScreenLook::Build(gameObject(), titleKey, kCollectKey);
    if (Engine::Button* collect = look_.collectButton.Get())
        collect->onClick.AddListener(Engine::Action::Bind(this, &OneTimeGiftScreenBase::CloseScreen));
}

void OneTimeGiftScreenBase::Start() {
    look_.Hide();
    // BeginOpen sets open_ before it activates the object, so a Start that comes during an opening
    // does not switch the screen off again.
    if (!open_) gameObject()->SetActive(false);
}

// open_ stays true until CloseSequence ends, so a call made while the screen is open or still
// closing is ignored and its callback is dropped.
void OneTimeGiftScreenBase::BeginOpen(std::function<void()> onClosed) {
    if (open_) return;
    open_ = true;
    closing_ = false;
    onClosed_ = std::move(onClosed);
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->AddToBackButtonStack(CloseAction(this), menuType_);
    // The board's dictionary button would sit over the present.
    if (const auto& hideDictionary = Rewards::RewardServices::Services().hideDictionaryButton) hideDictionary();
    // Undoes what the previous closing left behind: a disabled button and a visible grant panel.
    if (Engine::Button* collect = look_.collectButton.Get()) collect->SetInteractable(true);
    if (Engine::GameObject* grant = look_.giftGrantPanel.Get()) grant->SetActive(false);
    gameObject()->SetActive(true);
    StartCoroutine(OpenSequence());
}

Engine::Routine OneTimeGiftScreenBase::OpenSequence() {
    co_await Engine::WaitForSeconds{0.01f};
    look_.SetOrder(GameConstants::PopUpOrder);
    PlaySwipe();
    look_.SlideIn();
    // The block lasts through the whole closing animation and is lifted only near the end of
    // CloseSequence.
    SetBoardBlocked(true);
}

// A tap and the back action can both arrive here, and open_ stays true during the closing
// animation; closing_ is what limits an opening to one grant.
void OneTimeGiftScreenBase::CloseScreen() {
    if (!open_ || closing_) return;
    closing_ = true;
    if (Engine::Button* collect = look_.collectButton.Get()) collect->SetInteractable(false);
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->RemoveFromBackButtonStack(CloseAction(this), false);
    PlaySwipe();
    // Granted at the tap, with its flag: the sequence that follows only shows it.
    Lexora::Grant grant(Lexora::Grants::Id("gift", GrantedFlagKey()));
    // The same key that ShouldShow and DecideIfShow read, so once it is stored the gift is not
    // offered again.
    grant.Flag(GrantedFlagKey(), 1);
    // Items may hold null entries where a gift item is absent; those are skipped here and in
    // CloseSequence.
    for (GiftItemController* item : Items())
        if (item) Rewards::GiftRules::AddTo(grant, item->Kind(), item->Take(false));
    Lexora::Grants::Give(grant);
    FirebaseEventController::SendFirebaseEvent(std::string(kGrantedEventName));
    StartCoroutine(CloseSequence());
}

// The order is: panel out, gifts shown, gifts collected, everything faded. The steps are spaced by
// waits, not by callbacks, so each wait has to cover the animation before it.
Engine::Routine OneTimeGiftScreenBase::CloseSequence() {
    co_await Engine::NextFrame{};
    look_.SlideOut();
    co_await Engine::WaitForSeconds{timing_.slideOut};
    if (Engine::GameObject* grant = look_.giftGrantPanel.Get()) grant->SetActive(true);
    for (GiftItemController* item : Items())
        if (item) item->Show();
    co_await Engine::WaitForSeconds{timing_.showGifts};
    for (GiftItemController* item : Items())
        if (item) item->PlayCollect();
    co_await Engine::WaitForSeconds{timing_.collect};
    look_.FadeOut({});
    co_await Engine::WaitForSeconds{kFadeDelay + kFadeOut};
    // Lowered only once the fade is over, so the canvas does not drop behind others while still
    // visible.
    look_.SetOrder(look_.canvasSortingOrder);
    open_ = false;
    closing_ = false;
    SetBoardBlocked(false);
    // The callback is moved out, the state cleared and the object switched off before it runs. It
    // may therefore open this screen again: a later clean-up would wipe the new callback or hide
    // the new opening.
    std::function<void()> closed = std::exchange(onClosed_, nullptr);
    gameObject()->SetActive(false);
    if (closed) closed();
}

int WelcomeGiftScreenManager::Amount(float multiplier, int basePrice) {
    const float product = multiplier * static_cast<float>(basePrice);
    return static_cast<int>(std::nearbyint(product));  // the default rounding mode: halves to even
}

// The level must match exactly: with a configured level of 5, a highest index of 6 no longer
// qualifies, even if the gift was never granted. Without game data the answer is no.
bool WelcomeGiftScreenManager::ShouldShow() {
    GameDataController* data = GameDataController::instance().Get();
    return data && Engine::PlayerPrefs::GetInt(WELCOME_GIFT_GRANTED_PREF_KEY, 0) == 0 &&
           data->HighestPuzzleIndex == Config::welcome_gift_screen_show_level().Value();
}

void WelcomeGiftScreenManager::Awake() {
    ClaimSoleInstance(s_instance, this);
    // Read before BuildLook fills the canvas group; afterwards it could not tell a panel built
    // here, which needs its count labels, from one that was already set.
    const bool built = !look_.canvasGroup;
    BuildLook(kTitleKey);
    Engine::GameObject* grant = look_.giftGrantPanel ? look_.giftGrantPanel.Get() : gameObject();
    if (!coinGiftController) coinGiftController = MakeGiftItem<CoinGiftController>(grant, "CoinGift", {-200, 0});
    if (!diamondGiftController) diamondGiftController = MakeGiftItem<DiamondGiftController>(grant, "DiamondGift", {200, 0});
    if (built && look_.innerPanel) {
        Engine::GameObject* panel = look_.innerPanel->gameObject();
        if (!coinCountText) coinCountText = Engine::Ref<Engine::Text>(MakeCount(panel, "Gifts/Coin", {-150, 120}));
        if (!diamondCountText) diamondCountText = Engine::Ref<Engine::Text>(MakeCount(panel, "Gifts/Diamond", {-150, -90}));
    }
    // The configured price is the fallback. When the economy controller exists, its current price
    // is used if the economy is on, otherwise its own initial price.
    int base = Config::EconomyRewardedVideoInitailPrice().Value();
    if (EconomyController* economy = EconomyController::instance().Get())
        base = economy->UseEconomy() ? economy->RewardedVideoPrice() : economy->_initialPriceForRewardedVideo;
    amount_ = Amount(welcomeGiftMultiplier, base);
    ShowAmounts();
    // The handler captures this, so the subscription is kept in priceSet_ and reset in OnDestroy;
    // otherwise a later price event would call into a destroyed screen.
    priceSet_ = EconomyController::NewPriceSet().Subscribe([this](int hint, int rewarded) { OnNewPriceSet(hint, rewarded); });
}

void WelcomeGiftScreenManager::ShowAmounts() {
    if (Engine::Text* coins = coinCountText.Get()) coins->SetText(std::to_string(amount_));
    if (Engine::Text* diamonds = diamondCountText.Get()) diamonds->SetText(std::to_string(Config::welcome_gift_diamond_count().Value()));
}

void WelcomeGiftScreenManager::OnDestroy() { priceSet_.Reset(); }

// Of the two prices only the rewarded video's enters the amount; the hint price is ignored.
void WelcomeGiftScreenManager::OnNewPriceSet(int, int rewardedVideoPrice) {
    amount_ = Amount(welcomeGiftMultiplier, rewardedVideoPrice);
    ShowAmounts();
}

// The items are reset and loaded before BeginOpen, because the closing grants what they hold and
// not the numbers written on the panel.
void WelcomeGiftScreenManager::OpenScreen() {
    ShowAmounts();
    for (GiftItemController* item : Items())
        if (item) item->ResetGift();
    if (coinGiftController) coinGiftController->Init(amount_);
    if (diamondGiftController) diamondGiftController->Init(Config::welcome_gift_diamond_count().Value());
    BeginOpen();
}

// This order is the one in which the gifts are granted, shown and collected.
std::vector<GiftItemController*> WelcomeGiftScreenManager::Items() const {
    return {coinGiftController.Get(), diamondGiftController.Get()};
}

const char* WelcomeGiftScreenManager::GrantedFlagKey() const { return WELCOME_GIFT_GRANTED_PREF_KEY; }

// Depends on the flag alone; unlike the welcome gift, no level is checked here.
bool ParachuteGiftScreenManager::DecideIfShow() { return Engine::PlayerPrefs::GetInt(PARACHUTE_GIFT_PREF_KEY, 0) == 0; }

void ParachuteGiftScreenManager::Awake() {
    ClaimSoleInstance(s_instance, this);
    const bool built = !look_.canvasGroup;
    BuildLook(kTitleKey);
    Engine::GameObject* grant = look_.giftGrantPanel ? look_.giftGrantPanel.Get() : gameObject();
    if (!parachuteGiftController) parachuteGiftController = MakeGiftItem<ParachuteGiftController>(grant, "ParachuteGift");
    if (built && look_.innerPanel && !parachuteCountText)
        parachuteCountText = Engine::Ref<Engine::Text>(MakeCount(look_.innerPanel->gameObject(), "Gifts/Parachute", {-150, 30}));
}

// The callback runs after the closing animation, with the object already off. The item's count and
// the panel's text both come from the same configured value.
void ParachuteGiftScreenManager::OpenScreen(std::function<void()> onClosed) {
    if (parachuteGiftController) parachuteGiftController->ResetGift();
    if (parachuteGiftController) parachuteGiftController->Init(Config::parachute_gift_count().Value());
    if (Engine::Text* count = parachuteCountText.Get()) count->SetText(PanelText());
    BeginOpen(std::move(onClosed));
}

std::string ParachuteGiftScreenManager::PanelText() const {
    return Rewards::GiftRules::CountText(Rewards::GiftKind::Parachute, Config::parachute_gift_count().Value());
}

std::vector<GiftItemController*> ParachuteGiftScreenManager::Items() const { return {parachuteGiftController.Get()}; }

const char* ParachuteGiftScreenManager::GrantedFlagKey() const { return PARACHUTE_GIFT_PREF_KEY; }

// Uses the gift screens' look with its own text and an OK button; the grant panel stays hidden and
// unused.
void SequenceInfoScreenManager::Awake() {
    ClaimSoleInstance(s_instance, this);
    if (!look_.canvasGroup) {
        look_ = OneTimeScreenLook::Build(gameObject(), kInfoTextKey, kOkKey);
        // The information is the panel's only text.
        if (Engine::RectTransform* panel = look_.innerPanel.Get()) panel->SetSizeDelta({860, 760});
    }
    if (Engine::Button* ok = look_.collectButton.Get())
        ok->onClick.AddListener(Engine::Action::Bind(this, &SequenceInfoScreenManager::CloseScreen));
}

void SequenceInfoScreenManager::Start() {
    if (Engine::CanvasGroup* group = look_.canvasGroup.Get()) group->alpha = 0;
    if (!open_) gameObject()->SetActive(false);
}

Engine::Routine SequenceInfoScreenManager::OpenSequence() {
    co_await Engine::NextFrame{};
    look_.SetOrder(GameConstants::PopUpOrder);
    PlaySwipe();
    look_.SlideIn();
}

// The slide takes 0.5 s, and so does the fade with its delay (0.25 + 0.25), so both end together
// and the fade's callback can finish the closing.
Engine::Routine SequenceInfoScreenManager::CloseSequence() {
    co_await Engine::NextFrame{};
    if (Engine::RectTransform* panel = look_.innerPanel.Get()) {
        Engine::TweenManager::Kill(panel);
        (void)Engine::TweenAnchorPos(panel, {0, Rewards::Art::ScreenHeightInUnits()}, kSlideSeconds).SetEase(Engine::Ease::InBack);
    }
    // The callback comes about half a second later, when the screen may be gone, so it holds a
    // reference and checks it instead of using this.
    Engine::Ref<SequenceInfoScreenManager> self(this);
    look_.FadeOut([self] {
        SequenceInfoScreenManager* screen = self.Get();
        if (!screen) return;
        screen->look_.SetOrder(screen->look_.canvasSortingOrder);
        // Switched off before the callback, so a callback that opens the screen again is not
        // undone.
        screen->gameObject()->SetActive(false);
        if (screen->onClose_) screen->onClose_();
    });
}

bool SequenceInfoScreenManager::PopUpShowed() { return Engine::PlayerPrefs::GetInt(SEQUENCE_INFO_SHOWED_PREF_KEY, 0) == 1; }

// The flag is written before the opening, so the information counts as shown even if the player
// never closes it. OpenScreen called directly leaves the flag alone.
void SequenceInfoScreenManager::Show(std::function<void()> onClose) {
    Engine::PlayerPrefs::SetInt(SEQUENCE_INFO_SHOWED_PREF_KEY, 1);
    OpenScreen(std::move(onClose));
}

void SequenceInfoScreenManager::OpenScreen(std::function<void()> onClose) {
    onClose_ = std::move(onClose);
    open_ = true;
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get())
        ui->AddToBackButtonStack(Manager::BackAction::Bind(this, &SequenceInfoScreenManager::CloseScreen, kCloseOperation),
                                 Manager::MenuType::SequenceInfoScreen);
    gameObject()->SetActive(true);
    StartCoroutine(OpenSequence());
}

void SequenceInfoScreenManager::CloseScreen() {
    if (!open_) return;
    // Cleared at the start of the closing, not at its end as in the gift screens, so a second tap
    // during the fade returns at once and the callback is not run twice.
    open_ = false;
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get())
        ui->RemoveFromBackButtonStack(Manager::BackAction::Bind(this, &SequenceInfoScreenManager::CloseScreen, kCloseOperation), false);
    PlaySwipe();
    // With the object off, the closing routine is not used and the callback runs directly, so
    // whoever opened the screen can go on.
    if (!gameObject()->ActiveInHierarchy()) {
        // Never shown (its object was off): nothing to fade.
        if (onClose_) onClose_();
        return;
    }
    StartCoroutine(CloseSequence());
}
