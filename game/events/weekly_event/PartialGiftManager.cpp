/*
 * Works out the state of each weekly gift from the collected total and the stored claims, and
 * draws it on the boxes. The manager's static methods do the deciding and can be used without any
 * box; Init and UpdateGiftStates pass the results to the PartialGiftController objects. Claiming
 * has two separate halves: SetState records it in storage, and AfterGiftGranted plays it on the
 * box.
 */
#include "game/events/weekly_event/PartialGiftManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/media/SoundManager.h"
#include "game/events/weekly_event/WeeklyEventController.h"
#include "game/events/weekly_event/WeeklyEventLocalInfoController.h"

namespace WeeklyEvent {
namespace {

using BoxState = DailyPuzzle::SliderGiftBoxState;

// Falls back to the stored total when no controller exists, so the static queries work without
// one.
int CurrentTotal() {
    WeeklyEventController* controller = WeeklyEventController::instance().Get();
    return controller ? controller->TotalCollectableCount : WeeklyEventLocalInfoController::GetCollectableCount();
}

// Searches depth first: a child is tested, then everything below it, then its next sibling. The
// starting object itself is not tested, and null means no match.
Engine::GameObject* FindChild(Engine::GameObject* object, const std::string& name) {
    for (const auto& child : object->Children()) {
        if (child->Name() == name) return child.get();
        if (Engine::GameObject* deeper = FindChild(child.get(), name)) return deeper;
    }
    return nullptr;
}

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// --- one box ---

void PartialGiftController::Awake() {
    // The parts are looked up once, here. One that isn't found stays empty, and the drawing code
    // checks each before use.
    CountContainer = FindChild(gameObject(), "CountContainer");
    if (Engine::GameObject* box = FindChild(gameObject(), "GiftBox")) giftBoxImage = box->GetComponent<Engine::RectTransform>();
    if (Engine::GameObject* tick = FindChild(gameObject(), "Tick")) tickImage = tick->GetComponent<Engine::Image>();
    destinationCollectableCountText = gameObject()->GetComponentInChildren<Engine::Text>(true);
}

void PartialGiftController::Init(int puzzlePieceCount, BoxState state, int index) {
    destinationCollectableCount = puzzlePieceCount;
    giftBoxIndex = index;
    if (Engine::Text* text = destinationCollectableCountText.Get()) text->SetText(std::to_string(puzzlePieceCount));
    // Goes last, as it redraws the box from the state.
    UpdateState(state);
}

void PartialGiftController::UpdateState(BoxState state) {
    State = state;
    UpdateState();
}

void PartialGiftController::UpdateState() {
    Engine::Image* tick = tickImage.Get();
    Engine::RectTransform* box = giftBoxImage.Get();
    if (tick) {
        // A claim animation still running would go on changing the scale after it is set here, so
        // it is stopped first. The same holds for the box below.
        Engine::TweenManager::Kill(tick->transform());
        tick->gameObject()->SetActive(State == BoxState::Claimed);
        tick->transform()->localScale = {1, 1, 1};
    }
    // The count stays visible on a box that is ready and goes away once it is claimed.
    SetShown(CountContainer, State != BoxState::Claimed);
    if (box) {
        Engine::TweenManager::Kill(box);
        // A claimed box stays as a smaller picture under its tick; a box not reached is faded.
        box->localScale = State == BoxState::Claimed ? Engine::Vector3{0.8f, 0.8f, 1} : Engine::Vector3{1, 1, 1};
        if (auto* picture = box->gameObject()->GetComponent<Engine::Image>()) picture->color.a = State == BoxState::NotReached ? 0.55f : 1.0f;
    }
}

void PartialGiftController::AfterGiftGranted() {
    // The state changes at once and only the picture lags behind, so a reader of State during the
    // animation already sees the claim.
    State = BoxState::Claimed;
    Engine::Image* tick = tickImage.Get();
    if (tick) {
        // Made active at scale 0, the tick stays invisible until its own tween starts.
        tick->transform()->localScale = {0, 0, 0};
        tick->gameObject()->SetActive(true);
    }
    // The callback may run after the pop-up is gone, so it holds Refs and looks the objects up
    // again instead of keeping raw pointers.
    Engine::Ref<PartialGiftController> self(this);
    Engine::Ref<Engine::Image> tickRef(tick);
    auto showTick = [self, tickRef] {
        if (PartialGiftController* gift = self.Get()) SetShown(gift->CountContainer, false);
        if (Engine::Image* t = tickRef.Get()) Engine::TweenScale(t->transform(), 1.0f, kClaimSeconds).SetEase(Engine::Ease::OutBack);
    };
    if (Engine::RectTransform* box = giftBoxImage.Get()) {
        // The tick waits for the box to vanish: 0.3 seconds of shrinking, then 0.3 of growing, 0.6
        // in all.
        Engine::TweenScale(box, 0.0f, kClaimSeconds).SetEase(Engine::Ease::InBack).OnComplete(showTick);
    } else {
        // With no box to shrink there is no completion to wait for, so the tick starts straight
        // away.
        showTick();
    }
}

// --- the boxes ---

BoxState PartialGiftManager::GetState(int giftIndex) { return GetState(giftIndex, CurrentTotal()); }

BoxState PartialGiftManager::GetState(int giftIndex, int totalCollectableCount) {
    const auto& thresholds = WeeklyEventController::kGiftCounts;
    // The range test comes first and guards the array read. The total is tested before the claim,
    // so a gift below its threshold is NotReached whatever storage says. For a threshold of 10, a
    // total of 9 is not reached and 10 is.
    if (giftIndex < 0 || giftIndex >= kGiftCount || totalCollectableCount < thresholds[static_cast<size_t>(giftIndex)])
        return BoxState::NotReached;
    if (WeeklyEventLocalInfoController::IsGiftClaimed(giftIndex)) return BoxState::Claimed;
    return BoxState::ReadyToClaim;
}

int PartialGiftManager::GetUnClaimedGiftCount() { return GetUnClaimedGiftCount(CurrentTotal()); }

int PartialGiftManager::GetUnClaimedGiftCount(int totalCollectableCount) {
    int ready = 0;
    for (int i = 0; i < kGiftCount; ++i)
        if (GetState(i, totalCollectableCount) == BoxState::ReadyToClaim) ++ready;
    return ready;
}

void PartialGiftManager::Init() {
    const auto& thresholds = WeeklyEventController::kGiftCounts;
    // Bounded by both the boxes present and the four thresholds, so a surplus box is left alone
    // and a short list is no error.
    for (int i = 0; i < static_cast<int>(partialGiftControllers.size()) && i < kGiftCount; ++i) {
        if (PartialGiftController* gift = Gift(i)) gift->Init(thresholds[static_cast<size_t>(i)], GetState(i), i);
    }
    initialized = true;
}

void PartialGiftManager::UpdateGiftStates() {
    for (int i = 0; i < static_cast<int>(partialGiftControllers.size()); ++i) {
        PartialGiftController* gift = Gift(i);
        if (!gift) continue;
        // No upper bound of four is needed in this loop, since GetState answers NotReached for a
        // higher index.
        const BoxState state = GetState(i);
        if (state == BoxState::ReadyToClaim) {
            if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx(giftBounceClip);
        }
        gift->UpdateState(state);
    }
}

// Counts over the boxes in the list, unlike the static count, which covers the four gifts whether
// or not they have boxes. An empty reference still counts by its index.
int PartialGiftManager::GetUnClaimedGiftCountInner() const {
    int ready = 0;
    for (int i = 0; i < static_cast<int>(partialGiftControllers.size()); ++i)
        if (GetState(i) == BoxState::ReadyToClaim) ++ready;
    return ready;
}

// Touches storage alone; a box shows the claim after AfterGiftGranted or the next
// UpdateGiftStates.
void PartialGiftManager::SetState(int giftIndex) { WeeklyEventLocalInfoController::SetGiftClaimed(giftIndex); }

// Null for an index out of range as well as for an empty reference, so callers need just one
// check.
PartialGiftController* PartialGiftManager::Gift(int giftIndex) const {
    if (giftIndex < 0 || giftIndex >= static_cast<int>(partialGiftControllers.size())) return nullptr;
    return partialGiftControllers[static_cast<size_t>(giftIndex)].Get();
}

}  // namespace WeeklyEvent
