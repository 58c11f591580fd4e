#pragma once
// The round letter plate, as far as the input block and the screens over gameplay need it:
// while blocked, the plate ignores touches and the word being formed is dropped. The swipe
// itself comes with the board; until then this keeps the swipe state the block sets.

#include "game/core/startup/SingletonBehaviour.h"

class PlateSystem : public SingletonBehaviour<PlateSystem> {
public:
    // The states of the swipe that the block switches between.
    enum class SwipeState { Released = 0, Blocked = 2 };

    // The plate ignores touches until unblocked; the word being formed is discarded.
    void BlockPlate();
    // The plate accepts swipes again.
    void UnBlockPlate();

    bool IsPlateBlocked() const { return swipeState_ == SwipeState::Blocked; }
    SwipeState CurrentSwipeState() const { return swipeState_; }

private:
    SwipeState swipeState_ = SwipeState::Released;
};
