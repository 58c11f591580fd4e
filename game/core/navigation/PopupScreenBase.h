#pragma once
// Base of every popup of the game: a panel that drops in from above the screen over the
// current screen, with a close button, an opening and a closing sound, and an entry on the
// navigation back stack. Each popup class derives from it, fills its content in InitMenu and,
// where needed, wraps the base's OpenScreen and CloseScreen. Popups are built once, on first
// use, by PopupScreenManager from the content registered under their screen id's name.
//
// The content of a popup carries, on its root object, the popup's component, a canvas and a
// canvas group, with innerPanel, closeButton, the two clips and menuType set (outerCloseButton
// may stay empty).

#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/MenuType.h"

#include <memory>
#include <string>

class PopupScreenBase : public Engine::Behaviour {
public:
    static constexpr const char* kOpenErrorLog = "OpenScreen() {} {}";
    static constexpr const char* kBeforeLog = "before:{}";
    static constexpr const char* kAfterLog = "after:{}";
    static constexpr const char* kClosingLog = "{} screen is closing. OnClose is null:{} ActiveMenu is {}";
    static constexpr const char* kRollBackErrorLog = "OpenScreen() {}: undoing the failed opening failed: {}";
    static constexpr const char* kCloseOperationName = "CloseScreen";
    // The real-time waits of the sequences, in milliseconds.
    static constexpr int kStepWaitMs = 50;
    static constexpr int kCloseEndWaitMs = 100;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;  // from the popup's own object, at creation
    Engine::Ref<Engine::Canvas> canvas;             // from the popup's own object, at creation
    int32_t canvasSortingOrder = 0;                 // the canvas's order at creation; restored at close
    Engine::Ref<Engine::RectTransform> innerPanel;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> outerCloseButton;  // may stay empty
    std::shared_ptr<Engine::AudioClip> popupOpen;
    std::shared_ptr<Engine::AudioClip> popupClose;
    // This popup's back action (bound to its CloseScreen); derived popups that close without
    // the base sequence remove their entry with it.
    Manager::BackAction closeAction;
    Manager::MenuType menuType = Manager::MenuType::MainMenu;

    // The close callback of the most recently opened popup: one value shared by every popup,
    // written by each open and read by each close.
    static Engine::Action& OnClose();

    // Fills the popup; runs during opening, once the popup is on top and before it fades in.
    virtual Engine::Task<void> InitMenu();
    // Opens the popup; onClose may be empty (the close then shows the screen beneath again).
    // True once the popup has fully opened; false when the opening failed: the failure is
    // logged and the popup is back in its closed state, off the back stack.
    virtual Engine::Task<bool> OpenScreen(Engine::Action onClose);
    virtual Engine::Task<void> CloseScreen();
    // Plays a clip once on the effects track.
    void PlaySound(const std::shared_ptr<Engine::AudioClip>& clip) const;

    // From the start of an opening until its close begins (or the opening fails).
    bool IsShown() const { return shown_; }

protected:
    void Awake() override;
    void Start() override;
    // For a popup that closes by a sequence of its own: it is no longer shown and lets go of
    // the board it kept.
    void EndShown();

private:
    void ParkPanel();
    void StopTweens();
    void RollBackFailedOpen(bool pushed, const Engine::Action& onClose, const Engine::Action& previousOnClose);
    void StartClose();

    bool shown_ = false;
    // Keeps the board while the screen is over gameplay.
    Manager::InputHold boardHold_{"popup"};
};
