#pragma once
// The level-end screen, as far as the screens that cover it need it: faded out under a
// covering screen (it stays active) and faded back in when that screen closes. The screen's
// content and its opening sequence come with the level end; until then this fades the canvas
// group of its object and keeps whether the screen is shown.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/WorldLocal.h"
#include "game/core/startup/SingletonBehaviour.h"

namespace Engine {
class CanvasGroup;
}

namespace ScreenManager {

class LevelEndScreenManager : public SingletonBehaviour<LevelEndScreenManager> {
public:
    // Fades the screen to alpha 0 over 0.25 s, not waited for.
    void HideScreen();
    // Fades the screen back to alpha 1 over 0.25 s.
    void ShowScreen();

    // Raised while the level-end screen opens after the last level of a section; handlers add
    // and remove themselves (the economy recomputes its prices in it).
    static Engine::Event<>& OnSectionCompleted() { return *s_onSectionCompleted; }

    bool IsShown() const { return shown_; }
    int HideCount() const { return hideCount_; }
    int ShowCount() const { return showCount_; }

protected:
    void Awake() override;

private:
    void Fade(float alpha);

    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
    bool shown_ = true;
    int hideCount_ = 0;
    int showCount_ = 0;
    static inline Engine::WorldLocal<Engine::Event<>> s_onSectionCompleted;
};

}  // namespace ScreenManager
