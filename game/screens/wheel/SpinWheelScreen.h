#pragma once
// The daily prize wheel on screen: the disc with its eight slots (coin items, the star, the
// gold-spin picture), the pointer, six lights for the spins left, the spin button (free, or
// after a rewarded ad, "wait" until one is ready) and the countdown of the lock. The rules are
// DailyWheel's; this turns the disc, pays through the slots' gift items (so the coins fly to
// the currency bar) and shows what changed.
//
// SpinWheelScreen is the layout screen that holds it, opened by the home screen's spin button
// and its start queue.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/system/TimeSpan.h"
#include "engine/tween/Tween.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/LayoutScreenBase.h"
#include "game/rewards/items/GiftItemController.h"
#include "game/rewards/wheel/DailyWheel.h"
#include "game/screens/wheel/GoldSpinWheelController.h"
#include "game/screens/wheel/SpinWheelCloseController.h"
#include "game/screens/wheel/SpinWheelLightController.h"

#include <vector>

namespace LexoraSpinWheel {

// The input block of the wheels: the daily wheel, the gold wheel and their screen take and give
// it back as one owner (a spin, the gold wheel's opening after a win, the screen's opening).
Manager::InputHold& WheelInputHold();

class NormalSpinWheelController : public Engine::Behaviour {
public:
    static constexpr const char* kSpinKey = "spin";
    static constexpr const char* kWaitKey = "wait";
    static constexpr const char* kNotRewardedLog = "result is not reward : {}";
    static constexpr const char* kRewardedSpinEvent = "c_ad_rewarded_spinwheel";
    static constexpr const char* kSpinEventPrefix = "c_spinwheel_spin_";
    static constexpr const char* kCanSpinAgainLog = "hediye verdik bir daha cevrebiliyor muyuz {}";

    Engine::Ref<Engine::RectTransform> wheelTransform;
    Engine::Ref<Engine::RectTransform> popUpRectTransform;
    std::vector<Engine::Ref<Engine::RectTransform>> spinWheelGiftTransforms;
    // The coin item of each slot (empty where the slot holds none), the star item, and slot
    // 1's gold-spin picture.
    std::vector<Engine::Ref<CoinGiftController>> coinItems;
    Engine::Ref<StarGiftController> starItem;
    Engine::Ref<Engine::Image> goldSpinImage;
    Engine::Ref<Engine::Button> spinButton;
    Engine::Ref<Engine::Text> spinButtonText;
    Engine::Ref<Engine::GameObject> spinButtonRewardedImage;
    Engine::Ref<Engine::GameObject> countdownArea;
    Engine::Ref<Engine::Text> countdownText;
    std::vector<Engine::Ref<Engine::Image>> lights;
    // The ring of lights around the disc, and the panel's fade.
    Engine::Ref<SpinWheelLightController> spinWheelLightController;
    Engine::Ref<Engine::CanvasGroup> panelCanvasGroup;
    Engine::Ref<GoldSpinWheelController> goldSpinWheelController;
    // The decorative parts beside the countdown.
    Engine::Ref<SpinWheelCloseController> spinWheelCloseController;
    // Developer builds: spins need no ad while off.
    bool showAds = true;

    DailyWheel wheel;

    // Initialises and slides the panel in; ends when the button has its final state (which
    // may wait for a rewarded ad).
    Engine::Task<void> OpenWheelAsync();
    Engine::Task<void> CloseWheel();
    void OnClickSpinButton();
    // Called by the gold wheel once it has closed, bought or not: slot 1 becomes coins.
    void OnBackFromGoldSpinWheel();
    void ShowSpinWheel();
    void HideSpinWheel();
    bool IsSpinning() const { return isSpinning_; }
    // The slot position the last spin landed on.
    int LastResult() const { return lastResult_; }
    // "hh:mm:ss" of a remaining time.
    static std::string CountdownText(Engine::TimeSpan remaining);
    // Fits a wheel's panel below the currency bar (a wide screen shrinks it); returns the
    // panel's shown y.
    static float FitBelowCurrencyBar(Engine::RectTransform* panel);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Init();
    void FitPanel();
    void SetSpinWheelGifts();
    void SetLights();
    void ShowButton(bool interactable, bool waitForAd);
    static Engine::Task<void> EnableSpinButton(Engine::Ref<NormalSpinWheelController> self);
    Engine::Routine SpinRoutine();
    Engine::Routine RewardRoutine(DailyWheel::Spun spun);
    // A spin granted in a run that ended before its prize was shown: shown now (once).
    void ShowPendingPrize();
    Engine::Routine Countdown();
    // The countdown area shows, the decorative parts close and open, and the countdown starts.
    Engine::Routine CountdownArea();
    void StartCountdownArea();
    Engine::Routine GoldAction(size_t position);
    void ShowCountdownIfLocked();
    void StartSpin();
    void Unblock();

    bool isSpinning_ = false;
    // Raised at every close: an ad answer for an older opening is dropped.
    int adGeneration_ = 0;
    int lastResult_ = -1;
    float shownY_ = 0;
    Engine::Tween turn_;
    Engine::Coroutine countdown_;
};

}  // namespace LexoraSpinWheel

namespace ScreenManager {

class SpinWheelScreen : public LayoutScreenBase {
public:
    Engine::Ref<LexoraSpinWheel::NormalSpinWheelController> normalSpinWheelController;

    Engine::Task<void> OpenScreen(Engine::Action onClose) override;
    Engine::Task<void> CloseScreen() override;
    // The close button closes the gold wheel while it is open (its close is then the top of
    // the back stack), else this screen.
    void OnClickClose();

    // The screen's content under the name of its screen id.
    static void RegisterContent();
    static Engine::GameObject* BuildContent(Engine::GameObject* parent);

protected:
    void Awake() override;
};

}  // namespace ScreenManager
