/*
 * Wraps the network core in ad objects: banner views, full-screen ads that carry their own
 * revenue, and preloaders that keep a buffer filled. Callbacks to the game go through Deliver, so
 * the script decides their thread. A directly loaded full-screen ad leaves the core's queue as
 * soon as it loads, while a preloaded one stays there until DequeueAd takes it out. Ad objects
 * have to be owned by shared_ptr, because their callbacks hold on to them.
 */
#include "platform/ads/GoogleMobileAds.h"

#include "engine/core/WorldLocal.h"

#include <cmath>
#include <stdexcept>

namespace Platform::Ads {
namespace {

// One set per world, with each member made on first use. Interstitial and rewarded ads have
// separate preloaders, so the same preload id can be used in both.
struct GmaState {
    std::unique_ptr<GoogleMobileAds> sdk;
    std::unique_ptr<AdPreloader> interstitial, rewarded;
};
Engine::WorldLocal<GmaState>& State() {
    static Engine::WorldLocal<GmaState> state;
    return state;
}

AdNetwork& Net() { return AdNetwork::Get(GoogleMobileAds::kNetwork); }

// Turns dollars into micros: 0.0015 becomes 1500. Rounding matters because the product can land
// just under a whole number, and a plain cast would then lose one micro.
AdValue ValueOf(double revenue) {
    return AdValue{static_cast<int64_t>(std::llround(revenue * 1'000'000.0)), Net().Script().currency};
}

}  // namespace

std::string_view AdPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "top";
        case AdPosition::Bottom: return "bottom";
        case AdPosition::TopLeft: return "top left";
        case AdPosition::TopRight: return "top right";
        case AdPosition::BottomLeft: return "bottom left";
        case AdPosition::BottomRight: return "bottom right";
        case AdPosition::Center: return "center";
    }
    return "unknown";
}

GoogleMobileAds& GoogleMobileAds::Get() {
    auto& sdk = State()->sdk;
    if (!sdk) sdk = std::make_unique<GoogleMobileAds>();
    return *sdk;
}

AdNetwork& GoogleMobileAds::Network() const { return Net(); }

void GoogleMobileAds::SetiOSAppPauseOnBackground(bool pause) { Net().Log(std::string("app pause on background ") + (pause ? "true" : "false")); }

void GoogleMobileAds::SetRequestConfiguration(const std::string& childDirectedTreatment) {
    Net().Log("request configuration child-directed " + childDirectedTreatment);
}

// The attempt is counted before anything can fail. The scripted throw comes before the core is
// started, so the core stays uninitialised; a failed start without a throw never calls onComplete.
void GoogleMobileAds::Initialize(std::function<void()> onComplete) {
    ++initializations_;
    if (initializeThrows) {
        Net().Log("initialize threw");
        throw std::runtime_error("Mobile Ads could not start");
    }
    Net().Initialize([onComplete](bool succeeded) {
        if (succeeded) Net().Deliver(onComplete);
    });
}

std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnitId, AdPosition position) {
    Net().Log("create banner view " + adUnitId + " at " + std::string(AdPositionName(position)));
    return std::make_shared<BannerView>(adUnitId, position);
}

// A view that was dropped or destroyed before the answer hears nothing.
void BannerView::LoadAd() {
    std::weak_ptr<BannerView> weak = weak_from_this();
    Net().Load(AdFormat::Banner, unitId_, [weak](bool loaded, const std::string& error, const ResponseInfo& info) {
        auto self = weak.lock();
        if (!self || self->destroyed_) return;
        // Set before the listeners run, so one of them can call Show right away. A failed reload
        // clears the flag but keeps the info of the last banner that loaded.
        self->loaded_ = loaded;
        if (loaded) self->info_ = info;
        Net().Deliver([self, loaded, error] {
            if (loaded) self->OnBannerAdLoaded.Invoke();
            else self->OnBannerAdLoadFailed.Invoke(AdError{error});
        });
    });
}

void BannerView::Show() {
    if (destroyed_) return;
    Net().Log("show banner view " + unitId_);
    Net().ShowBanner();
    // A paid event goes out on each Show that finds this view loaded and the bar up, also after a
    // Hide. Its amount is the script's general revenue.
    if (loaded_ && Net().IsBannerShowing()) {
        auto self = shared_from_this();
        AdValue value = ValueOf(Net().Script().revenue);
        Net().Deliver([self, value] { self->OnAdPaid.Invoke(value); });
    }
}

// The core draws one bar for the whole network, so hiding acts on that bar whichever view asks.
void BannerView::Hide() {
    if (destroyed_) return;
    Net().Log("hide banner view " + unitId_);
    Net().HideBanner();
}

// The flag makes a second call do nothing, and it also turns off Show, Hide and load answers for
// this view. The core drops its ready banners as well.
void BannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    Net().Log("destroy banner view " + unitId_);
    Net().DestroyBanner();
}

// The drawn bar takes no taps, so calling this is how a click gets to the listeners.
void BannerView::Click() {
    auto self = shared_from_this();
    Net().Deliver([self] { self->OnAdClicked.Invoke(); });
}

// Loads without keepOne, so several loads of one unit don't replace each other's ads. The callback
// gets either an ad or an error, never both.
void FullScreenAd::Load(AdFormat format, const std::string& adUnitId, LoadCallback onLoaded) {
    Net().Load(
        format, adUnitId,
        [format, adUnitId, onLoaded](bool loaded, const std::string& error, const ResponseInfo& info) {
            std::shared_ptr<FullScreenAd> ad;
            std::optional<AdError> failure;
            // Taken inside the core's answer, right after the ad was queued, so the object owns
            // the ad and its revenue from then on.
            if (loaded) ad = std::make_shared<FullScreenAd>(format, adUnitId, Net().Take(format, adUnitId), info);
            else failure = AdError{error};
            Net().Deliver([onLoaded, ad, failure] {
                if (onLoaded) onLoaded(ad, failure);
            });
        },
        false);
}

void FullScreenAd::LoadInterstitial(const std::string& adUnitId, LoadCallback onLoaded) { Load(AdFormat::Interstitial, adUnitId, std::move(onLoaded)); }
void FullScreenAd::LoadRewarded(const std::string& adUnitId, LoadCallback onLoaded) { Load(AdFormat::Rewarded, adUnitId, std::move(onLoaded)); }

void FullScreenAd::Show() { Show(nullptr); }

// A refused ad is logged and reported as failed content without reaching the core, so it uses up
// no scripted show result.
void FullScreenAd::Show(std::function<void(Reward)> onUserEarnedReward) {
    auto self = shared_from_this();
    if (!CanShowAd()) {
        Net().Log("show " + std::string(FormatName(format_)) + " " + unitId_ + " refused");
        Net().Deliver([self] { self->OnAdFullScreenContentFailed.Invoke(AdError{"The ad can not be shown"}); });
        return;
    }
    // Marked before Present, which can report a failure before it returns. An ad that fails to
    // display is therefore used as well.
    used_ = true;
    double revenue = *revenue_;
    std::function<void()> earned;
    // Left empty when nobody listens for the reward. Otherwise the core calls it when the ad's
    // length has passed, before the ad is closed.
    if (onUserEarnedReward) earned = [onUserEarnedReward] { Net().Deliver([onUserEarnedReward] { onUserEarnedReward(Reward{"coins", 1}); }); };
    bool presented = Net().Present(
        format_, unitId_,
        [self](ShowOutcome outcome) {
            if (outcome == ShowOutcome::FailedToDisplay) {
                Net().Deliver([self] { self->OnAdFullScreenContentFailed.Invoke(AdError{"Failed to display"}); });
                return;
            }
            Net().Deliver([self] { self->OnAdFullScreenContentClosed.Invoke(); });
        },
        std::move(earned));
    // The failure has already been reported by the callback above, so nothing more is sent.
    if (!presented) return;
    AdValue value = ValueOf(revenue);
    // Both events share one delivery, so listeners hear that the ad opened before they hear that
    // it paid.
    Net().Deliver([self, value] {
        self->OnAdFullScreenContentOpened.Invoke();
        self->OnAdPaid.Invoke(value);
    });
}

// Only marks the object and logs; a panel already on screen stays up until it is closed.
void FullScreenAd::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    Net().Log("destroy " + std::string(FormatName(format_)) + " " + unitId_);
}

AdPreloader& AdPreloader::Interstitial() {
    auto& preloader = State()->interstitial;
    if (!preloader) preloader = std::make_unique<AdPreloader>(AdFormat::Interstitial);
    return *preloader;
}

AdPreloader& AdPreloader::Rewarded() {
    auto& preloader = State()->rewarded;
    if (!preloader) preloader = std::make_unique<AdPreloader>(AdFormat::Rewarded);
    return *preloader;
}

// Calling this again with the same id replaces the settings and callbacks but keeps the count of
// loads under way, so Fill asks only for what is still lacking.
void AdPreloader::Preload(const std::string& preloadId, const PreloadConfiguration& configuration,
                          std::function<void(std::string, ResponseInfo)> onAdPreloaded,
                          std::function<void(std::string, AdError)> onAdFailedToPreload,
                          std::function<void(std::string)> onAdsExhausted) {
    Net().Log("preload " + std::string(FormatName(format_)) + " " + preloadId + " unit " + configuration.AdUnitId + " buffer " +
              std::to_string(configuration.BufferSize));
    Entry& entry = entries_[preloadId];
    entry.configuration = configuration;
    entry.onAdPreloaded = std::move(onAdPreloaded);
    entry.onAdFailedToPreload = std::move(onAdFailedToPreload);
    entry.onAdsExhausted = std::move(onAdsExhausted);
    Fill(preloadId);
}

void AdPreloader::Fill(const std::string& preloadId) {
    Entry& entry = entries_[preloadId];
    const std::string unit = entry.configuration.AdUnitId;
    // Loads under way count as filled, so repeated calls don't overshoot: with a buffer of 3, one
    // ad ready and one loading, a single load is started. The loop ends because each pass raises
    // the loading count.
    while (static_cast<int>(Net().ReadyCount(format_, unit)) + entry.loading < entry.configuration.BufferSize) {
        ++entry.loading;
        Net().Load(
            format_, unit,
            [this, preloadId](bool loaded, const std::string& error, const ResponseInfo& info) {
                Entry& e = entries_[preloadId];
                // On success the core has already queued the ad, so ready plus loading stays the
                // same and no refill is needed. On failure the sum drops by one, which the retry
                // below makes up.
                --e.loading;
                if (loaded) {
                    // Works on a copy, so the callback may call Preload for this id, which
                    // replaces the stored one, without destroying itself while it runs.
                    auto callback = e.onAdPreloaded;
                    Net().Deliver([callback, preloadId, info] {
                        if (callback) callback(preloadId, info);
                    });
                    return;
                }
                auto callback = e.onAdFailedToPreload;
                Net().Deliver([callback, preloadId, error] {
                    if (callback) callback(preloadId, AdError{error});
                });
                // Each failed load plans its own retry; the count in the loop keeps several of
                // them from asking for too many ads.
                Net().After(kRetrySeconds, [this, preloadId] { Fill(preloadId); });
            },
            false);
    }
}

bool AdPreloader::IsAdAvailable(const std::string& preloadId) const { return Available(preloadId) > 0; }

// Ads are counted by unit, so two preload ids with the same unit see the same ads.
size_t AdPreloader::Available(const std::string& preloadId) const {
    auto it = entries_.find(preloadId);
    return it == entries_.end() ? 0 : Net().ReadyCount(format_, it->second.configuration.AdUnitId);
}

std::optional<PreloadConfiguration> AdPreloader::Configuration(const std::string& preloadId) const {
    auto it = entries_.find(preloadId);
    if (it == entries_.end()) return std::nullopt;
    return it->second.configuration;
}

// Answers null for an unknown id and for an empty buffer; only the second is logged, with
// "(none)".
std::shared_ptr<FullScreenAd> AdPreloader::DequeueAd(const std::string& preloadId) {
    auto it = entries_.find(preloadId);
    if (it == entries_.end()) return nullptr;
    const std::string unit = it->second.configuration.AdUnitId;
    std::optional<double> revenue = Net().Take(format_, unit);
    Net().Log("dequeue " + std::string(FormatName(format_)) + " " + preloadId + (revenue ? "" : " (none)"));
    if (!revenue) return nullptr;
    auto ad = std::make_shared<FullScreenAd>(format_, unit, revenue, ResponseInfo{Net().Script().fillingNetworkName});
    // Only ready ads count here, not those loading. With two ready, the first dequeue is silent
    // and the second reports the buffer exhausted.
    if (Net().ReadyCount(format_, unit) == 0) {
        auto callback = it->second.onAdsExhausted;
        Net().Deliver([callback, preloadId] {
            if (callback) callback(preloadId);
        });
    }
    // Starts the replacement for the ad just taken, after the exhausted callback has been heard.
    Fill(preloadId);
    return ad;
}

}  // namespace Platform::Ads
