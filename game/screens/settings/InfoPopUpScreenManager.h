#pragma once
// The shared yes/no popup. Its one use is the confirmation the back key shows on an empty back
// stack: a question, a confirm and a cancel button, and the confirm action (quitting). The
// popup puts its own close on the back stack, so the back key answers no. It is a manager with
// a canvas of its own, not a popup of the screen framework. The picture, title and got-it form
// of the popup come with the home screens; this holds the confirmation form.

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <functional>
#include <memory>
#include <string>

namespace ScreenManager {

class InfoPopUpScreenManager : public SingletonBehaviour<InfoPopUpScreenManager> {
public:
    static constexpr float kFadeInSeconds = 0.25f;
    static constexpr float kPanelMoveSeconds = 0.5f;
    static constexpr float kPanelDrop = 50;
    static constexpr float kFadeOutSeconds = 0.2f;
    static constexpr int kCanvasOrder = 2000;

    // Set when the popup is built (CreateInfoPopUpScreenManager).
    Engine::Ref<Engine::CanvasGroup> canvasGroup;  // the popup's own group; its object is shown and hidden
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::RectTransform> infoPopUp;  // the panel
    Engine::Ref<Engine::CanvasGroup> infoPopUpGroup;
    Engine::Ref<Engine::Text> infoPopUpText;
    Engine::Ref<Engine::Image> blackImage;
    Engine::Ref<Engine::Button> yesButton;
    Engine::Ref<Engine::Button> noButton;
    Engine::Ref<Engine::Button> gotItButton;
    Engine::Ref<Engine::Text> yesButtonText;
    Engine::Ref<Engine::Text> noButtonText;
    Engine::Ref<Engine::Text> gotItButtonText;
    std::shared_ptr<Engine::AudioClip> popClip;
    // Called once after the next close, then cleared.
    std::function<void()> onClose;

    // Shows the yes/no form with the three texts; yes closes the popup and runs onConfirm at
    // once, no (or the back key) only closes it.
    void OpenConfirmPopUp(std::string infoText, std::string yesButtonText, std::string noButtonText,
                          std::function<void()> onConfirm);
    // Hides the popup (frame-stepped) and takes its entry off the back stack.
    void CloseScreen();
    // Returns the popup to its neutral form: no backdrop, no buttons, the panel at the origin.
    void ResetMenu();
    void PlaySound();

    // Shown, or on its way in; false once a close has begun.
    bool IsOpen() const { return open_; }

protected:
    void Awake() override;
    void Start() override;

private:
    static Engine::Routine CloseRoutine(Engine::Ref<InfoPopUpScreenManager> self);
    void KillTweens();
    static void SetShown(const Engine::Ref<Engine::Button>& button, bool shown);

    bool open_ = false;
    Engine::Coroutine closing_;
};

// Builds the popup (canvas, backdrop, panel, text, buttons), hidden, under UIManager's main
// canvas (a root object when there is none yet), and adds the manager to `object` with its
// references set.
void AddInfoPopUpScreenManager(Engine::GameObject* object);

}  // namespace ScreenManager
