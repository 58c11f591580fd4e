/*
 * Puts MAX in front and AdMob behind it as one ad manager: a show goes to MAX first, and to the
 * backfill when MAX cannot be used or did not deliver. Init builds the backfill, then the MAX
 * manager picked by remote config and the Amazon manager that reads its unit ids, and wires their
 * events to this class. ShouldDisplayBannerView records that a banner is wanted, so the load
 * handlers can put one up later, with MAX replacing AdMob. Interstitials from either network stamp
 * the same last-shown time.
 */
#include "game/ads/max/AdManagerMaxAdmob.h"

#include "engine/async/Tasks.h"
#include "engine/core/Time.h"
#include "engine/core/WorldLocal.h"
#include "game/ads/core/AdReporting.h"
#include "game/ads/core/AdRevenue.h"
#include "game/ads/core/MaxEventsManager.h"
#include "game/ads/max/MaxAdManagerNefta.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/util/TarvoLogger.h"

#include <fmt/format.h>

#include <exception>

namespace Tarvo::Ads::Max {
namespace {

using Core::BannerPosition;
using Platform::Ads::AdPosition;
using Platform::Ads::MaxBannerPosition;
using Utilities::TarvoLogger;

// Callers get true for Rewarded alone; Cancelled and every other result read as false.
bool AnswerOf(RewardedAdResult result) { return result == RewardedAdResult::Rewarded; }

}  // namespace

AdManagerMaxAdmob* AdManagerMaxAdmob::Instance() {
    // Built on first use and owned by the slot. The slot is separate from that of the class with
    // the same name in the Core namespace, so the two do not share an instance.
    static Engine::WorldLocal<std::unique_ptr<AdManagerMaxAdmob>> instance;
    if (!*instance) *instance = std::make_unique<AdManagerMaxAdmob>();
    return instance->get();
}

AdManagerMaxAdmob::~AdManagerMaxAdmob() {
    // The MaxSdk object is shared and was given handlers that capture this manager, so each
    // removal stored by Init is run here.
    for (auto& remove : sdkUnsubscribe_) remove();
}

MaxBannerPosition AdManagerMaxAdmob::MaxPosition(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft: return MaxBannerPosition::TopLeft;
        case BannerPosition::TopCenter: return MaxBannerPosition::TopCenter;
        case BannerPosition::TopRight: return MaxBannerPosition::TopRight;
        case BannerPosition::Centered: return MaxBannerPosition::Centered;
        case BannerPosition::CenterLeft: return MaxBannerPosition::CenterLeft;
        case BannerPosition::CenterRight: return MaxBannerPosition::CenterRight;
        case BannerPosition::BottomLeft: return MaxBannerPosition::BottomLeft;
        case BannerPosition::BottomCenter: return MaxBannerPosition::BottomCenter;
        case BannerPosition::BottomRight: return MaxBannerPosition::BottomRight;
    }
    // A value that matches no case falls to the bottom centre, as it does for AdMob below.
    return MaxBannerPosition::BottomCenter;
}

AdPosition AdManagerMaxAdmob::AdMobPosition(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft: return AdPosition::TopLeft;
        case BannerPosition::TopCenter: return AdPosition::Top;
        case BannerPosition::TopRight: return AdPosition::TopRight;
        // The three centre variants map to a single AdMob position, so CenterLeft keeps its side
        // with MAX but sits in the middle with AdMob.
        case BannerPosition::Centered:
        case BannerPosition::CenterLeft:
        case BannerPosition::CenterRight: return AdPosition::Center;
        case BannerPosition::BottomLeft: return AdPosition::BottomLeft;
        case BannerPosition::BottomCenter: return AdPosition::Bottom;
        case BannerPosition::BottomRight: return AdPosition::BottomRight;
    }
    return AdPosition::Bottom;
}

// The settings switch alone is not enough, because the manager exists only once Init has built it.
// The show and hide paths test this before they use the pointer, so calls made before Init reach
// neither network.
bool AdManagerMaxAdmob::CanUseMax() const { return ADManagerSettings() && ADManagerSettings()->IsUseMax() && _maxAdManager; }
bool AdManagerMaxAdmob::CanUseAdMob() const { return ADManagerSettings() && ADManagerSettings()->IsUseAdMob() && _adMobBackfillManager; }

bool AdManagerMaxAdmob::HasInit() const {
    const auto* s = ADManagerSettings();
    // A network that is switched off counts as done, so it cannot hold up the answer: with MAX
    // off, an initialized backfill is enough. With null settings neither network is excused, and
    // both managers must exist and be initialized.
    bool max = (s && !s->IsUseMax()) || (_maxAdManager && _maxAdManager->InitializationState() == InitState::Initialized);
    bool admob = (s && !s->IsUseAdMob()) || (_adMobBackfillManager && _adMobBackfillManager->InitializationState() == InitState::Initialized);
    return max && admob;
}

// Joins two reasons with a space and passes over an empty one, so the logged text gets no stray
// separator.
std::string AdManagerMaxAdmob::AppendFallbackReason(const std::string& currentReason, const std::string& newReason) {
    if (newReason.empty()) return currentReason;
    if (currentReason.empty()) return newReason;
    return currentReason + " " + newReason;
}

std::unique_ptr<MaxAdManager> AdManagerMaxAdmob::SelectMaxAdManagerByRc() {
    int raw = Lexora::FirebaseRemoteConfigController::AdManagerTypeByRc().Value();
    // The configured value is kept for the log while this copy takes the substitutions.
    int effective = raw;
    std::string reason;
    // The order of the two checks matters: an unknown value such as 7 becomes 2 here, and the next
    // check turns 2 into 3, so the log line carries both reasons. The other way round, the
    // effective value would stop at 2.
    if (raw != 1 && raw != 2 && raw != 3) {
        reason = AppendFallbackReason(reason, fmt::format(fmt::runtime(kInvalidReason), raw, 2));
        effective = 2;
    }
    if (effective == 2) {
        reason = AppendFallbackReason(reason, kW3Reason);
        effective = 3;
    }
    std::unique_ptr<MaxAdManager> manager;
    // Here the value is 1 or 3. A 1 gets the plain manager; a 3 gets the Nefta one if the settings
    // have it active, and otherwise the plain one with a reason added. The logged effective value
    // stays 3 in that case, and the type name shows what was built.
    if (effective == 1) {
        manager = std::make_unique<MaxAdManager>();
    } else if (ADManagerSettings() && ADManagerSettings()->IsNeftaActive()) {
        manager = std::make_unique<MaxAdManagerNefta>();
    } else {
        manager = std::make_unique<MaxAdManager>();
        reason = AppendFallbackReason(reason, kNeftaReason);
    }
    // fmt::runtime turns off the compile-time check of the format string, so its placeholders must
    // be kept in step with these five arguments by hand; a mismatch throws when the line runs.
    TarvoLogger::Log(fmt::format(fmt::runtime(kDecisionLine), kClass, raw, effective, manager ? manager->TypeName() : "null",
                                 reason.empty() ? std::string("none") : reason));
    return manager;
}

void AdManagerMaxAdmob::Init(const Core::AdManagerSettings* adManagerSettings, BannerPosition bannerPosition,
                             std::optional<Engine::Color> bannerBackgroundColor, std::function<bool()> shouldLoadBannerViewGetter,
                             std::function<bool()> shouldShowBannerViewGetter, std::function<bool()> shouldLoadInterstitialGetter,
                             std::function<bool()> shouldShowInterstitialGetter, std::function<int()> interstitialShowIntervalGetter,
                             std::function<void(bool)> audioMuteStateSetter, bool cmpDoNotSell) {
    // Runs first, so that the settings and rules are handed over before the code below asks for
    // them.
    KeepRules(adManagerSettings, std::move(shouldLoadBannerViewGetter), std::move(shouldShowBannerViewGetter),
              std::move(shouldLoadInterstitialGetter), std::move(shouldShowInterstitialGetter), std::move(interstitialShowIntervalGetter));
    bool initializeBannerView = InitializeBannerView();
    bool initializeInterstitial = InitializeInterstitial();
    const auto* s = ADManagerSettings();
    // Told before the backfill is built, so the choice is in place before its first request. It is
    // set even when AdMob is switched off in the settings.
    Platform::Ads::GoogleMobileAds::Get().Network().SetDoNotSell(cmpDoNotSell);
    if (s && s->IsUseAdMob()) {
        _adMobBackfillManager = std::make_unique<AdMob::AdMobBackfillManager>();
        AdMob::AdMobBackfillManager& backfill = *_adMobBackfillManager;
        // The handlers are subscribed before backfill.Init, so an event raised during Init is not
        // missed.
        tokens_.push_back(backfill.Initialized.Subscribe([this] {
            if (ADManagerSettings() && ADManagerSettings()->IsUseAdMob()) AdMobInitialized.Invoke();
        }));
        tokens_.push_back(backfill.BannerViewLoaded.Subscribe([this] { OnAdMobBannerAdLoaded(); }));
        tokens_.push_back(backfill.BannerViewLoadFailed.Subscribe([this] {
            AnyBannerAdLoadFailed.Invoke();
            if (ADManagerSettings() && ADManagerSettings()->IsUseAdMob()) AdMobBannerAdLoadFailed.Invoke();
        }));
        tokens_.push_back(backfill.BannerViewShown.Subscribe([this] { BannerAdShown.Invoke(); }));
        tokens_.push_back(backfill.BannerViewClicked.Subscribe([this] { BannerAdClicked.Invoke(); }));
        tokens_.push_back(backfill.RewardedAdLoaded.Subscribe([this] { RewardedAdLoaded.Invoke(); }));
        // One handler serves the three paid events; the format and unit passed along tell them
        // apart.
        auto paid = [this](const std::string& format, const std::string& unit, const Core::AdValue& value) { OnAdMobAdPaid(format, unit, value); };
        tokens_.push_back(backfill.BannerViewAdPaid.Subscribe(paid));
        tokens_.push_back(backfill.InterstitialAdPaid.Subscribe(paid));
        tokens_.push_back(backfill.RewardedAdPaid.Subscribe(paid));
        backfill.Init(AdMobPosition(bannerPosition), initializeBannerView, initializeInterstitial);
    }
    // With MAX off, Init ends here and the MAX and Amazon managers stay null, which is why the
    // consent methods and CanUseMax test for that.
    if (!s || !s->IsUseMax()) return;

    _maxAdManager = SelectMaxAdManagerByRc();
    // The raw pointer lets the Amazon manager ask for unit ids when it needs them instead of
    // copying them now. The MAX manager must therefore stay in place for as long as Amazon may
    // ask.
    MaxAdManager* max = _maxAdManager.get();
    _amazonAdManager = std::make_unique<AmazonAdManager>(AmazonAdManager::Units{
        [max] { return max->BannerAdUnitIdForAmazon(); }, [max] { return max->InterstitialAdUnitIdForAmazon(); },
        [max] { return max->RewardedAdUnitIdForAmazon(); }});
    tokens_.push_back(max->Initialized.Subscribe([this] { OnMaxAdInitialized(); }));
    tokens_.push_back(max->AdRevenuePaid.Subscribe([this](const std::string& unit, const MaxAdInfo& info) { OnMaxAdRevenuePaid(unit, info); }));
    tokens_.push_back(max->BannerAdLoaded.Subscribe([this] { OnMaxBannerAdLoaded(); }));
    tokens_.push_back(max->BannerAdLoadFailed.Subscribe([this] {
        AnyBannerAdLoadFailed.Invoke();
        if (ADManagerSettings() && ADManagerSettings()->IsUseMax()) MaxBannerAdLoadFailed.Invoke();
    }));
    tokens_.push_back(max->BannerAdShown.Subscribe([this] {
        // The backfill's banner is told to hide before listeners hear that a banner is shown.
        OnMaxBannerAdShown();
        BannerAdShown.Invoke();
    }));
    tokens_.push_back(max->BannerAdClicked.Subscribe([this] { BannerAdClicked.Invoke(); }));
    tokens_.push_back(max->RewardedAdLoaded.Subscribe([this] { RewardedAdLoaded.Invoke(); }));

    // Subscribed before the MAX manager's own handlers, so at an interstitial's end the interval
    // is stamped and InterstitialAdClosed raised before the MAX manager answers the show.
    MaxSdk& sdk = MaxSdk::Get();
    std::shared_ptr<bool> alive = lifetime_.Token();
    // Turns an action without parameters into a handler that accepts and drops whatever arguments
    // an SDK event carries. The action is posted together with the lifetime token instead of being
    // run on the spot.
    auto onMain = [alive](std::function<void()> action) {
        return [alive, action](const auto&...) { Core::AdLifetime::Post(alive, action); };
    };
    auto fullscreenHidden = [] { MaxEventsManager::AdView(); };
    auto clicked = [] { MaxEventsManager::AdClicked(); };
    // Closing and the AdView report share one posted action, so the time stamp and
    // InterstitialAdClosed come before the report.
    int hidden = sdk.Interstitial.OnAdHiddenEvent.Add(onMain([this, fullscreenHidden] {
        OnInterstitialAdClosed();
        fullscreenHidden();
    }));
    sdkUnsubscribe_.push_back(sdk.Interstitial.OnAdHiddenEvent.Unsubscriber(hidden));
    sdkUnsubscribe_.push_back(sdk.Rewarded.OnAdHiddenEvent.Unsubscriber(sdk.Rewarded.OnAdHiddenEvent.Add(onMain(fullscreenHidden))));
    // The same click report is registered on the three formats, and each registration stores its
    // own removal for the destructor.
    for (auto* slot : {&sdk.Interstitial.OnAdClickedEvent, &sdk.Rewarded.OnAdClickedEvent, &sdk.Banner.OnAdClickedEvent}) {
        sdkUnsubscribe_.push_back(slot->Unsubscriber(slot->Add(onMain(clicked))));
    }
    // Passes on consent given before Init. SetConsent skips managers that do not exist yet, so
    // without these lines an early choice would not reach them.
    max->SetHasUserConsent(hasUserConsent_);
    _amazonAdManager->SetConsent(hasUserConsent_);
    _amazonAdManager->SetDoNotSell(cmpDoNotSell);
    Platform::Ads::AdNetwork::Get(Platform::Ads::NeftaSdk::kNetwork).SetHasUserConsent(hasUserConsent_);
    Platform::Ads::AdNetwork::Get(Platform::Ads::NeftaSdk::kNetwork).SetDoNotSell(cmpDoNotSell);
    // Comes last, when the handlers are registered and the consent values are set, so nothing
    // raised during the start is missed and no request goes out ahead of the player's choice.
    max->Init(MaxPosition(bannerPosition), initializeBannerView, initializeInterstitial, bannerBackgroundColor,
              std::move(audioMuteStateSetter), cmpDoNotSell);
}

void AdManagerMaxAdmob::SetConsent(bool hasUserConsent) {
    // Remembered even when no manager exists yet, for Init to pass on.
    hasUserConsent_ = hasUserConsent;
    if (_maxAdManager) _maxAdManager->SetHasUserConsent(hasUserConsent);
    if (_amazonAdManager) _amazonAdManager->SetConsent(hasUserConsent);
    // Nefta is told only once there is a MAX manager, while AdMob is told in every case.
    if (_maxAdManager) Platform::Ads::AdNetwork::Get(Platform::Ads::NeftaSdk::kNetwork).SetHasUserConsent(hasUserConsent);
    Platform::Ads::GoogleMobileAds::Get().Network().SetHasUserConsent(hasUserConsent);
}

void AdManagerMaxAdmob::SetDoNotSell(bool doNotSell) {
    Platform::Ads::GoogleMobileAds::Get().Network().SetDoNotSell(doNotSell);
    // Unlike consent, this choice is not remembered: Init receives its own through cmpDoNotSell.
    // Before Init, or with MAX off, AdMob alone is told.
    if (!_maxAdManager) return;
    _maxAdManager->SetDoNotSell(doNotSell);
    if (_amazonAdManager) _amazonAdManager->SetDoNotSell(doNotSell);
    Platform::Ads::AdNetwork::Get(Platform::Ads::NeftaSdk::kNetwork).SetDoNotSell(doNotSell);
}

void AdManagerMaxAdmob::OnMaxAdInitialized() {
    if (!ADManagerSettings() || !ADManagerSettings()->IsUseMax()) return;
    MaxAdInitialized.Invoke();
    MaxEventsManager::SetSdkInitialized(true);
    MaxEventsManager::AppOpen();
    // The rules are asked again instead of reusing the answers from Init, because they may have
    // changed while MAX was starting.
    bool initializeBannerView = InitializeBannerView();
    bool initializeInterstitial = InitializeInterstitial();
    // Amazon starts only after MAX has reported that it is initialized. Nothing waits for the
    // returned task.
    if (_amazonAdManager) Engine::Tasks::Forget(_amazonAdManager->Init(initializeBannerView, initializeInterstitial));
}

bool AdManagerMaxAdmob::IsInterstitialAdReady() const {
    // The show rules bar both networks at once, so a loaded ad on either side does not make this
    // true while they refuse.
    if (!ShouldShowInterstitial()) return false;
    if (CanUseMax() && _maxAdManager->IsInterstitialReady()) return true;
    return CanUseAdMob() && _adMobBackfillManager->IsInterstitialReady();
}

bool AdManagerMaxAdmob::IsRewardedAdReady() const {
    // Rewarded ads have no show rule, so one ready network is enough.
    if (CanUseMax() && _maxAdManager->IsRewardedReady()) return true;
    return CanUseAdMob() && _adMobBackfillManager->IsRewardedReady();
}

// Banner.

void AdManagerMaxAdmob::ShowBanner() {
    if (!BannerMayShow()) return;
    ShouldDisplayBannerView = true;
    // The short circuit means AdMob is tried only when MAX put no banner up. If neither has one,
    // the flag set above lets the load handlers show it on arrival.
    IsBannerViewVisible = (CanUseMax() && _maxAdManager->TryShowBanner()) || (CanUseAdMob() && _adMobBackfillManager->TryShowBannerView());
}

void AdManagerMaxAdmob::OnMaxBannerAdLoaded() {
    const auto* s = ADManagerSettings();
    if (!s || !s->IsUseMax() || !ShouldDisplayBannerView) return;
    // A MAX banner that arrives late takes over from the backfill: it is asked to show first, and
    // the AdMob banner is taken down afterwards.
    if (!_maxAdManager->IsBannerAdVisible) _maxAdManager->TryShowBanner();
    if (s->IsUseAdMob() && _adMobBackfillManager && _adMobBackfillManager->IsBannerViewVisible()) _adMobBackfillManager->HideBannerView();
}

void AdManagerMaxAdmob::OnAdMobBannerAdLoaded() {
    const auto* s = ADManagerSettings();
    // Without a standing request a loaded banner just waits. One that is already visible is not
    // shown again.
    if (!ShouldDisplayBannerView || !s || !s->IsUseAdMob() || !_adMobBackfillManager || _adMobBackfillManager->IsBannerViewVisible()) return;
    // MAX has precedence: while its banner is up, the backfill's stays loaded but hidden.
    if (s->IsUseMax() && _maxAdManager && _maxAdManager->IsBannerAdVisible) return;
    _adMobBackfillManager->TryShowBannerView();
}

void AdManagerMaxAdmob::OnMaxBannerAdShown() {
    const auto* s = ADManagerSettings();
    // Covers a MAX banner that appears by any route, so an AdMob banner put up earlier does not
    // stay beside it.
    if (s && s->IsUseMax() && s->IsUseAdMob() && _adMobBackfillManager) _adMobBackfillManager->HideBannerView();
}

void AdManagerMaxAdmob::HideBanner() {
    if (CanUseMax()) _maxAdManager->HideBanner();
    if (CanUseAdMob()) _adMobBackfillManager->HideBannerView();
    IsBannerViewVisible = false;
    // Clearing the request keeps a later load from bringing the banner back; both load handlers
    // test this flag.
    ShouldDisplayBannerView = false;
    BannerAdHidden.Invoke();
}

// Clears the same flags as HideBanner but raises no BannerAdHidden.
void AdManagerMaxAdmob::DestroyBanner() {
    if (CanUseMax()) _maxAdManager->DestroyBanner();
    if (CanUseAdMob()) _adMobBackfillManager->DestroyBannerView();
    IsBannerViewVisible = false;
    ShouldDisplayBannerView = false;
}

// Interstitial.

void AdManagerMaxAdmob::OnInterstitialAdClosed() {
    if (!ADManagerSettings() || !ADManagerSettings()->IsUseMax()) return;
    // Stamped before the event, so a listener that looks at the time already sees the new one.
    _lastInterstitialShownTime = Engine::Time::realtimeSinceStartup();
    InterstitialAdClosed.Invoke();
}

void AdManagerMaxAdmob::ShowBackfillInterstitial(std::function<void(bool)> callback) {
    // Callers must check CanUseAdMob first, because the pointer is used here without a test. The
    // MAX hidden handler belongs to MAX's own ads, so the stamp and the closed event are repeated
    // here, and only for an ad that was shown.
    _adMobBackfillManager->ShowInterstitial([this, callback](bool shown) {
        if (shown) {
            _lastInterstitialShownTime = Engine::Time::realtimeSinceStartup();
            InterstitialAdClosed.Invoke();
        }
        if (callback) callback(shown);
    });
}

void AdManagerMaxAdmob::ShowInterstitial(std::function<void(bool)> interstitialCallback) {
    if (!ShouldShowInterstitial()) {
        // A refused show still answers, so the caller is not left waiting.
        if (interstitialCallback) interstitialCallback(false);
        return;
    }
    if (CanUseMax()) {
        std::shared_ptr<bool> alive = lifetime_.Token();
        _maxAdManager->ShowInterstitial([this, alive, interstitialCallback](bool shown) {
            // The answer may arrive after this manager is gone, so the token is tested before any
            // member is used.
            if (!*alive) return;
            // When MAX showed nothing, the caller's callback is handed to the backfill unanswered,
            // so the caller hears one result for the whole show and not one per network.
            if (!shown && CanUseAdMob()) return ShowBackfillInterstitial(interstitialCallback);
            if (interstitialCallback) interstitialCallback(shown);
        });
        return;
    }
    if (CanUseAdMob()) return ShowBackfillInterstitial(std::move(interstitialCallback));
    if (interstitialCallback) interstitialCallback(false);
}

// Rewarded.

void AdManagerMaxAdmob::ShowBackfillRewarded(std::function<void(bool)> callback) {
    // Needs the same CanUseAdMob check beforehand as the interstitial version. It leaves the
    // interstitial time alone, so a rewarded show does not start that interval.
    _adMobBackfillManager->ShowRewardedAd([callback](RewardedAdResult result) {
        if (callback) callback(AnswerOf(result));
    });
}

void AdManagerMaxAdmob::ShowRewardedAd(std::function<void(bool)> onComplete) {
    if (CanUseMax()) {
        std::shared_ptr<bool> alive = lifetime_.Token();
        _maxAdManager->ShowRewardedAd([this, alive, onComplete](RewardedAdResult result) {
            if (!*alive) return;
            // A player who closed the ad early gets no second ad from the backfill.
            bool fallBack = result != RewardedAdResult::Rewarded && result != RewardedAdResult::Cancelled;
            // Rewarded answers true and Cancelled answers false straight away. Any other result
            // goes to the backfill, or answers false when AdMob cannot be used.
            if (fallBack && CanUseAdMob()) return ShowBackfillRewarded(onComplete);
            if (onComplete) onComplete(AnswerOf(result));
        });
        return;
    }
    if (CanUseAdMob()) return ShowBackfillRewarded(std::move(onComplete));
    // With neither network usable the caller still gets an answer, false.
    if (onComplete) onComplete(false);
}

// Revenue.

void AdManagerMaxAdmob::OnMaxAdRevenuePaid(const std::string&, const MaxAdInfo& adInfo) {
    if (!ADManagerSettings() || !ADManagerSettings()->IsUseMax()) return;
    // A standard exception while the report is built or sent is logged and goes no further, so
    // MaxAdRevenuePaid is still raised.
    try {
        // An unset hook means no report is sent. MAX gives its revenue in US dollars, hence the
        // fixed currency below.
        if (const auto& send = Core::AdReporting::Services().sendFirebaseEvent) {
            send("ad_impression", {{"ad_platform", "AppLovin"},
                                   {"ad_source", adInfo.NetworkName},
                                   {"ad_unit_name", adInfo.AdUnitIdentifier},
                                   {"ad_format", adInfo.AdFormat},
                                   {"value", adInfo.Revenue},
                                   {"currency", "USD"}});
        }
    } catch (const std::exception& e) {
        TarvoLogger::LogError(fmt::format("{} --> {}() --> {}", kClass, "OnMaxAdRevenuePaid", e.what()));
    }
    MaxAdRevenuePaid.Invoke();
}

void AdManagerMaxAdmob::OnAdMobAdPaid(const std::string& adFormat, const std::string& adUnitId, const Core::AdValue& adValue) {
    // The converted amount goes to the Facebook report, together with the currency code that came
    // with the value. Listeners of AdMobAdPaid get the original AdValue and must convert it
    // themselves.
    double revenue = Core::AdRevenue::Revenue(adValue);
    Core::AdRevenue::AdMobAdPaidEvent(adValue, true);
    SendToFacebook("AdmobBackfill", adFormat, adUnitId, revenue, adValue.CurrencyCode);
    AdMobAdPaid.Invoke(adValue);
}

void AdManagerMaxAdmob::SendToFacebook(const std::string& adNetwork, const std::string& adFormat, const std::string& adUnitId,
                                       double revenue, const std::string& currency) {
    Core::AdRevenue::SendToFacebook(adNetwork, adFormat, adUnitId, revenue, currency);
}

}  // namespace Tarvo::Ads::Max
