#pragma once
// The persisted state that says when the start-ads popup may appear around the level-end
// interstitial: 0 no interstitial shown yet, 1 an interstitial was shown at a level end, 2 the
// start-ads popup was closed. The popup screen itself is not built yet; until it is, the
// decisions below only read the state and nothing opens the popup.

namespace ScreenManager {

class RemoveAdsScreenManager {
public:
    static constexpr const char* kStateKey = "RemoveAdsPopupShowedaskdfja;sljf";

    static int GetInterstitialShowed();
    static void SetInterstitialShowed(int value);
    // After an interstitial and before the popup was ever closed.
    static bool DecideIfShow();
    // The popup before the interstitial: both remote switches on, an ad ready, never closed.
    static bool DecideIfShowBeforeAds(bool interstitialReady);
};

}  // namespace ScreenManager
