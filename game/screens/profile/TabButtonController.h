#pragma once
// The profile's tab bar: one button per tab, exclusive (activating one deactivates the others),
// and the daily (artwork) tab taken out of the bar while the daily puzzle is still locked. What a
// tab shows is hung on each button's two events by the profile screen.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <vector>

namespace ProfileMenu {

class TabButtonManager;

class TabButtonController : public Engine::Behaviour {
public:
    static constexpr float kInactiveAlpha = 0.6f;

    Engine::Ref<Engine::Text> buttonText;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<TabButtonManager> tabButtonManager;
    std::string activeButtonSprite;
    std::string inactiveButtonSprite;
    std::string switchClip = "UI_Swipe";
    bool Active = false;
    Engine::UIEvent<> OnTabActivated;
    Engine::UIEvent<> OnTabDectivated;

    void OnClick() { Activate(); }
    void Activate();
    void Deactivate();
    // Enables / disables the button, yielding the new state.
    bool Enable();
    bool Disable();

protected:
    void Awake() override;

private:
    void ShowLook(bool active);
};

class TabButtonManager : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<TabButtonController>> TabButtons;
    Engine::Ref<TabButtonController> DailyTabButton;
    Engine::Ref<Engine::Transform> Container;
    Engine::Ref<Engine::HorizontalLayoutGroup> horizontalLayoutGroup;

    void DeactivateOthers(TabButtonController* tab);
    void DeactivateAll();
    void ResetLayout();
    void LockDailyTabButton();
    void UnlockDailyTabButton();
    bool HasDailyTab() const;

protected:
    void Awake() override;
};

}  // namespace ProfileMenu
