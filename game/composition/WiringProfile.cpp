// The profile's hooks: the home screen's profile button, the banner it hides, the tournament
// screen its card opens over it and whether the player is a club member.

#include "engine/async/Tasks.h"
#include "game/ads/core/MyAdManager.h"
#include "game/screens/home/HomeButtons.h"
#include "game/competition/TournamentController.h"
#include "game/composition/Wiring.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/time/NtpDateTime.h"
#include "game/progression/profile/ProfileSaver.h"
#include "game/screens/profile/ProfileScreenManager.h"
#include "game/shop/vip/VIPSubscriptionController.h"

namespace Game {

void WireProfile() {
    Booster::HomeServices().openProfileScreen = [] {
        if (ProfileScreenManager* profile = ProfileScreenManager::instance().Get()) profile->OpenScreen();
    };
    ProfileScreenManager::Services().hideBanner = [] { MyAdManager::HideBanner(); };
    // The club avatars are for a player whose VIP subscription is active now.
    Profile::ProfileSaver::Services().isClubMember = [] {
        return VIPSubscription::VIPSubscriptionController::Status(NtpDateTime::GameUtcNow()) ==
               Platform::Store::SubscriptionStatus::Active;
    };
    ProfileScreenManager::Services().openTournamentScreen = []() -> Engine::Task<bool> {
        LayoutScreenManager* layout = LayoutScreenManager::instance().Get();
        Tournament::TournamentController* tournament = Tournament::TournamentController::instance().Get();
        if (!layout || !tournament) return Engine::Tasks::FromResult(false);
        // The profile stays blocked under the season's screen until that screen closes.
        return layout->OpenScreen(tournament->GetActiveTournamentScreen(),
                                  Engine::Action::Named(nullptr, "UnBlockProfileScreen", [] {
                                      if (ProfileScreenManager* profile = ProfileScreenManager::instance().Get())
                                          profile->UnBlockProfileScreen();
                                  }));
    };
}

}  // namespace Game
