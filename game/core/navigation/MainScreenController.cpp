/*
 * Works through a queue of popup actions, one open popup at a time. EnqueuePopup only stores an
 * entry; ShowPopUpsAsync picks one through PickNext, awaits its action and ends once that popup is
 * open, and OnPopupClosed starts ShowPopUpsAsync again. The pick runs under queueLock_, which is
 * released before the action is awaited, so an action may itself queue popups. _seasonalShown and
 * _promoRemaining carry the policy from one pick to the next until an empty queue ends the run.
 */
#include "game/core/navigation/MainScreenController.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "game/core/navigation/ScreenNeighbours.h"

#include <algorithm>
#include <exception>

using Manager::MenuType;

namespace {

Engine::WorldLocal<std::vector<PopupInfo>> s_popupQueue;

bool Contains(const std::vector<MenuType>& ids, MenuType id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string Trim(std::string_view text) {
    const char* space = " \t\r\n\v\f";
    size_t begin = text.find_first_not_of(space);
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(space);
    return std::string(text.substr(begin, end - begin + 1));
}

// Keeps empty parts: n separators give n + 1 parts, so "a||b" yields "a", "" and "b", and an empty
// text yields one empty part. The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::vector<MenuType> ParseIdList(std::string_view field) {
    std::vector<MenuType> ids;
    if (Trim(field).empty()) return ids;
    for (std::string_view part : Split(field, ',')) {
        // "A,,B" passes over the gap silently, while "A, ,B" reaches the parser with an empty name
        // and logs a warning. Either way the other ids are kept.
        if (part.empty()) continue;
        if (auto id = Manager::ParseMenuType(Trim(part), true)) {
            ids.push_back(*id);
        } else {
            Engine::Log::Warning(std::string(MainScreenController::kUnparsedPrefix) + std::string(part) +
                                 MainScreenController::kUnparsedSuffix);
        }
    }
    return ids;
}

std::string JoinNames(const std::vector<MenuType>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += ", ";
        text += Manager::MenuTypeName(ids[i]);
    }
    return text;
}

}  // namespace

std::vector<PopupInfo>& MainScreenController::popupQueue() { return s_popupQueue.Get(); }

// The order of ids inside a list gives no priority, because TakeFirstOf scans the queue and not
// the list. With CoinPacksOfferPopUp queued before VIPSubscriptionPopUp, the coin packs come first
// although they are listed last.
MainScreenController::MainScreenController()
    : mustShowOffer{MenuType::SpinWheelScreen, MenuType::VIPSubscriptionDailyGiftPopUp},
      seasonalOffers{MenuType::ValentinesDayOfferPopUp, MenuType::HolidayOfferPopUp, MenuType::WomensDayOfferPopUp,
                     MenuType::EasterDayOfferPopUp},
      promoOffers{MenuType::Buy1Get2FreeOfferAllPopup, MenuType::FirstPurchaseOfferPopUp,
                  MenuType::VIPSubscriptionPopUp, MenuType::RemoveAdsOfferPopUp, MenuType::CoinPacksOfferPopUp} {}

void MainScreenController::EnqueuePopup(PopupAction popupAction, MenuType menuType) {
    std::lock_guard lock(queueLock_);
    popupQueue().emplace_back(std::move(popupAction), menuType);
}

bool MainScreenController::IsPopupQueueEmpty() {
    std::lock_guard lock(queueLock_);
    return popupQueue().empty();
}

void MainScreenController::OnPopupClosed() {
    Engine::Log::Info(kClosedLog);
    Engine::Tasks::Forget(ShowPopUpsAsync());
}

Engine::Task<void> MainScreenController::ShowPopUpsAsync() {
    // The controller may be destroyed while a popup's action is awaited; this reference tells the
    // coroutine afterwards whether its members may still be touched.
    Engine::Ref<MainScreenController> self(this);
    while (true) {
        std::optional<PopupInfo> next;
        {
            std::lock_guard lock(queueLock_);
            if (!popupQueue().empty()) {
                IsPopupActive = true;
                next = PickNext();
            } else {
                // Resetting here, under the same lock as the emptiness test, makes the next entry
                // queued start a new run with a fresh seasonal choice and promotional allowance.
                IsPopupActive = false;
                _seasonalShown = false;
                _promoRemaining = -1;
            }
        }
        if (!next) break;

        std::string name = Manager::MenuTypeName(next->MenuType());
        Engine::Log::InfoF(kShowingLog, name);
        std::string failure = "no action";
        bool opened = false;
        // Calling an empty std::function would throw, so an entry without an action is passed over
        // with the reason "no action".
        if (next->PopupAction()) {
            try {
                Engine::Task<bool> showing = next->PopupAction()();
                opened = co_await showing;
                failure = "not opened";
            } catch (const std::exception& e) {
                failure = e.what();
            }
        }
        if (!self) co_return;
        // Its close will call OnPopupClosed; until then the queue waits.
        if (opened) co_return;
        // A popup that did not open has no close to move the queue on: the next entry is
        // picked now, so the later popups and the home screen still show.
        Engine::Log::WarningF(kNotShownLog, name, failure);
    }

    try {
        // Reached only with an empty queue. Nothing after this await uses the object's state, so
        // self needs no further test.
        if (const auto& showHome = Manager::Neighbours().showHomeScreenAsync) {
            Engine::Task<void> showing = showHome();
            co_await showing;
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kErrorCaughtLog) + e.what());
    }
    Engine::Log::Info(kNextNotFoundLog);
}

// Example with the queue promo A, seasonal S, promo B, other X: the first pick returns S and sets
// the allowance to 1, the second returns A, brings the allowance to 0 and drops B, and the third
// returns X.
PopupInfo MainScreenController::PickNext() {
    // 1. Every must-show popup comes first.
    if (auto entry = TakeFirstOf(mustShowOffer)) return *entry;

    // Must-show picks return before this point and leave the counters alone, so the seasonal
    // choice is made by the first pick that finds no must-show entry.
    bool promotional = true;
    if (!_seasonalShown) {
        // 2. At most one seasonal offer per run; the others are dropped with it.
        _seasonalShown = true;
        if (auto entry = TakeFirstOf(seasonalOffers)) {
            DropAllOf(seasonalOffers);
            _promoRemaining = 1;
            return *entry;
        }
        _promoRemaining = 2;
    } else if (_promoRemaining < 1) {
        promotional = false;
    }

    // 3. Then a limited number of promotional offers; once used up, the rest are dropped.
    if (promotional) {
        if (auto entry = TakeFirstOf(promoOffers)) {
            // The allowance is spent only when an offer is really taken. If none is queued, it
            // stays for offers that arrive later in the run.
            if (--_promoRemaining == 0) DropAllOf(promoOffers);
            return *entry;
        }
    }

    // 4. Anything else, in order of arrival.
    auto& queue = popupQueue();
    // The queue can't be empty here: the caller checked it under the lock, and each branch above
    // that removes entries also returns.
    PopupInfo first = queue.front();
    queue.erase(queue.begin());
    return first;
}

std::optional<PopupInfo> MainScreenController::TakeFirstOf(const std::vector<MenuType>& ids) {
    auto& queue = popupQueue();
    auto found = std::find_if(queue.begin(), queue.end(),
                              [&ids](const PopupInfo& info) { return Contains(ids, info.MenuType()); });
    if (found == queue.end()) return std::nullopt;
    // Copied out before the erase, which invalidates the iterator.
    PopupInfo entry = *found;
    queue.erase(found);
    return entry;
}

void MainScreenController::DropAllOf(const std::vector<MenuType>& ids) {
    std::erase_if(popupQueue(), [&ids](const PopupInfo& info) { return Contains(ids, info.MenuType()); });
}

void MainScreenController::InitializeMenuListsFromSingleConfig(const std::string& config) {
    std::vector<std::string_view> fields = Split(config, '|');
    // Exactly two '|' are needed, and a wrong count leaves the current lists as they were. "A||B"
    // is valid and empties the seasonal list.
    if (fields.size() != 3) {
        Engine::Log::Warning(kInvalidConfigLog);
        return;
    }
    std::vector<MenuType> mustShow = ParseIdList(fields[0]);
    std::vector<MenuType> seasonal = ParseIdList(fields[1]);
    std::vector<MenuType> promos = ParseIdList(fields[2]);
    {
        // Parsing is done before the lock is taken; the three moves under it let a pick see either
        // the old lists or the new ones, not a mixture.
        std::lock_guard lock(queueLock_);
        mustShowOffer = std::move(mustShow);
        seasonalOffers = std::move(seasonal);
        promoOffers = std::move(promos);
    }
    Engine::Log::Info(kMustShowLog + JoinNames(mustShowOffer));
    Engine::Log::Info(kSeasonalLog + JoinNames(seasonalOffers));
    Engine::Log::Info(kPromoLog + JoinNames(promoOffers));
}
