/*
 * Holds the ad configuration as plain data with defaults and hands it out through const getters.
 * Parse turns JSON text into a ParseResult, while Shipped gives the shared const instance. The
 * optional text fields keep raw values; the inline string getters pass them through Trimmed on
 * each call and return a new string, so the stored text is never altered by reading it. The fields
 * are public, and code that reads one directly gets the untrimmed optional instead. The backfill
 * rewarded ids are a list, returned by reference rather than by value.
 */
#pragma once
// The ad layer's settings: which mediation the game uses and every ad unit and app id. They are
// data (the resource "settings/ads.json"); a missing or malformed file is logged once and the
// values at construction stand. In AdMob test mode every AdMob id is the published sample id.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvo::Ads::Core {

// The numbers are written out, so reordering the names does not change their values.
enum class MediationType { MaxAndAdmob = 0, AdmobMediation = 1 };

class AdManagerSettings {
public:
    static constexpr const char* AdMobBannerAdTestID = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* AdMobInterstitialAdTestID = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* AdMobRewardedAdTestID = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* AdMobAppOpenAdTestID = "ca-app-pub-3940256099942544/9257395921";

    // The shipped settings, read once per process.
    static const AdManagerSettings& Shipped();
    // Only declared here because it holds an optional AdManagerSettings by value, which needs the
    // complete class; the definition follows the class.
    struct ParseResult;
    static ParseResult Parse(std::string_view json);

    // This and IsUseAdMob return compile-time constants, so no settings data can switch either
    // off.
    bool IsUseMax() const { return _isUseMaxAndroid; }
    bool IsUseAdMob() const { return _isUseAdMobAndroid; }
    MediationType AndroidMediation() const { return _androidMediation; }
    MediationType IosMediation() const { return _iosMediation; }
    bool IsAmazonTestModeActive() const { return _isAmazonTestModeActive; }
    std::string ImmersiveAdsAppUnit() const { return Trimmed(_androidAppUnit); }
    std::string MaxBannerAdUnitId() const { return Trimmed(_maxAndroidBannerAdUnitId); }
    std::string MaxInterstitialAdUnitId() const { return Trimmed(_maxAndroidInterstitialAdUnitId); }
    std::string MaxRewardedAdUnitId() const { return Trimmed(_maxAndroidRewardedAdUnitId); }
    bool IsNeftaActive() const;
    std::string NeftaAppId() const { return Trimmed(_neftaAndroidAppId); }
    std::string MaxInterstitialAdUnitIdB() const { return Trimmed(_maxAndroidInterstitialAdUnitIdB); }
    std::string MaxRewardedAdUnitIdB() const { return Trimmed(_maxAndroidRewardedAdUnitIdB); }
    bool IsWaterfall3Active() const;
    // The getter names carry no platform, but these three return the iOS ids, whereas the other
    // MAX getters return the Android ones.
    std::string MaxInterstitialAdHighUnitId() const { return Trimmed(_maxIosInterstitialAdHighUnitId); }
    std::string MaxInterstitialAdMediumUnitId() const { return Trimmed(_maxIosInterstitialAdMediumUnitId); }
    std::string MaxInterstitialAdMainUnitId() const { return Trimmed(_maxIosInterstitialAdMainUnitId); }
    std::string AdMobPreloadBannerAdUnitId() const;
    std::string AdMobBackfillBannerAdUnitId() const;
    std::string AdMobPreloadInterstitialAdUnitId() const;
    std::string AdMobBackfillInterstitialAdUnitId() const;
    std::string AdMobPreloadRewardedAdUnitId() const;
    // Returns a reference, so the list must live inside this object; a caller must not keep the
    // reference longer than the settings instance.
    const std::vector<std::string>& AdMobBackfillRewardedAdUnitIds() const;
    std::string AdMobAppOpenAdUnitId() const;
    std::string AmazonAppId() const { return Trimmed(_amazonAndroidAppId); }
    std::string AmazonBannerSlotId() const { return Trimmed(_amazonAndroidBannerSlotId); }
    std::string AmazonVideoInterstitialSlotId() const { return Trimmed(_amazonAndroidVideoInterstitialSlotId); }
    std::string AmazonRewardedVideoSlotId() const { return Trimmed(_amazonAndroidRewardedVideoSlotId); }

    // Every entry that is not unset, empty or blank, trimmed, in order.
    static std::vector<std::string> NormalizeList(const std::optional<std::vector<std::optional<std::string>>>& list);
    static std::string Trimmed(const std::optional<std::string>& text);

    // Editor data.
    MediationType _androidMediation = MediationType::AdmobMediation;
    // The platforms differ when the defaults stand: Android starts at AdmobMediation (1) and iOS
    // at MaxAndAdmob (0).
    MediationType _iosMediation = MediationType::MaxAndAdmob;
    // An unset optional tells an id that was never given apart from one given as empty text.
    std::optional<std::string> _maxAndroidBannerAdUnitId, _maxAndroidInterstitialAdUnitId, _maxAndroidRewardedAdUnitId;
    bool _isWaterfall3Active = true;
    std::optional<std::string> _maxIosInterstitialAdHighUnitId, _maxIosInterstitialAdMediumUnitId, _maxIosInterstitialAdMainUnitId;
    bool _isNeftaActive4Android = false;
    std::optional<std::string> _neftaAndroidAppId, _maxAndroidInterstitialAdUnitIdB, _maxAndroidRewardedAdUnitIdB;
    // Off by default, as is the Amazon test mode below, so test ads have to be asked for.
    bool _isAdMobTestModeActive = false;
    std::optional<std::string> _adMobAndroidMainBannerAdUnitId, _adMobAndroidMainInterstitialAdUnitId,
        _adMobAndroidMainRewardedAdUnitId, _adMobAndroidBackfillBannerAdUnitId, _adMobAndroidBackfillInterstitialAdUnitId;
    // Optional at two levels: the whole list may be absent, and a single entry may be null without
    // invalidating its neighbours. NormalizeList takes exactly this type.
    std::optional<std::vector<std::optional<std::string>>> _adMobAndroidBackfillRewardedAdUnitIds;
    std::optional<std::string> _adMobAndroidAppOpenAdUnitId;
    bool _isAmazonTestModeActive = false;
    std::optional<std::string> _amazonAndroidAppId, _amazonAndroidBannerSlotId, _amazonAndroidVideoInterstitialSlotId,
        _amazonAndroidRewardedVideoSlotId;
    std::optional<std::string> _androidAppUnit;

private:
    static constexpr bool _isUseMaxAndroid = true;
    static constexpr bool _isUseAdMobAndroid = true;
    // Mutable so that a const getter may fill it, since Shipped hands out only a const instance.
    // Empty optional means not built yet, which differs from a built list with no ids.
    mutable std::optional<std::vector<std::string>> _cachedBackfillRewardedIds;
};

struct AdManagerSettings::ParseResult {
    std::optional<AdManagerSettings> settings;
    std::string error;
};

}  // namespace Tarvo::Ads::Core
