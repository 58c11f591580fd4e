#pragma once
// The remove-ads popup (the no-ads gift and a purchase button) and the one-time start-ads notice
// around the game's first interstitial. Both share one canvas, one back-stack id and one outer
// close button, so they are used one at a time.
//
// When the notice may appear is one stored state: 0 while no interstitial has been shown, 1
// once one was shown at a level end, 2 once the notice was closed. 2 is final: the notice is
// never decided again.
//
// The popup draws its own look (backdrop, both panels, icons, texts, buttons) when it is
// created without one.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/rewards/common/RewardArt.h"

#include <functional>

class NoAdsGiftController;

namespace ScreenManager {

class RemoveAdsScreenManager : public SingletonBehaviour<RemoveAdsScreenManager> {
public:
    static constexpr const char* REMOVE_ADS_POP_UP_SHOWED = "RemoveAdsPopupShowedaskdfja;sljf";
    static constexpr const char* kStartAdsShowedBeforeKey = "StartAdsPopUpShowedBefore";
    static constexpr const char* kPurchaseEvent = "c_purchase_removeads_levelend";
    static constexpr const char* kNoStoreLog = "RemoveAdsScreenManager: no store to buy the removal of ads from";
    static constexpr int kNoInterstitialYet = 0;
    static constexpr int kInterstitialShown = 1;
    static constexpr int kStartAdsClosed = 2;

    // What the popup uses of features above it; an unset hook is skipped.
    struct Services {
        std::function<void()> purchaseNoAds;  // the store's purchase of the no-ads product
    };
    static Services& Hooks();

    // After the interstitial: one was shown and the notice not closed yet.
    static bool DecideIfShow();
    // Before the interstitial: both remote switches on, an interstitial ready (asked last),
    // and the notice not closed yet.
    static bool DecideIfShowBeforeAds();
    static int GetInterstitialShowed();
    // Stores a state; the closed state stays, whatever is written after it.
    static void SetInterstitialShowed(int value);
    // The notice's close: stores the final state.
    static void MarkStartAdsPopUpClosed();

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Canvas> canvas;
    int canvasSortingOrder = 0;
    Engine::Ref<Engine::RectTransform> innerPanel;
    Engine::Ref<Engine::Text> removeAdsInfoText;
    Engine::Ref<Engine::Text> removeAdsButtonText;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> outerCloseButton;
    Engine::Ref<Engine::Button> removeAdsButton;
    Engine::Ref<Engine::Transform> icon;
    Engine::Ref<NoAdsGiftController> noAdsGiftController;
    Engine::Sequence iconSequence;
    Engine::Ref<Engine::RectTransform> innerPanelStartAdsPopUp;
    Engine::Ref<Engine::Button> closeButtonStartAdsPopUp;
    Engine::Ref<Engine::Button> continueButtonStartAdsPopUp;
    Engine::Ref<Engine::Transform> iconOnStartUpPopup;

    // The start-ads notice. `onClose` runs at the tap that closes it, before the panel leaves
    // (the level end waits for it); `onHidden` once the popup has faded out (the level-end
    // queue shows its next popup then, so two popups are never up at once). Either may be none.
    void OpenScreenStartAdsPopUp(std::function<void()> onClose, std::function<void()> onHidden = {});
    // Stores the final state and closes; the continue and close buttons, the outside tap and
    // the back key.
    void CloseScreenStartAdsPopUp();

    // The remove-ads popup.
    void OpenScreen();
    void CloseScreen();
    // The no-ads purchase went through: the gift plays, then the popup closes.
    Engine::Routine Collect();
    void InitMenu();
    void ShowScreen();
    void HideScreen();
    void CancelIconAnimation();
    void InitVideoText();
    void InitButtonText();

    bool IsStartAdsPopUpOpen() const { return startAdsOpen_; }
    bool IsRemoveAdsPopUpOpen() const { return removeAdsOpen_; }
    // The popup is drawn (opening, open or closing).
    bool IsShown() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    Engine::Routine OpenStartAdsSequence();
    Engine::Routine CloseStartAdsSequence();
    Engine::Routine OpenRemoveAdsSequence();
    Engine::Routine CloseRemoveAdsSequence();
    void BuildLook();
    void RebindOuterClose(bool startAds);
    void StartIconAnimation();
    void FadeOutThen(std::function<void()> done);
    void Park(Engine::RectTransform* panel) const;
    void SetBoardBlocked(bool blocked);
    // The board while a popup is up.
    Manager::InputHold boardHold_{"remove-ads popups"};

    std::function<void()> onClose;
    std::function<void()> onHidden_;
    bool startAdsOpen_ = false;
    bool removeAdsOpen_ = false;
};

}  // namespace ScreenManager
