/*
 * Runs the gold prize wheel from opening to return. A confirmed purchase or a free tap leads to
 * Spin, which settles and pays the prize first, then turns the disc to it. The end of the turn
 * starts RewardUser, which shows the prize through AnimateGift and calls CloseWheel, whose Closing
 * coroutine hands back to the daily wheel. The flag spinning_ is set in Spin and cleared only at
 * the end of Closing, so one run covers turn, panel and fade-out. Build creates the object tree
 * and lays the slots out in the order in which the rest of the code indexes them.
 */
#include "game/screens/wheel/GoldSpinWheelController.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/grants/Grants.h"
#include "game/core/grants/KillPoints.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/navigation/UIManager.h"
#include "game/rewards/common/RewardArt.h"
#include "game/rewards/common/RewardServices.h"
#include "game/screens/wheel/SpinWheelLightController.h"
#include "game/screens/wheel/SpinWheelScreen.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <cmath>
#include <random>

namespace LexoraSpinWheel {
namespace {

constexpr float kFadeInSeconds = 0.5f;
// Closing uses this both as the length of the fade and as its wait before input is cut off, so the
// two stay in step.
constexpr float kFadeOutSeconds = 0.5f;
constexpr float kTurnDelay = 0.2f;
constexpr Engine::Color kSpentSlot{0.75f, 0.75f, 0.75f, 1};

// The upper bound is left out: RandomBetween(3, 6) gives 3, 4 or 5. The low bound must be below
// the high one, because the distribution needs a range with at least one value.
int RandomBetween(int low, int highExclusive) {
    return std::uniform_int_distribution<int>(low, highExclusive - 1)(SpinWheelOdds::Random());
}

Manager::UIManager* Ui() { return Manager::UIManager::instance().Get(); }

void PlayFx(const char* name) {
    if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx(name);
}

}  // namespace

void GoldSpinWheelController::Awake() {
    SetLayerVisible(false);
    if (Engine::CanvasGroup* layer = canvasGroup.Get()) layer->alpha = 0;
    if (Engine::Button* button = spinButton.Get())
        button->onClick.AddListener(Engine::Action::Bind(this, &GoldSpinWheelController::OnClickSpinButton));
}

// Counts the wheels that hold a purchase subscription. OnEnable raises it only after subscribing,
// and OnDisable lowers it only when there is a token to give up, so the two stay balanced even if
// the service offers no subscription.
static Engine::WorldLocal<int> s_listening;
// The wheel that listens last, whose draw a purchase uses.
static Engine::WorldLocal<Engine::Ref<GoldSpinWheelController>> s_listener;

void GoldSpinWheelController::OnEnable() {
    const auto& subscribe = Rewards::RewardServices::Services().subscribePurchaseConfirmed;
    if (!subscribe) return;
    Engine::Ref<GoldSpinWheelController> self(this);
    // The handler holds a Ref instead of the bare pointer and looks the wheel up at each
    // confirmation, doing nothing when the lookup gives null.
    purchaseToken_ = subscribe([self](const Platform::Store::Order& order) {
        if (GoldSpinWheelController* wheel = self.Get()) wheel->OnSuccessBuy(order);
    });
    ++*s_listening;
    *s_listener = self;
}

void GoldSpinWheelController::OnDisable() {
    // The token has to be tested before it is reset, since it is the only sign that this wheel was
    // counted.
    if (purchaseToken_) --*s_listening;
    purchaseToken_.Reset();
}

bool GoldSpinWheelController::Listening() { return *s_listening > 0; }

// OnDisable leaves s_listener set, so the count is checked first: with no wheel listening the
// answer is null, whatever the Ref still points to.
GoldSpinWheelController* GoldSpinWheelController::ListeningWheel() { return Listening() ? s_listener->Get() : nullptr; }

// Switches input only. The alpha belongs to the fades in Opening and Closing, so a layer at alpha
// 0 must also be switched off here or it would still catch taps meant for what lies behind it.
void GoldSpinWheelController::SetLayerVisible(bool shown) {
    if (Engine::CanvasGroup* layer = canvasGroup.Get()) {
        layer->interactable = shown;
        layer->blocksRaycasts = shown;
    }
}

// OpenWheel and CloseWheel both build their back entry here, so the one removed has the same
// target, method and name as the one added.
Manager::BackAction GoldSpinWheelController::CloseAction() {
    return Manager::BackAction::Bind(this, &GoldSpinWheelController::CloseWheel, kCloseOperationName);
}

// Takes the back entry at once, but input is released only at the end of Opening, when the layer
// has been set up and can receive it.
void GoldSpinWheelController::OpenWheel() {
    Engine::Log::Info(kOpeningLog);
    open_ = true;
    if (Manager::UIManager* ui = Ui()) ui->AddToBackButtonStack(CloseAction(), Manager::MenuType::GoldSpinWheelScreen);
    StartCoroutine(Opening());
}

Engine::Routine GoldSpinWheelController::Opening() {
    co_await Engine::NextFrame{};
    if (Engine::RectTransform* panel = panelTransform.Get())
        panel->SetAnchoredPosition({0, NormalSpinWheelController::FitBelowCurrencyBar(panel)});
    Init();
    PlayFx("UI_Swipe");
    if (Engine::CanvasGroup* layer = canvasGroup.Get()) {
        // A fade-out from an earlier close may still be running on this layer; without the kill,
        // two tweens would write the same alpha.
        Engine::TweenManager::Kill(layer);
        Engine::TweenFade(layer, 1, kFadeInSeconds).SetEase(Engine::Ease::OutBack).SetLink(layer);
    }
    SetLayerVisible(true);
    if (Manager::UIManager* ui = Ui()) ui->UnBlockInput(WheelInputHold());
}

// Brings the wheel to its start state at every opening. The disc keeps its last rotation, which
// Spin allows for before the next turn.
void GoldSpinWheelController::Init() {
    isFree = false;
    if (Engine::CanvasGroup* panel = onSuccessGoldPanelCanvasGroup.Get()) {
        panel->alpha = 0;
        panel->gameObject()->SetActive(false);
    }
    ResetGifts();
    wheel.Init();
    if (Engine::Button* button = spinButton.Get()) {
        button->gameObject()->SetActive(true);
        button->SetInteractable(true);
    }
    SetSpinWheelGifts();
    if (SpinWheelLightController* lights = spinWheelLightController.Get()) lights->BlinkSeq();
}

// The panel's items back in their start state. Only a reset: collecting them here would pay
// the last win of the run a second time.
void GoldSpinWheelController::ResetGifts() {
    for (GiftItemController* item : {static_cast<GiftItemController*>(coinGiftController.Get()),
                                     static_cast<GiftItemController*>(hammerGiftController.Get()),
                                     static_cast<GiftItemController*>(bulbGiftController.Get()),
                                     static_cast<GiftItemController*>(parachuteGiftController.Get())})
        if (item) {
            item->ResetGift();
            // All four panel items are hidden here so that AnimateGift can switch on just the one
            // that was won.
            item->gameObject()->SetActive(false);
        }
}

void GoldSpinWheelController::SetSpinWheelGifts() {
    // Gift i belongs to slot i; if the lists differ in length, the surplus of the longer one is
    // left alone.
    for (size_t i = 0; i < wheel.spinWheelGifts.size() && i < slotItems.size(); ++i) {
        GiftItemController* item = slotItems[i].Get();
        if (!item) continue;
        SpinWheelGift& gift = wheel.spinWheelGifts[i];
        // Coins show an amount calculated for the gold spin, while the other prizes show their
        // stored amount. The success panel uses the stored amount for coins too.
        item->Init(gift.Type == SpinWheelGiftType::Coin ? gift.CalculatedAmountForGoldSpin() : gift.Amount);
        item->Show();
        // Clears the grey that RewardUser leaves on the slot won in the last run.
        if (auto* icon = item->GetComponent<Engine::Image>()) icon->color = Engine::Color::White();
    }
}

// Gives null for a type without a panel item, so AnimateGift tests the result before each use.
GiftItemController* GoldSpinWheelController::PanelItem(SpinWheelGiftType type) const {
    switch (type) {
        case SpinWheelGiftType::Coin: return coinGiftController.Get();
        case SpinWheelGiftType::Hammer: return hammerGiftController.Get();
        case SpinWheelGiftType::Bulb: return bulbGiftController.Get();
        case SpinWheelGiftType::Parachute: return parachuteGiftController.Get();
        default: return nullptr;
    }
}

// The subscription passes on orders without regard to product, so those for anything but the gold
// spin are dropped here.
void GoldSpinWheelController::OnSuccessBuy(const Platform::Store::Order& order) {
    if (GoldWheel::IsGoldSpinOrder(order.productIds)) Spin(order.orderId);
}

// Without isFree a tap only starts the purchase; the turn begins later, when the confirmation
// reaches OnSuccessBuy. Taps during a run are ignored.
void GoldSpinWheelController::OnClickSpinButton() {
    if (spinning_) return;
    if (isFree) {
        Spin();
        return;
    }
    if (const auto& buy = Rewards::RewardServices::Services().buyProduct) buy(GoldWheel::kGoldSpinProductId);
}

// Gives a position only if the order's grant is recorded and the pending record starts with a
// valid slot number. With six gifts, a record beginning with "4" gives 4 and any text after the
// digits is ignored, while "6", a negative number or an empty record gives nothing, and Spin then
// draws.
std::optional<size_t> GoldSpinWheelController::GrantedPosition(const std::string& orderId) const {
    if (!Lexora::Grants::IsGranted(Lexora::Grants::Id(GoldWheel::kOrderGrant, orderId))) return std::nullopt;
    const std::optional<std::string> record = Lexora::Grants::Pending(GoldWheel::kPendingPrizeSlot);
    if (!record) return std::nullopt;
    size_t position = 0;
    const auto [end, error] = std::from_chars(record->data(), record->data() + record->size(), position);
    if (error != std::errc() || end == record->data() || position >= wheel.spinWheelGifts.size()) return std::nullopt;
    return position;
}

void GoldSpinWheelController::Spin(const std::string& orderId) {
    // A confirmation can arrive before the wheel was ever opened, when Init has not filled the
    // gifts. They are needed for the draw and for the range check in GrantedPosition.
    if (wheel.spinWheelGifts.empty()) wheel.Init();
    if (spinning_) {
        // A second paid turn while one is turning: granted now, shown by its pending record.
        if (!orderId.empty()) Lexora::Grants::Give(wheel.PrizeGrant(orderId, wheel.Draw()));
        return;
    }
    // Stays set through the turn, the panel and the fade-out. A paid order confirmed in that time
    // takes the branch above: it is granted but does not turn the disc.
    spinning_ = true;
    FirebaseEventController::SendFirebaseEvent(std::string(kPurchaseEvent));
    if (SpinWheelLightController* lights = spinWheelLightController.Get()) {
        lights->StopBlinkAll();
        lights->BlinkAll();
    }
    if (Manager::UIManager* ui = Ui()) ui->BlockInput(WheelInputHold());
    if (Engine::Button* button = spinButton.Get()) button->SetInteractable(false);

    // An order the store's purchase flow granted already (drawn before the store confirmed it)
    // turns to the prize it stored.
    const std::optional<size_t> granted = orderId.empty() ? std::nullopt : GrantedPosition(orderId);
    const size_t result = granted ? *granted : wheel.Draw();
    lastResult_ = static_cast<int>(result);
    // Paid before the disc moves: the turn and the panel show what is stored.
    Lexora::Grant prize = wheel.PrizeGrant(orderId, result);
    // A paid prize is given under its order's id, and not again when GrantedPosition found it
    // already granted. A free turn has no order id, so it is credited directly, and only if the
    // prize credits something.
    if (!orderId.empty()) {
        if (!granted) Lexora::Grants::Give(prize);
        Lexora::KillPoints::At(kTurnKillPoint);
    } else if (prize.Credits()) {
        Lexora::Grants::Credit(prize);
    }
    const SpinWheelGift& gift = wheel.spinWheelGifts[result];
    const int n = static_cast<int>(wheel.spinWheelGifts.size());
    const int j = SpinWheelOdds::JitterLimit(n);
    const int turns = RandomBetween(3, 6);
    // The jitter runs from -j to j - 1, as the upper bound is left out: a limit of 20 would give
    // -20 to 19. The whole turns are 3, 4 or 5.
    const int angle = GoldWheel::SpinAngle(n, gift.Index, turns, RandomBetween(-j, j));
    Engine::Log::InfoF(kAngleLog, angle, gift.Index, gift.Amount, TypeName(gift.Type));

    const float seconds = GoldWheel::SpinSeconds(turns, gift.Index);
    Engine::RectTransform* disc = wheelTransform.Get();
    // The prize is already paid, so without a disc the run skips to the reward. Returning without
    // it would leave spinning_ set and the input hold in place, because both are undone only by
    // way of CloseWheel.
    if (!disc) {
        StartCoroutine(RewardUser(result));
        return;
    }
    // The disc reads back within one turn, as an angle read from a transform does; from there
    // it passes every whole turn on the way.
    disc->localRotationZ = std::fmod(disc->localRotationZ, 360.0f);
    // Starts afresh for each turn, whereas ticks_ keeps adding up over all turns of this wheel.
    lastTicked_ = 0;
    Engine::Ref<GoldSpinWheelController> self(this);
    Engine::Ref<Engine::RectTransform> ref(disc);
    turn_ = Engine::Tween::To([ref] { return ref ? ref->localRotationZ : 0.0f; },
                              [ref](float z) {
                                  if (Engine::RectTransform* t = ref.Get()) t->localRotationZ = z;
                              },
                              static_cast<float>(-angle), seconds)
                .SetDelay(kTurnDelay)
                .SetEase(Engine::Ease::InOutQuart)
                .SetLink(disc)
                .OnUpdate([self, ref] {
                    // Both the wheel and the disc are looked up again at each update, since the
                    // tween holds only Refs to them.
                    GoldSpinWheelController* wheel = self.Get();
                    if (!wheel || !ref) return;
                    if (GoldWheel::Tick(ref->localRotationZ, wheel->lastTicked_)) {
                        ++wheel->ticks_;
                        PlayFx("UI_Generic_Click");
                    }
                })
                .OnComplete([self, result] {
                    // The position was captured when the prize was settled, so the reward does not
                    // depend on where the disc visibly stopped.
                    if (GoldSpinWheelController* wheel = self.Get()) wheel->StartCoroutine(wheel->RewardUser(result));
                });
}

// At normal time scale, counted from the end of the turn: the slot blinks at 0.5 s, the success
// panel starts at 1.0 s, the lights stop at 3.0 s and the wheel begins to close at 4.0 s.
Engine::Routine GoldSpinWheelController::RewardUser(size_t position) {
    co_await Engine::WaitForSecondsRealtime{0.5f};
    Engine::Log::Info(kRewardLog);
    if (position < slotItems.size())
        if (GiftItemController* item = slotItems[position].Get())
            if (auto* icon = item->GetComponent<Engine::Image>())
                Engine::TweenColor(icon, kSpentSlot, 0.2f).SetLoops(3, Engine::LoopType::Yoyo).SetLink(icon);
    co_await Engine::WaitForSecondsRealtime{0.5f};
    // Started as a separate coroutine and not waited for, so the panel plays while the waits below
    // run on. It is collected about 1.8 s after it starts, before the close, and is switched off
    // after about 4.05 s, while Closing is still in its last wait.
    if (position < wheel.spinWheelGifts.size()) StartCoroutine(AnimateGift(wheel.spinWheelGifts[position]));
    co_await Engine::WaitForSecondsRealtime{2.0f};
    if (SpinWheelLightController* lights = spinWheelLightController.Get()) lights->StopBlinkAll();
    co_await Engine::WaitForSeconds{1.0f};
    CloseWheel();
}

// The prize on the success panel: the stored amount is what it shows and pays, whatever the
// economy made of the coins on the wheel's face.
Engine::Routine GoldSpinWheelController::AnimateGift(SpinWheelGift gift) {
    Engine::CanvasGroup* panel = onSuccessGoldPanelCanvasGroup.Get();
    GiftItemController* item = PanelItem(gift.Type);
    if (panel) {
        // Stops a fade left from an earlier showing before the alpha is set, or it would overwrite
        // the 0.
        Engine::TweenManager::Kill(panel);
        panel->alpha = 0;
        panel->gameObject()->SetActive(true);
    }
    if (item) {
        item->gameObject()->SetActive(true);
        item->Init(gift.Amount);
    }
    if (panel) Engine::TweenFade(panel, 1, 0.3f).SetLink(panel);
    co_await Engine::WaitForSeconds{0.3f};
    if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx("UI_Collect");
    if (item) item->Show();
    co_await Engine::WaitForSeconds{1.5f};
    if (item) {
        item->Take();
        item->PlayCollect();
    }
    // Cleared only once the prize has been shown and taken, so a run cut short before this point
    // leaves the pending record in place.
    Lexora::Grants::ClearPending(GoldWheel::kPendingPrizeSlot);
    co_await Engine::WaitForSeconds{2.0f};
    // The panel is looked up again after each wait, because it may have gone in the meantime.
    if (Engine::CanvasGroup* still = onSuccessGoldPanelCanvasGroup.Get()) {
        Engine::TweenFade(still, 0, 0.25f).SetLink(still);
        co_await Engine::WaitForSeconds{0.25f};
        if (Engine::CanvasGroup* done = onSuccessGoldPanelCanvasGroup.Get()) done->gameObject()->SetActive(false);
    }
}

// Reached from the back entry and from the end of a reward, which can overlap; closing_ lets only
// the first through. A wheel turned by a confirmation while hidden was never opened, so it has no
// back entry to remove.
void GoldSpinWheelController::CloseWheel() {
    if (closing_) return;
    closing_ = true;
    if (open_)
        if (Manager::UIManager* ui = Ui()) ui->RemoveFromBackButtonStack(CloseAction(), false);
    open_ = false;
    StartCoroutine(Closing());
}

Engine::Routine GoldSpinWheelController::Closing() {
    co_await Engine::NextFrame{};
    if (Engine::CanvasGroup* layer = canvasGroup.Get()) {
        Engine::TweenManager::Kill(layer);
        Engine::TweenFade(layer, 0, kFadeOutSeconds).SetEase(Engine::Ease::InBack).SetLink(layer);
    }
    co_await Engine::WaitForSeconds{kFadeOutSeconds};
    // Input is cut only after the fade, so the layer keeps covering the daily wheel while it can
    // still be seen.
    SetLayerVisible(false);
    co_await Engine::WaitForSeconds{1.0f};
    spinning_ = false;
    // Both flags are cleared before the daily wheel is told, so that its return finds this wheel
    // ready for another run.
    closing_ = false;
    // With a daily wheel linked, what follows, input included, is left to its return handler;
    // without one, the hold taken in Spin is released here.
    if (NormalSpinWheelController* daily = normalSpinWheelController.Get()) daily->OnBackFromGoldSpinWheel();
    else if (Manager::UIManager* ui = Ui()) ui->UnBlockInput(WheelInputHold());
}

}  // namespace LexoraSpinWheel

namespace LexoraSpinWheel {

// Slot i sits at 60 i degrees (counter-clockwise from the top), so that a disc turned to
// -60 i degrees brings it under the pointer.
GoldSpinWheelController* GoldSpinWheelController::Build(Engine::GameObject* parent) {
    using Engine::GameObject;
    using Rewards::Art::MakeLabel;
    using Rewards::Art::MakeUi;
    using Rewards::Art::Rect;
    constexpr float kDiscSize = 860, kSlotRadius = 285, kDiscY = 40;

    GameObject* layerObject = MakeUi("GoldSpinWheel", parent, {0, 0}, {0, 0});
    Rect(layerObject)->Stretch();
    auto* layer = layerObject->AddComponent<Engine::CanvasGroup>();
    layer->alpha = 0;
    auto* dim = layerObject->AddComponent<Engine::Image>();
    dim->color = {0.05f, 0.06f, 0.16f, 0.6f};

    GameObject* panel = MakeUi("PopUp", layerObject, {1000, 1500}, {0, 0});
    Engine::Text* title = MakeLabel(panel, {900, 140}, {0, 700}, 86, Rewards::Art::kTitle);
    LocalizedText::Bind(title, kTitleKey);

    GameObject* rim = MakeUi("Rim", panel, {kDiscSize + 110, kDiscSize + 110}, {0, kDiscY});
    auto* rimImage = rim->AddComponent<Engine::Image>();
    rimImage->sprite = Rewards::Art::kRoundSprite;
    rimImage->color = {0.62f, 0.38f, 0.08f, 1};
    rimImage->raycastTarget = false;
    // The ring gets 430 + 28 = 458, which lies between the disc's edge at 430 and the rim's at
    // 485.
    SpinWheelLightController* lights = SpinWheelLightController::BuildRing(panel, kDiscY, kDiscSize / 2 + 28, 18, 34);

    GameObject* disc = MakeUi("Wheel", panel, {kDiscSize, kDiscSize}, {0, kDiscY});
    auto* discImage = disc->AddComponent<Engine::Image>();
    discImage->sprite = "Wheel/gold_disc.svg";
    discImage->preserveAspect = true;
    discImage->raycastTarget = false;

    auto* controller = layerObject->AddComponent<GoldSpinWheelController>();
    // Items are added in list order, while the angle comes from gift.Index. The order of this
    // default list must match that of wheel.spinWheelGifts, as the code later finds a gift's item
    // by its position.
    for (const SpinWheelGift& gift : GoldWheel::GetDefaultSpinWheelGifts()) {
        const float degrees = 60.0f * static_cast<float>(gift.Index);
        const float radians = degrees * 3.14159265f / 180.0f;
        // The minus sign on x makes the slots run counter-clockwise. Index 0 sits at the top, (0,
        // 285); index 1, at 60 degrees, sits up and to the left at about (-247, 142.5).
        GameObject* slot = MakeUi("Slot", disc, {170, 170}, {-kSlotRadius * std::sin(radians), kSlotRadius * std::cos(radians)});
        // Turned by the same angle as its place on the disc, so the item stands upright once the
        // disc has brought it to the top.
        Rect(slot)->localRotationZ = degrees;
        Engine::Ref<GiftItemController> item;
        switch (gift.Type) {
            case SpinWheelGiftType::Hammer: item = Rewards::Art::MakeGiftItem<HammerGiftController>(slot, "HammerGift"); break;
            case SpinWheelGiftType::Bulb: item = Rewards::Art::MakeGiftItem<BulbGiftController>(slot, "BulbGift"); break;
            case SpinWheelGiftType::Parachute: item = Rewards::Art::MakeGiftItem<ParachuteGiftController>(slot, "ParachuteGift"); break;
            default: item = Rewards::Art::MakeGiftItem<CoinGiftController>(slot, "CoinGift"); break;
        }
        item->transform()->localScale = {0.65f, 0.65f, 1};
        controller->slotItems.push_back(item);
    }
    GameObject* hub = MakeUi("Hub", panel, {150, 150}, {0, kDiscY});
    auto* hubImage = hub->AddComponent<Engine::Image>();
    hubImage->sprite = "Wheel/gold_wheel.svg";
    hubImage->raycastTarget = false;
    // Placed at 40 + 430 - 20 = 450, just below the disc's top edge at 470, so that it overlaps
    // the winning slot's side of the rim.
    GameObject* pointer = MakeUi("Pointer", panel, {120, 150}, {0, kDiscY + kDiscSize / 2 - 20});
    auto* pointerImage = pointer->AddComponent<Engine::Image>();
    pointerImage->sprite = "Wheel/pointer.svg";
    pointerImage->preserveAspect = true;
    pointerImage->raycastTarget = false;

    Engine::Button* buy = Rewards::Art::MakeButton("BuyButton", panel, {0, -520}, Rewards::Art::kCollectGreen, kBuyKey, {560, 150});

    // The success panel: the won prize, shown and collected.
    GameObject* success = MakeUi("SuccessPanel", layerObject, {760, 640}, {0, 0});
    auto* successGroup = success->AddComponent<Engine::CanvasGroup>();
    auto* card = success->AddComponent<Engine::Image>();
    card->sprite = Rewards::Art::kPanelSprite;
    card->color = Rewards::Art::kPanel;
    Engine::Text* won = MakeLabel(success, {700, 110}, {0, 220}, 72, Rewards::Art::kTextOnLight);
    LocalizedText::Bind(won, kTitleKey);

    // The four items share one spot on the card, which works because AnimateGift activates only
    // the one won.
    controller->coinGiftController = Rewards::Art::MakeGiftItem<CoinGiftController>(success, "CoinGift", {0, -10});
    controller->hammerGiftController = Rewards::Art::MakeGiftItem<HammerGiftController>(success, "HammerGift", {0, -10});
    controller->bulbGiftController = Rewards::Art::MakeGiftItem<BulbGiftController>(success, "BulbGift", {0, -10});
    controller->parachuteGiftController = Rewards::Art::MakeGiftItem<ParachuteGiftController>(success, "ParachuteGift", {0, -10});
    for (GiftItemController* item : {static_cast<GiftItemController*>(controller->coinGiftController.Get()),
                                     static_cast<GiftItemController*>(controller->hammerGiftController.Get()),
                                     static_cast<GiftItemController*>(controller->bulbGiftController.Get()),
                                     static_cast<GiftItemController*>(controller->parachuteGiftController.Get())})
        if (Engine::Text* count = item->countText.Get()) count->color = Rewards::Art::kTextOnLight;
    success->SetActive(false);

    // The link to the daily wheel is not among the refs set here; whoever builds the screen has to
    // set normalSpinWheelController for Closing to return to it.
    controller->wheelTransform = Engine::Ref<Engine::RectTransform>(Rect(disc));
    controller->canvasGroup = Engine::Ref<Engine::CanvasGroup>(layer);
    controller->spinButton = Engine::Ref<Engine::Button>(buy);
    controller->onSuccessGoldPanelCanvasGroup = Engine::Ref<Engine::CanvasGroup>(successGroup);
    controller->spinWheelLightController = Engine::Ref<SpinWheelLightController>(lights);
    controller->panelTransform = Engine::Ref<Engine::RectTransform>(Rect(panel));
    // Comes after canvasGroup is assigned, since the call does nothing while that ref is empty.
    controller->SetLayerVisible(false);
    return controller;
}

}  // namespace LexoraSpinWheel
