#pragma once
// Chooses the ad manager the settings name, once per run.

#include "game/ads/core/AbstractAdManager.h"

namespace Tarvo::Ads::Core {

class AdManagerFactory {
public:
    static AbstractAdManager* GetAdManager(const AdManagerSettings* adManagerSettings);
    static AbstractAdManager* CreatePlatformSpecificAdManager(const AdManagerSettings* adManagerSettings);
};

}  // namespace Tarvo::Ads::Core
