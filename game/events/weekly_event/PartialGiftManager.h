#pragma once
// The weekly event's four gift boxes in its pop-up, each a PartialGiftController at the end of
// its segment. A gift is not reached below its total, claimed once the stored claims reach
// it, else ready to claim; the static part answers that for the event button's badge too.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "game/progression/daily_puzzle/SliderGiftBoxState.h"

#include <string>
#include <vector>

namespace WeeklyEvent {

// One gift box: its threshold in a count container, the box, and a tick once claimed. It
// finds its parts among its children ("CountContainer", "GiftBox", "Tick", the first text).
class PartialGiftController : public Engine::Behaviour {
public:
    static constexpr float kClaimSeconds = 0.3f;

    Engine::Ref<Engine::GameObject> CountContainer;
    Engine::Ref<Engine::RectTransform> giftBoxImage;
    Engine::Ref<Engine::Image> tickImage;  // none when missing: only the tick is not drawn
    Engine::Ref<Engine::Text> destinationCollectableCountText;
    int destinationCollectableCount = 0;
    DailyPuzzle::SliderGiftBoxState State = DailyPuzzle::SliderGiftBoxState::NotReached;
    int giftBoxIndex = 0;
    int CoinCount = 0;
    int BulbCount = 0;
    int HammerCount = 0;

    void Init(int puzzlePieceCount, DailyPuzzle::SliderGiftBoxState state, int index);
    // Redraws for State: the count while not reached, the box when ready, the tick when claimed.
    void UpdateState();
    void UpdateState(DailyPuzzle::SliderGiftBoxState state);
    // Claimed, with the box shrinking away and the tick growing in.
    void AfterGiftGranted();

protected:
    void Awake() override;
};

class PartialGiftManager : public Engine::Behaviour {
public:
    static constexpr int kGiftCount = 4;
    static constexpr const char* kGiftBounceClip = "UI_Collect";

    std::vector<Engine::Ref<PartialGiftController>> partialGiftControllers;
    std::string giftBounceClip = kGiftBounceClip;
    bool initialized = false;

    // By the controller's total (the stored total while no controller exists).
    static DailyPuzzle::SliderGiftBoxState GetState(int giftIndex);
    static DailyPuzzle::SliderGiftBoxState GetState(int giftIndex, int totalCollectableCount);
    // How many of the four gifts are ready to claim.
    static int GetUnClaimedGiftCount();
    static int GetUnClaimedGiftCount(int totalCollectableCount);

    // Every box takes its threshold, state and index.
    void Init();
    // Every box is redrawn in its state now; a bounce sounds for each ready one.
    void UpdateGiftStates();
    int GetUnClaimedGiftCountInner() const;
    // Marks the gift claimed in storage.
    static void SetState(int giftIndex);
    PartialGiftController* Gift(int giftIndex) const;
};

}  // namespace WeeklyEvent
