/*
 * Keeps a row of equally wide pages and slides the whole row so that one page fills the view.
 * Adding a page lays out the row again. Releasing a drag and asking for a page both end in Settle,
 * which limits the index, moves the row and reports the page if it differs from the last one
 * announced.
 */
#include "game/screens/daily_puzzle/SimpleScrollSnap.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace DailyPuzzle {

void SimpleScrollSnap::Add(Engine::RectTransform* page, int index) {
    if (!page) return;
    // An index equal to the page count is allowed and appends; anything beyond the ends is pulled
    // in.
    index = std::clamp(index, 0, NumberOfPanels());
    panels_.insert(panels_.begin() + index, Engine::Ref<Engine::RectTransform>(page));
    Place();
}

void SimpleScrollSnap::Place() {
    for (size_t i = 0; i < panels_.size(); ++i) {
        Engine::RectTransform* page = panels_[i].Get();
        if (!page) continue;
        page->SetAnchors({0, 0.5f}, {0, 0.5f});
        page->SetPivot({0.5f, 0.5f});
        // Pages are centred on their slots: at a width of 900, page 0 sits at 450 and page 1 at
        // 1350.
        page->SetAnchoredPosition({pageWidth * (static_cast<float>(i) + 0.5f), 0});
    }
    if (Engine::RectTransform* row = content.Get()) {
        row->SetAnchors({0, 0}, {0, 1});
        row->SetPivot({0, 0.5f});
        row->SetSizeDelta({pageWidth * static_cast<float>(panels_.size()), 0});
    }
}

void SimpleScrollSnap::GoToPanel(int index) { Settle(index, true); }

void SimpleScrollSnap::Settle(int index, bool animate) {
    if (panels_.empty()) return;
    selected_ = std::clamp(index, 0, NumberOfPanels() - 1);
    if (Engine::RectTransform* row = content.Get()) {
        // A slide still running would keep writing the row's position and fight the new one.
        Engine::TweenManager::Kill(row);
        // Page 2 at a width of 900 puts the row at -1800.
        const float x = -pageWidth * static_cast<float>(selected_);
        if (animate && IsActiveAndEnabled()) {
            Engine::TweenAnchorPosX(row, x, kSnapSeconds).SetEase(Engine::Ease::OutCubic).SetLink(this);
        } else {
            row->SetAnchoredPosition({x, row->AnchoredPosition().y});
        }
    }
    if (selected_ != announced_) {
        announced_ = selected_;
        onPanelSelected.Invoke(selected_, selected_);
    }
}

float SimpleScrollSnap::UnitsPerPixel() const {
    const Engine::RectTransform* row = content.Get();
    if (!row) return 1;
    // The row's world scale turns screen pixels into its own units.
    const auto corners = row->GetWorldCorners();
    const float widthPixels = corners[2].x - corners[0].x;
    const float widthUnits = row->Size().x;
    return widthPixels > 0 && widthUnits > 0 ? widthUnits / widthPixels : 1;
}

void SimpleScrollSnap::OnBeginDrag(Engine::PointerEventData& data) {
    if (Engine::RectTransform* row = content.Get()) Engine::TweenManager::Kill(row);
    dragStartX_ = data.pressPosition.x;
}

void SimpleScrollSnap::OnDrag(Engine::PointerEventData& data) {
    Engine::RectTransform* row = content.Get();
    if (!row) return;
    const Engine::Vector2 at = row->AnchoredPosition();
    row->SetAnchoredPosition({at.x + data.delta.x * UnitsPerPixel(), at.y});
}

void SimpleScrollSnap::OnEndDrag(Engine::PointerEventData& data) {
    const float moved = (data.position.x - dragStartX_) * UnitsPerPixel();
    int target = selected_;
    // With 900-wide pages, a drag of -300 passes the 225 threshold but rounds to 0 pages, so max
    // makes it one; -1400 turns two. A drag of -200 leaves the target unchanged and the row slides
    // back.
    if (moved <= -pageWidth * kTurnFraction) target = selected_ + std::max(1, static_cast<int>(std::lround(-moved / pageWidth)));
    if (moved >= pageWidth * kTurnFraction) target = selected_ - std::max(1, static_cast<int>(std::lround(moved / pageWidth)));
    Settle(target, true);
}

}  // namespace DailyPuzzle
