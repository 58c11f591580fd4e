// The offer wall's hooks: its home button in the currency bar's panel, the coin text after the
// link reward, its three screens' content, and (developer builds) its options page.

#include "engine/core/Resources.h"
#include "game/composition/Wiring.h"
#include "game/online/offer_wall/AlmediaDebugOptions.h"
#include "game/online/offer_wall/AlmediaService.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/offer_wall/AlmediaInfoPopup.h"
#include "game/screens/offer_wall/AlmediaMainButton.h"
#include "game/screens/offer_wall/AlmediaPopup.h"

namespace Game {

void WireOfferWall() {
    using namespace Lexora::Almedia;
    ScreenManager::ButtonsScreenManager::Hooks().spawnOfferWallButton = &UI::AlmediaMainButton::Spawn;
    AlmediaService::Services().refreshCoinText = [] {
        if (auto* bar = ScreenManager::ButtonsScreenManager::instance().Get()) bar->UpdateCoinTextBasedCoinCount();
    };
    UI::AlmediaPopup::RegisterContent();
    UI::AlmediaInfoPopup::RegisterContent();
    UI::AlmediaMainButton::RegisterContent();
#if LEXORA_DEVELOPER
    AlmediaDebugOptions::Services().showInfoOverlay = &UI::AlmediaInfoPopup::ShowOverlay;
#endif
}

}  // namespace Game
