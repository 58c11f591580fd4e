/*
 * Runs the piggy bank offer: a window in which finished levels add coins to a stored bank that one
 * purchase pays out. CheckOffer decides whether to start or resume the window, and a timer or the
 * purchase ends it through TimesUp. The bank lives in local data, with TotalCollectedCoinCount as
 * this run's copy, so each change to one has to reach the other. While the bank is full, a second
 * counter watches for a player who finds no word for some time and opens the popup during play.
 * The amounts follow from the hint price.
 */
#include "game/shop/piggy/PiggyBankController.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/EconomyController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/time/NtpDateTime.h"
#include "game/core/util/Helpers.h"
#include "game/shop/IapCatalog.h"
#include "game/shop/IapController.h"
#include "game/shop/piggy/PiggyBankLocalDataController.h"

#include <fmt/format.h>

#include <algorithm>

namespace ShopOffer::PiggyBank {
namespace {

using Engine::PlayerPrefs;
using Remote = Lexora::FirebaseRemoteConfigController;

// The events and hooks belong to the world and not to a controller, so views can subscribe before
// one exists and stay subscribed after it is gone.
Engine::WorldLocal<Engine::Event<>> s_offerEnded;
Engine::WorldLocal<Engine::Event<const std::string&>> s_timeCounting;
Engine::WorldLocal<PiggyBankController::Hooks> s_hooks;
// One run of the application; a world is one run.
Engine::WorldLocal<bool> s_popUpShowedThisSession;

int CompletedLevels() {
    GameDataController* data = GameDataController::instance().Get();
    return data ? data->HighestPuzzleIndex : PlayerPrefs::GetInt(GameDataController::kHighestPuzzleIndexKey, 0);
}

std::string FirstProduct(const Platform::Store::Order& order) { return order.productIds.empty() ? std::string() : order.productIds.front(); }

Engine::Task<bool> OpenPopup(Engine::Action onClose) {
    PopupScreenManager* popups = PopupScreenManager::instance().Get();
    // A false result tells the caller, such as the level end's queue, that no popup was opened.
    if (!popups) return Engine::Tasks::FromResult(false);
    return popups->OpenPopup(Manager::MenuType::PiggyBankPopUp, std::move(onClose));
}

}  // namespace

std::string PiggyBankController::ProductId() { return Shop::ProductId(kProductCode); }

Engine::Event<>& PiggyBankController::OfferEnded() { return *s_offerEnded; }
Engine::Event<const std::string&>& PiggyBankController::TimeCounting() { return *s_timeCounting; }
bool& PiggyBankController::popUpShowedThisSession() { return *s_popUpShowedThisSession; }
PiggyBankController::Hooks& PiggyBankController::Services() { return *s_hooks; }

Engine::DateTime PiggyBankController::NowUtc() { return NtpDateTime::GameUtcNow(); }

// The unit of the bank: its start and maximum amounts are worked out from this price, and each
// filled level adds it once.
int PiggyBankController::HintPrice() {
    auto economy = Lexora::Economy::EconomyController::instance();
    return economy ? economy->HintPrice() : kFallbackHintPrice;
}

void PiggyBankController::Awake() { SingletonBehaviour<PiggyBankController>::Awake(); }

void PiggyBankController::OnEnable() {
    Engine::Ref<PiggyBankController> self(this);
    // Wraps a handler so that it runs only while the controller still exists, and passes the
    // event's arguments on.
    auto with = [self](auto call) {
        return [self, call](auto&&... args) {
            if (PiggyBankController* piggy = self.Get()) call(*piggy, args...);
        };
    };
    iapInitialized_ = IapController::IAPSystemInitialized().Subscribe(with([](PiggyBankController& p) { p.CheckOffer(); }));
    purchaseConfirmed_ = IapController::PurchaseConfirmed().Subscribe(
        with([](PiggyBankController& p, const Platform::Store::Order& order) { p.OnSuccessBuy(order); }));
    // These hooks are read here only, so one installed later is not used until the next enable.
    // Each is optional.
    const Hooks& hooks = Services();
    if (hooks.subscribeLevelEndCheck)
        levelEndCheck_ = hooks.subscribeLevelEndCheck(with([](PiggyBankController& p) {
            // Away from the exact start level a level end does not check the offer; the store's
            // initialization event does that instead.
            if (!p.IsCurrentLevelCheckPoint()) return;
            const bool wasOpen = p.Active;
            p.CheckOffer();
            // The level whose end opens the window puts its coins in at once: its completion
            // found no window to fill.
            if (!wasOpen && p.Active) p.FillAtLevelCompletion();
        }));
    if (hooks.subscribeLevelStarted) levelStarted_ = hooks.subscribeLevelStarted(with([](PiggyBankController& p, bool daily) { p.OnLevelStarted(daily); }));
    if (hooks.subscribeLevelCompleted)
        levelCompleted_ = hooks.subscribeLevelCompleted(with([](PiggyBankController& p, bool daily) { p.OnLevelCompleted(daily); }));
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get())
        screen_ = ui->ActiveScreenChanged().Subscribe(with([](PiggyBankController& p, Manager::MenuType menu) { p.OnActiveScreenChanged(menu); }));
}

// Dropping the tokens ends the subscriptions. The window itself stays as it is: Active and the
// stored end time are not touched.
void PiggyBankController::OnDisable() {
    iapInitialized_ = {};
    purchaseConfirmed_ = {};
    levelEndCheck_ = {};
    levelStarted_ = {};
    levelCompleted_ = {};
    screen_ = {};
    wordFound_ = {};
    CounterFlagEveryLevel = false;
}

// Equality is meant: with a start level of 20 this holds at 20 completed levels and no longer at
// 21.
bool PiggyBankController::IsCurrentLevelCheckPoint() const { return CompletedLevels() == Remote::PiggyBankStartLevel().Value(); }

// Below the start level it returns before any amount or window is touched.
void PiggyBankController::CheckOffer() {
    const int completed = CompletedLevels();
    const int startLevel = Remote::PiggyBankStartLevel().Value();
    Engine::Log::InfoF(kCheckLog, completed, startLevel);
    if (completed < startLevel) return;
    // Must come before the window is opened, because StartOffer puts StartCollectedCoinCount into
    // the bank.
    const PiggyBankRules::Amounts amounts = PiggyBankRules::AmountsFor(HintPrice(), piggyBankMaxCoinMultiplier, piggyBankStartCoinMultiplier);
    MaxCollectedCoinCount = amounts.max;
    StartCollectedCoinCount = amounts.start;

    const std::optional<Engine::DateTime> end = GetActivationEndTime();
    const Engine::DateTime now = NowUtc();
    const int interval = Remote::PiggyBankInvervalInDays().Value();
    Engine::Log::InfoF(kActiveDurationLog, kTag, IsOfferInActiveDuration());
    if (end) {
        Engine::Log::InfoF(kLastActivationLog, kTag, end->ToString("o"));
        // Negative while the window still runs: an end 12 hours ahead is logged as -0.5.
        Engine::Log::InfoF(kPassedDaysLog, kTag, (now - *end).TotalDays());
        Engine::Log::InfoF(kIntervalLog, kTag, interval);
    }
    switch (PiggyBankRules::Decide(now, end, IsOfferPurchased(), interval)) {
        case PiggyBankRules::Window::PurchasedInWindow: Engine::Log::Info(kPurchasedBeforeLog); break;
        case PiggyBankRules::Window::Resume: ResumeOffer(); break;
        case PiggyBankRules::Window::Start:
            if (!end) Engine::Log::Info(kNoSavedTimeLog);
            StartOffer();
            break;
        case PiggyBankRules::Window::Wait: Engine::Log::Info(kDisabledLog); break;
    }
    // Words are listened to only while a window is open. A repeated check replaces the old
    // subscription, so a word is not counted twice.
    if (Active) {
        SubscribeWordFound();
        CounterFlagEveryLevel = CounterEnableEveryLevel();
    }
}

// Fills the bank, clears the old purchase and stores a new end. The order matters: the stored
// count is written before it is read back into this run's copy, and the end time before
// StartTimer, which takes its remaining time from it.
void PiggyBankController::StartOffer() {
    Engine::Log::Info(kStartingLog);
    Active = true;
    PiggyBankLocalDataController::SetCollectedCoinCount(StartCollectedCoinCount);
    PiggyBankLocalDataController::SetCollectedCoinCountWhenOpened(StartCollectedCoinCount);
    SetCollectedCoinCount();
    Engine::Tasks::Forget(HandleOpenPopup());
    // The flag of an earlier window would otherwise make the next check take this new one as
    // already bought.
    DeleteOfferPurchased();
    SetActivationEndTime(NowUtc().AddHours(Remote::PiggyBankDurationTimeInHours().Value()));
    PlayerPrefs::Save();
    StartTimer();
    // A bank can be full from its first moment; CommitLevelEnd queues the popup only on the step
    // from not full to full.
    if (IsFull()) AddPiggyBankPopUpToGameplayPopUpStack();
}

void PiggyBankController::ResumeOffer() {
    Engine::Log::Info(kResumingLog);
    Active = true;
    SetCollectedCoinCount();
    StartTimer();
    // The gameplay stack is filled anew in each run, so a bank that was full before has to be
    // queued again here.
    if (IsFull()) AddPiggyBankPopUpToGameplayPopUpStack();
}

bool PiggyBankController::IsOfferInActiveDuration() const {
    const std::optional<Engine::DateTime> end = GetActivationEndTime();
    // Strict: at the end instant itself the window is over.
    return end && NowUtc() < *end;
}

// Gives the end in UTC, or none when the text is empty or cannot be parsed; the latter is also
// logged.
std::optional<Engine::DateTime> PiggyBankController::GetActivationEndTime() {
    const std::string text = PlayerPrefs::GetString(PIGGY_BANK_OFFER_ACTIVATION_TIME_PREFKEY, "");
    if (text.empty()) return std::nullopt;
    std::optional<Engine::DateTime> parsed = Engine::DateTime::TryParse(text);
    if (!parsed) {
        Engine::Log::InfoF(kBadEndTimeLog, text);
        return std::nullopt;
    }
    // Local times are converted, all others only labelled: a text read as 10:00 without a zone
    // counts as 10:00 UTC.
    return parsed->Kind() == Engine::DateTimeKind::Local ? parsed->ToUniversalTime() : parsed->SpecifyKind(Engine::DateTimeKind::Utc);
}

void PiggyBankController::SetActivationEndTime(Engine::DateTime endUtc) {
    PlayerPrefs::SetString(PIGGY_BANK_OFFER_ACTIVATION_TIME_PREFKEY, endUtc.SpecifyKind(Engine::DateTimeKind::Utc).ToString("o"));
}

// Leaves an empty text in place of the key; GetActivationEndTime reads that as none.
void PiggyBankController::DeleteActivationTime() { PlayerPrefs::SetString(PIGGY_BANK_OFFER_ACTIVATION_TIME_PREFKEY, ""); }

// Only presence counts, so the flag is taken back by deleting the key and not by storing 0.
bool PiggyBankController::IsOfferPurchased() { return PlayerPrefs::HasKey(PIGGY_BANK_PURCHASED_PREFKEY); }
void PiggyBankController::SetOfferPurchased() { PlayerPrefs::SetInt(PIGGY_BANK_PURCHASED_PREFKEY, 1); }
void PiggyBankController::DeleteOfferPurchased() { PlayerPrefs::DeleteKey(PIGGY_BANK_PURCHASED_PREFKEY); }

void PiggyBankController::SetCollectedCoinCount() { TotalCollectedCoinCount = PiggyBankLocalDataController::GetCollectedCoinCount(); }

void PiggyBankController::StartTimer() {
    if (timer_) StopCoroutine(*timer_);
    timer_.reset();
    const std::optional<Engine::DateTime> end = GetActivationEndTime();
    // Without a readable end the remaining time is zero, and the routine ends the window at once.
    const Engine::TimeSpan remaining = end ? *end - NowUtc() : Engine::TimeSpan();
    timer_ = StartCoroutine(TimerRoutine(remaining));
}

Engine::Routine PiggyBankController::TimerRoutine(Engine::TimeSpan remaining) {
    // The clock is not read again inside the loop; each real second takes one off, whatever the
    // game's time scale. A pause cancels the routine, and StartTimer then measures anew.
    while (remaining.TotalSeconds() > 0) {
        TimeCounting().Invoke(Util::Helpers::ToReadableString(remaining));
        remaining -= Engine::TimeSpan::FromSeconds(1);
        co_await Engine::WaitForSecondsRealtime{1.0f};
    }
    if (const auto end = GetActivationEndTime()) Engine::Log::InfoF(kEndTimeLog, end->ToString("o"));
    timer_.reset();  // ending now: nothing left to stop
    TimesUp();
}

void PiggyBankController::TimesUp() {
    // A window ends once: by its timer or by its purchase, whichever comes first.
    if (timer_) StopCoroutine(*timer_);
    timer_.reset();
    // Whichever ending comes second stops here, so OfferEnded is raised once per window. Active is
    // cleared before the event, so listeners see the window closed.
    if (!Active) return;
    Active = false;
    if (const auto& remove = Services().removeGameplayPopup) remove(Manager::MenuType::PiggyBankPopUp);
    OfferEnded().Invoke();
    DisableTimer();
}

// Stops the watch for a stuck player, not the window's countdown, which TimesUp has already
// stopped.
void PiggyBankController::DisableTimer() {
    wordFound_ = {};
    CounterFlagEveryLevel = false;
}

void PiggyBankController::OnApplicationPause(bool paused) {
    if (paused) {
        if (timer_) StopCoroutine(*timer_);
        timer_.reset();
    } else if (Active) {
        // Measures from the stored end again, so time in the background counts; if the end passed
        // meanwhile, the window closes now.
        StartTimer();
    }
}

Engine::Task<void> PiggyBankController::HandleOpenPopup() {
    // The key is saved, so this announcement is made at most once for a player, not once per
    // window, unless the key is removed.
    if (PlayerPrefs::GetInt(PIGGY_BANK_MAIN_POPUP_OPEN_CONTROLLER_KEY, 0) != 0) co_return;
    PlayerPrefs::SetInt(PIGGY_BANK_MAIN_POPUP_OPEN_CONTROLLER_KEY, 1);
    LevelEndScreenController* queue = LevelEndScreenController::instance().Get();
    if (!queue) co_return;
    // Over the level end, into its popup queue, which it works through after its reveal (the
    // queue running already or still to come, as the rate popup's entry). Running the queue
    // from here instead would show the others early and never this one.
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    if (queue->IsPopupActive || (ui && ui->ActiveMenu() == Manager::MenuType::LevelEnd)) {
        queue->EnqueuePopup(
            [] {
                return OpenPopup(Engine::Action::Named(LevelEndScreenController::instance().Get(), "OnPopupClosed", [] {
                    if (LevelEndScreenController* q = LevelEndScreenController::instance().Get()) q->OnPopupClosed();
                }));
            },
            1);
    }
}

void PiggyBankController::AddPiggyBankPopUpToGameplayPopUpStack() {
    if (const auto& enqueue = Services().enqueueGameplayPopup) enqueue(Manager::MenuType::PiggyBankPopUp);
}

void PiggyBankController::AddToGrant(Lexora::Grant& grant) {
    // The content is emptied with the payment, so a bank bought again (a popup still in the
    // rotation, an order delivered twice under two ids) never pays an old total a second time.
    const int content = std::max(0, PiggyBankLocalDataController::GetCollectedCoinCount());
    // The three entries travel in one grant: a bank of 450 pays 450 coins, marks the offer as
    // bought and leaves 0 stored. A negative count pays 0.
    grant.Coins(content).Flag(PIGGY_BANK_PURCHASED_PREFKEY, 1).Flag(PiggyBankLocalDataController::Daily_EVENT_COLLECTABLE_COUNT, 0);
    // Kept because the stored count is 0 once the grant is applied, while OnSuccessBuy still needs
    // the amount for the popup. Without a live controller the coins are granted all the same.
    if (PiggyBankController* piggy = instance().Get()) piggy->RememberPaid(content);
}

// Only the order's first product is looked at. The popup is served before SetCollectedCoinCount,
// because the fallback amount is this run's old total, which that call overwrites with the emptied
// bank.
void PiggyBankController::OnSuccessBuy(const Platform::Store::Order& order) {
    if (FirstProduct(order) != ProductId()) return;
    // The coins were granted with the order; the popup, when open, shows them.
    if (const auto& breakPopup = Services().breakOpenPopup) breakPopup(lastPaid_ > 0 ? lastPaid_ : TotalCollectedCoinCount);
    // The grant carries the same flag; setting it again changes nothing.
    SetOfferPurchased();
    // The grant emptied the stored bank; the run's bank is that one from now on.
    SetCollectedCoinCount();
    TimesUp();
}

void PiggyBankController::SubscribeWordFound() {
    if (!Services().subscribeWordFound) return;
    Engine::Ref<PiggyBankController> self(this);
    // Assigning the new token releases the one before it.
    wordFound_ = Services().subscribeWordFound([self] {
        if (PiggyBankController* piggy = self.Get()) piggy->OnWordFound();
    });
}

// Decides whether the popup may open by itself during play: once per run, with a full bank, and
// only when all four conditions below hold. A missing hook counts as false and so keeps the popup
// back.
bool PiggyBankController::CounterEnableEveryLevel() const {
    if (popUpShowedThisSession() || !IsFull()) return false;
    const Hooks& hooks = Services();
    // True when the hook reports too few coins for a lamp, the reverse of what the variable's name
    // suggests.
    const bool hasCoin = hooks.coinsBelowLampPrice && hooks.coinsBelowLampPrice();
    const bool singleRandom = hooks.noFreeLamp && hooks.noFreeLamp();
    const bool pickup = hooks.noFreeHammer && hooks.noFreeHammer();
    // Without a saved popup day the time since startup does not matter; with one, the interval has
    // to pass first. An interval of 5 minutes asks for 5 * 60 = 300 seconds.
    const bool fiveMinute = !PlayerPrefs::HasKey(PIGGY_BANK_POPUP_GIFT_OFFER_DAY) ||
                            Engine::Time::realtimeSinceStartup() >= Remote::piggy_bank_popup_ingame_minute_interval().Value() * 60.0;
    Engine::Log::InfoF(kStuckLog, hasCoin, singleRandom, pickup, fiveMinute);
    return hasCoin && singleRandom && pickup && fiveMinute;
}

void PiggyBankController::OnActiveScreenChanged(Manager::MenuType menu) {
    if (!IsFull()) return;
    // Entering gameplay weighs the conditions anew; any other screen stops the counter.
    CounterFlagEveryLevel = menu == Manager::MenuType::Gameplay ? CounterEnableEveryLevel() : false;
}

void PiggyBankController::OnLevelStarted(bool daily) {
    LevelFillShown();  // a level end that did not show its fill shows nothing of it later
    // Daily levels do not restart the wait, and a counter that is off stays off here.
    if (daily || !IsFull() || !CounterFlagEveryLevel) return;
    ResetPassedTime();
}

void PiggyBankController::OnWordFound() {
    if (!IsFull()) return;
    // Each word found starts the wait over, so the popup comes only after a full interval without
    // one.
    ResetPassedTime();
}

// Stops the counter between levels; the coins are added by FillAtLevelCompletion.
void PiggyBankController::OnLevelCompleted(bool) {
    CounterFlagEveryLevel = false;
    passedTime = 0;
}

void PiggyBankController::ResetPassedTime() {
    // The conditions are tested again at each reset, since coins or free boosters may have changed
    // meanwhile.
    CounterFlagEveryLevel = CounterEnableEveryLevel();
    passedTime = 0;
}

void PiggyBankController::Update() {
    if (!IsFull() || !CounterFlagEveryLevel) return;
    passedTime += Engine::Time::deltaTime();
    // Strictly more than the interval: with 20 seconds, the first frame that takes the sum past 20
    // opens the popup.
    if (passedTime > static_cast<float>(Remote::piggy_bank_popup_ingame_second_interval().Value())) OpenInGamePopup();
}

void PiggyBankController::OpenInGamePopup() {
    // Cleared first, so the next Update does not open a second popup.
    CounterFlagEveryLevel = false;
    Engine::Tasks::Forget(OpenPopup({}));
    // Saving the day also switches on the minutes-since-startup condition in
    // CounterEnableEveryLevel, which tests whether this key exists.
    PlayerPrefs::SetInt(PIGGY_BANK_POPUP_GIFT_OFFER_DAY, NowUtc().ToLocalTime().DayOfYear());
    popUpShowedThisSession() = true;
}

bool PiggyBankController::TimeForPopup() {
    return PiggyBankRules::TimeForPopup(Active, IsFull(), CompletedLevels(), firstShowedLevelThisSession,
                                        Remote::PiggyBankOfferFrequency().Value());
}

// -5 cannot be a day of the year, so it stands for "none saved".
int PiggyBankController::GetSavedDayOfYear() { return PlayerPrefs::GetInt(PIGGY_BANK_POPUP_GIFT_OFFER_DAY, -5); }
void PiggyBankController::SetSavedDayOfYearTest(int day) { PlayerPrefs::SetInt(PIGGY_BANK_POPUP_GIFT_OFFER_DAY, day); }

// Returns nothing: it writes the stored count and the count at opening to the log.
void PiggyBankController::GetCollectableCount() const {
    Engine::Log::InfoF(kContentLog, PiggyBankLocalDataController::GetCollectedCoinCount(),
                       PiggyBankLocalDataController::GetCollectedCoinCountWhenOpened());
}

void PiggyBankController::SetCollectableCountWhenOpened(int count) {
    PiggyBankLocalDataController::SetCollectedCoinCountWhenOpened(count);
    GetCollectableCount();
}

// Adds to this run's total and stores the sum, so the total must match the stored bank beforehand:
// 180 with a price of 20 is saved as 200. The sum is not capped here.
void PiggyBankController::CommitLevelEnd(int hintPrice) {
    const bool wasFull = IsFull();
    TotalCollectedCoinCount += hintPrice;
    PiggyBankLocalDataController::SetCollectedCoinCount(TotalCollectedCoinCount);
    PlayerPrefs::Save();
    // Compares before and after, so the popup is queued once, by the level that fills the bank.
    if (!wasFull && IsFull()) AddPiggyBankPopUpToGameplayPopUpStack();
}

void PiggyBankController::FillAtLevelCompletion() {
    // A closed window or a full bank takes no more coins, and levelFill_ then keeps its value.
    if (!Active || IsFull()) return;
    const int added = HintPrice();
    CommitLevelEnd(added);
    // Remembers what this level added, so that the level end can show it.
    levelFill_ = added;
}

}  // namespace ShopOffer::PiggyBank
