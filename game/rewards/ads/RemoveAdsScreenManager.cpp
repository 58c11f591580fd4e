#include "game/rewards/ads/RemoveAdsScreenManager.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/core/MyAdManager.h"
#include "game/core/config/FirebaseRemoteConfigController.h"

namespace ScreenManager {

using Config = Lexora::FirebaseRemoteConfigController;

bool RemoveAdsScreenManager::DecideIfShow() { return GetInterstitialShowed() == kInterstitialShown; }

bool RemoveAdsScreenManager::DecideIfShowBeforeAds() {
    return Config::start_ads_popup_enabled().Value() && Config::start_ads_popup_show_before_ad().Value() &&
           MyAdManager::IsInterstitialAdReady() && GetInterstitialShowed() != kStartAdsClosed;
}

int RemoveAdsScreenManager::GetInterstitialShowed() { return Engine::PlayerPrefs::GetInt(REMOVE_ADS_POP_UP_SHOWED, kNoInterstitialYet); }

void RemoveAdsScreenManager::SetInterstitialShowed(int value) {
    if (GetInterstitialShowed() == kStartAdsClosed) return;
    Engine::PlayerPrefs::SetInt(REMOVE_ADS_POP_UP_SHOWED, value);
    Engine::PlayerPrefs::Save();
}

void RemoveAdsScreenManager::MarkStartAdsPopUpClosed() {
    Engine::PlayerPrefs::SetInt(REMOVE_ADS_POP_UP_SHOWED, kStartAdsClosed);
    Engine::PlayerPrefs::Save();
}

}  // namespace ScreenManager
