/*
 * Hands out one set of reporting hooks, kept in WorldLocal storage.
 */
#include "game/ads/core/AdReporting.h"

#include "engine/core/WorldLocal.h"

namespace Tarvo::Ads::Core {

AdReporting& AdReporting::Services() {
    static Engine::WorldLocal<AdReporting> hooks;
    return *hooks;
}

}  // namespace Tarvo::Ads::Core
