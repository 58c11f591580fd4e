#pragma once
// The weekly avatar event's popup: what the event is, the time to its end or its next start,
// the week's progress on a slider and, once the week's goal is reached, the avatar the level
// end's commit granted: the slider fills, a camera takes a photo of the new avatar and the avatar
// flies to the profile button. It shows only what is stored; a step that fails lets go of the
// input and closes the popup, and the avatar stays won.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/core/navigation/InputHolds.h"
#include "game/screens/common/ClockPopup.h"
#include "game/events/common/LiveEventState.h"

#include <functional>
#include <string>

namespace AvatarEvent {

class AvatarEventSliderController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> sliderImage;
    Engine::Ref<Engine::Text> collectableCountInFillAreaText;  // "{0}/{1}"
    Engine::Ref<Engine::Text> collectableCountText;            // "{0}"
    int sliderEndCount = 60;
    float SliderValue = 0;

    void Init();
    Engine::Task<void> AnimateSliderAsync(int from, int to);
    float GetSliderValue(int total) const;

private:
    void Show(int count, float fill);
};

class AvatarGrantPanelController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::CanvasGroup> panelCanvasGroup;
    Engine::Ref<Engine::CanvasGroup> photoCameraCanvasGroup;
    Engine::Ref<Engine::Image> photoCameraFlash;
    Engine::Ref<Engine::RectTransform> photoFrame;
    Engine::Ref<Engine::Image> photoAvatarImage;
    Engine::Ref<Engine::Text> newAvatarText;
    Engine::Ref<Engine::Text> newAvatarDateText;
    Engine::Ref<Engine::RectTransform> movingAvatar;

    // The picture of a won avatar; the event's own picture when the catalogue holds none.
    static std::string AvatarSpriteOf(int index);
    void Init();
    Engine::Task<void> AnimateGrantAvatar();
};

class AvatarEventPopUp : public Popups::ClockPopup {
public:
    static constexpr const char* kLockPrefix = "<sprite name=lock> ";
    static constexpr const char* kSliderLog = "collectableCountWhenOpened:{} instanceTotalCollectableCount:{}";
    static constexpr const char* kGrantFailedLog = "AvatarEventPopUp: the grant failed: {}";

    Engine::Ref<Engine::Button> playButton;
    Engine::Ref<Engine::Text> playButtonText;
    Engine::Ref<Engine::Text> infoText;
    Engine::Ref<Engine::Text> popUpInfoTutorialText;
    Engine::Ref<Engine::GameObject> GiftSliderContainer;
    Engine::Ref<Engine::Image> avatarImage;
    Engine::Ref<AvatarEventSliderController> sliderController;
    Engine::Ref<AvatarGrantPanelController> grantPanel;

    // Tests: a step of the grant that throws (the grant's failure path).
    static std::function<void()>& GrantStepForTests();

    Engine::Task<void> InitMenu() override;
    Engine::Task<bool> OpenScreen(Engine::Action onClose) override;
    Engine::Task<void> CloseScreen() override;
    void OnClickPlayButton();
    void OnStateChanged(LiveEvents::LiveEventState state);
    void OnTimeCounting(const std::string& text);
    void InitPlayButton();
    void InitTimeCounter();
    void InitInfoTexts();
    void InitSliderArea();
    Engine::Task<void> AnimateSlider();
    Engine::Task<void> AfterGiftGrantedAsync();
    bool IsInputHeld() const { return inputHold_.Holds(Manager::HoldTarget::Screen); }

    static Engine::GameObject* BuildContent(Engine::GameObject* parent);
    static void RegisterContent();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCloseButtons(bool shown);
    void BlockInput();
    void UnBlockInput();
    Engine::EventToken stateToken_;
    Engine::EventToken timeToken_;
    Manager::InputHold inputHold_{"avatar event grant"};
};

}  // namespace AvatarEvent
