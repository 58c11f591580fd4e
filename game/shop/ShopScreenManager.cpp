#include "game/shop/ShopScreenManager.h"

#include "engine/prefs/PlayerPrefs.h"

bool ShopScreenManager::IsAdsRemoved() { return Engine::PlayerPrefs::GetInt(kAdsRemovedPrefKey, 0) == 1; }

void ShopScreenManager::RemoveAds() { Engine::PlayerPrefs::SetInt(kAdsRemovedPrefKey, 1); }

void ShopScreenManager::RemoveRemoveAdsPurchased() { Engine::PlayerPrefs::SetInt(kAdsRemovedPrefKey, 0); }
