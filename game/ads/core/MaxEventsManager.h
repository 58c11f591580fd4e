#pragma once
// The in-app events the game reports to the ad mediation SDK. So far only the virtual-currency
// transaction, which the game counters report; the mediation SDK itself is not part of this
// build, so the events sent are kept in order for the run (and written to the console) and
// the ad manager tells this class when the SDK has initialised.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class MaxEventsManager {
public:
    static constexpr const char* kVirtualResourceTransactionEvent = "virtual_resource_transaction";
    static constexpr const char* kValueParameter = "value";
    static constexpr const char* kResourceTypeParameter = "resource_type";
    static constexpr const char* kNotInitializedWarning = "[MaxEventsManager] MaxSdk is not initialized yet — event dropped.";

    struct InAppEvent {
        std::string name;
        std::vector<std::pair<std::string, std::string>> parameters;
    };

    // Sends "virtual_resource_transaction" with "value" (the amount as invariant text; a
    // negative amount is a spend) and, when the type is not empty, "resource_type". Before the
    // SDK has initialised the event is dropped with a warning.
    static void VirtualResourceTransaction(double value, std::string_view resourceType);

    // Set by the ad manager once the mediation SDK has initialised (this run only).
    static void SetSdkInitialized(bool initialized);
    static bool IsSdkInitialized();
    // The events sent in this run, in order.
    static const std::vector<InAppEvent>& SentEvents();
};
