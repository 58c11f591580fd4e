/*
 * Drives the partner SDK from sign-in to reward over one ServiceState per world. Bootstrap waits
 * for authentication, forms the account id, subscribes to the SDK and only then starts the
 * identifier passes, because the fingerprint includes the account id and the handlers must be in
 * place before the first Initialize. The passes and a tap's top-up both end in
 * InitializeIfIdentifiersChanged, which leaves the SDK alone when the set is unchanged. Events
 * come back through the Handle methods, which log, pass the status on or pay the reward. The gates
 * store no answer and work it out at each call.
 */
#include "game/online/offer_wall/AlmediaService.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/api/facade/ApiUtil.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/online/backend_services/AuthService.h"
#include "game/online/backend_services/TarvoApi.h"
#include "game/online/offer_wall/AlmediaKeys.h"
#include "game/online/offer_wall/AlmediaPopupScheduler.h"
#include "game/online/offer_wall/AlmediaRemoteConfig.h"
#include "game/telemetry/analytics/FirebaseEventController.h"
#include "game/telemetry/attribution/TarvoAdjustService.h"

#include <fmt/format.h>

namespace Lexora::Almedia {
namespace {

using Platform::OfferWall::OfferWallSdk;

// One pass at once and one after each delay: six delays give seven passes, with 5 + 10 + 20 + 40 +
// 80 + 160 = 315 seconds of waiting between the first and the last.
constexpr int kPasses = static_cast<int>(AlmediaService::ID_RETRY_DELAYS_SECONDS.size()) + 1;

// One set per world: tests make many worlds in one process, and each starts afresh.
struct ServiceState {
    bool bootstrapped = false;
    // Unset until first stored. Readers go through Text, so an unset id and an empty answer count
    // the same.
    std::optional<std::string> accountId, gaid, adjustDeviceId, idfv;
    // Unset means Initialize has not been called since start or reset, which also makes the first
    // comparison with a fingerprint fail.
    std::optional<std::string> initializedFingerprint;
    // Seconds on the realtime clock, not a calendar time.
    double sessionStartTime = 0;
    Engine::CancellationToken lifetimeToken;
    // Kept only for the "old -> new" log line; the gates ask the SDK itself.
    AlmediaStatus lastStatus = AlmediaStatus::NotInitialized;
    bool debugForceEligible = false;
    bool debugSkipSessionDelay = false;
    std::string nextImpressionSurface = AlmediaService::kDefaultSurface;
    Engine::Event<AlmediaStatus> statusChanged;
    // True while the four SDK handlers are attached, so Teardown knows whether there is anything
    // to remove.
    bool subscribed = false;
    AlmediaService::Hooks hooks;
};

Engine::WorldLocal<ServiceState> s_state;

ServiceState& State() { return s_state.Get(); }

const std::string& Text(const std::optional<std::string>& value) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string empty;
    return value ? *value : empty;
}

std::string IdentifierLine() {
    ServiceState& s = State();
    return "gaid=" + AlmediaService::Mask(Text(s.gaid)) + ", adjust=" + AlmediaService::Mask(Text(s.adjustDeviceId)) +
           ", idfv=" + AlmediaService::Mask(Text(s.idfv)) + ".";
}

// Waits a frame at a time while `waiting` holds, until `seconds` of real time have passed (no
// limit when negative) or the token is cancelled; never throws for either.
Engine::Task<void> WaitWhileFor(std::function<bool()> waiting, double seconds, Engine::CancellationToken token) {
    const double deadline = Engine::Time::realtimeSinceStartup() + seconds;
    // The condition is tested before the first frame wait, so one that is already settled costs no
    // frame. The caller is not told why the wait ended and must test the token or the condition
    // again.
    while (waiting() && !token.IsCancellationRequested()) {
        if (seconds >= 0 && Engine::Time::realtimeSinceStartup() >= deadline) co_return;
        co_await Engine::Tasks::NextFrame();
    }
}

// Unsubscribes by identity, so the handlers can be taken off without tokens.
const void* const kHandlerOwner = &s_state;

}  // namespace

AlmediaService::Hooks& AlmediaService::Services() { return State().hooks; }

void AlmediaService::Log(const std::string& message) { Engine::Log::Info(kLogPrefix + message); }

std::string AlmediaService::Mask(const std::string& id) {
    // An id of four characters or fewer appears whole after the ellipsis; "abcd1234" shows as the
    // ellipsis and "1234".
    if (id.empty()) return "<empty>";
    return "\xE2\x80\xA6" + (id.size() <= 4 ? id : id.substr(id.size() - 4));
}

std::string AlmediaService::PlacementName(PlacementType placement) {
    switch (placement) {
        case PlacementType::RewardHub: return "reward_hub";
        case PlacementType::Banner: return "banner";
        default: return "popup";
    }
}

std::string AlmediaService::AccountId() { return Text(State().accountId); }
bool AlmediaService::Bootstrapped() { return State().bootstrapped; }
const std::optional<std::string>& AlmediaService::InitializedFingerprint() { return State().initializedFingerprint; }

void AlmediaService::SendEvent(const char* name, const char* parameter, const std::string& value) {
    // A null parameter name sends the bare event, and value is then ignored.
    if (!parameter) {
        FirebaseEventController::SendFirebaseEvent(std::string(name));
        return;
    }
    FirebaseEventController::SendFirebaseEvent(std::string(name), {Platform::AnalyticsParameter(parameter, value)});
}

// --- gates ---

AlmediaStatus AlmediaService::Status() {
    if (!ENABLED) return AlmediaStatus::NotInitialized;
    return OfferWallSdk::Instance().CurrentStatus();
}

Engine::Event<AlmediaStatus>& AlmediaService::StatusChanged() { return State().statusChanged; }

bool AlmediaService::IsEnabled() { return ENABLED && AlmediaIntegrationKeys::IsConfigured(); }

bool AlmediaService::CanShowUnlinkedEntry() {
    if (!ENABLED) return false;
    // The debug flag stands in for the Eligible status only; unlinked_active must still be on for
    // the entry to show.
    if (!State().debugForceEligible && Status() != AlmediaStatus::Eligible) return false;
    return AlmediaRemoteConfig::Current().UnlinkedActive;
}

bool AlmediaService::CanShowLinkedEntry() {
    return ENABLED && Status() == AlmediaStatus::Linked && AlmediaRemoteConfig::Current().LinkedActive;
}

bool AlmediaService::SessionDelayElapsed() {
    if (State().debugSkipSessionDelay) return true;
    const int minutes = AlmediaRemoteConfig::Current().SessionDelayMinutes;
    if (minutes <= 0) return true;
    // With a setting of 3 this turns true 180 seconds after the stamp. Before StampSessionStart
    // has run the start is 0, so the delay counts from the clock's own zero.
    return (Engine::Time::realtimeSinceStartup() - State().sessionStartTime) / 60.0 >= minutes;
}

void AlmediaService::StampSessionStart() { State().sessionStartTime = Engine::Time::realtimeSinceStartup(); }

// Decides on timing alone: neither the SDK status nor unlinked_active is looked at here, as
// CanShowUnlinkedEntry covers those. Settings and stored state are loaded afresh, so a show
// recorded a moment ago counts.
bool AlmediaService::AutoShowCadenceAllows() {
    const AlmediaPopupScheduler::Config config = AlmediaPopupScheduler::FromRemoteConfig(AlmediaRemoteConfig::Current());
    const AlmediaPopupScheduler::State state = AlmediaPopupScheduler::LoadState();
    const Engine::DateTime now = AlmediaDebugClock::Now();
    const int level = AlmediaLevel::Completed();
    return AlmediaPopupScheduler::ShouldAutoShow(config, state, now, level, SessionDelayElapsed());
}

std::string& AlmediaService::NextImpressionSurface() { return State().nextImpressionSurface; }

// A one-shot label: after "home_button" is written through NextImpressionSurface, the first call
// returns it and the next returns "popup" again. Calling this twice for one impression would lose
// the label.
std::string AlmediaService::ConsumeImpressionSurface() {
    std::string surface = State().nextImpressionSurface;
    State().nextImpressionSurface = kDefaultSurface;
    return surface;
}

void AlmediaService::LogImpression(const std::string& surface) {
    Log("Popup impression; surface=" + surface + ".");
    SendEvent(kEventImpression, "type", surface);
}

bool& AlmediaService::DebugForceEligible() { return State().debugForceEligible; }
bool& AlmediaService::DebugSkipSessionDelay() { return State().debugSkipSessionDelay; }

// Sends the present status to the listeners again, so that they can re-read the gates after a
// debug flag changed although the SDK reported nothing new.
void AlmediaService::DebugRefreshGates() {
    if (State().statusChanged.HasHandlers()) State().statusChanged.Invoke(Status());
}

void AlmediaService::ResetStatics() {
    // The wiring's hooks and the SDK subscriptions outlive a reset.
    ServiceState& s = State();
    // Lets BootstrapAsync run again; while this is set it returns at once.
    s.bootstrapped = false;
    s.accountId.reset();
    s.gaid.reset();
    s.adjustDeviceId.reset();
    s.idfv.reset();
    // Without this, a new start with the same identifiers would match the old fingerprint and skip
    // Initialize.
    s.initializedFingerprint.reset();
    s.sessionStartTime = 0;
    s.lifetimeToken = {};
    s.lastStatus = AlmediaStatus::NotInitialized;
    s.debugForceEligible = false;
    s.debugSkipSessionDelay = false;
    s.nextImpressionSurface = kDefaultSurface;
    s.statusChanged.Clear();
    // The override lives in the remote settings' own per-world storage, so it has to be cleared
    // separately.
    AlmediaRemoteConfig::ClearDebugConfigOverride();
}

// --- start-up ---

Engine::Task<void> AlmediaService::BootstrapAsync(Engine::CancellationToken token) {
    ServiceState& s = State();
    if (!ENABLED || s.bootstrapped) co_return;
    // Set before the first wait, so a second call made while sign-in is pending returns at once.
    // It stays set on the cancelled and empty-id exits below as well.
    s.bootstrapped = true;
    s.lifetimeToken = token;
    Log("Bootstrap started; waiting for Tarvo authentication.");
    // No time limit: a player who signs in late still gets the offer wall, and only the token ends
    // the wait early.
    co_await WaitWhileFor(
        [] {
            auto auth = Tarvo::Api::Core::TarvoApi::Authentication();
            return !auth || !auth->IsAuthenticated();
        },
        -1, token);
    // The wait ends quietly on cancellation, so without this test the code would go on
    // unauthenticated.
    if (token.IsCancellationRequested()) co_return;
    std::string deviceId;
    if (auto account = TarvoApiClient::ApiUtil::Authentication()) deviceId = account->User().DeviceId.value_or("");
    if (deviceId.empty()) {
        Engine::Log::Warning("[Almedia] Authenticated but device id is empty; skipping bootstrap.");
        co_return;
    }
    // Device id "abc" with game id "7" gives "abc_7". It must be set before the identifier passes,
    // since it is part of the fingerprint and of the SDK settings.
    State().accountId = deviceId + "_" + AlmediaIntegrationKeys::TarvoGameId();
    Log("Authenticated; accountId=" + Mask(*State().accountId) + ".");
    OfferWallSdk& sdk = OfferWallSdk::Instance();
    // Owner and name together identify a handler. Teardown builds the same pairs to remove them,
    // so a name changed here must change there too.
    sdk.StatusChanged().Add(Engine::ActionOf<AlmediaStatus>::Named(kHandlerOwner, "HandleStatusChanged", &HandleStatusChanged));
    sdk.LinkCompleted().Add(
        Engine::ActionOf<const std::string&>::Named(kHandlerOwner, "HandleLinkCompleted", &HandleLinkCompleted));
    sdk.ErrorRaised().Add(
        Engine::ActionOf<AlmediaErrorCode, const std::string&>::Named(kHandlerOwner, "HandleError", &HandleError));
    sdk.LogLine().Add(Engine::ActionOf<AlmediaLogLevel, const std::string&>::Named(kHandlerOwner, "HandleLog", &HandleLog));
    State().subscribed = true;
    Log("SDK callbacks subscribed; gathering device identifiers.");
    co_await GatherIdentifiersAndInitializeAsync(token);
}

// Initialises as soon as the platform's minimum is there and again when more arrives. On Android,
// a first pass with only the Adjust id starts the SDK; if the GAID comes in the second pass, the
// fingerprint differs, the SDK is initialised again and the loop ends. Cancellation leaves
// RefreshIdentifiersAsync as an exception, which ends the loop and reaches whoever awaits the
// bootstrap.
Engine::Task<void> AlmediaService::GatherIdentifiersAndInitializeAsync(Engine::CancellationToken token) {
    for (int attempt = 0;; ++attempt) {
        co_await RefreshIdentifiersAsync(token);
        Log(fmt::format("Identifier pass {}/{}: ", attempt + 1, kPasses) + IdentifierLine());
        InitializeIfIdentifiersChanged();
        if (HasCompleteIdentifierSet()) {
            Log("Identifier set complete; retry loop finished.");
            co_return;
        }
        // Leaving here on the last pass also keeps the index below within the six delays.
        if (attempt == kPasses - 1) {
            Engine::Log::Warning("[Almedia] Identifier set still incomplete after the last retry; the SDK keeps whatever arrived.");
            co_return;
        }
        const float delay = ID_RETRY_DELAYS_SECONDS[static_cast<size_t>(attempt)];
        Log(fmt::format("Identifier set incomplete; retrying in {}s.", delay));
        // The delay is given in milliseconds, 5 seconds being 5000, and runs on real time rather
        // than game time.
        co_await Engine::Tasks::Delay(static_cast<int>(delay * 1000), Engine::DelayType::Realtime, token);
    }
}

// Asks the three sources one after the other and stores each answer as it arrives, replacing the
// earlier one even when the new one is empty. A hook, when set, takes the place of the attribution
// service.
Engine::Task<void> AlmediaService::RefreshIdentifiersAsync(Engine::CancellationToken token) {
    const Hooks& hooks = State().hooks;
    Engine::Task<std::string> vendor = hooks.vendorId ? hooks.vendorId() : Tarvo::TarvoAdjustService::GetVendorIdAsync();
    std::string gaid = co_await vendor;
    State().gaid = gaid;
    Engine::Task<std::string> device = State().hooks.adjustId ? State().hooks.adjustId() : Tarvo::TarvoAdjustService::GetAdjustIdAsync();
    std::string adjust = co_await device;
    State().adjustDeviceId = adjust;
    Engine::Task<std::string> vendorForApps =
        State().hooks.idfv ? State().hooks.idfv() : Tarvo::TarvoAdjustService::GetAdjustIdfvAsync();
    std::string idfv = co_await vendorForApps;
    State().idfv = idfv;
    // Tested only at the end: answers already received stay stored, but the exception keeps the
    // caller from initialising the SDK after cancellation.
    token.ThrowIfCancellationRequested();
}

// Tells the retry loop when to stop. The Adjust id is needed on all platforms, with the idfv on
// iOS or the GAID on Android besides it.
bool AlmediaService::HasCompleteIdentifierSet() {
    const ServiceState& s = State();
    if (Text(s.adjustDeviceId).empty()) return false;
    switch (AlmediaIntegrationKeys::CurrentPlatform()) {
        case AlmediaPlatform::Ios: return !Text(s.idfv).empty();
        case AlmediaPlatform::Android: return !Text(s.gaid).empty();
        case AlmediaPlatform::Other: break;
    }
    return true;
}

// A looser test than HasCompleteIdentifierSet, deciding whether the SDK may start at all. Android
// needs the GAID or the Adjust id, either one being enough; other platforms may start with none.
bool AlmediaService::HasIdentifierRequiredByPlatform() {
    const ServiceState& s = State();
    if (AlmediaIntegrationKeys::CurrentPlatform() == AlmediaPlatform::Android && Text(s.gaid).empty())
        return !Text(s.adjustDeviceId).empty();
    return true;
}

void AlmediaService::InitializeIfIdentifiersChanged() {
    if (!HasIdentifierRequiredByPlatform()) {
        Log("Initialize held off: Android with neither a GAID nor an Adjust id yet.");
        return;
    }
    ServiceState& s = State();
    // Joins the four ids with bars, an absent one leaving its place empty: "g1|a1||abc_7" becomes
    // "g1|a1|v1|abc_7" once the idfv arrives, and the difference triggers a new Initialize.
    const std::string fingerprint =
        Text(s.gaid) + "|" + Text(s.adjustDeviceId) + "|" + Text(s.idfv) + "|" + Text(s.accountId);
    // Initialising again resets the SDK's session, so an unchanged set must stop here; the retry
    // loop and each tap's top-up come through this line.
    if (s.initializedFingerprint == fingerprint) return;
    Log(s.initializedFingerprint ? "Identifiers changed; re-initializing the SDK (this resets the session)."
                                 : "Calling Initialize for the first time.");
    s.initializedFingerprint = fingerprint;
    Platform::OfferWall::Settings settings;
    // One stored value fills both the Google advertising id and the idfa.
    settings.googleAdvertisingId = Text(s.gaid);
    settings.idfa = Text(s.gaid);
    settings.idfv = Text(s.idfv);
    settings.adjustDeviceId = Text(s.adjustDeviceId);
    settings.accountId = Text(s.accountId);
    settings.iosIntegrationKey = AlmediaIntegrationKeys::Ios();
    settings.androidIntegrationKey = AlmediaIntegrationKeys::Android();
    OfferWallSdk::Instance().Initialize(settings);
}

// --- taps ---

void AlmediaService::Engage() { Engine::Tasks::Forget(EngageAsync()); }

void AlmediaService::StartLinking(PlacementType placement) { Engine::Tasks::Forget(StartLinkingAsync(placement)); }

Engine::Task<void> AlmediaService::EngageAsync() {
    if (!IsEnabled()) {
        Log("Disabled (no key); tap ignored.");
        co_return;
    }
    const AlmediaStatus status = Status();
    Log(fmt::format("Home button tapped; status={}. Preparing handoff.", StatusName(status)));
    // The event follows the status at the moment of the tap, though the waits below may see it
    // change before the SDK is called.
    SendEvent(status == AlmediaStatus::Linked ? kEventRpOpen : kEventLinkClick, "type", SURFACE_HOME_BUTTON);
    co_await PrepareForHandoffAsync();
    Log(fmt::format("Forwarding the tap to the SDK's Engage; status={}.", StatusName(Status())));
    // Called whatever the status is by now, even when the wait for readiness ran out.
    OfferWallSdk::Instance().Engage();
}

Engine::Task<void> AlmediaService::StartLinkingAsync(PlacementType placement) {
    if (!IsEnabled()) {
        Log("Disabled (no key); tap ignored.");
        co_return;
    }
    const std::string name = PlacementName(placement);
    Log(fmt::format("Link CTA tapped from {}; status={}. Preparing handoff.", name, StatusName(Status())));
    SendEvent(kEventLinkClick, "type", name);
    // Awaited before StartLinking so that identifiers that have arrived since the last pass can
    // reach the SDK first.
    co_await PrepareForHandoffAsync();
    Log(fmt::format("Forwarding the tap to the SDK's StartLinking; placement={}, status={}.", name, StatusName(Status())));
    OfferWallSdk::Instance().StartLinking(placement);
}

// Holds a tap for at most about 5.75 seconds: 0.75 for the top-up, then up to 5 more only if the
// SDK is still NotInitialized. It returns normally on a timeout, and the caller forwards the tap
// all the same.
Engine::Task<void> AlmediaService::PrepareForHandoffAsync() {
    // The top-up goes on by itself past the budget and may still initialise the SDK later.
    Engine::Task<void> topUp = TopUpIdentifiersAsync();
    Engine::Task<void> budget =
        Engine::Tasks::Delay(static_cast<int>(HANDOFF_TOPUP_BUDGET_SECONDS * 1000), Engine::DelayType::Realtime);
    // Goes on at whichever ends first, so slow identifier queries cost the player 750 ms at most.
    co_await Engine::Tasks::WhenAny(topUp, budget);
    Engine::Tasks::Forget(std::move(topUp));
    if (OfferWallSdk::Instance().CurrentStatus() != AlmediaStatus::NotInitialized) co_return;
    Log(fmt::format("SDK is NotInitialized at handoff; waiting up to {}s for it to resolve.", HANDOFF_READY_TIMEOUT_SECONDS));
    // The lifetime token also ends this wait, hence the second look at the status afterwards.
    co_await WaitWhileFor([] { return OfferWallSdk::Instance().CurrentStatus() == AlmediaStatus::NotInitialized; },
                          HANDOFF_READY_TIMEOUT_SECONDS, State().lifetimeToken);
    if (OfferWallSdk::Instance().CurrentStatus() == AlmediaStatus::NotInitialized)
        Engine::Log::Warning("[Almedia] SDK never left NotInitialized; this tap will be a no-op.");
}

Engine::Task<void> AlmediaService::TopUpIdentifiersAsync() {
    bool cancelled = false;
    try {
        // Cancellation is caught here because this task may by then be running detached, with no
        // caller waiting for it.
        co_await RefreshIdentifiersAsync(State().lifetimeToken);
    } catch (const Engine::OperationCanceledException&) {
        cancelled = true;
    }
    if (cancelled) {
        Log("Identifier top-up cancelled; torn down mid-tap.");
        co_return;
    }
    Log("Handoff top-up: " + IdentifierLine());
    // Does nothing when the refresh brought the same ids, so an ordinary tap keeps the SDK's
    // session.
    InitializeIfIdentifiersChanged();
}

// --- SDK events ---

void AlmediaService::HandleStatusChanged(AlmediaStatus status) {
    // Logged before lastStatus is overwritten, as the line needs both the old and the new value.
    Log(fmt::format("Status {} -> {}.", StatusName(State().lastStatus), StatusName(status)));
    State().lastStatus = status;
    State().statusChanged.Invoke(status);
}

void AlmediaService::HandleLinkCompleted(const std::string& linkedAt) {
    Engine::Tasks::Forget(HandleLinkCompletedAsync(linkedAt));
}

// Takes linkedAt by value: the task outlives the SDK's callback, and a reference could dangle
// after the first wait.
Engine::Task<void> AlmediaService::HandleLinkCompletedAsync(std::string linkedAt) {
    Log("Link completed (linkedAt=" + linkedAt + ").");
    // Either record is enough to stop: the preference flag or the grant path's own note of the
    // grant id.
    if (Engine::PlayerPrefs::GetInt(AlmediaKeys::RewardGranted, 0) == 1 || Grants::IsGranted(kRewardGrantId)) {
        Log("Link reward already granted; nothing to pay.");
        co_return;
    }
    // The coins go into the player's game data, so payment waits without a time limit until that
    // is loaded.
    co_await WaitWhileFor(
        [] {
            GameDataController* data = GameDataController::instance().Get();
            return !data || !data->IsGamedataReady;
        },
        -1, State().lifetimeToken);
    GameDataController* data = GameDataController::instance().Get();
    // The wait also ends on cancellation, so readiness is tested once more before anything is
    // granted.
    if (!data || !data->IsGamedataReady) {
        // Nothing is flagged either, so a later completion still pays.
        Engine::Log::Warning("[Almedia] Game data never became ready; link reward not credited.");
        co_return;
    }
    // Read after the wait, so the amount is the one in force when the reward is paid.
    const int amount = AlmediaRemoteConfig::Current().LinkReward;
    if (amount < 1) Log("link_reward is 0; flagged as granted without paying.");
    else Log(fmt::format("Granting link reward of {} coins.", amount));
    // The coins and the flag are written and saved in one step, so a crash never leaves the
    // reward flagged and unpaid, nor paid and unflagged.
    Grant grant(kRewardGrantId);
    if (amount > 0) grant.Coins(amount);
    // Written for a zero amount too. A player who links while link_reward is 0 is settled for good
    // and gets nothing if it is later raised to 500.
    grant.Flag(AlmediaKeys::RewardGranted, 1);
    // Two completions can both pass the first test while game data is loading. One that is
    // reported as already granted stops here, without a second success event.
    if (Grants::Give(grant) == GrantResult::AlreadyGranted) {
        Log("Link reward already granted; nothing to pay.");
        co_return;
    }
    // The coin text needs a refresh only when coins were added, and the hook may be unset.
    if (amount > 0 && State().hooks.refreshCoinText) State().hooks.refreshCoinText();
    SendEvent(kEventLinkSuccess, nullptr, {});
}

void AlmediaService::HandleError(AlmediaErrorCode code, const std::string& message) {
    const char* name = Platform::OfferWall::ErrorCodeName(code);
    Engine::Log::Warning(fmt::format("[Almedia] {}: {}", name, message));
    // Only the code's name goes to analytics; the SDK's message stays in the log.
    SendEvent(kEventError, "code", name);
}

void AlmediaService::HandleLog(AlmediaLogLevel level, const std::string& message) {
    const std::string line = kLogPrefix + message;
    // Relies on the levels being ordered by severity: those above Warning are logged as errors,
    // those below as information.
    if (level > AlmediaLogLevel::Warning) Engine::Log::Error(line);
    else if (level == AlmediaLogLevel::Warning) Engine::Log::Warning(line);
    else Engine::Log::Info(line);
}

void AlmediaService::Teardown() {
    if (!ENABLED) return;
    Log("Teardown; unsubscribing from SDK callbacks.");
    // A bootstrap that ended before subscribing has nothing to remove. Pending waits are not
    // stopped here; that is left to the token given to BootstrapAsync.
    if (!State().subscribed) return;
    OfferWallSdk& sdk = OfferWallSdk::Instance();
    sdk.StatusChanged().Remove(Engine::ActionOf<AlmediaStatus>::Named(kHandlerOwner, "HandleStatusChanged", &HandleStatusChanged));
    sdk.LinkCompleted().Remove(
        Engine::ActionOf<const std::string&>::Named(kHandlerOwner, "HandleLinkCompleted", &HandleLinkCompleted));
    sdk.ErrorRaised().Remove(
        Engine::ActionOf<AlmediaErrorCode, const std::string&>::Named(kHandlerOwner, "HandleError", &HandleError));
    sdk.LogLine().Remove(Engine::ActionOf<AlmediaLogLevel, const std::string&>::Named(kHandlerOwner, "HandleLog", &HandleLog));
    // Makes a second Teardown stop at the test above.
    State().subscribed = false;
}

}  // namespace Lexora::Almedia
