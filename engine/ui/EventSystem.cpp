#include "engine/ui/EventSystem.h"

#include "engine/core/Time.h"
#include "engine/core/WorldService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameChanges.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine {

EventSystem& EventSystem::Current() { return WorldService<EventSystem>::Get(); }

void EventSystem::SetEnabled(bool enabled) { enabled_ = enabled; }

bool EventSystem::Delivering() const { return enabled_ && !Input::IsBlocked(); }

bool EventSystem::IsPointerOverGameObject() const {
    return Delivering() && pointerPresent_ && currentHitIsUI_ && currentHit_;
}

GameObject* EventSystem::CurrentRaycastObject() const {
    return Delivering() && pointerPresent_ ? currentHit_.Get() : nullptr;
}

void EventSystem::AddWorldRaycaster(IWorldRaycaster* raycaster) {
    if (raycaster && std::find(worldRaycasters_.begin(), worldRaycasters_.end(), raycaster) == worldRaycasters_.end())
        worldRaycasters_.push_back(raycaster);
}

void EventSystem::RemoveWorldRaycaster(IWorldRaycaster* raycaster) { std::erase(worldRaycasters_, raycaster); }

Graphic* EventSystem::RaycastUI(Vector2 screenPoint) {
    // The canvases above each graphic listed are enabled.
    for (Graphic* g : Canvas::CollectRaycastOrder()) {
        if (g->RaycastUnderEnabledCanvas(screenPoint)) return g;
    }
    return nullptr;
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) const {
    if (Graphic* g = RaycastUI(screenPoint)) return g->gameObject();
    return RaycastWorld(screenPoint);
}

GameObject* EventSystem::RaycastWorld(Vector2 screenPoint) const {
    auto raycasters = worldRaycasters_;
    for (IWorldRaycaster* r : raycasters) {
        try {
            if (GameObject* hit = r->Raycast(screenPoint)) return hit;
        } catch (const std::exception& e) {
            Log::ErrorF("World raycaster failed: {}", e.what());
        }
    }
    return nullptr;
}

GameObject* EventSystem::HitAt(Vector2 screenPoint) {
    Graphic* g = RaycastUI(screenPoint);
    currentHitIsUI_ = g != nullptr;
    GameObject* hit = g ? g->gameObject() : RaycastWorld(screenPoint);
    currentHit_ = hit;
    data_.pointerCurrentRaycast = hit;
    hitFrame_ = Time::frameCount();
    hitLiveChanges_ = World::Current().LiveChanges();
    return hit;
}

void EventSystem::OnFrame() {
    // Geometry settles first, so a screen change made since the last frame is hit-tested.
    Canvas::ForceUpdateCanvases();
    bool delivering = Delivering();
    if (!delivering && wasDelivering_) Cancel();
    wasDelivering_ = delivering;
    bool handled = false;
    Input::BeginFrame([this, &handled](const PointerInput& input) {
        handled = true;
        Handle(input);
    });
    // The pointer may rest while the interface moves under it. A scene made this frame is
    // hovered from its next one: the frame that builds it has no time to spare for a walk of
    // all its graphics.
    const uint64_t scene = World::Current().SceneSwitches();
    const bool sceneIsNew = scene != hoverScene_;
    hoverScene_ = scene;
    // The pointer's events hit-tested it this frame.
    if (handled || !delivering || !pointerPresent_ || sceneIsNew) return;
    const uint64_t frame = Time::frameCount();
    if (RestingHitMayHaveChanged(frame)) UpdateHover(HitAt(data_.position));
    else hitFrame_ = frame;
}

// The hit found under the resting pointer in the last frame stands when since then no
// behaviour came or went or came alive or stopped (a graphic, a collider, a canvas and
// everything above them) and the frame drawn in between changed no pixel there. A graphic that
// draws nothing (a transparent blocker) and moves, or a raycast flag changed alone, is seen
// once something changes under the pointer or it moves; a press always looks afresh.
bool EventSystem::RestingHitMayHaveChanged(uint64_t frame) const {
    return hitFrame_ + 1 != frame || hitLiveChanges_ != World::Current().LiveChanges() ||
           FrameChanges::Current().LastFrameMayHaveChangedAt(data_.position);
}

void EventSystem::Handle(const PointerInput& input) {
    bool wasPresent = pointerPresent_;
    switch (input.type) {
        case PointerInput::Type::Down:
        case PointerInput::Type::Move:
            pointerPresent_ = true;
            break;
        case PointerInput::Type::Up:
            pointerPresent_ = input.kind == PointerKind::Mouse;
            break;
        case PointerInput::Type::Leave:
            pointerPresent_ = pressed_;
            break;
        case PointerInput::Type::Scroll: break;
    }
    data_.delta = wasPresent ? input.position - data_.position : Vector2{};
    data_.position = input.position;
    if (!Delivering()) return;
    GameObject* hit = HitAt(input.position);
    switch (input.type) {
        case PointerInput::Type::Down:
            UpdateHover(hit);
            if (pressed_) MoveWhilePressed();
            else Press(hit);
            break;
        case PointerInput::Type::Move:
            UpdateHover(hit);
            if (pressed_) MoveWhilePressed();
            break;
        case PointerInput::Type::Up:
            if (pressed_) {
                MoveWhilePressed();
                Release(HitAt(input.position));
            }
            if (!pointerPresent_) UpdateHover(nullptr);
            break;
        case PointerInput::Type::Leave:
            if (!pointerPresent_) UpdateHover(nullptr);
            break;
        case PointerInput::Type::Scroll:
            // The wheel scrolls what is under the pointer: the nearest scroll handler up from it.
            data_.scrollDelta = input.scroll;
            ExecuteHierarchy<IScrollHandler>(hit, data_, &IScrollHandler::OnScroll);
            data_.scrollDelta = {};
            break;
    }
}

void EventSystem::Press(GameObject* hit) {
    pressed_ = true;
    data_.pressPosition = data_.position;
    data_.delta = {};
    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.useDragThreshold = true;
    data_.used = false;
    data_.rawPointerPress = hit;
    data_.pointerPress = nullptr;
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, data_, &IPointerDownHandler::OnPointerDown);
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
    data_.pointerPress = pressed;
    data_.pointerDrag = GetEventHandler<IDragHandler>(hit);
    if (GameObject* drag = data_.pointerDrag.Get()) {
        Execute<IInitializePotentialDragHandler>(drag, data_, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

void EventSystem::MoveWhilePressed() {
    GameObject* drag = data_.pointerDrag.Get();
    if (!drag) return;
    bool beganNow = false;
    if (!data_.dragging) {
        float moved = Vector2::Distance(data_.position, data_.pressPosition);
        if (data_.useDragThreshold && moved < static_cast<float>(pixelDragThreshold)) return;
        data_.dragging = true;
        beganNow = true;
        Execute<IBeginDragHandler>(drag, data_, &IBeginDragHandler::OnBeginDrag);
        // The drag takes over the press: whatever took it is released and will not click.
        if (GameObject* press = data_.pointerPress.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, data_, &IPointerUpHandler::OnPointerUp);
            data_.eligibleForClick = false;
            data_.pointerPress = nullptr;
            data_.rawPointerPress = nullptr;
        }
    }
    // Only movement drags; a release where the pointer already was adds nothing.
    if (data_.delta == Vector2{} && !beganNow) return;
    if (GameObject* d = data_.pointerDrag.Get()) Execute<IDragHandler>(d, data_, &IDragHandler::OnDrag);
}

void EventSystem::Release(GameObject* hit) {
    GameObject* press = data_.pointerPress.Get();
    if (press) Execute<IPointerUpHandler>(press, data_, &IPointerUpHandler::OnPointerUp);
    press = data_.pointerPress.Get();
    if (press && data_.eligibleForClick && press == GetEventHandler<IPointerClickHandler>(hit)) {
        data_.clickCount = 1;
        Execute<IPointerClickHandler>(press, data_, &IPointerClickHandler::OnPointerClick);
    }
    if (data_.dragging) {
        if (GameObject* drag = data_.pointerDrag.Get()) Execute<IEndDragHandler>(drag, data_, &IEndDragHandler::OnEndDrag);
    }
    pressed_ = false;
    data_.dragging = false;
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    data_.pointerDrag = nullptr;
}

void EventSystem::Cancel() {
    if (pressed_) {
        data_.eligibleForClick = false;
        Release(nullptr);
    }
    UpdateHover(nullptr);
}

void EventSystem::UpdateHover(GameObject* hit) {
    GameObject* old = data_.pointerEnter.Get();
    if (old == hit) return;
    auto isSelfOrAncestorOf = [](const GameObject* a, const GameObject* b) {
        for (const GameObject* o = b; o; o = o->Parent()) {
            if (o == a) return true;
        }
        return false;
    };
    const GameObject* common = nullptr;
    for (const GameObject* o = old; o && hit; o = o->Parent()) {
        if (isSelfOrAncestorOf(o, hit)) {
            common = o;
            break;
        }
    }
    std::vector<Ref<GameObject>> exits, enters;
    for (GameObject* o = old; o && o != common; o = o->Parent()) exits.emplace_back(o);
    for (GameObject* o = hit; o && o != common; o = o->Parent()) enters.emplace_back(o);
    data_.pointerEnter = hit;
    for (auto& ref : exits) {
        if (GameObject* o = ref.Get()) Execute<IPointerExitHandler>(o, data_, &IPointerExitHandler::OnPointerExit);
    }
    for (auto& ref : enters) {
        if (GameObject* o = ref.Get()) Execute<IPointerEnterHandler>(o, data_, &IPointerEnterHandler::OnPointerEnter);
    }
}

}  // namespace Engine
