/*
 * Stacks registered buttons downwards in a left and a right column. Add keeps the list sorted, and
 * Layout walks it, placing each button at its side's running top and lowering that top by the room
 * the button reports. Floors are rects that a column should stay above; Layout notes for each
 * entry whether it does, and Fits returns that note. PlaceOf makes the same walk without moving
 * anything. Adding or removing an entry moves no button until the next Layout.
 */
#include "game/screens/home/SideColumn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldLocal.h"
#include "game/core/data/GameConstants.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Home {
namespace {

// `fits` stays true until a Layout has measured the entry. An empty `room` means DefaultRoom is
// used.
struct Entry {
    ColumnSide side;
    int order;
    Engine::Ref<Engine::RectTransform> rect;
    SideColumn::Room room;
    bool fits = true;
};

struct Floor {
    ColumnSide side;
    Engine::Ref<Engine::RectTransform> rect;
};
Engine::WorldLocal<std::vector<Floor>> s_floors;

// The highest top edge (world y) of a side's shown floors.
std::optional<float> FloorTop(ColumnSide side) {
    // Stays empty when a side has no shown floor, and then everything on that side fits.
    std::optional<float> top;
    for (const Floor& f : *s_floors) {
        const Engine::RectTransform* rect = f.rect.Get();
        // A floor scaled to zero counts as hidden even while its object is active.
        if (f.side != side || !rect || !rect->gameObject()->ActiveInHierarchy() || rect->localScale.x == 0) continue;
        const auto c = rect->GetWorldCorners();
        const float y = std::max(c[0].y, c[2].y);
        top = top ? std::max(*top, y) : y;
    }
    return top;
}

// The lowest world y a laid-out button takes, its room under the rect included.
float WorldBottom(const Engine::RectTransform* rect, float room) {
    const auto c = rect->GetWorldCorners();
    const float bottom = std::min(c[0].y, c[2].y), top = std::max(c[0].y, c[2].y);
    const float height = rect->SizeDelta().y;
    const float extra = room - height;
    // The extra room is in the rect's own units and is scaled to world units. Height 100, room 130
    // and world edges 2 and 3 give 2 - 30 * 1 / 100 = 1.7. A zero height would divide by zero, so
    // it skips this.
    return height > 0 && extra > 0 ? bottom - extra * (top - bottom) / height : bottom;
}

// Per world, so each run of the engine starts with empty columns.
Engine::WorldLocal<std::vector<Entry>> s_entries;

std::vector<Entry>& Entries() { return *s_entries; }

// Looks at the object's own active flag, not its parents', so hiding a whole parent does not
// collapse the column.
float DefaultRoom(const Engine::RectTransform* rect) {
    const Engine::GameObject* object = rect->gameObject();
    if (!object || !object->ActiveSelf()) return 0;
    if (rect->localScale.x == 0 || rect->localScale.y == 0) return 0;
    return rect->SizeDelta().y;
}

// Must run before the entries are walked, because the walks use each rect without a null check.
void Prune() {
    auto& entries = Entries();
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.rect; }), entries.end());
}

// The anchored y that puts the rect's top edge at `top`.
float TopEdgeAt(const Engine::RectTransform* rect, float top) {
    // With pivot 0.5, height 100 and top -200 the result is -250. The height is unscaled, so a
    // button scaled to zero gets the same place as at full size.
    return top - (1 - rect->Pivot().y) * rect->SizeDelta().y;
}

}  // namespace

void SideColumn::Add(ColumnSide side, int order, Engine::RectTransform* rect, Room room) {
    if (!rect) return;
    // Keeps one entry per rect; adding it again replaces its side, order and room.
    Remove(rect);
    auto& entries = Entries();
    Entry entry{side, order, Engine::Ref<Engine::RectTransform>(rect), std::move(room)};
    // Kept sorted by side and order; equal orders keep their registration order.
    auto at = std::upper_bound(entries.begin(), entries.end(), entry, [](const Entry& a, const Entry& b) {
        return a.side != b.side ? a.side < b.side : a.order < b.order;
    });
    entries.insert(at, std::move(entry));
}

void SideColumn::Remove(const Engine::RectTransform* rect) {
    auto& entries = Entries();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [rect](const Entry& e) { return !e.rect || e.rect.Get() == rect; }),
                  entries.end());
}

SideColumn::Room SideColumn::WithLabelBelow(Engine::RectTransform* rect, float below) {
    Engine::Ref<Engine::RectTransform> ref(rect);
    return [ref, below] {
        const Engine::RectTransform* r = ref.Get();
        const float room = r ? DefaultRoom(r) : 0;
        // A hidden button reports 0 without the label's share, so it leaves no gap.
        return room > 0 ? room + below : 0;
    };
}

// Here `shown` decides instead of the object's state, so a button can hold its place while
// inactive or scaled to zero. `shown` must be callable.
SideColumn::Room SideColumn::While(Engine::RectTransform* rect, std::function<bool()> shown, float below) {
    Engine::Ref<Engine::RectTransform> ref(rect);
    return [ref, shown = std::move(shown), below] {
        const Engine::RectTransform* r = ref.Get();
        return r && shown() ? r->SizeDelta().y + below : 0;
    };
}

float SideColumn::Top(ColumnSide side) {
    return side == ColumnSide::Left ? GameConstants::SideColumnLeftTopY : GameConstants::SideColumnRightTopY;
}

void SideColumn::Layout() {
    Prune();
    float next[2] = {Top(ColumnSide::Left), Top(ColumnSide::Right)};
    const std::optional<float> floors[2] = {FloorTop(ColumnSide::Left), FloorTop(ColumnSide::Right)};
    for (Entry& e : Entries()) {
        Engine::RectTransform* rect = e.rect.Get();
        const float room = e.room ? e.room() : DefaultRoom(rect);
        const int side = e.side == ColumnSide::Left ? 0 : 1;
        float& top = next[side];
        const float y = TopEdgeAt(rect, top);
        const Engine::Vector2 at = rect->AnchoredPosition();
        // Only y belongs to the column; x is kept, and an unchanged place is not written again.
        if (at.y != y) rect->SetAnchoredPosition({at.x, y});
        // A hidden button is placed where it would open, so that whether it fits is known
        // before it shows.
        e.fits = !floors[side] || WorldBottom(rect, std::max(room, rect->SizeDelta().y)) >= *floors[side];
        // A hidden button takes no room, so the next one gets the same top.
        if (room <= 0) continue;
        // From a top of -200, a room of 130 and a spacing of 20 put the next top at -350.
        top -= room + GameConstants::SideColumnSpacing;
    }
}

void SideColumn::AddFloor(ColumnSide side, Engine::RectTransform* rect) {
    if (rect) s_floors->push_back({side, Engine::Ref<Engine::RectTransform>(rect)});
}

// Answers from the last Layout; a rect that was never added counts as fitting.
bool SideColumn::Fits(const Engine::RectTransform* rect) {
    for (const Entry& e : Entries())
        if (e.rect.Get() == rect) return e.fits;
    return true;
}

// Gives a hidden button the y it would open at, from the current rooms. This walk must match
// Layout's, or the button would jump at the next layout. An unregistered rect returns its present
// y, null returns 0.
float SideColumn::PlaceOf(const Engine::RectTransform* rect) {
    Prune();
    float next[2] = {Top(ColumnSide::Left), Top(ColumnSide::Right)};
    for (Entry& e : Entries()) {
        Engine::RectTransform* r = e.rect.Get();
        const float room = e.room ? e.room() : DefaultRoom(r);
        float& top = next[e.side == ColumnSide::Left ? 0 : 1];
        if (r == rect) return TopEdgeAt(r, top);
        if (room <= 0) continue;
        top -= room + GameConstants::SideColumnSpacing;
    }
    return rect ? rect->AnchoredPosition().y : 0;
}

void SideColumn::Clear() {
    Entries().clear();
    s_floors->clear();
}

}  // namespace Home
