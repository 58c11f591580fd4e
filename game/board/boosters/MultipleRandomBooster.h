#pragma once
// The parachutes: not tapped by the player. At the start of a regular level, when the player
// owns free parachutes or a timed free-parachute gift runs, the button slides in over a
// darkened board, a plane crosses the screen and one parachute per chosen tile drops from it
// onto a hidden tile and reveals its letter. It acts at most once per level.

#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/system/DateTime.h"
#include "engine/tween/Tween.h"
#include "game/board/BoardFwd.h"
#include "game/board/boosters/BoosterButton.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <string>
#include <vector>

namespace Booster {

// The plane: it flies one cubic Bezier segment across the top of the board.
class PlaneController : public Engine::Behaviour {
public:
    static constexpr const char* kDefaultFlyingClip = "Sounds/SFX_UI_Seri5_Bar_Plane_Flight";

    bool isMoving = false;
    Engine::Vector3 StartPoint{}, EndPoint{}, StartPointControlPoint{}, EndPointControlPoint{};
    float duration = 3;
    std::string planeFlying = kDefaultFlyingClip;

    // Places the four path points across the camera's view at height `y`.
    void FitPath(float y);
    void Go();

private:
    Engine::Tween path_;
};

// One parachute: it hangs under the plane's line until the plane passes it, then drops onto
// its tile, which reveals its letter.
class ParachuteController : public Engine::Behaviour {
public:
    static constexpr float kDropTime = 0.8f;

    Engine::Ref<Engine::SpriteRenderer> parachuteSpriteRenderer;
    Engine::Ref<Board::WorldLabel> letterText;
    Engine::Color parachuteRedColor{0.93f, 0.33f, 0.33f, 1};
    Engine::Color parachuteBlueColor{0.32f, 0.62f, 0.93f, 1};
    bool isMoving = false;
    Engine::Ref<Engine::GameObject> planeTransform;
    Engine::Ref<PuzzleTile2D> puzzleTile2D;
    float SpawnPositionOffset = -1;
    bool isLast = false;
    bool IsBlue() const { return blue_; }

    void Set(PuzzleTile2D* tile, bool last);

protected:
    void Update() override;

private:
    void Drop();
    void SetPartsShown(bool shown);
    bool blue_ = false;
};

class MultipleRandomBooster : public SingletonBehaviour<MultipleRandomBooster> {
public:
    enum class GiftState { Inactive = 0, Active = 1 };

    static constexpr const char* kFreeCountKey = "lexora.multiple_random_booster.free_count";
    static constexpr const char* kTutorialKey = "ShowedTutorial_MultipleRandomBooster";
    static constexpr const char* kUsedKey = "UsedPefKey_MultipleRandomBooster";
    static constexpr const char* ACTIVATION_TIME_PREFKEY = "MultipleRandomBoosterfree_end_activation_time_5s464542";
    static constexpr const char* kTutorialTextKey = "parachute_gift_info";
    static constexpr const char* kLastActivationLog = "lastActivationTime:{0}";
    static constexpr const char* kElapsedLog = "CheckCoinPacsOffer gecen sure:{0}";
    static constexpr const char* kTimeUpTimerLog = "****** Time is Up TimerCoroutine {0}";
    static constexpr const char* kTimeUpLog = "****** Time is Up {0}";
    static constexpr const char* kUnblockLog = "unblock for plane";
    static constexpr const char* kUnreadableTimeLog = "The parachute gift's end time could not be read: \"{0}\"";
    static constexpr float kDefaultShowPosition = -120;
    static constexpr float kDefaultHidePosition = -500;
    static constexpr float kTutorialPanelY = -200;
    static constexpr float kSlideDelay = 0.5f;
    static constexpr float kCreditAfter = 1.5f;
    static constexpr float kUnblockAfter = 3.5f;
    static constexpr float kBackKeyAfter = 4.5f;

    BoosterParts parts;
    float showPosition = kDefaultShowPosition;
    float hidePosition = kDefaultHidePosition;
    int FirstAppearIndex = 0;
    int FreeBoosterCount = 0;
    GiftState giftState = GiftState::Inactive;
    std::vector<PuzzleTile2D*> boosterTiles;
    Engine::Ref<PlaneController> plane;
    Engine::Ref<Engine::SpriteRenderer> BlackPanel;
    Engine::Ref<Engine::GameObject> GiftStateContainer;
    Engine::Ref<Engine::Text> GiftRemainingTimeText;
    Engine::Ref<Engine::GameObject> PositiveBoosterCountContainer;
    Engine::Ref<Engine::Text> BoosterCountText;
    // Where the parachutes are made (the board's floating layer).
    Engine::Ref<Engine::GameObject> parachuteParent;

    void CheckAndUseBooster();
    bool IsBoosterUsable() const;
    bool IsBoosterUsableForHardLevelPopUp() const;
    void SetBoosterUsed();
    void GrantFreeTimeGift(int minute);
    void SaveFreeBoosterCount();
    void SaveFreeBoosterCount(int boosterCount);
    void SetBoosterAppearance();
    void CheckBoosterGiftIsAvailable();
    void Show();
    void Hide();
    // The stored end time, or the minimum date when none can be read.
    Engine::DateTime GiftEndTime() const;
    const std::vector<ParachuteController*>& Parachutes() const { return parachutes_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void RunExplanation();
    void Drop();
    void UpdateCredit();
    void StartTimer();
    void TimesUp();
    Engine::Routine TimerRoutine(Engine::TimeSpan remaining);
    void SetDimPanel(bool shown);
    ParachuteController* MakeParachute();

    Engine::Coroutine timer_;
    bool timerRunning_ = false;
    Engine::Ref<Engine::Transform> formerParent_;
    std::vector<ParachuteController*> parachutes_;
    // The drop's input block and back key.
    Manager::InputHold hold_{"parachutes"};
};

}  // namespace Booster
