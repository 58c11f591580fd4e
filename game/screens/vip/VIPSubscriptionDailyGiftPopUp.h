#pragma once
// The VIP daily gift: queued on the home screen at a start while the player holds an active
// subscription and today's gift is not yet taken. Its collect button grants the gift through
// the grant path (VIPSubscriptionController::ClaimDailyGift) and then flies what was stored to
// the currency bar and the parachute booster.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Routine.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/PopupScreenBase.h"

class CoinGiftController;
class ParachuteGiftController;

namespace VIPSubscription {

class VIPSubscriptionDailyGiftPopUp : public PopupScreenBase {
public:
    static constexpr const char* kCountFormat = "x{0}";
    static constexpr const char* kNothingDueLog = "VIPSubscription daily gift: nothing due ({0})";

    Engine::Ref<Engine::Button> CollectButton;
    Engine::Ref<Engine::Text> coinCountText;
    Engine::Ref<Engine::Text> parachuteCountText;
    Engine::Ref<CoinGiftController> coinGiftController;
    Engine::Ref<ParachuteGiftController> parachuteGiftController;
    int CoinCount = 100;
    int ParachuteCount = 100;

    Engine::Task<void> InitMenu() override;
    void Collect();
    bool IsCollecting() const { return collecting_; }

    static Engine::GameObject* BuildContent(Engine::GameObject* parent);
    static void RegisterContent();

protected:
    void Awake() override;

private:
    Engine::Routine CollectRoutine();
    Manager::InputHold collectHold_{"vip_daily_gift"};
    bool collecting_ = false;
};

}  // namespace VIPSubscription
