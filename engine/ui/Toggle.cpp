/*
 * Flips a toggle's state and keeps the toggles of a group exclusive. Each change goes through
 * Toggle::Set, which stores the state, shows or hides the graphic, has the group switch the others
 * off, and then raises its own event. The group calls back into Set on the others, lifting its
 * rule against switching off while it does so.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Engine {

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    // Setting the same state raises no event and doesn't disturb the group.
    if (value == isOn_) return;
    ToggleGroup* group = group_.Get();
    // A group that must keep one toggle on refuses to turn its last one off.
    if (!value && group && !group->allowSwitchOff && group->ActiveToggle() == this && IsActiveAndEnabled()) return;
    isOn_ = value;
    ShowGraphic();
    if (value && group) group->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group) {
        group->Register(this);
        // A toggle that joins while on wins over the one already on, whose listeners are told.
        if (isOn_) group->NotifyToggleOn(this, true);
    }
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

// The graphic is usually assigned after the toggle is added, so it is synced once more here.
void Toggle::Start() { ShowGraphic(); }

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    // The first toggle on in order of registration counts as the active one; references to
    // destroyed toggles are skipped.
    for (const auto& t : toggles_) {
        if (t && t->IsOn()) return t.Get();
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    // Set runs listeners, which may move toggles between groups, so the loop walks a copy.
    auto list = toggles_;
    for (auto& t : list) {
        if (t) t->Set(false, notify);
    }
    allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end()) toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Dead references are cleared out along the way.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    auto list = toggles_;
    bool keep = allowSwitchOff;
    // The newcomer is already on here. If A comes before it in the list, ActiveToggle still
    // returns A, and without this A would refuse to go off, leaving both on.
    allowSwitchOff = true;
    for (auto& t : list) {
        if (t && t.Get() != toggle) t->Set(false, notify);
    }
    allowSwitchOff = keep;
}

}  // namespace Engine
