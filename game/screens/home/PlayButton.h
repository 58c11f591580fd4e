#pragma once
// The home screen's play button: "Level N" for the next level, and on a hard level a red frame
// and a "hard" label that appear once the button has scaled in. A click starts the next level
// and takes the hard look away at once.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"

namespace Booster {

class PlayButton : public Engine::Behaviour {
public:
    static constexpr const char* kLevelKey = "level";
    static constexpr float kScaleInSeconds = 0.3f;
    static constexpr float kBorderFadeSeconds = 0.25f;
    static constexpr float kLabelRise = 66;

    Engine::Ref<Engine::Button> playButton;
    Engine::Ref<Engine::Text> playButtonText;
    Engine::Ref<Engine::Text> comingSoonText;
    Engine::Ref<Engine::GameObject> uiParticle;
    Engine::Ref<Engine::Image> redBorder;
    Engine::Ref<Engine::RectTransform> hardTextBg;

    void SetPlayButton();
    void Show();
    void Hide();
    void EnableButton(bool enabled);
    void EnableHardLevel(bool enabled);
    bool IsHard() const { return hard_; }

private:
    bool hard_ = false;
};

}  // namespace Booster
