/*
 * Turns SDK-style calls into calls on the "applovin" network, and the network's results into
 * events in the callback slots. Loads of every kind go through Load, and interstitial and rewarded
 * shows through Show; both pack the unit, format and revenue into a MaxAdInfo and hand the event
 * to Network().Deliver, which runs the handlers. Extra parameters, banner colours, start-up units
 * and the debugger flag are kept here, while readiness and banner visibility are asked of the
 * network. A show for which the network returns no value raises neither a displayed nor a paid
 * event.
 */
#include "platform/ads/MaxSdk.h"

#include "engine/core/WorldLocal.h"

#include <memory>

namespace Platform::Ads {
namespace {

// The static slot holds one pointer per world, empty until Get fills it, so subscriptions and
// settings made in one world do not show up in another.
Engine::WorldLocal<std::unique_ptr<MaxSdk>>& Instance() {
    static Engine::WorldLocal<std::unique_ptr<MaxSdk>> sdk;
    return sdk;
}

std::string OnOff(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string_view MaxBannerPositionName(MaxBannerPosition position) {
    switch (position) {
        case MaxBannerPosition::TopLeft: return "top left";
        case MaxBannerPosition::TopCenter: return "top centre";
        case MaxBannerPosition::TopRight: return "top right";
        case MaxBannerPosition::Centered: return "centred";
        case MaxBannerPosition::CenterLeft: return "centre left";
        case MaxBannerPosition::CenterRight: return "centre right";
        case MaxBannerPosition::BottomLeft: return "bottom left";
        case MaxBannerPosition::BottomCenter: return "bottom centre";
        case MaxBannerPosition::BottomRight: return "bottom right";
    }
    // Reached only by a value outside the enum, such as one cast from an integer, because every
    // named position returns above.
    return "unknown";
}

MaxSdk& MaxSdk::Get() {
    auto& sdk = *Instance();
    if (!sdk) sdk = std::make_unique<MaxSdk>();
    return *sdk;
}

AdNetwork& MaxSdk::Network() const { return AdNetwork::Get(kNetwork); }

// Picks the slots by format. Anything that is neither banner nor interstitial falls through to
// Rewarded, so a new AdFormat value would raise rewarded events until it gets its own case here.
MaxSdk::AdCallbacks& MaxSdk::Kind(AdFormat format) {
    if (format == AdFormat::Banner) return Banner;
    return format == AdFormat::Interstitial ? Interstitial : Rewarded;
}

// The filling network's name is read from the script at the moment of the call, so a script
// changed between a load and its show gives the two events different names. The revenue is passed
// in because its source differs: the ready ad for loads and shows, the script for a shown banner,
// 0 for a click.
MaxAdInfo MaxSdk::Info(AdFormat format, const std::string& adUnitId, double revenue) const {
    std::string name = format == AdFormat::Banner ? "BANNER" : format == AdFormat::Interstitial ? "INTER" : "REWARDED";
    return MaxAdInfo{Network().Script().fillingNetworkName, adUnitId, name, revenue};
}

void MaxSdk::SetHasUserConsent(bool consent) { Network().SetHasUserConsent(consent); }
void MaxSdk::SetDoNotSell(bool doNotSell) { Network().SetDoNotSell(doNotSell); }

void MaxSdk::SetCreativeDebuggerEnabled(bool enabled) {
    creativeDebugger_ = enabled;
    Network().Log("creative debugger " + OnOff(enabled));
}

void MaxSdk::SetExtraParameter(const std::string& key, const std::string& value) {
    // The prefix keeps global keys apart from the per-unit ones in the shared map; setting the
    // same key again replaces the value, while the log keeps both calls.
    extraParameters_["global " + key] = value;
    Network().Log("extra parameter " + key + "=" + value);
}

void MaxSdk::InitializeSdk(const std::vector<std::string>& adUnitIds) {
    // Stored before the start begins and whether or not it succeeds; the units are not passed on
    // to the network.
    initUnits_ = adUnitIds;
    Network().Initialize([this](bool succeeded) {
        // A start that fails never calls back, as the SDK does.
        if (succeeded) Network().Deliver([this] { OnSdkInitializedEvent.Invoke(); });
    });
}

void MaxSdk::ShowMediationDebugger() { Network().Log("show mediation debugger"); }

void MaxSdk::CreateBanner(const std::string& adUnitId, MaxBannerPosition position) {
    Network().Log("create banner " + adUnitId + " at " + std::string(MaxBannerPositionName(position)));
}

void MaxSdk::SetBannerBackgroundColor(const std::string& adUnitId, MaxColor color) {
    bannerColors_[adUnitId] = color;
    Network().Log("banner background " + adUnitId);
}

std::optional<MaxColor> MaxSdk::BannerBackgroundColor(const std::string& adUnitId) const {
    auto it = bannerColors_.find(adUnitId);
    // A unit that was never given a colour yields nullopt, which keeps it distinct from one set to
    // the all-zero default colour.
    if (it == bannerColors_.end()) return std::nullopt;
    return it->second;
}

void MaxSdk::SetBannerPlacement(const std::string& adUnitId, const std::string& placement) {
    Network().Log("banner placement " + adUnitId + " " + placement);
}

void MaxSdk::SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
    // Unit "u1" with key "k" is stored under "banner local u1 k". The word "local" separates it
    // from a plain parameter of the same unit and key, and the log line names the key without its
    // value.
    extraParameters_["banner local " + adUnitId + " " + key] = value;
    Network().Log("banner local extra parameter " + adUnitId + " " + key);
}

void MaxSdk::SetInterstitialExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
    extraParameters_["interstitial " + adUnitId + " " + key] = value;
    Network().Log("interstitial extra parameter " + adUnitId + " " + key + "=" + value);
}

void MaxSdk::SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
    extraParameters_["interstitial local " + adUnitId + " " + key] = value;
    Network().Log("interstitial local extra parameter " + adUnitId + " " + key);
}

void MaxSdk::SetRewardedAdExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
    extraParameters_["rewarded " + adUnitId + " " + key] = value;
    Network().Log("rewarded extra parameter " + adUnitId + " " + key + "=" + value);
}

void MaxSdk::SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
    extraParameters_["rewarded local " + adUnitId + " " + key] = value;
    Network().Log("rewarded local extra parameter " + adUnitId + " " + key);
}

// The result arrives in the network's callback, and the event is then delivered as a second step.
// The unit and format are captured by value because the caller's string may be gone by then.
void MaxSdk::Load(AdFormat format, const std::string& adUnitId) {
    Network().Load(format, adUnitId, [this, format, adUnitId](bool loaded, const std::string& error, const ResponseInfo&) {
        if (loaded) {
            // The revenue is read as the load completes and copied into the event, so handlers get
            // the figure of that moment even if the ad has been shown before delivery.
            MaxAdInfo info = Info(format, adUnitId, Network().ReadyRevenue(format, adUnitId));
            Network().Deliver([this, format, adUnitId, info] { Kind(format).OnAdLoadedEvent.Invoke(adUnitId, info); });
        } else {
            Network().Deliver([this, format, adUnitId, error] { Kind(format).OnAdLoadFailedEvent.Invoke(adUnitId, MaxErrorInfo{error}); });
        }
    });
}

void MaxSdk::LoadBanner(const std::string& adUnitId) { Load(AdFormat::Banner, adUnitId); }
void MaxSdk::LoadInterstitial(const std::string& adUnitId) { Load(AdFormat::Interstitial, adUnitId); }
void MaxSdk::LoadRewardedAd(const std::string& adUnitId) { Load(AdFormat::Rewarded, adUnitId); }

void MaxSdk::ShowBanner(const std::string& adUnitId) {
    Network().Log("show banner " + adUnitId);
    Network().ShowBanner();
    // The paid event depends on the network reporting the banner as showing after the call, so a
    // show that leaves nothing visible earns nothing. Each successful call raises the event again,
    // with the script's current revenue.
    if (Network().IsBannerShowing()) {
        MaxAdInfo info = Info(AdFormat::Banner, adUnitId, Network().Script().revenue);
        Network().Deliver([this, adUnitId, info] { Banner.OnAdRevenuePaidEvent.Invoke(adUnitId, info); });
    }
}

void MaxSdk::HideBanner(const std::string& adUnitId) {
    Network().Log("hide banner " + adUnitId);
    // The network's banner calls take no unit, so the id serves only the log here.
    Network().HideBanner();
}

void MaxSdk::DestroyBanner(const std::string& adUnitId) {
    Network().Log("destroy banner " + adUnitId);
    Network().DestroyBanner();
}

void MaxSdk::ClickBanner(const std::string& adUnitId) {
    // A click carries revenue 0, as the money is reported by the paid event alone.
    MaxAdInfo info = Info(AdFormat::Banner, adUnitId, 0);
    Network().Deliver([this, adUnitId, info] { Banner.OnAdClickedEvent.Invoke(adUnitId, info); });
}

bool MaxSdk::IsInterstitialReady(const std::string& adUnitId) const { return Network().IsLoaded(AdFormat::Interstitial, adUnitId); }
bool MaxSdk::IsRewardedAdReady(const std::string& adUnitId) const { return Network().IsLoaded(AdFormat::Rewarded, adUnitId); }

// Shows a ready ad and raises its events. One MaxAdInfo is built first and copied into every
// callback, so the displayed, paid, reward and hidden events of one show agree on unit, network
// and revenue.
void MaxSdk::Show(AdFormat format, const std::string& adUnitId) {
    double revenue = Network().ReadyRevenue(format, adUnitId);
    MaxAdInfo info = Info(format, adUnitId, revenue);
    // Stays empty for an interstitial, so the network is handed no reward callback for it.
    std::function<void()> earned;
    if (format == AdFormat::Rewarded) {
        earned = [this, adUnitId, info] {
            Network().Deliver([this, adUnitId, info] { Rewarded.OnAdReceivedRewardEvent.Invoke(adUnitId, info); });
        };
    }
    std::optional<double> shown = Network().Show(
        format, adUnitId,
        [this, format, adUnitId, info](ShowOutcome outcome) {
            // The outcome ends in exactly one event: display failed for FailedToDisplay, hidden
            // for any other value. The return keeps a failed ad from also being reported as
            // hidden.
            if (outcome == ShowOutcome::FailedToDisplay) {
                Network().Deliver([this, format, adUnitId, info] {
                    Kind(format).OnAdDisplayFailedEvent.Invoke(adUnitId, MaxErrorInfo{"Failed to display"}, info);
                });
                return;
            }
            Network().Deliver([this, format, adUnitId, info] { Kind(format).OnAdHiddenEvent.Invoke(adUnitId, info); });
        },
        std::move(earned));
    // No value means that the network did not show the ad, so nothing is reported as displayed or
    // paid.
    if (!shown) return;
    // Both events go out in one delivery, which fixes their order: handlers of the displayed event
    // run before those of the paid event.
    Network().Deliver([this, format, adUnitId, info] {
        Kind(format).OnAdDisplayedEvent.Invoke(adUnitId, info);
        Kind(format).OnAdRevenuePaidEvent.Invoke(adUnitId, info);
    });
}

void MaxSdk::ShowInterstitial(const std::string& adUnitId) { Show(AdFormat::Interstitial, adUnitId); }
void MaxSdk::ShowRewardedAd(const std::string& adUnitId) { Show(AdFormat::Rewarded, adUnitId); }

}  // namespace Platform::Ads
