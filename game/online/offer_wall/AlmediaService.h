#pragma once
// The only code that talks to the offer-wall partner's SDK. It starts once per process after
// the back-end sign-in, forms the account id the partner sees, gathers the device's
// advertising identifiers in passes spread over several minutes and initialises the SDK again
// whenever that set changes; it mirrors the SDK's status into the entry gates the screens read
// (link entry, linked entry, home entry, the start-of-session quiet period, the level-end
// cadence); it hands a tap over to the SDK after a short identifier top-up and a bounded wait
// for the SDK to be ready; and it pays the link reward once, through the grant path, with its
// flag in the same step. Ids in its log lines are masked to their last four characters.

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "platform/offerwall/OfferWallSdk.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace Lexora::Almedia {

using AlmediaStatus = Platform::OfferWall::Status;
using PlacementType = Platform::OfferWall::Placement;
using AlmediaErrorCode = Platform::OfferWall::ErrorCode;
using AlmediaLogLevel = Platform::OfferWall::LogLevel;

class AlmediaService {
public:
    static constexpr bool ENABLED = true;
    static constexpr std::array<float, 6> ID_RETRY_DELAYS_SECONDS{5, 10, 20, 40, 80, 160};
    static constexpr float HANDOFF_TOPUP_BUDGET_SECONDS = 0.75f;
    static constexpr float HANDOFF_READY_TIMEOUT_SECONDS = 5.0f;
    static constexpr const char* SURFACE_HOME_BUTTON = "home_button";
    static constexpr const char* kDefaultSurface = "popup";
    static constexpr const char* kLogPrefix = "[Almedia] ";
    static constexpr const char* kRewardGrantId = "almedia_link_reward";

    static constexpr const char* kEventHomeButtonClick = "c_almedia_home_button_click";
    static constexpr const char* kEventImpression = "c_almedia_impression";
    static constexpr const char* kEventLinkClick = "c_almedia_link_click";
    static constexpr const char* kEventRpOpen = "c_almedia_rp_open";
    static constexpr const char* kEventLinkSuccess = "c_almedia_link_success";
    static constexpr const char* kEventError = "c_almedia_error";

    // What the service reaches above its module (the currency bar's coin text), and the three
    // identifier queries, which tests script (unset: the attribution service's).
    struct Hooks {
        std::function<void()> refreshCoinText;
        std::function<Engine::Task<std::string>()> vendorId, adjustId, idfv;
    };
    static Hooks& Services();

    static Engine::Task<void> BootstrapAsync(Engine::CancellationToken token);

    static AlmediaStatus Status();
    static Engine::Event<AlmediaStatus>& StatusChanged();
    static bool IsEnabled();
    static bool CanShowUnlinkedEntry();
    static bool CanShowLinkedEntry();
    static bool CanShowHomeEntry() { return CanShowUnlinkedEntry() || CanShowLinkedEntry(); }
    static bool SessionDelayElapsed();
    static void StampSessionStart();
    static bool AutoShowCadenceAllows();

    static void Engage();
    static void StartLinking(PlacementType placement);
    static void LogImpression(const std::string& surface);
    static std::string ConsumeImpressionSurface();
    static std::string& NextImpressionSurface();
    static void Teardown();

    static bool& DebugForceEligible();
    static bool& DebugSkipSessionDelay();
    static void DebugRefreshGates();
    static void ResetStatics();

    static std::string PlacementName(PlacementType placement);
    static const char* StatusName(AlmediaStatus status) { return Platform::OfferWall::StatusName(status); }
    // "<empty>" for an empty id, else an ellipsis and the last four characters.
    static std::string Mask(const std::string& id);
    static std::string AccountId();
    static bool Bootstrapped();
    // The identifier fingerprint the SDK was last initialised with; none before the first.
    static const std::optional<std::string>& InitializedFingerprint();

private:
    static Engine::Task<void> GatherIdentifiersAndInitializeAsync(Engine::CancellationToken token);
    static Engine::Task<void> RefreshIdentifiersAsync(Engine::CancellationToken token);
    static Engine::Task<void> TopUpIdentifiersAsync();
    static Engine::Task<void> PrepareForHandoffAsync();
    static Engine::Task<void> EngageAsync();
    static Engine::Task<void> StartLinkingAsync(PlacementType placement);
    static Engine::Task<void> HandleLinkCompletedAsync(std::string linkedAt);
    static bool HasCompleteIdentifierSet();
    static bool HasIdentifierRequiredByPlatform();
    static void InitializeIfIdentifiersChanged();
    static void HandleStatusChanged(AlmediaStatus status);
    static void HandleLinkCompleted(const std::string& linkedAt);
    static void HandleError(AlmediaErrorCode code, const std::string& message);
    static void HandleLog(AlmediaLogLevel level, const std::string& message);
    static void Log(const std::string& message);
    static void SendEvent(const char* name, const char* parameter, const std::string& value);
};

}  // namespace Lexora::Almedia
