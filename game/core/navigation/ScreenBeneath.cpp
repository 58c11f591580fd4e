#include "game/core/navigation/ScreenBeneath.h"

#include "game/core/navigation/ScreenNeighbours.h"

namespace Manager {

void HideScreenBeneath(MenuType activeMenu) {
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
            CallNeighbour(n.disableGridClick);
            CallNeighbour(n.blockPlate);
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
        case MenuType::Gameplay:
            CallNeighbour(n.enableGridClick);
            CallNeighbour(n.unblockPlate);
            break;
        default:
            break;
    }
}

}  // namespace Manager
