#pragma once
// A horizontal pager: its pages stand side by side in `content`, one page wide each. A drag
// moves them with the pointer; on release the pager settles on the nearest page, or on the
// neighbour once the drag went a quarter of a page that way. It tells the page it settled on
// when that page changes (and after ForgetSelection, even when it is the same one).

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

#include <vector>

namespace DailyPuzzle {

class SimpleScrollSnap : public Engine::Behaviour,
                         public Engine::IBeginDragHandler,
                         public Engine::IDragHandler,
                         public Engine::IEndDragHandler {
public:
    static constexpr float kSnapSeconds = 0.25f;
    static constexpr float kTurnFraction = 0.25f;

    Engine::Ref<Engine::RectTransform> content;
    // One page's width in the content's units.
    float pageWidth = 900;
    // (centred page, selected page): the same page once the pager has settled.
    Engine::Event<int, int> onPanelSelected;

    int NumberOfPanels() const { return static_cast<int>(panels_.size()); }
    int SelectedPanel() const { return selected_; }
    // Puts the page at `index` of the row (later pages move one place on).
    void Add(Engine::RectTransform* page, int index);
    void GoToPanel(int index);
    void GoToPreviousPanel() { GoToPanel(selected_ - 1); }
    void GoToNextPanel() { GoToPanel(selected_ + 1); }
    void ForgetSelection() { announced_ = -1; }

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

private:
    void Place();
    void Settle(int index, bool animate);
    float UnitsPerPixel() const;

    std::vector<Engine::Ref<Engine::RectTransform>> panels_;
    int selected_ = 0;
    int announced_ = -1;
    float dragStartX_ = 0;
};

}  // namespace DailyPuzzle
