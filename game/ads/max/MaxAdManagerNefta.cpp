/*
 * Keeps up to two ad units of each full-screen kind in circulation and shows the one that pays
 * more. Each request moves from Idle through a loading state to Ready, then Shown, and back to
 * Idle. Loads, failures, hidden ads and failed displays all end in RetryLoading, which starts
 * whatever unit is idle and may load. Within a pair at most one unit is in an insight load at a
 * time; the other waits for the kind's first response or loads without a floor. SDK events and
 * insight answers are posted through lifetime_ before they touch the pairs, which carry no lock.
 */
#include "game/ads/max/MaxAdManagerNefta.h"

#include "game/core/util/TarvoLogger.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tarvo::Ads::Max {
namespace {

using Platform::Ads::AdFormat;
using Platform::Ads::NeftaSdk;
using Utilities::TarvoLogger;

MaxSdk& Sdk() { return MaxSdk::Get(); }
NeftaSdk& Nefta() { return NeftaSdk::Get(); }

// Two-way choice: any format other than Interstitial counts as rewarded here, as it does in
// KindText and PairOf.
NeftaSdk::AdType TypeOf(AdFormat format) {
    return format == AdFormat::Interstitial ? NeftaSdk::AdType::Interstitial : NeftaSdk::AdType::Rewarded;
}

}  // namespace

const char* MaxAdManagerNefta::KindText(AdFormat format) { return format == AdFormat::Interstitial ? "Interstitial" : "Rewarded"; }

// Fixed four decimals, so 1.5 becomes "1.5000" and 0.01234 becomes "0.0123". The same text goes to
// the SDK as the floor parameter and to the log.
std::string MaxAdManagerNefta::FloorText(double floorPrice) { return fmt::format("{:.4f}", floorPrice); }

// Matches by unit id and returns null for an id that belongs to neither request, so callers must
// test the result. The pointer refers into the optional and holds only while that optional keeps
// its value.
MaxAdManagerNefta::AdRequest* MaxAdManagerNefta::Pair::Find(const std::string& unit) {
    if (a && a->AdUnitId == unit) return &*a;
    if (b && b->AdUnitId == unit) return &*b;
    return nullptr;
}

// Any letter other than 'A' selects unit B. Null means the unit is not configured.
const MaxAdManagerNefta::AdRequest* MaxAdManagerNefta::Request(AdFormat format, char unit) const {
    const Pair& pair = PairOf(format);
    const std::optional<AdRequest>& request = unit == 'A' ? pair.a : pair.b;
    return request ? &*request : nullptr;
}

// Sets up the insight adapter, this class's own event handlers and the unit pairs, and only then
// hands over to the base start.
void MaxAdManagerNefta::Init(Platform::Ads::MaxBannerPosition bannerPosition, bool initializeBannerView, bool initializeInterstitialAd,
                             std::optional<Engine::Color> bannerBackgroundColor, std::function<void(bool)> audioMuteStateSetter,
                             bool cmpDoNotSell) {
    // A second call would subscribe the handlers again and replace requests that may be loading,
    // so only the first start passes.
    if (_initializationState != InitState::NotInitialized) return;
    const auto* s = AbstractAdManager::ADManagerSettings();
    std::string appId = s ? s->NeftaAppId() : std::string();
    Nefta().EnableLogging(true);
    Nefta().Init(appId, true, false);
    TarvoLogger::Log("MaxAdManagerNefta: Initializing with App ID: " + appId);
    // These run before the base class's hidden handlers, which are subscribed later.
    Subscribe<std::string, MaxAdInfo>(Sdk().Interstitial.OnAdHiddenEvent,
                                      [this](std::string unit, MaxAdInfo) { OnHidden(AdFormat::Interstitial, unit); });
    Subscribe<std::string, MaxAdInfo>(Sdk().Rewarded.OnAdHiddenEvent, [this](std::string unit, MaxAdInfo) { OnHidden(AdFormat::Rewarded, unit); });
    Subscribe<std::string, MaxErrorInfo, MaxAdInfo>(Sdk().Interstitial.OnAdDisplayFailedEvent, [this](std::string unit, MaxErrorInfo, MaxAdInfo) {
        OnDisplayFailed(AdFormat::Interstitial, unit);
    });
    Subscribe<std::string, MaxErrorInfo, MaxAdInfo>(Sdk().Rewarded.OnAdDisplayFailedEvent, [this](std::string unit, MaxErrorInfo, MaxAdInfo) {
        OnDisplayFailed(AdFormat::Rewarded, unit);
    });
    // A unit without an id gets no request at all. The rest of the code then treats its partner as
    // the only unit of the kind.
    auto make = [](const std::string& unit) { return unit.empty() ? std::nullopt : std::optional<AdRequest>(AdRequest(unit)); };
    if (s) {
        interstitials_.a = make(s->MaxInterstitialAdUnitId());
        interstitials_.b = make(s->MaxInterstitialAdUnitIdB());
        rewardeds_.a = make(s->MaxRewardedAdUnitId());
        rewardeds_.b = make(s->MaxRewardedAdUnitIdB());
    }
    // The pairs must be filled before this call: a load that the base start leads to would find no
    // request to work on otherwise.
    MaxAdManager::Init(bannerPosition, initializeBannerView, initializeInterstitialAd, bannerBackgroundColor,
                       std::move(audioMuteStateSetter), cmpDoNotSell);
    TarvoLogger::Log("MaxAdManagerNefta: Nefta initialized with dual Ad Unit support!");
}

// Replaces the base's single-unit load. It starts nothing before the kind is initialized, and
// calling it again while units are loading or ready does no harm, because only idle ones are
// picked up.
void MaxAdManagerNefta::LoadInterstitial() {
    if (_interstitialInitializationState != InitState::Initialized) return;
    TarvoLogger::Log("MaxAdManagerNefta: Starting Interstitial loading (dual ad units)...");
    RetryLoading(AdFormat::Interstitial);
}

void MaxAdManagerNefta::LoadRewardedAd() {
    if (_rewardedInitializationState != InitState::Initialized) return;
    TarvoLogger::Log("MaxAdManagerNefta: Starting Rewarded loading (dual ad units)...");
    RetryLoading(AdFormat::Rewarded);
}

// The common continuation after every change of state. A missing partner is passed as Idle, so a
// lone unit always takes the insight path.
void MaxAdManagerNefta::RetryLoading(AdFormat format) {
    Pair& pair = PairOf(format);
    // The second call sees the state the first one left.
    LoadRequest(format, pair.a ? &*pair.a : nullptr, pair.b ? pair.b->State : AdState::Idle);
    LoadRequest(format, pair.b ? &*pair.b : nullptr, pair.a ? pair.a->State : AdState::Idle);
}

// Chooses how an idle unit loads. At first start A finds B idle and goes for insights; B then sees
// A in LoadingWithInsights with no response yet, and waits. If A loads, B asks for insights
// itself. If A fails, A keeps its state during the delay and B loads by default at once.
void MaxAdManagerNefta::LoadRequest(AdFormat format, AdRequest* request, AdState otherState) {
    if (!request || request->State != AdState::Idle) return;
    if (otherState != AdState::LoadingWithInsights) {
        GetInsightsAndLoad(format, *request);
    } else if (PairOf(format).firstResponseReceived) {
        LoadDefault(format, *request);
    }
    // Otherwise it waits until the other unit's load has ended.
}

// Both parameters are written before every load because they are set per unit id: a default load
// has to overwrite the floor left by an earlier optimized one.
void MaxAdManagerNefta::SetExtraParameters(AdFormat format, const std::string& unit, const std::string& noRetries, const std::string& floor) {
    if (format == AdFormat::Interstitial) {
        Sdk().SetInterstitialExtraParameter(unit, kNoRetriesKey, noRetries);
        Sdk().SetInterstitialExtraParameter(unit, kFloorKey, floor);
    } else {
        Sdk().SetRewardedAdExtraParameter(unit, kNoRetriesKey, noRetries);
        Sdk().SetRewardedAdExtraParameter(unit, kFloorKey, floor);
    }
}

// The state changes before the asynchronous request goes out, so a RetryLoading in the meantime
// neither starts this unit twice nor sends its partner for insights too.
void MaxAdManagerNefta::GetInsightsAndLoad(AdFormat format, AdRequest& request) {
    request.State = AdState::LoadingWithInsights;
    (format == AdFormat::Interstitial ? _interstitialLoadState : _rewardedLoadState) = LoadState::Loading;
    // The id is copied and the request looked up again in the callback, so no reference to it has
    // to survive the wait.
    std::string unit = request.AdUnitId;
    int kind = format == AdFormat::Interstitial ? NeftaSdk::kInterstitialInsight : NeftaSdk::kRewardedInsight;
    std::shared_ptr<bool> alive = lifetime_.Token();
    // The insight from an earlier attempt, if one is still held, goes along with the new query.
    // The answer does its work only after the post to the main thread, under the lifetime token.
    Nefta().GetInsights(kind, request.Insight, [this, alive, format, unit](Platform::Ads::NeftaInsights insights) {
        Core::AdLifetime::Post(alive, [this, format, unit, insights] {
            AdRequest* request = PairOf(format).Find(unit);
            if (!request) return;
            const auto& insight = format == AdFormat::Interstitial ? insights.Interstitial : insights.Rewarded;
            TarvoLogger::Log(fmt::format("MaxAdManagerNefta: {} Insights received for {}: {}", KindText(format), unit,
                                         insight ? FloorText(insight->FloorPrice) : std::string("null")));
            // No insight counts as a failed load although the mediation SDK was never asked: the
            // failure count rises, the retry is delayed and the partner may load by default.
            if (!insight) {
                RestartAfterFailedLoad(format, *request);
                return;
            }
            request->Insight = insight;
            // The floor must be set and the request announced to the adapter before the load call
            // below starts the auction they apply to.
            SetExtraParameters(format, unit, "true", FloorText(insight->FloorPrice));
            Nefta().OnExternalMediationRequest(TypeOf(format), unit, *insight, -1);
            TarvoLogger::Log(fmt::format("MaxAdManagerNefta: Loading {} {} as Optimized with floor: {}", KindText(format), unit,
                                         insight->FloorPrice));
            if (format == AdFormat::Interstitial) Sdk().LoadInterstitial(unit);
            else Sdk().LoadRewardedAd(unit);
        });
    }, TIMEOUT_IN_SECONDS);
}

// Loads without a floor while the partner holds the insight slot. The state is Loading, not
// LoadingWithInsights, so this unit does not keep the partner from its next insight request.
void MaxAdManagerNefta::LoadDefault(AdFormat format, AdRequest& request) {
    request.State = AdState::Loading;
    (format == AdFormat::Interstitial ? _interstitialLoadState : _rewardedLoadState) = LoadState::Loading;
    SetExtraParameters(format, request.AdUnitId, "false", "");
    Nefta().OnExternalMediationRequest(TypeOf(format), request.AdUnitId, -1);
    TarvoLogger::Log(fmt::format("MaxAdManagerNefta: Loading {} {} as Default", KindText(format), request.AdUnitId));
    if (format == AdFormat::Interstitial) Sdk().LoadInterstitial(request.AdUnitId);
    else Sdk().LoadRewardedAd(request.AdUnitId);
}

// Handles both a load the SDK failed and a missing insight. The unit retries after its own delay,
// while the partner gets its chance immediately.
void MaxAdManagerNefta::RestartAfterFailedLoad(AdFormat format, AdRequest& request) {
    request.ConsecutiveAdFails += 1;
    // The count is raised first, so the first failure waits 2 s, the third 8 s, and the sixth and
    // all later ones 64 s. The clamp to 6 keeps the index inside the table.
    int delay = kRetryTable[static_cast<size_t>(std::min(request.ConsecutiveAdFails, 6))];
    TarvoLogger::Log(fmt::format("MaxAdManagerNefta: Scheduling {} {} retry in {}s", KindText(format), request.AdUnitId, delay));
    std::string unit = request.AdUnitId;
    // Only this timer makes the failed unit idle again. Other RetryLoading calls during the delay
    // skip it, which is what enforces the wait.
    lifetime_.After(delay, [this, format, unit] {
        if (AdRequest* r = PairOf(format).Find(unit)) r->State = AdState::Idle;
        RetryLoading(format);
    });
    // Must be set before RetryLoading, or a partner that sees this unit still in
    // LoadingWithInsights would go on waiting.
    PairOf(format).firstResponseReceived = true;
    // The failed unit keeps its loading state until its retry; the other one may load now.
    RetryLoading(format);
}

void MaxAdManagerNefta::OnLoaded(AdFormat format, const std::string& adUnitId, const MaxAdInfo& adInfo) {
    Nefta().OnExternalMediationRequestLoaded(adInfo);
    Pair& pair = PairOf(format);
    if (AdRequest* request = pair.Find(adUnitId)) {
        // Success ends the failure streak: the next query carries no earlier insight and the next
        // failure starts again at 2 s.
        request->Insight.reset();
        request->ConsecutiveAdFails = 0;
        request->State = AdState::Ready;
        // Kept for SelectBest, which compares it with the partner's value.
        request->Revenue = adInfo.Revenue;
    }
    pair.firstResponseReceived = true;
    TarvoLogger::Log(fmt::format("MaxAdManagerNefta: {} Loaded - {}, Revenue: {}, Network: {}", KindText(format), adUnitId,
                                 adInfo.Revenue, adInfo.NetworkName));
    // This unit is Ready and is skipped; the call is for a partner that was waiting for the first
    // response.
    RetryLoading(format);
}

// Every failure is reported to the adapter and logged, but an id outside the pair schedules no
// retry.
void MaxAdManagerNefta::OnLoadFailed(AdFormat format, const std::string& adUnitId, const MaxErrorInfo& errorInfo) {
    Nefta().OnExternalMediationRequestFailed(adUnitId, errorInfo);
    TarvoLogger::LogError(fmt::format("MaxAdManagerNefta: {} Load Failed - {}: {}", KindText(format), adUnitId, errorInfo.Message));
    if (AdRequest* request = PairOf(format).Find(adUnitId)) RestartAfterFailedLoad(format, *request);
}

// The base handler runs first, then the pair is updated and may start the partner's load.
void MaxAdManagerNefta::OnInterstitialLoadedEvent(const std::string& adUnitId, const MaxAdInfo& adInfo) {
    MaxAdManager::OnInterstitialLoadedEvent(adUnitId, adInfo);
    OnLoaded(AdFormat::Interstitial, adUnitId, adInfo);
}

void MaxAdManagerNefta::OnRewardedAdLoadedEvent(const std::string& adUnitId, const MaxAdInfo& adInfo) {
    MaxAdManager::OnRewardedAdLoadedEvent(adUnitId, adInfo);
    OnLoaded(AdFormat::Rewarded, adUnitId, adInfo);
}

// The base handler is not called, here or for rewarded ads. Its single-unit backoff would
// otherwise run beside the per-unit table.
void MaxAdManagerNefta::OnInterstitialLoadFailedEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo) {
    OnLoadFailed(AdFormat::Interstitial, adUnitId, errorInfo);
}

void MaxAdManagerNefta::OnRewardedAdFailedToLoadEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo) {
    OnLoadFailed(AdFormat::Rewarded, adUnitId, errorInfo);
}

// The shown ad is used up, so its unit becomes idle and starts loading again in the same call.
void MaxAdManagerNefta::OnHidden(AdFormat format, const std::string& adUnitId) {
    TarvoLogger::Log(fmt::format("MaxAdManagerNefta: On{}HiddenEvent - {}", format == AdFormat::Interstitial ? "Interstitial" : "RewardedAd",
                                 adUnitId));
    if (AdRequest* request = PairOf(format).Find(adUnitId)) request->State = AdState::Idle;
    RetryLoading(format);
}

void MaxAdManagerNefta::OnDisplayFailed(AdFormat format, const std::string& adUnitId) {
    // A unit whose ad could not be shown goes back to idle and loads again, like one that was hidden.
    if (AdRequest* request = PairOf(format).Find(adUnitId); request && request->State == AdState::Shown) request->State = AdState::Idle;
    RetryLoading(format);
}

// Needs both this class's state and the SDK's word. The state alone could be out of date, and the
// SDK alone knows nothing of a unit already marked Shown.
bool MaxAdManagerNefta::Ready(AdFormat format, const AdRequest& request) const {
    if (request.State != AdState::Ready) return false;
    return format == AdFormat::Interstitial ? Sdk().IsInterstitialReady(request.AdUnitId) : Sdk().IsRewardedAdReady(request.AdUnitId);
}

bool MaxAdManagerNefta::IsInterstitialReady() const {
    if (_interstitialInitializationState != InitState::Initialized) return false;
    const Pair& pair = interstitials_;
    return (pair.a && Ready(AdFormat::Interstitial, *pair.a)) || (pair.b && Ready(AdFormat::Interstitial, *pair.b));
}

bool MaxAdManagerNefta::IsRewardedReady() const {
    if (_rewardedInitializationState != InitState::Initialized) return false;
    const Pair& pair = rewardeds_;
    return (pair.a && Ready(AdFormat::Rewarded, *pair.a)) || (pair.b && Ready(AdFormat::Rewarded, *pair.b));
}

// Units that are not ready drop out before revenues are compared. With 0.02 for A and 0.05 for B,
// B wins; on a tie A does. Null when neither is ready.
MaxAdManagerNefta::AdRequest* MaxAdManagerNefta::SelectBest(AdFormat format) {
    Pair& pair = PairOf(format);
    AdRequest* a = pair.a && Ready(format, *pair.a) ? &*pair.a : nullptr;
    AdRequest* b = pair.b && Ready(format, *pair.b) ? &*pair.b : nullptr;
    if (a && b) return b->Revenue > a->Revenue ? b : a;
    return a ? a : b;
}

// Returns true once the SDK has been told to show; the outcome then arrives through events. False
// means nothing was shown and the caller still has to answer.
bool MaxAdManagerNefta::TryShow(AdFormat format, AdRequest& request) {
    request.Revenue = 0;
    bool ready = format == AdFormat::Interstitial ? Sdk().IsInterstitialReady(request.AdUnitId) : Sdk().IsRewardedAdReady(request.AdUnitId);
    if (!ready) {
        request.State = AdState::Idle;
        return false;
    }
    // Set before the show call, because OnDisplayFailed returns a unit to idle only from Shown.
    request.State = AdState::Shown;
    TarvoLogger::Log(fmt::format("MaxAdManagerNefta: Showing {} {}", KindText(format), request.AdUnitId));
    if (format == AdFormat::Interstitial) {
        Mute(true);
        Sdk().ShowInterstitial(request.AdUnitId);
    } else {
        Sdk().ShowRewardedAd(request.AdUnitId);
    }
    return true;
}

// On each path that shows nothing, the callback is answered here with false. Once TryShow
// succeeds, it is left in _interstitialShown for the display events.
void MaxAdManagerNefta::ShowInterstitial(std::function<void(bool)> onComplete) {
    auto answer = [&onComplete](bool shown) {
        if (onComplete) onComplete(shown);
    };
    if (_initializationState != InitState::Initialized) {
        TarvoLogger::Log("MaxAdManagerNefta: ShowInterstitial() --> Not initialized!");
        return answer(false);
    }
    // The first request for a kind that was never started starts it. The caller gets false now and
    // can ask again later.
    if (_interstitialInitializationState == InitState::NotInitialized) {
        MaxAdManager::InitializeInterstitialAds();
        return answer(false);
    }
    if (!IsInterstitialReady()) {
        LoadInterstitial();
        return answer(false);
    }
    if (AdRequest* best = SelectBest(AdFormat::Interstitial)) {
        // Stored before the show so that it is in place when an event arrives. This is a copy, so
        // after a failed attempt the member can be cleared and onComplete still answered below.
        _interstitialShown = onComplete;
        if (TryShow(AdFormat::Interstitial, *best)) return;
        _interstitialShown = nullptr;
    }
    answer(false);
    RetryLoading(AdFormat::Interstitial);
}

// Same order of checks as ShowInterstitial, with the reason given as a result: NotInitialized
// before the SDK or the kind has started, NotLoaded when no unit can be shown.
void MaxAdManagerNefta::ShowRewardedAd(std::function<void(RewardedAdResult)> rewardedAdCallback) {
    auto answer = [&rewardedAdCallback](RewardedAdResult result) {
        if (rewardedAdCallback) rewardedAdCallback(result);
    };
    // Cleared before any check, so a reward earned in an earlier show cannot count for this one.
    _isRewarded = false;
    if (_initializationState != InitState::Initialized) {
        TarvoLogger::Log("MaxAdManagerNefta: ShowRewardedAd() --> Not initialized!");
        return answer(RewardedAdResult::NotInitialized);
    }
    if (_rewardedInitializationState == InitState::NotInitialized) {
        InitializeRewardedAds();
        return answer(RewardedAdResult::NotInitialized);
    }
    if (!IsRewardedReady()) {
        LoadRewardedAd();
        return answer(RewardedAdResult::NotLoaded);
    }
    if (AdRequest* best = SelectBest(AdFormat::Rewarded)) {
        _rewardedAdCallback = rewardedAdCallback;
        if (TryShow(AdFormat::Rewarded, *best)) return;
        _rewardedAdCallback = nullptr;
    }
    // Reached when the unit stopped being ready between the check and the show. TryShow has set it
    // to idle, so RetryLoading can load it again.
    answer(RewardedAdResult::NotLoaded);
    RetryLoading(AdFormat::Rewarded);
}

}  // namespace Tarvo::Ads::Max
