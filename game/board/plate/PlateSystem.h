#pragma once
// The round letter plate below the grid. It measures the screen area given to it, deals the
// current puzzle's letters onto a circle when a level starts (in a random order, popping in
// one after another), hides them when the level ends, re-deals them over the same slots for
// the shuffle, and switches the swipe on and off: the swipe works only while nobody holds the
// plate (InputHolds.h); while held the plate ignores touches and a swipe in progress is
// abandoned without being judged. The plate holds itself while hidden and while shuffling.

#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/board/BoardFwd.h"
#include "game/board/plate/SwipeParts.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <array>
#include <functional>
#include <vector>

enum class CollectingState;

class PlateSystem : public SingletonBehaviour<PlateSystem>, public Board::SwipePlate {
public:
    // The states of the swipe that the block switches between (kept for older callers).
    enum class SwipeState { Released = 0, Collecting = 1, Blocked = 2 };
    static constexpr float kLetterDelayStep = 0.05f;
    static constexpr float kPlateOpacity = 0.95f;
    static constexpr const char* kLetterNameFormat = "{}{}";

    // What the plate uses of features built elsewhere; an unset one is skipped.
    struct Services {
        std::function<void()> adjustComboMetrics;  // PlateComboController.AdjustComboMetrics
    };
    static Services& Hooks();

    Engine::Ref<Engine::RectTransform> plateArea;
    Engine::Ref<Engine::SpriteRenderer> plateImage;
    float startAngle = 0;
    std::array<Engine::Vector2, 4> corners{};
    float plateWidth = 0, plateHeight = 0;
    Engine::Vector3 plateMidPoint{};
    Engine::Vector2 plateSize{};
    std::vector<PlateLetter*> collectableLetters;
    std::vector<Engine::Vector2> letterPositions;
    Engine::Sequence shuffleSequence;

    void SetPlateDimension();
    void SetPlateMetrics();
    float GetCollectableLetterSize() const;
    static Engine::Vector3 RandomCircle(Engine::Vector3 center, float radius, float angle);
    // The step between letter slots for n letters, in whole degrees.
    static int AngleStep(int letterCount);
    void Show();
    void Hide();
    void ClearPlate();
    void Shuffle();
    // Take and release the caller's hold on the plate; BlockPlate also abandons a swipe in
    // progress.
    void BlockPlate(Manager::InputHold& hold);
    void UnBlockPlate(Manager::InputHold& hold);

    bool IsPlateBlocked() const;
    SwipeState CurrentSwipeState() const;
    int LetterCount() const override { return static_cast<int>(collectableLetters.size()); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void DealLetters();
    void SetState(CollectingState state);
    void FollowHolds(bool held);

    Manager::InputHold hiddenHold_{"plate hidden"};
    Manager::InputHold shuffleHold_{"shuffle"};
    Engine::EventToken holdsChanged_;
    // Without a swipe manager (screens tested on their own) the plate keeps the state itself.
    SwipeState ownState_ = SwipeState::Released;
};
