#pragma once
// A vertical list that makes views only for the items in sight and reuses them as the list
// scrolls: the level menu's cities and the leaderboards' rows. Items have their own heights
// (a default for new items, changed one at a time, for example while an item expands); the
// list keeps their start offsets, sizes its content to their total and, every frame, binds
// a view to each visible item and puts the views of items gone out of sight back in a pool.
//
// The object carries the viewport (its rect clips the items) and a ScrollRect over a content
// child that grows downwards from the top. A subclass makes a view for an item
// (CreateViewsHolder) and draws an item's data into a view (UpdateViewsHolder); the typed
// RecyclingListAdapter below also holds the items' data.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <memory>
#include <vector>

namespace Engine {

class GameObject;

// An item's size animation: from a start amount to a target over a duration with a slow-out
// curve, in scaled or unscaled time. The list's owner reads the amount each frame.
struct ItemSizeAnimation {
    int itemIndex = -1;
    float startAmount = 0;
    float targetAmount = 1;
    float duration = 0.35f;
    bool unscaledTime = false;
    float elapsed = 0;
    float currentAmount = 0;
    bool done = false;

    ItemSizeAnimation() = default;
    ItemSizeAnimation(int item, float start, float target, float seconds, bool unscaled = false)
        : itemIndex(item), startAmount(start), targetAmount(target), duration(seconds), unscaledTime(unscaled),
          currentAmount(start) {}
    // Advances by the frame's time (scaled or not, as set) and updates the amount.
    void Step();
    void Advance(float seconds);
    // Jumps to the target.
    void ForceFinish();
};

class RecyclingListView : public Behaviour {
public:
    // One recycled view; `root` is its object under the content, `itemIndex` the item it
    // shows (-1 while pooled).
    struct ViewsHolder {
        virtual ~ViewsHolder() = default;
        GameObject* root = nullptr;
        int itemIndex = -1;
        RectTransform* Rect() const;
    };

    // The height of an item that has not been given its own.
    float defaultItemSize = 200;
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    // Whether a change of an item's size stops the list's own item animations (the list has
    // none of its own; kept so owners can say they run theirs).
    bool itemSizeChangesCancelAnimations = true;

    ScrollRect* Scroll() const { return scroll_.Get(); }
    RectTransform* Content() const { return content_.Get(); }
    RectTransform* Viewport() const;

    bool IsInitialized() const { return initialized_; }
    // Raised once, when the list has made its content and is ready for data.
    Event<>& Initialized() { return initializedEvent_; }

    int ItemCount() const { return static_cast<int>(sizes_.size()); }
    float ItemSize(int index) const { return sizes_.at(index); }
    // The item's top edge, measured down from the content's top.
    float ItemStart(int index) const { return starts_.at(index); }
    float ContentSize() const;
    // How far the content has scrolled down, 0 at the top.
    float ScrollOffset() const;
    void SetScrollOffset(float offset);

    // A new set of items, all of the default size; every view is rebound.
    void ResetItems(int count);
    void InsertItems(int index, int count);
    void RemoveItems(int index, int count);
    // Changes one item's size; its top edge stays where it is, the items below move.
    void RequestChangeItemSize(int index, float size);
    // The view showing the item, or null when it is not in sight.
    ViewsHolder* GetItemViewsHolderIfVisible(int index) const;
    // Scrolls so that the point `itemPivot` of the item (0 top, 1 bottom) lies at
    // `viewportOffset` of the viewport (0 top, 1 bottom), within the content's range.
    void ScrollTo(int index, float viewportOffset = 0.5f, float itemPivot = 0.5f);
    // Whether any part of the item lies inside the viewport.
    bool IsItemVisible(int index) const;
    // Binds views to the items in sight now (it also runs every frame).
    void Refresh();
    // Every view made so far, pooled or bound.
    int ViewCount() const { return static_cast<int>(views_.size()); }

protected:
    virtual std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) = 0;
    virtual void UpdateViewsHolder(ViewsHolder& views) = 0;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void RebuildStarts();
    void PlaceView(ViewsHolder& views) const;
    void RebindAll();

    Ref<ScrollRect> scroll_;
    Ref<RectTransform> content_;
    std::vector<float> sizes_;
    std::vector<float> starts_;
    std::vector<std::unique_ptr<ViewsHolder>> views_;
    bool initialized_ = false;
    Event<> initializedEvent_;
};

// A recycling list over a vector of item data.
template <typename TModel, typename TViewsHolder>
class RecyclingListAdapter : public RecyclingListView {
public:
    std::vector<TModel> Data;

    void ResetItems(std::vector<TModel> items) {
        Data = std::move(items);
        RecyclingListView::ResetItems(static_cast<int>(Data.size()));
    }
    void InsertItems(int index, std::vector<TModel> items) {
        int count = static_cast<int>(items.size());
        Data.insert(Data.begin() + index, std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
        RecyclingListView::InsertItems(index, count);
    }
    void RemoveItems(int index, int count) {
        Data.erase(Data.begin() + index, Data.begin() + index + count);
        RecyclingListView::RemoveItems(index, count);
    }
    void AppendItems(std::vector<TModel> items) { InsertItems(static_cast<int>(Data.size()), std::move(items)); }

    TViewsHolder* GetItemViewsHolderIfVisible(int index) const {
        return static_cast<TViewsHolder*>(RecyclingListView::GetItemViewsHolderIfVisible(index));
    }

protected:
    virtual std::unique_ptr<TViewsHolder> CreateItemViews(int itemIndex) = 0;
    virtual void UpdateItemViews(TViewsHolder& views) = 0;

private:
    std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) final { return CreateItemViews(itemIndex); }
    void UpdateViewsHolder(ViewsHolder& views) final { UpdateItemViews(static_cast<TViewsHolder&>(views)); }
};

}  // namespace Engine
