/*
 * Picks the ad manager from the settings' Android mediation and remembers it per world as a plain
 * pointer, with the managers reached through their own Instance().
 */
#include "game/ads/core/AdManagerFactory.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "game/ads/admob/AdManagerAdmobOnly.h"
#include "game/ads/max/AdManagerMaxAdmob.h"

namespace Tarvo::Ads::Core {
namespace {
struct FactoryState {
    AbstractAdManager* instance = nullptr;
};
Engine::WorldLocal<FactoryState>& State() {
    static Engine::WorldLocal<FactoryState> state;
    return state;
}
}  // namespace

AbstractAdManager* AdManagerFactory::GetAdManager(const AdManagerSettings* adManagerSettings) {
    // Once a manager is kept, the settings passed later are ignored. A null result does not count
    // as kept, so the next call chooses again.
    if (State()->instance) return State()->instance;
    State()->instance = CreatePlatformSpecificAdManager(adManagerSettings);
    return State()->instance;
}

AbstractAdManager* AdManagerFactory::CreatePlatformSpecificAdManager(const AdManagerSettings* adManagerSettings) {
    if (!adManagerSettings) {
        Engine::Log::Error("AdManagerSettings cannot be null!");
        return nullptr;
    }
    Engine::Log::Info("Setting Selected AdManager for Android platform");
    // Any mediation value other than AdmobMediation leads to the MAX manager.
    if (adManagerSettings->AndroidMediation() == MediationType::AdmobMediation) return AdMob::AdManagerAdmobOnly::Instance();
    return Max::AdManagerMaxAdmob::Instance();
}

}  // namespace Tarvo::Ads::Core
