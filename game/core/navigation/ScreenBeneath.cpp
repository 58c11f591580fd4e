/*
 * Hides or shows again what lies under a popup, chosen by the active menu id. Callers pass the id
 * while the popup is not on the back stack, before its push or after its removal.
 */
#include "game/core/navigation/ScreenBeneath.h"

#include "game/core/navigation/ScreenNeighbours.h"

namespace Manager {

void HideScreenBeneath(MenuType activeMenu, InputHold& boardHold) {
    const ScreenNeighbours& n = Neighbours();
    switch (activeMenu) {
        case MenuType::MainMenu:
            CallNeighbour(n.hideHomeScreen);
            break;
        case MenuType::LevelEnd:
            CallNeighbour(n.hideLevelEndScreen);
            CallNeighbour(n.hideLevelEndButtons);
            break;
        case MenuType::Gameplay:
            // Gameplay stays visible and only its board is held. ReshowScreenBeneath therefore has
            // no Gameplay case; the hold ends through ReleaseBoard, called with the same
            // InputHold.
            boardHold.Take(kBoard);
            break;
        default:
            break;
    }
}

void ReshowScreenBeneath(MenuType activeMenu) {
    const ScreenNeighbours& n = Neighbours();
    switch (activeMenu) {
        case MenuType::MainMenu:
            CallNeighbour(n.showHomeScreen);
            break;
        case MenuType::LevelEnd:
            CallNeighbour(n.showLevelEndScreen);
            CallNeighbour(n.showLevelEndButtons);
            break;
        default:
            break;
    }
}

void ReleaseBoard(InputHold& boardHold) { boardHold.Release(kBoard); }

}  // namespace Manager
