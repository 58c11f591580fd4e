#pragma once
// Draws one city of the level menu in one of its looks: locked (a city not reached yet),
// collapsed and expanded (a finished city, its six sections shown when expanded), and the
// current city, expanded from the start with its sections reached so far and its progress.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/data/SectionLevelIndexInfo.h"
#include "game/screens/level_menu/ListMenuCityItemModel.h"

#include <array>
#include <string>

class LevelMenuCityController : public Engine::Behaviour {
public:
    static constexpr float kFinishedCityExpandedSize = 500;
    static constexpr float kCurrentCityExpandedSize = 560;
    static constexpr const char* kLevelRangeFormat = "{0} - {1}";
    static constexpr const char* kSectionTextFormat = "{0} {1}/{2}";

    LevelMenu::ListMenuCityItemModel* model = nullptr;
    Engine::Ref<Engine::Text> CityNameText;
    Engine::Ref<Engine::Text> LevelRangeTextLocked, LevelRangeTextCollapsed, LevelRangeTextExpand;
    Engine::Ref<Engine::Text> SectionText;
    Engine::Ref<Engine::Image> BackgroundImage;
    std::array<Engine::Ref<Engine::Image>, 6> SectionBackgroundImages;
    std::array<Engine::Ref<Engine::GameObject>, 6> SectionLockedPanels;
    std::array<Engine::Ref<Engine::Button>, 6> SectionButtons;
    Engine::Ref<Engine::GameObject> LockPanel;
    Engine::Ref<Engine::CanvasGroup> CollapsedPanel, ExpandedPanel, PlayButtonPanel;
    Engine::Ref<Engine::Button> ExpandCollapseButton;
    Engine::Ref<Engine::Button> PlayButton;
    Engine::Color BlueColorForText;

    void Init(LevelMenu::ListMenuCityItemModel& cityModel);
    // Decides the look once per model, from the next level's number.
    void SetState(LevelMenu::ListMenuCityItemModel& cityModel);
    void UpdateAppearance();
    void SetSectionSprites();
    void SetSectionSpritesForCurrentCity();
    void OnClickExpandCollapseButton();

    // The look a city takes for the next level (1-based) and its range; sets ExpandedSize.
    static LevelMenu::ListMenuCityState StateFor(int nextLevel, LevelMenu::ListMenuCityItemModel& cityModel);

private:
    void ShowGroup(Engine::CanvasGroup* group, bool shown);
    void BindSection(int k, bool tappable);

    SectionLevelIndexInfo _sectionLevelIndexInfo{};
    std::string _sectionName;
};

// Makes one city's view under `parent`: the card with its cover, the three looks, the six
// section pictures and the expand button at the child path "ExpandButton".
LevelMenuCityController* CreateLevelMenuCityView(Engine::GameObject* parent);
