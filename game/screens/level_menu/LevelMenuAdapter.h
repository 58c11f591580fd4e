#pragma once
// The level menu's list: one recycled item per city, the expand and collapse animation of
// one item at a time, and the floating play button's check against the current city's item.

#include "engine/ui/RecyclingListView.h"
#include "game/screens/level_menu/ListMenuCityItemModel.h"

#include <memory>
#include <optional>
#include <vector>

namespace LevelMenu {

class LevelMenuAdapter
    : public Engine::RecyclingListAdapter<ListMenuCityItemModel, ListMenuCityItemViewsHolder> {
public:
    static constexpr float EXPAND_COLLAPSE_ANIM_DURATION = 0.35f;
    // The height of a collapsed (or locked) city.
    static constexpr float kDefaultItemSize = 200;

    std::optional<Engine::ItemSizeAnimation> _ExpandCollapseAnimation;
    int currentCityIndex = 0;

    void OnExpandCollapseButtonClicked(ListMenuCityItemViewsHolder& views);
    void OnExpandCollapseButtonClickedForCurrent(int itemIndex);
    float GetModelCurrentSize(const ListMenuCityItemModel& model) const;
    float GetModelExpandedSize(const ListMenuCityItemModel& model) const { return model.ExpandedSize; }
    void ResizeViewsHolderIfVisible(int itemIndex, const ListMenuCityItemModel& model);

    // The list edits; the menu itself only resets the data when it fills the list.
    void SetItems(std::vector<ListMenuCityItemModel> items) { ResetItems(std::move(items)); }
    void AddItemsAt(int index, std::vector<ListMenuCityItemModel> items) { InsertItems(index, std::move(items)); }
    void RemoveItemsFrom(int index, int count) { RemoveItems(index, count); }
    void OnDataRetrieved(std::vector<ListMenuCityItemModel> items) { AppendItems(std::move(items)); }

protected:
    std::unique_ptr<ListMenuCityItemViewsHolder> CreateItemViews(int itemIndex) override;
    void UpdateItemViews(ListMenuCityItemViewsHolder& views) override;
    void Awake() override;
    void Update() override;

private:
    void StartAnimation(int itemIndex);
};

}  // namespace LevelMenu
