#pragma once
// The gold prize wheel on the wheel screen: reached from the daily wheel's gold slot, it fades
// in over the daily wheel, turns once for each confirmed purchase of the gold spin, pays its
// prize (coins, lamps, hammers or parachutes) through a success panel and fades out back to
// the daily wheel, whose gold slot then becomes a coin slot whether a spin was bought or not.
// While open its close is the top of the back stack, so the back key and the screen's close
// button close only the gold wheel.
//
// Once the daily wheel has activated it, the object stays active (hidden at alpha 0), so a
// confirmation that arrives while it is hidden still turns it.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/rewards/items/GiftItemController.h"
#include "game/rewards/wheel/GoldWheel.h"
#include "platform/store/StoreService.h"

#include <optional>
#include <string>
#include <vector>

namespace Manager {
class BackAction;
}

namespace LexoraSpinWheel {

class NormalSpinWheelController;
class SpinWheelLightController;

class GoldSpinWheelController : public Engine::Behaviour {
public:
    static constexpr const char* kOpeningLog = "opening gold spin wheel";
    static constexpr const char* kPurchaseEvent = "c_purchase_goldspin";
    // After a paid turn is granted, before the disc moves.
    static constexpr const char* kTurnKillPoint = "gold_wheel:turning";
    static constexpr const char* kAngleLog = "angle to turn : {} gift {} {} {}";
    static constexpr const char* kRewardLog = "hediye verdik bir";
    static constexpr const char* kCloseOperationName = "CloseWheel";
    static constexpr const char* kTitleKey = "gold_wheel_title";
    static constexpr const char* kBuyKey = "gold_wheel_buy";

    GoldWheel wheel;

    Engine::Ref<Engine::RectTransform> wheelTransform;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    // The wheel's panel, fitted below the currency bar at every opening.
    Engine::Ref<Engine::RectTransform> panelTransform;
    // The item of each slot, in slot order (coin, lamp, hammer or parachute).
    std::vector<Engine::Ref<GiftItemController>> slotItems;
    // The store purchase button of the gold spin.
    Engine::Ref<Engine::Button> spinButton;
    Engine::Ref<Engine::CanvasGroup> onSuccessGoldPanelCanvasGroup;
    Engine::Ref<CoinGiftController> coinGiftController;
    Engine::Ref<HammerGiftController> hammerGiftController;
    Engine::Ref<BulbGiftController> bulbGiftController;
    Engine::Ref<ParachuteGiftController> parachuteGiftController;
    Engine::Ref<SpinWheelLightController> spinWheelLightController;
    Engine::Ref<NormalSpinWheelController> normalSpinWheelController;
    // Developer builds: the button spins without a purchase while on; off at every opening.
    bool isFree = false;

    // From the daily wheel's gold slot: fades in, takes the back entry and unblocks input.
    void OpenWheel();
    // The back entry, and the end of a reward: fades out, then the daily wheel's return.
    void CloseWheel();
    // A confirmed order: when it is the gold spin, the turn is drawn and granted under the
    // order's id at once, then the wheel turns and shows it.
    void OnSuccessBuy(const Platform::Store::Order& order);
    // The stored prize position of an order granted before its confirmation, if any.
    std::optional<size_t> GrantedPosition(const std::string& orderId) const;
    void OnClickSpinButton();
    // A turn; `orderId` is the paid order's (empty: a free turn of the developer build).
    void Spin(const std::string& orderId = {});
    // Whether an enabled gold wheel hears confirmed orders (it then grants them itself).
    static bool Listening();
    // The listening wheel, if any: a bought spin is drawn by its rules.
    static GoldSpinWheelController* ListeningWheel();

    bool IsOpen() const { return open_; }
    bool IsSpinning() const { return spinning_; }
    int LastResult() const { return lastResult_; }
    int TickCount() const { return ticks_; }

    // The gold wheel's part of the wheel screen, hidden, under `parent`.
    static GoldSpinWheelController* Build(Engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    void ResetGifts();
    void SetSpinWheelGifts();
    GiftItemController* PanelItem(SpinWheelGiftType type) const;
    Manager::BackAction CloseAction();
    Engine::Routine Opening();
    Engine::Routine RewardUser(size_t position);
    Engine::Routine AnimateGift(SpinWheelGift gift);
    Engine::Routine Closing();
    void SetLayerVisible(bool shown);

    Engine::EventToken purchaseToken_;
    Engine::Tween turn_;
    bool open_ = false;
    bool closing_ = false;
    bool spinning_ = false;
    int lastResult_ = -1;
    int lastTicked_ = 0;
    int ticks_ = 0;
};

}  // namespace LexoraSpinWheel
