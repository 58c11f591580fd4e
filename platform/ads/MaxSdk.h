#pragma once
// The local stand-in of the mediation SDK ("applovin"), as far as the game calls it: consent
// flags, start-up, one banner per unit, interstitial and rewarded units with ready flags, extra
// and local extra parameters, and the SDK's callback slots, which are not per unit: every
// handler of a kind hears every unit of that kind. Loads, shows and their results come from the
// network's script (AdNetwork::Get("applovin").Script()); callbacks arrive on a worker thread
// unless the script says otherwise. Every call is in the network's call log.

#include "platform/ads/AdInfo.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/SdkCallbacks.h"

#include <map>
#include <string>
#include <vector>

namespace Platform::Ads {

enum class MaxBannerPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };
std::string_view MaxBannerPositionName(MaxBannerPosition position);

struct MaxColor {
    float r = 0, g = 0, b = 0, a = 0;
};

class MaxSdk {
public:
    static constexpr const char* kNetwork = "applovin";

    // The callback slots of one ad kind.
    struct AdCallbacks {
        SdkCallbacks<std::string, MaxAdInfo> OnAdLoadedEvent;
        SdkCallbacks<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
        SdkCallbacks<std::string, MaxErrorInfo, MaxAdInfo> OnAdDisplayFailedEvent;
        SdkCallbacks<std::string, MaxAdInfo> OnAdDisplayedEvent;
        SdkCallbacks<std::string, MaxAdInfo> OnAdHiddenEvent;
        SdkCallbacks<std::string, MaxAdInfo> OnAdClickedEvent;
        SdkCallbacks<std::string, MaxAdInfo> OnAdRevenuePaidEvent;
        SdkCallbacks<std::string, MaxAdInfo> OnAdReceivedRewardEvent;  // rewarded only
    };

    // The stand-in of the current world, made on first use.
    static MaxSdk& Get();
    AdNetwork& Network() const;

    void SetHasUserConsent(bool consent);
    void SetDoNotSell(bool doNotSell);
    void SetCreativeDebuggerEnabled(bool enabled);
    void SetExtraParameter(const std::string& key, const std::string& value);
    void InitializeSdk(const std::vector<std::string>& adUnitIds = {});
    bool IsInitialized() const { return Network().IsInitialized(); }
    void ShowMediationDebugger();

    void CreateBanner(const std::string& adUnitId, MaxBannerPosition position);
    void SetBannerBackgroundColor(const std::string& adUnitId, MaxColor color);
    void SetBannerPlacement(const std::string& adUnitId, const std::string& placement);
    void SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
    void LoadBanner(const std::string& adUnitId);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void DestroyBanner(const std::string& adUnitId);

    void SetInterstitialExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
    void SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId);

    void SetRewardedAdExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
    void SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId);

    // A tap on the banner (tests).
    void ClickBanner(const std::string& adUnitId);

    // The last value of each extra parameter, by "<kind> <unit> <key>" ("global <key>").
    const std::map<std::string, std::string>& ExtraParameters() const { return extraParameters_; }
    bool CreativeDebuggerEnabled() const { return creativeDebugger_; }
    const std::vector<std::string>& InitializedUnits() const { return initUnits_; }
    std::optional<MaxColor> BannerBackgroundColor(const std::string& adUnitId) const;

    SdkCallbacks<> OnSdkInitializedEvent;
    AdCallbacks Banner, Interstitial, Rewarded;

private:
    MaxAdInfo Info(AdFormat format, const std::string& adUnitId, double revenue) const;
    void Load(AdFormat format, const std::string& adUnitId);
    void Show(AdFormat format, const std::string& adUnitId);
    AdCallbacks& Kind(AdFormat format);

    std::map<std::string, std::string> extraParameters_;
    std::map<std::string, MaxColor> bannerColors_;
    std::vector<std::string> initUnits_;
    bool creativeDebugger_ = true;
};

}  // namespace Platform::Ads
