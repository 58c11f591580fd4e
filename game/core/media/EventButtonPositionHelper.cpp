#include "game/core/media/EventButtonPositionHelper.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

void EventButtonPositionHelper::Awake() {
    buttonRect = dynamic_cast<Engine::RectTransform*>(transform());
    layoutElement = GetComponent<Engine::LayoutElement>();
    if (layoutElement) {
        DeActivate();
        Engine::Canvas::ForceUpdateCanvases();
    }
}

Engine::Vector3 EventButtonPositionHelper::ShowingPosition() const { return transform()->Position(); }

Engine::Vector3 EventButtonPositionHelper::HidingPosition() const {
    Engine::Vector3 position = ShowingPosition();
    // The distance is in the rect's own units even though it moves a world position.
    const float width = buttonRect ? buttonRect->rect().width : 0;
    position.x += (Left ? -1.f : 1.f) * kHidingDistanceInWidths * width;
    return position;
}

Engine::Task<void> EventButtonPositionHelper::Activate() {
    return RunActivate(Engine::Ref<EventButtonPositionHelper>(this));
}

Engine::Task<void> EventButtonPositionHelper::RunActivate(Engine::Ref<EventButtonPositionHelper> self) {
    EventButtonPositionHelper* helper = self.Get();
    if (!helper || !helper->layoutElement) co_return;
    helper->isActive = true;
    helper->layoutElement->ignoreLayout = false;
    // Set directly rather than by a zero-length tween, so the scale holds within this frame.
    helper->transform()->localScale = {1, 1, 1};
    Engine::LayoutRebuilder::MarkLayoutForRebuild(helper->buttonRect);
    co_await Engine::Tasks::EndOfFrame();
    if (!(helper = self.Get())) co_return;
    // Whether the button becomes the first of its column is left to SetFirst; the order is
    // logged and left as it is.
    const std::string name = helper->gameObject()->Name();
    Engine::Log::InfoF(kBeforeFirstSiblingLog, name, helper->transform()->GetSiblingIndex());
    Engine::Log::InfoF(kAfterFirstSiblingLog, name, helper->transform()->GetSiblingIndex());
    co_await Engine::Tasks::EndOfFrame();
    if (!self.Get()) co_return;
    Engine::Canvas::ForceUpdateCanvases();
}

void EventButtonPositionHelper::DeActivate() {
    if (!layoutElement) return;
    isActive = false;
    layoutElement->ignoreLayout = true;
    transform()->localScale = {0, 0, 0};
    Engine::LayoutRebuilder::MarkLayoutForRebuild(buttonRect);
}

void EventButtonPositionHelper::Init() { Engine::Tasks::Forget(Activate()); }

void EventButtonPositionHelper::SetFirst() { transform()->SetAsFirstSibling(); }

void EventButtonPositionHelper::SetLast() { transform()->SetAsLastSibling(); }
