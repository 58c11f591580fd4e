#pragma once
// The hammer: a tap opens a selection mode over a darkened board in which every hidden tile
// is highlighted and tappable; tapping one closes the mode and a hammer swings at that tile
// from the nearer side, revealing its letter. A use costs a free hammer, else coins, charged at
// the blow in the same save as the letter it reveals; the hit's animation only shows it.

#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/board/BoardFwd.h"
#include "game/board/boosters/BoosterButton.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <string>

namespace Booster {

// One of the two hammers: it moves beside a tile, swings and, at the blow, has the tile
// reveal its letter and the hammer booster charge the use.
class HammerController : public Engine::Behaviour {
public:
    static constexpr float kSideOffset = 1.107f;
    static constexpr float kHeightOffset = -0.066f;
    static constexpr float kBlowAt = 0.35f;
    static constexpr float kSwingAngle = 35;

    Engine::Ref<Engine::SpriteRenderer> sprite;

    void OnHitPlayed(PuzzleTile2D* puzzleTile2D, bool isRight);
    bool IsSwinging() const { return swing_.IsActive(); }

private:
    Engine::Sequence swing_;
};

class PickupBooster : public SingletonBehaviour<PickupBooster> {
public:
    static constexpr const char* kFreeCountKey = "lexora.pickup_booster.free_count";
    static constexpr const char* kOldFreeCountKey = "FreeBoosterCount_PickupBooster";
    static constexpr const char* kTutorialKey = "ShowedTutorial_PickupBooster";
    static constexpr const char* kHandTutorialKey = "ShowedTutorial_HandPickupBooster";
    static constexpr const char* kTutorialTextKey = "hammer_booster_tutorial";
    static constexpr const char* kEventName = "c_booster_hammer";
    static constexpr const char* kCloseName = "ClosePickupBoosterPanel";
    static constexpr const char* kSelectInfoKey = "hammer_booster_select_info";
    static constexpr float kDefaultShowPosition = -90;
    static constexpr float kDefaultHidePosition = -500;
    static constexpr float kPopupLift = 50;
    static constexpr float kButtonBackAfter = 2;
    static constexpr const char* kDefaultPopClip = "Sounds/UI_Generic_Click";
    // Reached when a hit's charge and the letter it reveals are on disk, before either shows.
    static constexpr const char* kHitSavedKillPoint = "hammer_hit:saved";
    static constexpr const char* kHitNotSavedLog = "PickupBooster: the hit is not saved yet; the next save writes it";

    BoosterParts parts;
    float showPosition = kDefaultShowPosition;
    float hidePosition = kDefaultHidePosition;
    int FirstAppearIndex = 8;
    int TutorialIndex = 7;
    int BoosterCost = 200;
    int FreeBoosterCount = 0;
    float hintPriceMultiplier = 2;
    int m_InitialFreeBoosterCount = 2;
    Engine::Ref<Engine::GameObject> PickUpPanel;
    Engine::Ref<Engine::SpriteRenderer> BlackPanel;
    Engine::Ref<Engine::Button> PickUpPanelCloseButton;
    Engine::Ref<Engine::CanvasGroup> PickUpPanelInfoPopup;
    Engine::Ref<Engine::Text> PickUpPanelInfoText;
    Engine::Ref<HammerController> _hammerControllerLeft;
    Engine::Ref<HammerController> _hammerControllerRight;
    std::string hammerPopClip = kDefaultPopClip;
    Engine::Ref<Engine::RectTransform> handPointer;
    bool isTutorialActive = false;
    // The plate while the hammer mode is open, the back key from the hit until the charge.
    Manager::InputHold hold{"hammer"};

    void Show();
    void Hide();
    void OnClick();
    void OpenBooster();
    // Closes the mode without a hit: nothing is charged.
    void ClosePickupBoosterPanel();
    // Closes the mode after `puzzleTile2D` was tapped.
    void ClosePickupBoosterPanel(PuzzleTile2D* puzzleTile2D);
    void OnHitPlayed(PuzzleTile2D* puzzleTile2D);
    // The blow: charges the use and stores the letter it reveals in one save, then shows the hit.
    void ChargeAndReveal(PuzzleTile2D* puzzleTile2D);
    // Re-enables the back key, charges the use, sends the analytics, refreshes the badge.
    void UpdateCredit();
    void DisableButton();
    void EnableButton();
    void StopTutorial();
    void SaveFreeBoosterCount();
    void SaveFreeBoosterCount(int boosterCount);
    void UpdateBoosterCost(int hintPrice);
    void OnNewPriceSet(int hintPrice, int rewardedVideoPrice);
    void SetBoosterAppearance();
    bool IsPanelOpen() const { return panelOpen_; }
    // Reads the free count, moving the count of older versions to the current key (first frame).
    void LoadFreeCount();

protected:
    void Awake() override;
    void Start() override;

private:

    void AfterShown();
    void StartTutorial();
    void ClosePanelParts();
    Engine::EventToken priceToken_;
    Engine::Sequence handSequence_;
    bool panelOpen_ = false;
};

}  // namespace Booster
