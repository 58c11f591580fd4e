#pragma once
// An on/off switch: a click flips it (when interactable) and raises onValueChanged with the
// new state; its graphic (a check mark) is shown only while it is on. Toggles in a
// ToggleGroup turn each other off.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;
    // Shown while on.
    Ref<Graphic> graphic;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return group_.Get(); }

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // `toggle` turned on: the others go off.
    void NotifyToggleOn(Toggle* toggle, bool notify);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine
