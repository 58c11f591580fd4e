#pragma once
// The popup that offers coins for a rewarded video: the player may watch one video after
// another while it is open, each paying the rewarded-video price fixed when the video starts,
// through the coin gift item (so the coins fly to the currency bar). While a video runs, and
// until the ad facade has the next ad ready (checked at once, then every second), the watch
// button reads "wait" and ignores taps. That polling is not tied to the popup being open: it
// runs to its end after a close and sets the button then.
//
// Opened by the shop's close when a rewarded ad is ready (OpenScreen), closed by its two close
// buttons or the back key. It blocks the grid and the plate while open.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/InstanceRef.h"
#include "game/rewards/items/GiftItemController.h"

namespace Manager {
class BackAction;
}

namespace ScreenManager {

class RewardedVideoScreenManager : public Engine::Behaviour {
public:
    static constexpr const char* kInfoKey = "rewarded_screen_info";
    static constexpr const char* kButtonKey = "rewarded_screen_button_text";
    static constexpr const char* kWaitKey = "wait";
    static constexpr const char* kVideoErrorLog = "Video reward error: {}";
    static constexpr const char* kCloseOperationName = "CloseScreen";
    static constexpr int VIDEO_CHECK_DELAY = 1000;  // milliseconds between readiness checks

    enum class VideoButtonState { Ready = 0, Waiting = 1 };

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Canvas> canvas;
    int canvasSortingOrder = 0;
    Engine::Ref<Engine::RectTransform> innerPanel;
    Engine::Ref<Engine::Text> videoText;
    Engine::Ref<Engine::Text> watchVideoButtonText;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> outerCloseButton;
    Engine::Ref<Engine::Button> watchVideoButton;
    Engine::Ref<Engine::Transform> icon;
    // The coin gift item (the type and the field cannot share a name here).
    Engine::Ref<CoinGiftController> coinGiftController;

    static InstanceRef<RewardedVideoScreenManager> instance() { return InstanceRef<RewardedVideoScreenManager>(s_instance); }

    void OpenScreen();
    void CloseScreen();
    bool IsOpen() const { return open_; }

    int RewardedVideoPrice() const { return rewardedVideoPrice_; }
    void UpdateRewardedVideoPrice(int newPrice);
    void OnNewPriceSet(int hintPrice, int rewardedVideoPrice);
    VideoButtonState State() const { return videoButtonState_; }

    void OnClickWatchVideoButton();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnDisable() override;

private:
    void Build();
    void UpdateButtonStateByState();
    Manager::BackAction CloseAction();
    Engine::Routine Opening();
    Engine::Routine Closing();
    void StartIconAnimation();
    void StopIconAnimation();
    static Engine::Task<void> WatchVideoAsync(Engine::Ref<RewardedVideoScreenManager> self);
    static Engine::Task<void> EnableVideoButtonAsync(Engine::Ref<RewardedVideoScreenManager> self);
    void SetBoardBlocked(bool blocked);
    // The board while the screen is up.
    Manager::InputHold boardHold_{"rewarded video screen"};

    static inline Engine::Ref<RewardedVideoScreenManager> s_instance;
    int rewardedVideoPrice_ = 0;
    VideoButtonState videoButtonState_ = VideoButtonState::Waiting;
    Engine::EventToken priceSet_;
    Engine::Tween iconSequence_;
    bool open_ = false;
};

}  // namespace ScreenManager
