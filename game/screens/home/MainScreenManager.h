#pragma once
// The home screen, as far as the screens that cover it need it: hidden under a covering
// screen and shown again when that screen closes. The home menu, its buttons and its
// background come with the home screen; until then this fades the canvas group of its object
// (the home canvas placed under it) and keeps whether the home screen is shown.

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/startup/SingletonBehaviour.h"

namespace Engine {
class CanvasGroup;
}

namespace Manager {

class MainScreenManager : public SingletonBehaviour<MainScreenManager> {
public:
    static constexpr const char* kShowingScreenLog = "showing screen";

    // Fades the home screen out; when the fade ends it stops taking input. Returns at once.
    void HideScreen();
    // Fades the home screen in; when the fade ends it takes input again. Returns at once.
    void ShowScreen();
    // The same as ShowScreen; the task ends when the fade has ended.
    Engine::Task<void> ShowScreenAsync();

    bool IsShown() const { return shown_; }
    int HideCount() const { return hideCount_; }
    int ShowCount() const { return showCount_; }

protected:
    void Awake() override;

private:
    Engine::Tween Fade(float alpha, bool interactableAtEnd);

    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
    bool shown_ = true;
    int hideCount_ = 0;
    int showCount_ = 0;
};

}  // namespace Manager
