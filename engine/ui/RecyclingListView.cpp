/*
 * Keeps item sizes and their start offsets in two parallel arrays, and binds a pool of views to
 * the items that cross the viewport. Each change of count or size runs RebuildStarts, which also
 * resizes the content, before Refresh reads the arrays to release and bind views. Awake builds the
 * content and scroll rect; until Start sets the initialized flag, changes of count update the
 * arrays but bind nothing.
 */
#include "engine/ui/RecyclingListView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>

namespace Engine {

void ItemSizeAnimation::Step() { Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ItemSizeAnimation::Advance(float seconds) {
    if (done) return;
    elapsed += seconds;
    // A zero or negative duration finishes on the first advance instead of dividing by it.
    float t = duration <= 0 ? 1 : std::clamp(elapsed / duration, 0.0f, 1.0f);
    // Cubic ease-out: at t = 0.5 this is 1 - 0.125 = 0.875, so a change from 0 to 200 has already
    // reached 175.
    float slowOut = 1 - (1 - t) * (1 - t) * (1 - t);
    currentAmount = startAmount + (targetAmount - startAmount) * slowOut;
    if (t >= 1) {
        currentAmount = targetAmount;
        done = true;
    }
}

void ItemSizeAnimation::ForceFinish() {
    elapsed = duration;
    currentAmount = targetAmount;
    done = true;
}

RectTransform* RecyclingListView::ViewsHolder::Rect() const {
    return root ? static_cast<RectTransform*>(root->transform()) : nullptr;
}

RectTransform* RecyclingListView::Viewport() const { return static_cast<RectTransform*>(gameObject()->transform()); }

void RecyclingListView::Awake() {
    GameObject* content = GameObject::CreateWith<RectTransform>("Content", gameObject());
    auto* rect = static_cast<RectTransform*>(content->transform());
    // Full-width anchors on the parent's top edge with a top pivot let a greater height extend
    // downwards, and make the anchored y equal to the distance scrolled.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
    content_ = Ref<RectTransform>(rect);
    if (!gameObject()->GetComponent<RectMask2D>()) gameObject()->AddComponent<RectMask2D>();
    ScrollRect* scroll = gameObject()->GetComponent<ScrollRect>();
    if (!scroll) scroll = gameObject()->AddComponent<ScrollRect>();
    scroll->content = content_;
    scroll->viewport = Ref<RectTransform>(Viewport());
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll_ = Ref<ScrollRect>(scroll);
    RebuildStarts();
}

void RecyclingListView::Start() {
    initialized_ = true;
    initializedEvent_.Invoke();
}

void RecyclingListView::LateUpdate() {
    if (initialized_) Refresh();
}

float RecyclingListView::ContentSize() const {
    if (sizes_.empty()) return paddingTop + paddingBottom;
    // Spacing counts between items but not after the last one. With top padding 10, spacing 5 and
    // sizes 100 and 50, the starts are 10 and 115 and the total is 165 plus the bottom padding.
    return starts_.back() + sizes_.back() + paddingBottom;
}

float RecyclingListView::ScrollOffset() const {
    RectTransform* content = content_.Get();
    return content ? content->AnchoredPosition().y : 0;
}

void RecyclingListView::SetScrollOffset(float offset) {
    RectTransform* content = content_.Get();
    if (!content) return;
    // Content shorter than the viewport gives a range of zero, which pins the list to its top.
    float range = std::max(0.0f, ContentSize() - Viewport()->Size().y);
    content->SetAnchoredPosition({content->AnchoredPosition().x, std::clamp(offset, 0.0f, range)});
    if (ScrollRect* scroll = scroll_.Get()) scroll->StopMovement();
}

void RecyclingListView::RebuildStarts() {
    starts_.resize(sizes_.size());
    float at = paddingTop;
    for (size_t i = 0; i < sizes_.size(); ++i) {
        starts_[i] = at;
        at += sizes_[i] + spacing;
    }
    if (RectTransform* content = content_.Get()) content->SetSizeDelta({content->SizeDelta().x, ContentSize()});
}

void RecyclingListView::ResetItems(int count) {
    sizes_.assign(static_cast<size_t>(std::max(0, count)), defaultItemSize);
    RebuildStarts();
    RebindAll();
}

void RecyclingListView::InsertItems(int index, int count) {
    index = std::clamp(index, 0, ItemCount());
    sizes_.insert(sizes_.begin() + index, static_cast<size_t>(std::max(0, count)), defaultItemSize);
    RebuildStarts();
    RebindAll();
}

void RecyclingListView::RemoveItems(int index, int count) {
    index = std::clamp(index, 0, ItemCount());
    // The end is kept between index and the item count: with 10 items, index 8 and count 5 remove
    // the last two, and a negative count removes none.
    int end = std::clamp(index + count, index, ItemCount());
    sizes_.erase(sizes_.begin() + index, sizes_.begin() + end);
    RebuildStarts();
    RebindAll();
}

void RecyclingListView::RequestChangeItemSize(int index, float size) {
    if (index < 0 || index >= ItemCount()) return;
    sizes_[index] = std::max(0.0f, size);
    RebuildStarts();
    Refresh();
}

RecyclingListView::ViewsHolder* RecyclingListView::GetItemViewsHolderIfVisible(int index) const {
    for (const auto& views : views_) {
        // Pooled views carry index -1, so without the second test a request for -1 would return
        // one of them.
        if (views->itemIndex == index && index >= 0) return views.get();
    }
    return nullptr;
}

bool RecyclingListView::IsItemVisible(int index) const {
    if (index < 0 || index >= ItemCount()) return false;
    float top = ScrollOffset();
    float bottom = top + Viewport()->Size().y;
    // Strict comparisons leave out an item that only touches an edge of the viewport.
    return starts_[index] < bottom && starts_[index] + sizes_[index] > top;
}

void RecyclingListView::ScrollTo(int index, float viewportOffset, float itemPivot) {
    if (index < 0 || index >= ItemCount()) return;
    // With start 1000, size 200, viewport height 800 and both fractions 0.5, the target is 1000 +
    // 100 - 400 = 700, which centres the item.
    float target = starts_[index] + sizes_[index] * itemPivot - Viewport()->Size().y * viewportOffset;
    SetScrollOffset(target);
    Refresh();
}

void RecyclingListView::PlaceView(ViewsHolder& views) const {
    RectTransform* rect = views.Rect();
    if (!rect) return;
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, sizes_[views.itemIndex]});  // as wide as the content
    rect->SetAnchoredPosition({0, -starts_[views.itemIndex]});
}

// Unbinds every view because indices may now mean other items. Refresh redraws only views it newly
// binds, so a view left bound would go on showing its old item.
void RecyclingListView::RebindAll() {
    for (auto& views : views_) {
        views->itemIndex = -1;
        if (views->root) views->root->SetActive(false);
    }
    if (initialized_) Refresh();
}

void RecyclingListView::Refresh() {
    // Which items are in sight: the first whose bottom lies below the viewport's top, up to
    // the last whose top lies above its bottom.
    float top = ScrollOffset();
    float bottom = top + Viewport()->Size().y;
    int first = 0;
    int last = -1;
    if (!sizes_.empty()) {
        // The search needs ascending starts. With sizes of 200, no spacing, top 250 and viewport
        // height 500, it stops at item 2, so first is 1; last then reaches 3, whose start 600 lies
        // above the bottom at 750.
        auto it = std::upper_bound(starts_.begin(), starts_.end(), top);
        first = std::max(0, static_cast<int>(it - starts_.begin()) - 1);
        while (first < ItemCount() && starts_[first] + sizes_[first] <= top) ++first;
        last = first - 1;
        while (last + 1 < ItemCount() && starts_[last + 1] < bottom) ++last;
    }
    // Views are released before any are bound, so those just scrolled out can be reused in this
    // same pass instead of making new ones.
    for (auto& views : views_) {
        if (views->itemIndex >= 0 && (views->itemIndex < first || views->itemIndex > last)) {
            views->itemIndex = -1;
            if (views->root) views->root->SetActive(false);
        }
    }
    for (int index = first; index <= last; ++index) {
        if (ViewsHolder* bound = GetItemViewsHolderIfVisible(index)) {
            // A view already bound is placed again, since sizes above it may have changed, but its
            // data is not redrawn.
            PlaceView(*bound);
            continue;
        }
        ViewsHolder* views = nullptr;
        for (auto& pooled : views_) {
            if (pooled->itemIndex < 0) {
                views = pooled.get();
                break;
            }
        }
        if (!views) {
            std::unique_ptr<ViewsHolder> made = CreateViewsHolder(index);
            // An item whose view could not be made stays unbound, and the next Refresh tries it
            // again.
            if (!made || !made->root) continue;
            views = made.get();
            views_.push_back(std::move(made));
        }
        // The index must be set first, because PlaceView looks up the size and start through it.
        views->itemIndex = index;
        PlaceView(*views);
        views->root->SetActive(true);
        UpdateViewsHolder(*views);
    }
}

}  // namespace Engine
