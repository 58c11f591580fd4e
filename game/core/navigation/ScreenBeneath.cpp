#include "game/core/navigation/ScreenBeneath.h"

#include "game/board/grid/GridSystem.h"
#include "game/board/plate/PlateSystem.h"
#include "game/screens/ButtonsScreenManager.h"
#include "game/screens/LevelEndScreenManager.h"
#include "game/screens/MainScreenManager.h"

namespace Manager {

void HideScreenBeneath(MenuType activeMenu) {
    switch (activeMenu) {
        case MenuType::MainMenu:
            MainScreenManager::instance()->HideScreen();
            break;
        case MenuType::LevelEnd:
            ScreenManager::LevelEndScreenManager::instance()->HideScreen();
            ScreenManager::ButtonsScreenManager::instance()->HideLevelEndButtons();
            break;
        case MenuType::Gameplay:
            GridSystem::instance()->DisableClick();
            PlateSystem::instance()->BlockPlate();
            break;
        default:
            break;
    }
}

void ReshowScreenBeneath(MenuType activeMenu) {
    switch (activeMenu) {
        case MenuType::MainMenu:
            MainScreenManager::instance()->ShowScreen();
            break;
        case MenuType::LevelEnd:
            ScreenManager::LevelEndScreenManager::instance()->ShowScreen();
            ScreenManager::ButtonsScreenManager::instance()->ShowLevelEndButtons();
            break;
        case MenuType::Gameplay:
            GridSystem::instance()->EnableClick();
            PlateSystem::instance()->UnBlockPlate();
            break;
        default:
            break;
    }
}

}  // namespace Manager
