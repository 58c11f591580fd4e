#pragma once
// The game's navigation service. Every screen and popup that opens pushes its close action,
// with its screen id, on one back stack and removes it when it closes; the back key runs the
// action on top and, with nothing on the stack, asks whether to quit. The top screen id is the
// active screen (`ActiveMenu`), which the screen frameworks and many features read to decide
// what lies beneath. UIManager also shows the input block (an overlay that swallows touches
// during transitions) while anyone holds it, the waiting overlay and the phone-or-tablet
// decision. The back key and the input block are holds (InputHolds.h): the key works only
// while nobody holds it.

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Manager {

// A read-only observable value: a subscriber hears the latest published value at once (when
// there is one) and then every change.
template <typename T>
class ObservableValue {
public:
    [[nodiscard]] Engine::EventToken Subscribe(std::function<void(const T&)> handler) {
        if (value_) handler(*value_);
        return changed_.Subscribe(Engine::ActionOf<const T&>(std::move(handler)));
    }
    bool HasValue() const { return value_.has_value(); }
    const std::optional<T>& Value() const { return value_; }
    // Publishes the value unless it equals the one published last.
    void Publish(const T& value) {
        if (value_ && *value_ == value) return;
        value_ = value;
        changed_.Invoke(value);
    }

private:
    std::optional<T> value_;
    Engine::Event<const T&> changed_;
};

class UIManager : public SingletonBehaviour<UIManager> {
public:
    // Seconds of game time after a handled back press during which the back key is ignored.
    static constexpr float BackButtonDuration = 1.0f;
    // Width divided by height up to which the device counts as a phone (9:16).
    static constexpr float kPhoneMaxAspect = 0.5625f;

    static constexpr const char* kQuitInfoKey = "quit_popup_info";
    static constexpr const char* kConfirmYesKey = "confirm_popup_yes";
    static constexpr const char* kConfirmNoKey = "confirm_popup_no";
    static constexpr const char* kDisableBackButtonLog = "############### DisableBackButton";
    static constexpr const char* kEnableBackButtonLog = "############### EnableBackButton";
    static constexpr const char* kPhoneLog = "it's a phone";
    static constexpr const char* kTabletLog = "it's a tablet";
    static constexpr const char* kRemoveErrorPrefix = "Removing ";
    static constexpr const char* kRemoveErrorInfix = " from stack has error:";
    static constexpr const char* kBackActionFailedLog = "Back action {} failed: {}";
    static constexpr const char* kQuitConfirmFailedLog = "The quit confirmation could not open: {}";
    static constexpr const char* kStackTextPrefix = "stack=>";
    static constexpr const char* kStackTextInfix = " | activeMenu=>";

    // Scene references, set when the main scene is built.
    Engine::Ref<Engine::GameObject> MainCanvas;
    Engine::Ref<Engine::GameObject> WaitingPanel;
    Engine::Ref<Engine::GameObject> BlockInputPanel;

    // Pushes an entry. When the back key was held, the holds taken so far are set aside until the
    // next removal, so the screen that opened over them closes on the back key.
    void AddToBackButtonStack(const BackAction& action, MenuType menuType);
    // Pushes an entry and leaves the back key as it is (the level end, the profile menu).
    void AddToBackButtonStackWithoutBackButtonDisabled(const BackAction& action, MenuType menuType);
    // Removes the entry of `action`; with ignoreBackButtonDisabled the back key is never
    // disabled again by this call (the feedback panels).
    void RemoveFromBackButtonStack(const BackAction& action, bool ignoreBackButtonDisabled);
    void ClearAllNavigationStacks();

    // The top screen id, or MainMenu with an empty id stack.
    MenuType ActiveMenu() const;
    bool IsMainMenuActive() const { return ActiveMenu() == MenuType::MainMenu; }
    // Follows ActiveMenu, sampled once per frame.
    ObservableValue<MenuType>& ActiveScreenChanged() { return activeScreenChanged_; }

    // The three parallel lists: actions, their operation names, screen ids (last is the top).
    const std::vector<BackAction>& backButtonNavigationStack() const { return backButtonNavigationStack_; }
    const std::vector<std::string>& backButtonNavigationStackString() const {
        return backButtonNavigationStackString_;
    }
    const std::vector<MenuType>& activeMenuNavigationStackString() const { return activeMenuNavigationStackString_; }
    // "stack=>" + the screen ids joined by ", " + " | activeMenu=>" + ActiveMenu, as the
    // developer options copy it.
    std::string NavigationStateText() const;

    // Take and release the caller's hold on the back key; the key works again once no hold
    // remains.
    void DisableBackButton(InputHold& hold);
    void EnableBackButton(InputHold& hold);
    bool IsBackButtonDisabled() const;
    // A handled back press ignores further presses for just over BackButtonDuration.
    bool IsBackPressDisabled() const { return isBackPressDisabled_; }

    // Take and release the caller's input block: the touch-swallowing overlay, the plate and the
    // back key (the shop buttons are disabled while any input block is held).
    void BlockInput(InputHold& hold);
    void UnBlockInput(InputHold& hold);
    bool IsInputBlocked() const;

    void ShowWaitingPanel();
    void HideWaitingPanel();

    bool isTablet() const { return isTablet_; }

    // What the back key does when it goes down (the per-frame check calls it while the back
    // key is enabled).
    void OnBackPressed();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Push(const BackAction& action, MenuType menuType, bool enablesBackButton);
    void BackPress();
    void OpenQuitConfirmation();
    void OnHoldChanged(HoldTarget target, bool held);
    static void SetPanelActive(const Engine::Ref<Engine::GameObject>& panel, bool active);

    std::vector<BackAction> backButtonNavigationStack_;
    std::vector<std::string> backButtonNavigationStackString_;
    std::vector<MenuType> activeMenuNavigationStackString_;
    // Re-entrant: the back press holds it while the top action runs, and that action's close
    // removes its entry under the same lock on the same thread.
    mutable std::recursive_mutex lockObject_;

    // The back-key holds set aside by a push over them, until the next removal.
    std::vector<InputHolds::Id> liftedBackKeyHolds_;
    bool backButtonDisabledWhenOpening_ = false;
    double lastBackPressedAtTime_ = 0;
    bool isBackPressDisabled_ = false;
    Engine::EventToken holdsChanged_;
    bool isTablet_ = false;
    ObservableValue<MenuType> activeScreenChanged_;
};

// Makes the navigation objects of the main scene: the root canvas "MainCanvas" (under which
// screens, popups and overlays are placed) with the waiting overlay and the input-block
// overlay, and adds the manager to `object` with those references set.
void AddUIManager(Engine::GameObject* object);

}  // namespace Manager
