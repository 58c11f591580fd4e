/*
 * Keeps one PlayerPrefs integer, saved at each write, and derives both popup decisions from it.
 */
#include "game/shop/RemoveAdsScreenManager.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/config/FirebaseRemoteConfigController.h"

namespace ScreenManager {

int RemoveAdsScreenManager::GetInterstitialShowed() { return Engine::PlayerPrefs::GetInt(kStateKey, 0); }

void RemoveAdsScreenManager::SetInterstitialShowed(int value) {
    Engine::PlayerPrefs::SetInt(kStateKey, value);
    Engine::PlayerPrefs::Save();
}

// Exactly 1: both 0 and 2 answer no.
bool RemoveAdsScreenManager::DecideIfShow() { return GetInterstitialShowed() == 1; }

bool RemoveAdsScreenManager::DecideIfShowBeforeAds(bool interstitialReady) {
    using Remote = Lexora::FirebaseRemoteConfigController;
    // State 0 passes too: with both switches on and an ad ready, 0 and 1 answer yes, 2 no.
    return Remote::start_ads_popup_enabled().Value() && Remote::start_ads_popup_show_before_ad().Value() &&
           interstitialReady && GetInterstitialShowed() != 2;
}

}  // namespace ScreenManager
