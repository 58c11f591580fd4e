// The offer wall's hooks: its home button in the currency bar's panel, the coin text after the
// link reward, its three screens' content, and (developer builds) its options page.

#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "game/board/level/AutoPlayer.h"
#include "game/core/navigation/PopupScreenManager.h"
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
    // The automated player closes the overlay, then the popup once its close button shows, as a
    // player not taken by the offer would; whatever the level end waited for before comes first.
    auto earlier = Board::AutoPlayer::LevelEndAnswer();
    Board::AutoPlayer::LevelEndAnswer() = [earlier]() -> Engine::Button* {
        if (Engine::Button* answer = earlier ? earlier() : nullptr) return answer;
        if (UI::AlmediaInfoPopup* overlay = UI::AlmediaInfoPopup::Overlay(); overlay && overlay->IsOpen())
            return overlay->closeButton.Get();
        PopupScreenManager* popups = PopupScreenManager::instance().Get();
        if (!popups) return nullptr;
        auto it = popups->popUps.find(Manager::MenuType::AlmediaPopUp);
        auto* popup = it == popups->popUps.end() ? nullptr : dynamic_cast<UI::AlmediaPopup*>(it->second.Get());
        if (!popup || !popup->IsShown()) return nullptr;
        Engine::CanvasGroup* group = popup->_closeButtonGroup.Get();
        return !group || group->interactable ? popup->closeButton.Get() : nullptr;
    };
#if LEXORA_DEVELOPER
    AlmediaDebugOptions::Services().showInfoOverlay = &UI::AlmediaInfoPopup::ShowOverlay;
#endif
}

}  // namespace Game
