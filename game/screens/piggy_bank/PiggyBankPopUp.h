#pragma once
// The piggy bank's popup: the pig with the bank's coins on a badge, a count-up of the coins the
// level ends added since the player last looked, the window's remaining time beside a small
// clock, and the buy button. When the purchase is confirmed a hammer breaks the pig and the
// coins fly to the currency bar: they were granted with the order (PiggyBankController), the
// break only shows what was stored.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/navigation/InputHolds.h"
#include "game/screens/common/ClockPopup.h"

#include <string>
#include <vector>

class CoinGiftController;
class IapButtonHandler;

namespace ShopOffer::PiggyBank {

// The hammer that breaks the pig.
class PiggyHammerController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> Hammer;
    Engine::Ref<Engine::GameObject> PiggyNormal;
    Engine::Ref<Engine::GameObject> PiggyBroken;
    float duration = 0.3f;
    float durationCount = 0.2f;

    Engine::Routine AnimatePiggyBreakCR();
    void AnimateCoinTest();

protected:
    void OnEnable() override;
};

class PiggyBankPopUp : public Popups::ClockPopup {
public:
    static constexpr const char* kCoinTag = "<sprite name=coin>";
    static constexpr const char* kCountFormat = "{0} {1}";
    static constexpr const char* kKeptCountLog = "PiggyBankPopUp kept count:{0}";
    static constexpr const char* kCompareLog = "{0} < {1}";
    static constexpr const char* kDelayLog = "delayDuration:{0}";
    static constexpr const char* kDelayForCoinLog = "delayDurationForCoin:{0}";
    static constexpr const char* kFullKey = "piggy_popup_full";
    static constexpr const char* kInfoKey = "piggy_popup_info";
    static constexpr const char* kInfoFullKey = "piggy_popup_info_full";

    std::vector<Engine::Ref<Engine::Transform>> CoinImages;
    Engine::Ref<Engine::Transform> CoinImageStart;
    Engine::Ref<Engine::Transform> CoinImageEnd;
    float delayCoins = 0.15f;
    float duration = 0.3f;
    float durationCount = 0.2f;
    Engine::Ref<Engine::Text> coinCountText;     // the count on the badge
    Engine::Ref<Engine::Text> fullText;          // "piggy_popup_full" on the badge
    Engine::Ref<Engine::Transform> coinCountBadge;
    Engine::Ref<Engine::Image> CoinCountBGImage;
    Engine::Ref<Engine::CanvasGroup> CoinCountCanvasGroup;
    std::string coinTag = kCoinTag;
    Engine::Ref<Engine::Text> infoText;
    Engine::Color emptyColor;
    Engine::Color fullColor;
    Engine::Ref<Engine::Button> claimButton;
    Engine::Ref<IapButtonHandler> claimPrice;
    Engine::Ref<Engine::GameObject> PiggyNormal;
    Engine::Ref<Engine::GameObject> PiggyBroken;
    Engine::Ref<PiggyHammerController> _piggyHammerController;
    Engine::Ref<CoinGiftController> coinGiftController;
    int TotalCollectableCountBeforeOpen = 0;

    Engine::Task<void> InitMenu() override;
    Engine::Task<bool> OpenScreen(Engine::Action onClose) override;
    Engine::Task<void> CloseScreen() override;

    // The break after a confirmed purchase: shows `paidCoins` flying to the bar.
    Engine::Routine AnimateBreakPiggyCR(int paidCoins);
    void OnSuccessBuy(int paidCoins);
    void SetCollectableCountWhenOpened(int count);
    bool IsBreaking() const { return breaking_; }

    static Engine::GameObject* BuildContent(Engine::GameObject* parent);
    static void RegisterContent();
    // The open popup of this world, if any.
    static PiggyBankPopUp* Current();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void InitPiggyBank();
    void InitInfoText();
    void ShowCount(int count);
    void ShowFullLook(bool full);
    Engine::Task<void> AnimateStartAsync();

    Manager::InputHold breakHold_{"piggy_bank_break"};
    bool breaking_ = false;
};

}  // namespace ShopOffer::PiggyBank
