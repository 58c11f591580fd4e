#pragma once
// The piggy bank's button in home's right column and beside the level end: the bank's fill as a
// slider with its coin count, or the window's remaining time once the bank is full. A tap opens
// the piggy bank popup. At each level end the level's coins, stored with the level's completion
// (PiggyBankController::FillAtLevelCompletion), fly into it. It slides in sideways while a
// window is open; the column sets its height.
//
// The composition hands it the home screen's and the level end's broadcasts.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/screens/common/EventSideButton.h"

#include <string>
#include <vector>

namespace ShopOffer::PiggyBank {

class PiggyBankOfferButton : public Screens::EventSideButton {
public:
    static constexpr const char* kShowLog = "PiggyBankOfferButton.Show {0}";
    static constexpr const char* kHideLog = "PiggyBankOfferButton.Hide {0}";
    static constexpr const char* kCommitLog = "PiggyBankOfferButton SetPiggyBankData end";
    static constexpr const char* kPlusFormat = "+{0}";
    static constexpr float kSliderWidth = 180;
    static constexpr float kSliderHeight = 58;
    static constexpr float kButtonHeight = 250;

    Engine::Ref<Engine::Button> mainScreenButton;
    Engine::Ref<Engine::Image> eventButtonIcon;
    Engine::Ref<Engine::GameObject> SliderContainer;
    Engine::Ref<Engine::RectTransform> SliderFillImageRectTransform;
    Engine::Ref<Engine::Text> sliderCoinCount;
    Engine::Ref<Engine::GameObject> TimerContainer;
    Engine::Ref<Engine::Text> TimerText;
    Engine::Ref<Engine::Text> plusText;
    std::vector<Engine::Ref<Engine::RectTransform>> eventButtonCollectables;
    Engine::Ref<Engine::Text> coinCountText;
    Engine::Ref<Engine::CanvasGroup> CoinCountCanvasGroup;
    bool showing = false;

    static PiggyBankOfferButton* Current();
    // Whether it takes room in the column: while a window is open.
    bool TakesRoom() const;

    void OnClick();
    Engine::Task<void> Show();
    void Hide();
    void DeactivateButton();
    Engine::Sequence AnimateEventButton();
    void OnEnableEventButton() override;
    // A tap to continue: the level's coins are committed now.
    void ShowLevelEndFast();
    void SetPiggyBankData();
    void UpdateButtonAppearance();
    void InitSlider(float fill);
    void ResetCollectableAnimationElements();
    void InitPiggyCoinCount();
    Engine::Task<void> AnimateFullPiggyAsync();

    static Engine::GameObject* Build(Engine::GameObject* parent);

protected:
    // Steps out of view while its place in home's column would reach the buttons under it.
    void LateUpdate() override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    Engine::Button* TapTarget() const override { return mainScreenButton.Get(); }
    bool ShownAtLevelEnd() const override;
    void PrepareLevelEnd() override;

private:
    bool fillShowPending_ = false;
};

}  // namespace ShopOffer::PiggyBank
