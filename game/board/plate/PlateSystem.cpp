/*
 * Runs the plate's life: sizing it to its area, growing it, dealing letters in a circle, shuffling
 * them and shrinking it away. Show clears the old letters, grows the disc and deals once the
 * growth is complete; Hide shrinks the disc first and clears afterwards. Input is controlled
 * through holds on HoldTarget::Plate, and FollowHolds turns each change into the swipe's Blocked
 * or Released state. The hidden plate and a running shuffle have a hold each, so one ending does
 * not cancel the other.
 */
#include "game/board/plate/PlateSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world2d/Camera.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/board/AreaCorners.h"
#include "game/board/BoardRandom.h"
#include "game/board/plate/CollectingManager.h"
#include "game/board/plate/PlateLetter.h"
#include "game/board/plate/Pools.h"
#include "game/core/data/GameConstants.h"
#include "game/puzzle/model/PuzzleMetaData.h"

#include <fmt/format.h>

#include <cmath>
#include <map>

using Engine::Vector2;
using Engine::Vector3;

namespace {
Engine::WorldLocal<PlateSystem::Services> s_hooks;

CollectingManager* Swipe() { return CollectingManager::instance().Get(); }
}  // namespace

PlateSystem::Services& PlateSystem::Hooks() { return *s_hooks; }

Board::SwipePlate* Board::SwipePlate::Current() { return PlateSystem::instance().Get(); }

void PlateSystem::Awake() {
    SingletonBehaviour::Awake();
    Engine::Ref<PlateSystem> self(this);
    holdsChanged_ = Manager::InputHolds::Current()->SubscribeChanged([self](Manager::HoldTarget target, bool held) {
        // The callback holds a Ref to the plate and skips it once it is gone; changes for other
        // targets are ignored.
        if (PlateSystem* plate = self.Get(); plate && target == Manager::HoldTarget::Plate) plate->FollowHolds(held);
    });
    // A hold taken before the subscription would bring no change event, so the present state is
    // read once here.
    FollowHolds(Manager::InputHolds::Current()->IsHeld(Manager::HoldTarget::Plate));
}

void PlateSystem::OnDestroy() { holdsChanged_.Reset(); }

void PlateSystem::FollowHolds(bool held) {
    if (held) {
        // Only Blocked is turned into Released when the hold ends, so a swipe already collecting
        // is not cut off by it.
        SetState(CollectingState::Blocked);
    } else if (CurrentSwipeState() == SwipeState::Blocked) {
        SetState(CollectingState::Released);
    }
}

void PlateSystem::Start() {
    // No swipe before the first plate is dealt. A plate without a swipe (screens tested on
    // their own) has nothing to stop and keeps its state.
    if (Swipe()) hiddenHold_.Take(Manager::HoldTarget::Plate);
    Engine::TweenManager::Kill(transform());
    if (Engine::SpriteRenderer* image = plateImage.Get()) image->color.a = 0;
    transform()->localScale = {0, 0, 0};
    ClearPlate();
    SetPlateDimension();
}

void PlateSystem::SetState(CollectingState state) {
    // The cast goes through int, so CollectingState and SwipeState must keep the same numbers.
    // ownState_ is read only when there is no manager.
    ownState_ = static_cast<SwipeState>(static_cast<int>(state));
    if (CollectingManager* manager = Swipe()) manager->collectingState = state;
}

bool PlateSystem::IsPlateBlocked() const { return CurrentSwipeState() == SwipeState::Blocked; }

PlateSystem::SwipeState PlateSystem::CurrentSwipeState() const {
    if (CollectingManager* manager = Swipe()) return static_cast<SwipeState>(static_cast<int>(manager->collectingState));
    return ownState_;
}

void PlateSystem::SetPlateDimension() {
    Engine::RectTransform* area = plateArea.Get();
    // Without an area the earlier measurements stay as they are.
    if (!area) return;
    corners = Board::AreaWorldCorners(*area);
    // Corner 1 lies above corner 0, and corner 2 gives the right edge. With corner 0 at (-3, -5),
    // corner 1 at y 1 and corner 2 at x 3, the plate is 6 by 6 around (0, -2).
    plateHeight = corners[1].y - corners[0].y;
    plateWidth = corners[2].x - corners[0].x;
    plateMidPoint = {(corners[2].x + corners[0].x) / 2, (corners[1].y + corners[0].y) / 2, 0};
}

void PlateSystem::SetPlateMetrics() {
    // The shorter side is used for both, so the round plate fits its area in either direction.
    const float s = std::min(plateWidth, plateHeight);
    plateSize = {s, s};
    transform()->SetPosition(plateMidPoint);
}

// The divisor grows with the letter count, so more letters get smaller discs. On a plate 4 wide, 3
// letters are 4 / 3 wide and 6 letters are 4 / 4 = 1 wide; with no puzzle the result is half the
// plate.
float PlateSystem::GetCollectableLetterSize() const {
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    const size_t n = holder && holder->currentPuzzle ? holder->currentPuzzle->letters.size() : 0;
    return plateSize.x / (static_cast<float>(n) / 3.0f + 2.0f);
}

// The result is not random: angle 0 is straight above the centre and angles run clockwise, so 90
// is to the right.
Vector3 PlateSystem::RandomCircle(Vector3 center, float radius, float angle) {
    const float rad = angle * Engine::kDeg2Rad;
    return {center.x + radius * std::sin(rad), center.y + radius * std::cos(rad), center.z};
}

// Whole degrees only: 6 letters stand 60 apart, while 7 letters stand 51 apart and leave 54
// between the last and the first. Zero or fewer letters give 0 instead of a division by zero.
int PlateSystem::AngleStep(int n) { return n > 0 ? 360 / n : 0; }

void PlateSystem::Show() {
    ClearPlate();
    SetPlateMetrics();
    const float s = plateSize.x;
    // A shrink still running from Hide would work against the growth started below.
    Engine::TweenManager::Kill(transform());
    if (Engine::SpriteRenderer* image = plateImage.Get()) {
        Engine::TweenManager::Kill(image);
        Engine::TweenFade(image, kPlateOpacity, GameConstants::PlateShowAnimTime).SetEase(Engine::Ease::Linear);
    }
    // Released while the plate still grows. The swipe becomes usable unless another hold remains,
    // but there is nothing to press until the letters are dealt.
    hiddenHold_.Release(Manager::HoldTarget::Plate);
    Engine::Ref<PlateSystem> self(this);
    Engine::TweenScale(transform(), Vector3{s, s, 0}, GameConstants::PlateShowAnimTime)
        .SetEase(Engine::Ease::OutBack)
        .OnComplete([self] {
            // Dealing waits for the full scale, because the letters' scale and local positions are
            // worked out against a plate of that size.
            if (PlateSystem* plate = self.Get()) plate->DealLetters();
        });
}

void PlateSystem::DealLetters() {
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    Pool::CollectableLetterPool* pool = Pool::CollectableLetterPool::instance().Get();
    if (!holder || !holder->currentPuzzle || !pool) return;
    std::u16string chars = holder->currentPuzzle->letters;
    const int n = static_cast<int>(chars.size());
    const float s = plateSize.x;
    const float a = GetCollectableLetterSize();
    // Letters become children of a plate scaled to s, so their own scale is a share of it. With s
    // = 4 and 6 letters, a is 1, f is 0.25 and r is 1.5, which puts the outer edge of each letter
    // on the plate's rim.
    const float f = s > 0 ? a / s : 0;
    const float r = (s - a) / 2;
    const int step = AngleStep(n);
    float theta = startAngle;
    float delay = 0;
    std::vector<char16_t> order(chars.begin(), chars.end());
    // The characters are mixed, not the places, so the circle stays evenly spaced while the
    // letters land in a new order.
    Board::Shuffle(order);
    std::map<char16_t, int> dealt;
    const Vector3 c = transform()->Position();
    for (char16_t ch : order) {
        theta = std::fmod(theta, 360.0f);
        PlateLetter* letter = pool->Get();
        if (!letter) break;
        // Counts repeats of a character, so two equal letters get different object names, numbered
        // 1 and 2.
        const int count = ++dealt[ch];
        letter->gameObject()->SetName(fmt::format(kLetterNameFormat, Engine::Strings::ToUtf8(std::u16string(1, ch)), count));
        letter->Set(ch, f, f);
        collectableLetters.push_back(letter);
        Vector3 at = RandomCircle(c, r, theta);
        letter->transform()->SetPosition(at);
        letter->firstLocalPosition = at;
        // The world position is set first and kept through the change of parent, which leaves the
        // matching local position to be read below.
        letter->transform()->SetParent(transform(), true);
        theta += static_cast<float>(step);
        letter->Show(delay);
        delay += kLetterDelayStep;
    }
    letterPositions.clear();
    for (PlateLetter* letter : collectableLetters) {
        Vector3 local = letter->transform()->localPosition;
        // These are the fixed slots Shuffle hands out, stored in local space so they stay valid
        // for the plate's children.
        letterPositions.push_back({local.x, local.y});
    }
    if (const auto& combo = Hooks().adjustComboMetrics) combo();
}

void PlateSystem::Hide() {
    // Taken before the shrink, so no swipe can begin on a plate that is leaving.
    hiddenHold_.Take(Manager::HoldTarget::Plate);
    Engine::TweenManager::Kill(transform());
    if (Engine::SpriteRenderer* image = plateImage.Get()) {
        Engine::TweenManager::Kill(image);
        Engine::TweenFade(image, 0, GameConstants::PlateHideAnimTime).SetEase(Engine::Ease::Linear);
    }
    Engine::Ref<PlateSystem> self(this);
    Engine::TweenScale(transform(), Vector3{0, 0, 0}, GameConstants::PlateHideAnimTime)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([self] {
            // The letters are children of the plate and shrink with it; returning them earlier
            // would make them vanish at once.
            if (PlateSystem* plate = self.Get()) plate->ClearPlate();
        });
}

void PlateSystem::ClearPlate() {
    // A shuffle cut short by a new deal or the plate leaving gives the plate back.
    shuffleSequence.Kill();
    shuffleHold_.Release(Manager::HoldTarget::Plate);
    Pool::CollectableLetterPool* pool = Pool::CollectableLetterPool::instance().Get();
    std::vector<PlateLetter*> letters = collectableLetters;
    for (PlateLetter* letter : letters) {
        // A letter in the pool must not go on moving or growing from its last deal, so its
        // transform tweens end before the return.
        Engine::TweenManager::Kill(letter->transform());
        if (pool) pool->Return(letter);
    }
    collectableLetters.clear();
    letterPositions.clear();
}

void PlateSystem::Shuffle() {
    if (CollectingManager* manager = Swipe()) manager->collectedString.clear();
    // Blocks the plate for the whole move; the callback at the end, or ClearPlate when the shuffle
    // is cut short, gives it back.
    shuffleHold_.Take(Manager::HoldTarget::Plate);
    shuffleSequence.Kill();
    // Slots come from the stored list, not from where the letters are now, so a shuffle begun in
    // the middle of another still ends on the proper places.
    std::vector<Vector2> free = letterPositions;
    shuffleSequence = Engine::Sequence::Create();
    bool first = true;
    for (PlateLetter* letter : collectableLetters) {
        if (free.empty()) break;
        const size_t index = Board::RandomIndex(free.size());
        Vector2 to = free[index];
        // A used slot is removed, so no two letters share one. A letter may still draw the slot it
        // already has.
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(index));
        Engine::Tween move =
            Engine::TweenLocalMove(letter->transform(), Vector3{to.x, to.y, 0}, GameConstants::ShuffleLetterAnimTime)
                .SetEase(Engine::Ease::InQuad);
        // The first move opens the sequence and the others join it, so all letters move together
        // and the callback runs after them.
        if (first) shuffleSequence.Append(move);
        else shuffleSequence.Join(move);
        first = false;
    }
    Engine::Ref<PlateSystem> self(this);
    shuffleSequence.AppendCallback([self] {
        PlateSystem* plate = self.Get();
        if (!plate) return;
        if (CollectingManager* manager = Swipe()) manager->collectedString.clear();
        plate->shuffleHold_.Release(Manager::HoldTarget::Plate);
    });
    shuffleSequence.SetLink(this);
}

// The caller owns the hold and passes the same one to UnBlockPlate. A swipe in progress is dropped
// without judging its word, and lifting the finger later submits nothing because the state is no
// longer Collecting.
void PlateSystem::BlockPlate(Manager::InputHold& hold) {
    hold.Take(Manager::HoldTarget::Plate);
    if (CollectingManager* manager = Swipe()) manager->ResetCollecting();
}

void PlateSystem::UnBlockPlate(Manager::InputHold& hold) { hold.Release(Manager::HoldTarget::Plate); }
