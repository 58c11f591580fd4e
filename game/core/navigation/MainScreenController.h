#pragma once
// The home screen's popup queue. Features greet the player on the home screen (after start-up
// or back from a level) by queueing a popup; the queue shows them one at a time, each popup's
// close showing the next, by a fixed policy: every must-show popup first, then at most one
// seasonal offer, then a limited number of promotional offers (one after a seasonal offer, two
// without), then the rest in order of arrival. When the queue is found empty the home screen
// is shown.
//
// A popup that fails to open (no content for its id, a failed opening) does not hold the queue
// up: the next entry is shown at once.

#include "engine/async/Task.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/navigation/PopupInfo.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

class MainScreenController : public SingletonBehaviour<MainScreenController> {
public:
    static constexpr const char* kShowingLog = "Gösterilecek popup: {}";
    static constexpr const char* kClosedLog = "Popup kapatıldı, sonraki popup kontrol ediliyor.";
    static constexpr const char* kErrorCaughtLog = "Hata yakalandı: ";
    static constexpr const char* kNextNotFoundLog = "Sıradaki pop-up null veya bulunamadı.";
    static constexpr const char* kNotShownLog = "Popup {} did not open ({}); showing the next one.";
    static constexpr const char* kInvalidConfigLog = "Invalid config format. Expected format: mustshow|seasonal|promos";
    static constexpr const char* kUnparsedPrefix = "Could not parse '";
    static constexpr const char* kUnparsedSuffix = "' into MenuType.";
    static constexpr const char* kMustShowLog = "MustShowOffer: ";
    static constexpr const char* kSeasonalLog = "SeasonalOffers: ";
    static constexpr const char* kPromoLog = "PromoOffers: ";

    // Set while the queue is being worked through; cleared when it is found empty. Other
    // features clear it too when they take the player elsewhere.
    bool IsPopupActive = false;

    std::vector<Manager::MenuType> mustShowOffer;
    std::vector<Manager::MenuType> seasonalOffers;
    std::vector<Manager::MenuType> promoOffers;

    MainScreenController();

    // Appends an entry; shows nothing by itself.
    void EnqueuePopup(PopupAction popupAction, Manager::MenuType menuType);
    // Shows the next popup by the policy, or, with an empty queue, ends the run and shows the
    // home screen.
    Engine::Task<void> ShowPopUpsAsync();
    // The close callback of every home-queue popup: shows the next one.
    void OnPopupClosed();
    bool IsPopupQueueEmpty();
    // Replaces the three id lists from "mustshow|seasonal|promos", each a list of id names
    // separated by ','. The game keeps the fixed lists; this is for tuning.
    void InitializeMenuListsFromSingleConfig(const std::string& config);

    // The queue as it stands, in order of arrival (class-wide: one queue for every instance).
    static std::vector<PopupInfo>& popupQueue();

private:
    // Under the lock, with a non-empty queue.
    PopupInfo PickNext();
    std::optional<PopupInfo> TakeFirstOf(const std::vector<Manager::MenuType>& ids);
    void DropAllOf(const std::vector<Manager::MenuType>& ids);

    std::mutex queueLock_;
    bool _seasonalShown = false;
    int _promoRemaining = -1;
};
