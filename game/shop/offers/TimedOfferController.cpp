/*
 * Carries a timed offer from the store being ready to the end of its window. The store's event
 * leads to CheckOffer, which applies the rule of the family's kind and opens the window through
 * Open; that sets Active, starts the countdown and queues the popups. The countdown or a confirmed
 * purchase ends it, and both raise OfferEnded. Goods and flags take a separate path, the grant
 * rows of AddGrantRows, which need no live controller. Recurring windows are compared in UTC,
 * dated ones by the local wall clock.
 */
#include "game/shop/offers/TimedOfferController.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/core/navigation/MainScreenController.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/time/NtpDateTime.h"
#include "game/core/util/Helpers.h"
#include "game/shop/IapCatalog.h"
#include "game/shop/IapController.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <array>

namespace Offers {
namespace {

using Engine::PlayerPrefs;

// One slot per family, indexed by FamilyId. OnEnable fills it and OnDestroy empties it, so Of
// still finds a controller that is merely disabled.
Engine::WorldLocal<std::array<Engine::Ref<TimedOfferController>, kFamilyCount>> s_controllers;
Engine::WorldLocal<bool> s_rowsAdded;

// Prefers the live game data and falls back to the saved index while no data controller exists.
int CompletedLevels() {
    if (GameDataController* data = GameDataController::instance().Get()) return data->HighestPuzzleIndex;
    return PlayerPrefs::GetInt(GameDataController::kHighestPuzzleIndexKey, 0);
}

std::string FirstProduct(const Platform::Store::Order& order) {
    return order.productIds.empty() ? std::string() : order.productIds.front();
}

// True when `product` is the last one of its family still on sale (the others bought).
bool LastOnSale(const OfferFamily& family, const OfferProduct& product) {
    // With a single flag for the family, any purchase is the last one.
    if (!family.boughtPerProduct) return true;
    // The product itself is skipped by address, so `product` must be an element of family.products
    // and not a copy. It has to be skipped because its own flag is still on its way in the grant.
    for (const OfferProduct& other : family.products)
        if (&other != &product && PlayerPrefs::GetInt(family.BoughtKeyOf(other.code), 0) != 1) return false;
    return true;
}

}  // namespace

TimedOfferController::Hooks& TimedOfferController::Services() {
    static Engine::WorldLocal<Hooks> hooks;
    return *hooks;
}

std::function<Engine::DateTime()>& TimedOfferController::Clock() {
    static Engine::WorldLocal<std::function<Engine::DateTime()>> clock;
    return *clock;
}

Engine::DateTime TimedOfferController::UtcNow() {
    // Only the ticks of an installed clock are used, relabelled as UTC with no zone conversion.
    if (const auto& clock = Clock()) return Engine::DateTime(clock().Ticks(), Engine::DateTimeKind::Utc);
    return NtpDateTime::GameUtcNow();
}

Engine::DateTime TimedOfferController::Now() {
    // The kind is dropped after the conversion, leaving a plain wall-clock reading for the date
    // rule.
    return Engine::DateTime(UtcNow().ToLocalTime().Ticks(), Engine::DateTimeKind::Unspecified);
}

TimedOfferController* TimedOfferController::Of(FamilyId id) { return (*s_controllers)[static_cast<size_t>(id)].Get(); }

// Writes into the grant and not into PlayerPrefs, so goods, flag and cleared end time are stored
// together. A family with an empty boughtKey gets its goods only.
void TimedOfferController::AddToGrant(const OfferFamily& family, const OfferProduct& product, Lexora::Grant& grant) {
    product.contents().AddTo(grant);
    if (*family.boughtKey) grant.Flag(family.BoughtKeyOf(product.code), 1);
    // A purchase that leaves nothing on sale ends a recurring window for good: its end time goes
    // with the grant (the next check then opens a fresh window, or none once bought).
    if (family.kind == WindowKind::Recurring && *family.boughtKey && LastOnSale(family, product))
        grant.Flag(family.endTimeKey, std::string());
}

void TimedOfferController::AddGrantRows() {
    if (*s_rowsAdded) return;
    *s_rowsAdded = true;
    for (const OfferFamily& family : Families()) {
        // The removal of ads is the shop's own row (it ends this offer through the shop's hooks).
        if (!*family.boughtKey) continue;
        for (const OfferProduct& product : family.products) {
            const FamilyId id = family.id;
            const std::string code = product.code;
            // The row captures the id and a copy of the code, and looks the product up when an
            // order is granted, so it holds no pointer into the family table or to a controller.
            IapController::AddGrantRow(Shop::ProductId(code), [id, code](Lexora::Grant& grant, const Platform::Store::Order&) {
                const OfferFamily& f = Family(id);
                for (const OfferProduct& p : f.products)
                    if (p.code == code) AddToGrant(f, p, grant);
            });
        }
    }
}

// familyId must have its final value by now, because it picks the slot. A second controller of the
// same family takes the slot over.
void TimedOfferController::OnEnable() {
    (*s_controllers)[static_cast<size_t>(familyId)] = Engine::Ref<TimedOfferController>(this);
    // The handlers hold a Ref and test it, so an event that arrives after the controller is
    // destroyed does nothing.
    Engine::Ref<TimedOfferController> self(this);
    tokens_.push_back(IapController::IAPSystemInitialized().Subscribe([self] {
        if (auto* c = self.Get()) c->CheckOffer();
    }));
    tokens_.push_back(IapController::PurchaseConfirmed().Subscribe([self](const Platform::Store::Order& order) {
        if (auto* c = self.Get()) c->OnSuccessBuy(order);
    }));
}

void TimedOfferController::OnDisable() { tokens_.clear(); }

void TimedOfferController::OnDestroy() {
    // Clears the slot only while it still points here; a newer controller of the family keeps its
    // place.
    auto& slot = (*s_controllers)[static_cast<size_t>(familyId)];
    if (slot.Get() == this) slot = {};
}

// Returning to the game starts a new countdown from the clock, so time spent away counts: with 600
// seconds left and 300 spent in the background, it goes on from 300.
void TimedOfferController::OnApplicationPause(bool paused) {
    if (paused) StopTimer();
    else if (Active) StartTimer();
}

bool TimedOfferController::IsBought(const OfferProduct& product) const {
    if (!*family().boughtKey) return false;
    // A per-product flag must hold 1, while the family's single flag counts by its presence,
    // whatever its value.
    return family().boughtPerProduct ? PlayerPrefs::GetInt(family().BoughtKeyOf(product.code), 0) == 1
                                     : PlayerPrefs::HasKey(family().boughtKey);
}

// Looks only at the products on sale now; with none on sale the answer is true.
bool TimedOfferController::IsAllBought() const {
    for (const OfferProduct* product : family().OnSale())
        if (!IsBought(*product)) return false;
    return true;
}

// Stays false for per-product families, whose windows are closed by IsAllBought instead.
bool TimedOfferController::IsFamilyBought() const { return !family().boughtPerProduct && *family().boughtKey && PlayerPrefs::HasKey(family().boughtKey); }

Engine::DateTime TimedOfferController::GetActivationEndTime() const {
    if (family().kind == WindowKind::Date) {
        // The last calendar day's local midnight, as an instant.
        const DateRow row = family().date();
        const Engine::DateTime end = OfferWindow::DateEnd(OfferWindow::DateStart(row.startDate), row.durationDays);
        // MinValue marks "no end" and is returned before the zone conversion, which could shift it
        // into something that no longer compares equal.
        return end == Engine::DateTime::MinValue() ? end : end.SpecifyKind(Engine::DateTimeKind::Local).ToUniversalTime();
    }
    return OfferWindow::ReadEndTime(PlayerPrefs::GetString(family().endTimeKey));
}

std::string TimedOfferController::GetRemainingTime() const {
    try {
        // Measured against windowEnd_, which Open sets, and not against the stored text.
        return Util::Helpers::ToReadableString(windowEnd_ - UtcNow());
    } catch (const std::exception& error) {
        Engine::Log::ErrorF(kRemainingErrorLog, error.what());
        return "";
    }
}

// Reads the family's row anew, so changed remote values count from the next check. Only Start and
// Resume act: Hidden and Wait leave things as they are, and a window already Active is not closed
// here.
void TimedOfferController::CheckOffer() {
    const OfferFamily& f = family();
    const int levels = CompletedLevels();
    WindowDecision decision;
    int startLevel;
    if (f.kind == WindowKind::Recurring) {
        const RecurringRow row = f.recurring();
        startLevel = row.startLevel;
        decision = OfferWindow::DecideRecurring(row, levels, IsFamilyBought(), GetActivationEndTime(), UtcNow());
        // A running window whose every product is bought has nothing left to sell.
        if (decision == WindowDecision::Resume && f.boughtPerProduct && IsAllBought()) decision = WindowDecision::Hidden;
    } else {
        const DateRow row = f.date();
        startLevel = row.startLevel;
        decision = OfferWindow::DecideDate(row, levels, IsFamilyBought(), Now());
    }
    Engine::Log::InfoF(kCheckLog, f.name, startLevel, IsFamilyBought() ? "True" : "False", ToString(decision));
    if (decision == WindowDecision::Start) StartOffer();
    else if (decision == WindowDecision::Resume) ResumeOffer();
}

void TimedOfferController::StartOffer() { Open(true); }
void TimedOfferController::ResumeOffer() { Open(false); }

// Opens the window in this run; `fresh` tells a new window from one that still runs. windowEnd_
// has to be set before StartTimer, since the countdown is computed from it.
void TimedOfferController::Open(bool fresh) {
    const OfferFamily& f = family();
    if (f.kind == WindowKind::Recurring) {
        if (fresh) {
            // A new window puts every product on sale again, so the flags of the last one are
            // removed.
            if (f.boughtPerProduct)
                for (const OfferProduct& product : f.products) PlayerPrefs::DeleteKey(f.BoughtKeyOf(product.code));
            PlayerPrefs::SetString(f.endTimeKey, OfferWindow::WriteEndTime(OfferWindow::NewEnd(f.recurring(), UtcNow())));
            PlayerPrefs::Save();
        }
        // Read back from the saved text, so this run counts down to the same end that a later
        // resume will read.
        windowEnd_ = GetActivationEndTime();
    } else {
        windowEnd_ = GetActivationEndTime();
    }
    Active = true;
    StartTimer();
    // A new window queues its popup in every family, a resumed one only where the row asks for it.
    if (fresh || f.queueOnResume) HandleOpenPopup();
    SetGameplayPopups(true);
}

// Adds the family's popups to the gameplay rotation or takes them out. Either hook may be unset,
// and then that step is skipped.
void TimedOfferController::SetGameplayPopups(bool on) {
    const OfferFamily& f = family();
    if (!f.queueInGameplay) return;
    const auto& hook = on ? Services().enqueueGameplayPopup : Services().removeGameplayPopup;
    if (!hook) return;
    // The buy-one-get-two-free offer rotates its single-product popups, each while its product is
    // on sale; the others their popup.
    if (f.gameplayPopups.empty()) hook(f.popup);
    for (const GameplayPopup& popup : f.gameplayPopups) {
        const OfferProduct* product = f.Find(Shop::ProductId(popup.code));
        // When switching on, a popup whose product is bought is removed instead: with three popups
        // and one product bought, two are queued and one is taken out. A code that matches no
        // product counts as not bought.
        if (!on || !product || !IsBought(*product)) hook(popup.type);
        else if (const auto& remove = Services().removeGameplayPopup) remove(popup.type);
    }
}

void TimedOfferController::HandleOpenPopup() {
    try {
        MainScreenController* queue = MainScreenController::instance().Get();
        if (!queue) return;
        const Manager::MenuType type = family().popup;
        // The queue runs this callback at its own time, so it captures only the menu type and
        // looks the managers up again. The close action must reach OnPopupClosed, which tells the
        // queue that its popup is gone.
        queue->EnqueuePopup(
            [type] {
                PopupScreenManager* popups = PopupScreenManager::instance().Get();
                if (!popups) return Engine::Tasks::FromResult(false);
                return popups->OpenPopup(type, Engine::Action::Named(nullptr, "OnPopupClosed", [] {
                                             if (MainScreenController* q = MainScreenController::instance().Get()) q->OnPopupClosed();
                                         }));
            },
            type);
    } catch (const std::exception& error) {
        Engine::Log::ErrorF(kEnqueueErrorLog, family().name, error.what());
    }
}

void TimedOfferController::StartTimer() {
    // Stops the running countdown first; two at once would raise TimeCounting twice a second and
    // end the window twice.
    StopTimer();
    if (!gameObject()->ActiveInHierarchy()) return;
    timer_ = StartCoroutine(TimerCoroutine());
    hasTimer_ = true;
}

void TimedOfferController::StopTimer() {
    if (hasTimer_) StopCoroutine(timer_);
    hasTimer_ = false;
}

Engine::Routine TimedOfferController::TimerCoroutine() {
    // The clock is read once; the countdown then counts frame seconds (a pause restarts it).
    Engine::TimeSpan remaining = windowEnd_ - UtcNow();
    // The value drops by whole seconds, so a remainder is rounded up: 2.5 seconds are announced as
    // 2.5, 1.5 and 0.5, and the window ends after the third wait.
    while (remaining.TotalSeconds() > 0) {
        TimeCounting.Invoke(Util::Helpers::ToReadableString(remaining));
        remaining = remaining - Engine::TimeSpan::FromSeconds(1);
        co_await Engine::WaitForSeconds{1.0f};
    }
    // Both flags are cleared before TimesUp, so listeners of OfferEnded already see the offer as
    // inactive.
    hasTimer_ = false;
    Active = false;
    TimesUp();
}

void TimedOfferController::TimesUp() {
    SetGameplayPopups(false);
    OfferEnded.Invoke();
    Engine::Log::InfoF(kTimeUpLog, OfferWindow::WriteEndTime(windowEnd_));
}

void TimedOfferController::EndOffer() {
    // Without an open window nothing happens, so a purchase confirmed after the countdown ran out
    // does not raise OfferEnded again.
    if (!Active) return;
    Active = false;
    StopTimer();
    SetGameplayPopups(false);
    OfferEnded.Invoke();
}

// Every enabled controller hears every confirmation; the lookup by the order's first product id
// lets only the family that sells it go on.
void TimedOfferController::OnSuccessBuy(const Platform::Store::Order& order) {
    const std::string productId = FirstProduct(order);
    const OfferProduct* product = family().Find(productId);
    if (!product) return;
    // Taken before OfferPurchased is raised, because a listener may close the popup and change
    // which menu is in front.
    const Manager::MenuType active = [] {
        Manager::UIManager* ui = Manager::UIManager::instance().Get();
        return ui ? ui->ActiveMenu() : Manager::MenuType::MainMenu;
    }();
    OfferPurchased.Invoke(productId);
    if (active == family().popup && *family().popupEvent) FirebaseEventController::SendFirebaseEvent(std::string(family().popupEvent));
    else if (active == Manager::MenuType::ShopScreen && *family().shopEvent) FirebaseEventController::SendFirebaseEvent(std::string(family().shopEvent));
    // The grant stored the flag (and the cleared end time) with the order; nothing left on sale
    // ends the window now, and a bought product's own popup leaves the rotation.
    if (IsFamilyBought() || (family().boughtPerProduct && IsAllBought())) EndOffer();
    else if (Active) SetGameplayPopups(true);
}

bool TimedOfferController::TimeForPopup() const {
    // Only the one family has a frequency; for the others it stays 0, which means never. With a
    // frequency of 3, five completed levels give 5 + 1 = 6 and the popup is due; six give 7 and it
    // is not.
    int frequency = 0;
    if (familyId == FamilyId::Buy1Get2Free) frequency = Lexora::FirebaseRemoteConfigController::buy_1_get_2_free_offer_frequency().Value();
    return OfferWindow::TimeForPopup(Active, CompletedLevels(), frequency);
}

}  // namespace Offers
