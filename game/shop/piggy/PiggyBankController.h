#pragma once
// The piggy bank: a recurring timed offer. While a window is open every level end adds one
// hint price of coins to the bank, from a start amount up to a maximum; the player can buy the
// bank for the store product "...piggybank" and then receives every coin in it.
//
// The controller owns the window schedule (a window of piggy_bank_duration_time_in_hours,
// then at least piggy_bank_interval_in_days until the next), the amounts, the stored counts,
// the one-second timer, the purchase and the automatic showings of the popup (the first
// window's popup at the level end, the gameplay rotation once the bank is full, and the
// stuck player's popup on the board). The button and the popup read its state through the
// single instance.
//
// The purchase is granted by the purchase controller's grant row for the product: the stored
// content and the bought flag in the order's grant, before the store confirms, whether or not
// the popup is open. The popup's break sequence only shows it.
//
// What it hears above the shop (the level end's check, the level driver's broadcasts, the
// boosters' counts, the gameplay rotation) comes through Services(), which the composition
// installs.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/system/DateTime.h"
#include "game/core/grants/Grants.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/shop/piggy/PiggyBankRules.h"
#include "platform/store/StoreService.h"

#include <functional>
#include <optional>
#include <string>

namespace ShopOffer::PiggyBank {

class PiggyBankController : public SingletonBehaviour<PiggyBankController> {
public:
    static constexpr const char* kProductCode = "piggybank";
    static constexpr const char* PIGGY_BANK_OFFER_ACTIVATION_TIME_PREFKEY = "PiggyBankPurchasePlayerPrefKeyActivationTime";
    static constexpr const char* PIGGY_BANK_PURCHASED_PREFKEY = "lexora.piggy.purchased";
    static constexpr const char* PIGGY_BANK_MAIN_POPUP_OPEN_CONTROLLER_KEY = "PiggyBankPopUpControllerPlayerPrefKeptgmfdivsfd";
    static constexpr const char* PIGGY_BANK_POPUP_GIFT_OFFER_DAY = "piggybank.popup.gift.offer.dayasdfasfa";
    static constexpr const char* kTag = "PiggyBankController";
    static constexpr const char* kCheckLog = "{0} < {1}";
    static constexpr const char* kActiveDurationLog = "{0} isOfferInActiveDuration :{1}";
    static constexpr const char* kLastActivationLog = "{0} lastActivationTime:{1}";
    static constexpr const char* kPassedDaysLog = "{0} passed time in days :{1}";
    static constexpr const char* kIntervalLog = "{0} rc interval in days:{1}";
    static constexpr const char* kPurchasedBeforeLog = "PiggyBankController purchased before so do not resume";
    static constexpr const char* kDisabledLog = "PiggyBankController disabled";
    static constexpr const char* kNoSavedTimeLog = "PiggyBankController no saved time so started";
    static constexpr const char* kStartingLog = "PiggyBankController starting...";
    static constexpr const char* kResumingLog = "PiggyBankController resuming...";
    static constexpr const char* kEndTimeLog = "PiggyBankController ends at {0}";
    static constexpr const char* kBadEndTimeLog = "PiggyBankController stored end time unreadable: {0}";
    static constexpr const char* kStuckLog = "PiggyBank hasCoin:{0} singleRandom:{1} pickupBooster:{2} fiveMinute:{3}";
    static constexpr const char* kContentLog = "PiggyBankController content:{0} kept for the popup:{1}";

    static std::string ProductId();

    int TotalCollectedCoinCount = 0;
    int MaxCollectedCoinCount = PiggyBankRules::kDefaultMax;
    int StartCollectedCoinCount = PiggyBankRules::kDefaultStart;
    int piggyBankMaxCoinMultiplier = PiggyBankRules::kDefaultMaxMultiplier;
    int piggyBankStartCoinMultiplier = PiggyBankRules::kDefaultStartMultiplier;
    bool Active = false;
    bool CounterFlagEveryLevel = false;
    float passedTime = 0;
    int firstShowedLevelThisSession = -1;

    static Engine::Event<>& OfferEnded();
    static Engine::Event<const std::string&>& TimeCounting();
    // Set by the automatic in-game popup; one run of the application.
    static bool& popUpShowedThisSession();

    // What the controller hears and reaches above the shop; unset entries are skipped.
    struct Hooks {
        std::function<Engine::EventToken(std::function<void()>)> subscribeLevelEndCheck;
        // (daily puzzle?) for a level start and a completion.
        std::function<Engine::EventToken(std::function<void(bool daily)>)> subscribeLevelStarted;
        std::function<Engine::EventToken(std::function<void(bool daily)>)> subscribeLevelCompleted;
        std::function<Engine::EventToken(std::function<void()>)> subscribeWordFound;
        // The stuck player's conditions: coins below the lamp's price, no free lamp, no free hammer.
        std::function<bool()> coinsBelowLampPrice;
        std::function<bool()> noFreeLamp;
        std::function<bool()> noFreeHammer;
        std::function<void(Manager::MenuType)> enqueueGameplayPopup;
        std::function<void(Manager::MenuType)> removeGameplayPopup;
        // Starts the break sequence on the open piggy bank popup, if one is open.
        std::function<bool(int paidCoins)> breakOpenPopup;
    };
    static Hooks& Services();

    bool IsCurrentLevelCheckPoint() const;
    void CheckOffer();
    void StartOffer();
    void ResumeOffer();
    bool IsOfferInActiveDuration() const;
    // The stored end time; none when absent or unreadable.
    static std::optional<Engine::DateTime> GetActivationEndTime();
    static void SetActivationEndTime(Engine::DateTime endUtc);
    static void DeleteActivationTime();
    static bool IsOfferPurchased();
    static void SetOfferPurchased();
    static void DeleteOfferPurchased();
    void SetCollectedCoinCount();
    void StartTimer();
    void TimesUp();
    void DisableTimer();
    Engine::Task<void> HandleOpenPopup();
    void AddPiggyBankPopUpToGameplayPopUpStack();
    void OnSuccessBuy(const Platform::Store::Order& order);
    bool CounterEnableEveryLevel() const;
    bool TimeForPopup();
    bool IsFull() const { return PiggyBankRules::IsFull(TotalCollectedCoinCount, MaxCollectedCoinCount); }
    bool ShouldShowEventButton() const { return Active; }
    float GetSliderValue(int added = 0) const { return PiggyBankRules::SliderValue(TotalCollectedCoinCount, MaxCollectedCoinCount, added); }
    void ResetPassedTime();
    static int GetSavedDayOfYear();
    static void SetSavedDayOfYearTest(int day);
    void GetCollectableCount() const;
    void SetCollectableCountWhenOpened(int count);
    // One level's coins: adds the hint price, stores the total, and puts the popup into the
    // rotation when it became full.
    void CommitLevelEnd(int hintPrice);
    // A regular level's completion (inside its transaction): while a window is open and the
    // bank not full, the level's coins are stored with the completion, and kept for the level
    // end's button to show.
    void FillAtLevelCompletion();
    // The coins the last completion added that the button has not shown yet, and the total as
    // the button shows it until then.
    int LevelFillToShow() const { return levelFill_; }
    int ShownTotal() const { return TotalCollectedCoinCount - levelFill_; }
    void LevelFillShown() { levelFill_ = 0; }

    // The order's grant for the piggy bank: the stored content and the bought flag.
    static void AddToGrant(Lexora::Grant& grant);
    // The coins the last grant of a piggy bank order paid in this run.
    int LastPaidCoins() const { return lastPaid_; }
    void RememberPaid(int coins) { lastPaid_ = coins; }

    // The current time the controller uses (UTC).
    static Engine::DateTime NowUtc();
    static int HintPrice();
    // The fixed hint price, while no economy runs.
    static constexpr int kFallbackHintPrice = 100;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    Engine::Routine TimerRoutine(Engine::TimeSpan remaining);
    void SubscribeWordFound();
    void OnLevelStarted(bool daily);
    void OnLevelCompleted(bool daily);
    void OnWordFound();
    void OnActiveScreenChanged(Manager::MenuType menu);
    void OpenInGamePopup();

    std::optional<Engine::Coroutine> timer_;
    Engine::EventToken iapInitialized_, purchaseConfirmed_, levelEndCheck_, levelStarted_, levelCompleted_, screen_, wordFound_;
    int lastPaid_ = 0;
    int levelFill_ = 0;
};

}  // namespace ShopOffer::PiggyBank
