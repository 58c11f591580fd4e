#pragma once
// One city of the level menu: its data (rebuilt each time the list is filled) and the
// recycled view that shows it.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/ui/RecyclingListView.h"

#include <cstdint>
#include <string>
#include <vector>

class LevelMenuCityController;

namespace LevelMenu {

enum class ListMenuCityState : int32_t { Unset = 0, Locked = 1, Collapsed = 2, Expanded = 3, CurrentExpanded = 4 };

struct ListMenuCityItemModel {
    std::string CityName;
    int StartLevelIndex = 0;  // 1-based
    int EndLevelIndex = 0;    // 1-based
    std::vector<std::string> SectionSprites;
    std::string SectionCoverSprite;
    float ExpandedAmount = 0;
    float ExpandedSize = 0;
    bool CurrentCity = false;
    int CurrentCityIndex = -1;
    int CurrentSectionIndex = -1;
    ListMenuCityState State = ListMenuCityState::Unset;
};

struct ListMenuCityItemViewsHolder : Engine::RecyclingListView::ViewsHolder {
    Engine::Ref<LevelMenuCityController> levelMenuCityController;
    Engine::Ref<Engine::Button> expandCollapseButton;
};

}  // namespace LevelMenu
