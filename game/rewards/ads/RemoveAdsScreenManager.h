#pragma once
// When the one-time start-ads notice may appear around the game's first interstitial: one
// stored state, 0 while no interstitial has been shown, 1 once one was shown at a level end,
// 2 once the notice was closed. 2 is final: the notice is never decided again.

namespace ScreenManager {

class RemoveAdsScreenManager {
public:
    static constexpr const char* REMOVE_ADS_POP_UP_SHOWED = "RemoveAdsPopupShowedaskdfja;sljf";
    static constexpr const char* kStartAdsShowedBeforeKey = "StartAdsPopUpShowedBefore";
    static constexpr int kNoInterstitialYet = 0;
    static constexpr int kInterstitialShown = 1;
    static constexpr int kStartAdsClosed = 2;

    // After the interstitial: one was shown and the notice not closed yet.
    static bool DecideIfShow();
    // Before the interstitial: both remote switches on, an interstitial ready (asked last),
    // and the notice not closed yet.
    static bool DecideIfShowBeforeAds();
    static int GetInterstitialShowed();
    // Stores a state; the closed state stays, whatever is written after it.
    static void SetInterstitialShowed(int value);
    // The notice's close: stores the final state.
    static void MarkStartAdsPopUpClosed();
};

}  // namespace ScreenManager
