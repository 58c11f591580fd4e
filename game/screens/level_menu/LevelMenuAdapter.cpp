/*
 * Builds a view for each recycled holder, binds it to the model at the holder's index and animates
 * the height of one item at a time. A tap on an expand button goes first to the city's controller,
 * which flips its look, and then to StartAnimation, which starts the change of height. Update
 * steps that animation each frame, writes the progress into the model's ExpandedAmount and
 * requests the matching item size. Look and height both live in the models in Data, so a holder
 * can be given another city without losing either.
 */
#include "game/screens/level_menu/LevelMenuAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/screens/level_menu/LevelMenuCityController.h"
#include "game/screens/level_menu/LevelMenuManager.h"

#include <algorithm>

namespace LevelMenu {

void LevelMenuAdapter::Awake() {
    defaultItemSize = kDefaultItemSize;
    paddingTop = 20;
    paddingBottom = 260;  // room for the floating play button under the last city
    // The list's own size changes must not stop the expand animation that drives them.
    itemSizeChangesCancelAnimations = false;
    RecyclingListAdapter::Awake();
}

// The index is ignored: a holder may serve many cities in turn, so only what holds for all of them
// is set up here. Whatever belongs to one city is left to UpdateItemViews.
std::unique_ptr<ListMenuCityItemViewsHolder> LevelMenuAdapter::CreateItemViews(int) {
    auto views = std::make_unique<ListMenuCityItemViewsHolder>();
    LevelMenuCityController* controller = CreateLevelMenuCityView(Content()->gameObject());
    views->root = controller->gameObject();
    views->levelMenuCityController = controller;
    views->expandCollapseButton = controller->ExpandCollapseButton;
    // The listener takes the holder's address and reads its itemIndex at the moment of the tap, so
    // a reused holder acts on the city it shows now. The holder therefore has to live as long as
    // the button can fire.
    ListMenuCityItemViewsHolder* raw = views.get();
    Engine::Ref<LevelMenuAdapter> self(this);
    if (Engine::Button* button = controller->ExpandCollapseButton.Get()) {
        button->onClick.AddListener([self, raw, controller = Engine::Ref<LevelMenuCityController>(controller)] {
            // The item's own handler, then the list's, as both are bound to the button.
            if (auto* city = controller.Get()) city->OnClickExpandCollapseButton();
            if (auto* adapter = self.Get()) adapter->OnExpandCollapseButtonClicked(*raw);
        });
    }
    if (Engine::Button* play = controller->PlayButton.Get()) {
        play->onClick.AddListener([] {
            if (auto menu = LevelMenuManager::instance()) menu->OnClickPlayFABButton();
        });
    }
    return views;
}

void LevelMenuAdapter::UpdateItemViews(ListMenuCityItemViewsHolder& views) {
    if (views.itemIndex < 0 || views.itemIndex >= static_cast<int>(Data.size())) return;
    // Init keeps the address of this element and may write its State and ExpandedSize, so it must
    // get the element in Data itself and not a copy.
    if (auto* controller = views.levelMenuCityController.Get()) controller->Init(Data[views.itemIndex]);
}

// The height runs in a straight line from collapsed to expanded: with sizes 200 and 560, an
// ExpandedAmount of 0.5 gives 200 + 360 * 0.5 = 380. The clamp keeps the height between the two
// sizes even if the amount strays outside 0 to 1.
float LevelMenuAdapter::GetModelCurrentSize(const ListMenuCityItemModel& model) const {
    float d = defaultItemSize;
    return d + (model.ExpandedSize - d) * std::clamp(model.ExpandedAmount, 0.0f, 1.0f);
}

void LevelMenuAdapter::ResizeViewsHolderIfVisible(int itemIndex, const ListMenuCityItemModel& model) {
    if (itemIndex < 0 || itemIndex >= ItemCount()) return;
    RequestChangeItemSize(itemIndex, GetModelCurrentSize(model));
}

// An animation still running is finished before the new start amount is read. A second tap on an
// opening item thus finds the finished amount and turns back, in step with the controller, which
// flips State at every tap. Without this the first item would also stay half open when another is
// tapped.
void LevelMenuAdapter::StartAnimation(int itemIndex) {
    if (_ExpandCollapseAnimation) {
        Engine::ItemSizeAnimation& running = *_ExpandCollapseAnimation;
        running.ForceFinish();
        // The index is checked again because items can be removed while an animation runs.
        if (running.itemIndex >= 0 && running.itemIndex < static_cast<int>(Data.size())) {
            Data[running.itemIndex].ExpandedAmount = running.currentAmount;
            ResizeViewsHolderIfVisible(running.itemIndex, Data[running.itemIndex]);
        }
        _ExpandCollapseAnimation.reset();
    }
    if (itemIndex < 0 || itemIndex >= static_cast<int>(Data.size())) return;
    float start = Data[itemIndex].ExpandedAmount;
    // Only an item fully open collapses; one caught part-way opens.
    float target = start == 1.0f ? 0.0f : 1.0f;
    _ExpandCollapseAnimation.emplace(itemIndex, start, target, EXPAND_COLLAPSE_ANIM_DURATION);
}

void LevelMenuAdapter::OnExpandCollapseButtonClicked(ListMenuCityItemViewsHolder& views) { StartAnimation(views.itemIndex); }

void LevelMenuAdapter::OnExpandCollapseButtonClickedForCurrent(int itemIndex) { StartAnimation(itemIndex); }

void LevelMenuAdapter::Update() {
    if (!IsInitialized()) return;
    // This comes before the early return below, as the play button has to follow scrolling even
    // when no item is animating.
    if (auto menu = LevelMenuManager::instance()) menu->UpdatePlayFABButton(IsItemVisible(currentCityIndex));
    if (!_ExpandCollapseAnimation) return;
    Engine::ItemSizeAnimation& animation = *_ExpandCollapseAnimation;
    animation.Step();
    if (animation.itemIndex >= 0 && animation.itemIndex < static_cast<int>(Data.size())) {
        Data[animation.itemIndex].ExpandedAmount = animation.currentAmount;
        ResizeViewsHolderIfVisible(animation.itemIndex, Data[animation.itemIndex]);
    }
    // Cleared only after the last amount has been written, so the item ends at its full target
    // size.
    if (animation.done) _ExpandCollapseAnimation.reset();
}

}  // namespace LevelMenu
