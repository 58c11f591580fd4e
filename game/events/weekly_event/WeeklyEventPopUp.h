#pragma once
// The weekly event's pop-up: it explains the event, shows its countdown or lock and, while the
// event runs or an earlier week is being closed, the gift bar of four segments. Each opening
// grows the bar from the total seen at the last close to the current total and hands out every
// gift reached, one after another, through the round gift box screen; each gift is granted at
// its collect with its claim in the same grant, so a quit or a close in the middle loses
// nothing and gives nothing twice. A gift reached but not yet handed out (the pop-up closed in
// the middle) is handed out at the next opening. Closing stores the total seen and raises
// PopUpClosed, which the controller follows (in Played it closes the earlier week).
//
// Claiming the fourth gift while the event runs starts the four gifts over within the week,
// carrying the remainder: that restart is written in the fourth gift's grant.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/grants/Grants.h"
#include "game/events/common/LiveEventPopUpBase.h"
#include "game/progression/daily_puzzle/SliderGiftBoxState.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace WeeklyEvent {

class WeeklyEventPopUp : public LiveEvents::LiveEventPopUpBase {
public:
    static constexpr const char* kGrantKind = "weekly_event_gift";
    static constexpr const char* kInitSliderLog = "InitSliderArea {0}";
    static constexpr const char* kHasGiftLog = "hasgift : {0}";
    static constexpr int kGiftWaitMs = 1000;

    // One gift box of the bar, with what it gives.
    struct GiftBox {
        Engine::Ref<Engine::RectTransform> giftBoxImage;
        Engine::Ref<Engine::GameObject> tickImage;
        Engine::Ref<Engine::GameObject> CountContainer;
        Engine::Ref<Engine::Text> destinationCollectableCountText;
        int CoinCount = 0;
        int BulbCount = 0;
        int HammerCount = 0;
        DailyPuzzle::SliderGiftBoxState State = DailyPuzzle::SliderGiftBoxState::NotReached;
    };
    // The four gifts' contents, in threshold order.
    struct Contents {
        int coins, bulbs, hammers;
    };
    static constexpr std::array<Contents, 4> kGiftContents{{{50, 0, 0}, {100, 1, 0}, {150, 1, 1}, {300, 2, 2}}};

    std::array<Engine::Ref<Engine::Image>, 4> segmentFills;
    Engine::Ref<Engine::Text> totalCollectableCountText;
    std::array<GiftBox, 4> giftBoxes;
    Engine::Ref<Engine::Image> collectableImage;

    static Engine::Event<>& PopUpClosed();

    Engine::Task<void> InitMenu() override;
    void InitPlayButton();
    void InitInfoTexts();
    void InitSliderArea();
    void InitPlayedTexts(bool hasGift);
    void OnStateChanged(LiveEvents::LiveEventState state);
    void OnTimeCounting(const std::string& remainingTime);
    // Draws the bar at a total and the boxes in their states.
    void DrawSlider(int total);
    void UpdateGiftStates();
    static int CalculateCoinCount(int coinCount);
    // The grant of gift `giftIndex` as it is handed out now: its contents, its claim, and for
    // the fourth gift of a running week the restart of the four gifts.
    static Lexora::Grant GiftGrant(int giftIndex, bool restartsCycle);

protected:
    void OnEnable() override;
    void OnDisable() override;
    Engine::Task<void> AnimateSlider() override;
    Engine::Task<void> AfterClose() override;

private:
    static Engine::Task<void> HandOut(Engine::Ref<WeeklyEventPopUp> self, std::vector<int> giftsToClaim, int opening);
    static Engine::Task<void> AnimateBar(Engine::Ref<WeeklyEventPopUp> self, int from, int to);

    Engine::EventToken stateToken_;
    Engine::EventToken timeToken_;
    // Set by the fourth gift's restart: the close keeps the stored count-when-opened at 0.
    bool restarted_ = false;
};

}  // namespace WeeklyEvent
