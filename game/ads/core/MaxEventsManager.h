#pragma once
// The in-app events the game reports to the ad mediation SDK, one operation per event, all
// sent through Track. An event raised before the SDK has initialised is dropped with a
// warning, never queued. The mediation SDK is a stand-in in this build: the events sent are
// kept in order for the run (and written to the console), and the ad manager tells this
// class when the SDK has initialised. Main thread only.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class MaxEventsManager {
public:
    static constexpr const char* EVENT_AD_VIEW = "ad_view";
    static constexpr const char* EVENT_AD_CLICKED = "ad_clicked";
    static constexpr const char* EVENT_LEVEL_START = "level_start";
    static constexpr const char* EVENT_LEVEL_COMPLETE = "level_complete";
    static constexpr const char* EVENT_VIRTUAL_RESOURCE_TRANSACTION = "virtual_resource_transaction";
    static constexpr const char* EVENT_TUTORIAL_COMPLETE = "tutorial_complete";
    static constexpr const char* EVENT_ENERGY_DEPLETED = "energy_depleted";
    static constexpr const char* EVENT_USE_PROP = "use_prop";
    static constexpr const char* EVENT_GAME_SHOP_ENTER = "game_shop_enter";
    static constexpr const char* EVENT_APP_OPEN = "app_open";
    static constexpr const char* EVENT_ORDER = "order";
    static constexpr const char* PARAM_VALUE = "value";
    static constexpr const char* PARAM_RESOURCE_TYPE = "resource_type";
    static constexpr const char* kVirtualResourceTransactionEvent = EVENT_VIRTUAL_RESOURCE_TRANSACTION;
    static constexpr const char* kValueParameter = PARAM_VALUE;
    static constexpr const char* kResourceTypeParameter = PARAM_RESOURCE_TYPE;
    static constexpr const char* kNotInitializedWarning = "[MaxEventsManager] MaxSdk is not initialized yet — event dropped.";

    using Parameters = std::vector<std::pair<std::string, std::string>>;
    struct InAppEvent {
        std::string name;
        Parameters parameters;
        bool operator==(const InAppEvent&) const = default;
    };

    static void AdView() { Track(EVENT_AD_VIEW); }
    static void AdClicked() { Track(EVENT_AD_CLICKED); }
    // "value" = the level number.
    static void LevelStart(int levelNumber);
    static void LevelComplete(int levelNumber);
    // "value" = the amount as invariant text (negative for a spend) and, when the type is not
    // empty, "resource_type" ("COINS", "GEMS").
    static void VirtualResourceTransaction(double value, std::string_view resourceType);
    static void TutorialComplete() { Track(EVENT_TUTORIAL_COMPLETE); }
    static void EnergyDepleted() { Track(EVENT_ENERGY_DEPLETED); }
    static void UseProp() { Track(EVENT_USE_PROP); }
    static void GameShopEnter() { Track(EVENT_GAME_SHOP_ENTER); }
    static void AppOpen() { Track(EVENT_APP_OPEN); }
    static void Order() { Track(EVENT_ORDER); }
    // The common sender.
    static void Track(std::string_view eventName, const Parameters& parameters = {});

    // Set by the ad manager once the mediation SDK has initialised (this run only).
    static void SetSdkInitialized(bool initialized);
    static bool IsSdkInitialized();
    // The events sent in this run, in order.
    static const std::vector<InAppEvent>& SentEvents();
};
