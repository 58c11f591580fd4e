#pragma once
// The weekly avatar event's button beside the home screen and the level end: a lock with a
// level or the opening date, the week's progress ring, a claim mark with a red counter. A tap
// opens the event popup; at each level end the level's collectables fly in, the ring fills and
// the level's count is committed to the week's total, which can queue the popup.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/events/common/LiveEventState.h"
#include "game/screens/common/EventSideButton.h"

#include <string>
#include <vector>

namespace AvatarEvent {

class AvatarEventButton : public Screens::EventSideButton {
public:
    static constexpr const char* kNothingToDoLog = "Nothing to do status:{}";
    static constexpr const char* kLockPrefix = "<sprite name=lock> ";
    static constexpr const char* kSetEventDataLog = "AvatarEventButton SetEventData {}";
    static constexpr const char* kSetEventDataEndLog = "AvatarEventButton SetEventData end";

    Engine::Ref<Engine::Button> mainScreenButton;
    Engine::Ref<Engine::Image> sliderImage;
    Engine::Ref<Engine::RectTransform> mainButterflyImage;
    Engine::Ref<Engine::GameObject> redCircleImage;
    Engine::Ref<Engine::Text> redCircleText;
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::GameObject> claimTransform;
    Engine::Ref<Engine::Text> plusText;
    std::vector<Engine::Ref<Engine::RectTransform>> eventButtonCollectables;

    static AvatarEventButton* Current();
    // The shown value of a slider value: itself at 0 and 1, else stretched into 0.1..0.9.
    static float DisplayedValue(float sliderValue);
    // The date part of a "long_format" opening text ("long_format12 Mar 10:00" -> "12 Mar "),
    // or the text itself.
    static std::string ShortOpeningText(const std::string& text);
    // The level end takes part only while the event is playing.
    static bool BreakLevelEnd();
    // Whether home shows the button (it keeps its place in home's side column while it does).
    static bool ShownAtHome();

    void OnClickButton();
    void UpdateButtonAppearance();
    void UpdateCountdownText(const std::string& text);
    void OnStateChanged(LiveEvents::LiveEventState state);
    void ShowOnMainScreen();
    void Hide();
    void Show();
    Engine::Sequence AnimateEventButton();
    void SetEventData();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    Engine::Button* TapTarget() const override { return mainScreenButton.Get(); }
    bool ShownAtLevelEnd() const override { return !BreakLevelEnd(); }
    void PrepareLevelEnd() override;
    void OnHomeButtons(bool shown) override;
    void OnLevelEndButtons(bool shown) override;

private:
    void InitSlider(float value);
    bool isDataSetForThisLevel = false;
};

// Builds the button on the side-button canvas.
void AddAvatarEventButton(Engine::GameObject* canvas);

}  // namespace AvatarEvent
