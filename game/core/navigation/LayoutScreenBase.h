#pragma once
// Base of the game's full-screen layouts (tournament, language selection, spin wheel, daily
// tasks, the race's screens, the remote-configuration table): they fade in over the current
// screen with the drawing order their content sets and sit on the navigation back stack.
// Unlike popups, each screen keeps its own close callback, has no slide and no sounds, and
// switches the touch handling of its own canvas group: a closed screen never swallows touches.
//
// The content of a layout screen carries, on its root object, the screen's component, a canvas
// and a canvas group, with canvasSortingOrder, closeButton and menuType set.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/MenuType.h"

namespace ScreenManager {

class LayoutScreenBase : public Engine::Behaviour {
public:
    static constexpr const char* kCloseOperationName = "CloseScreen";
    static constexpr const char* kRollBackErrorLog = "OpenScreen() {}: undoing the failed opening failed: {}";
    // The real-time waits of the sequences, in milliseconds.
    static constexpr int kStepWaitMs = 50;
    static constexpr int kCloseEndWaitMs = 100;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;  // from the screen's own object, at creation
    Engine::Ref<Engine::Canvas> canvas;             // from the screen's own object, at creation
    int32_t canvasSortingOrder = 0;                 // set by the content: the order while open and after
    Engine::Ref<Engine::Button> closeButton;
    Manager::MenuType menuType = Manager::MenuType::MainMenu;
    // This screen's back action (bound to its own CloseScreen).
    Manager::BackAction closeAction;
    // This screen's close callback; opening another layout screen does not touch it.
    Engine::Action OnCloseAction;

    // Fills the screen; runs during opening, before the fade-in.
    virtual Engine::Task<void> InitMenu();
    // Opens the screen; onClose may be empty (the close then shows the screen beneath again).
    // Ends once the screen has faded in. A failure ends it faulted, after the screen went back
    // to its closed state, off the back stack, with the screen beneath shown again.
    virtual Engine::Task<void> OpenScreen(Engine::Action onClose);
    virtual Engine::Task<void> CloseScreen();

    // From the start of an opening until its close begins (or the opening fails).
    bool IsShown() const { return shown_; }

protected:
    void Awake() override;

private:
    void SetClosedState();
    void RollBackFailedOpen(bool pushed);
    void StartClose();

    bool shown_ = false;
    // Keeps the board while the screen is over gameplay.
    Manager::InputHold boardHold_{"layout screen"};
};

}  // namespace ScreenManager
