/*
 * Runs a bar of mutually exclusive tabs and tells listeners when one opens or closes. A click
 * reaches Activate, which marks its own tab and redraws it, then has the bar deactivate the
 * others, and only then raises its own event. Each tab's Active flag is the only record of the
 * selection; the bar keeps none, so it works by walking TabButtons, and a tab outside that list is
 * not reached.
 */
#include "game/screens/profile/TabButtonController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/media/SoundManager.h"

#include <algorithm>

namespace ProfileMenu {

void TabButtonController::Awake() {
    Engine::GameObject* object = gameObject();
    // A label assigned beforehand is kept, while the three references below are always looked up
    // again on this object.
    if (!buttonText) buttonText = Engine::Ref<Engine::Text>(object->GetComponentInChildren<Engine::Text>());
    canvasGroup = Engine::Ref<Engine::CanvasGroup>(object->GetComponent<Engine::CanvasGroup>());
    image = Engine::Ref<Engine::Image>(object->GetComponent<Engine::Image>());
    button = Engine::Ref<Engine::Button>(object->GetComponent<Engine::Button>());
    if (Engine::Button* b = button.Get()) b->onClick.AddListener(Engine::Action::Bind(this, &TabButtonController::OnClick));
    // Set directly rather than through Deactivate, so no deactivation event fires at startup.
    Active = false;
    ShowLook(false);
}

void TabButtonController::ShowLook(bool active) {
    if (Engine::Image* i = image.Get()) {
        i->sprite = active ? activeButtonSprite : inactiveButtonSprite;
        // Full image opacity leaves the dimming to the group's alpha alone.
        i->color.a = 1;
    }
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = active ? 1 : kInactiveAlpha;
    if (Engine::Text* label = buttonText.Get()) label->color = active ? Engine::Color{0, 0, 0, 1} : Engine::Color::White();
}

void TabButtonController::Activate() {
    // Tapping the open tab again plays no sound and raises no event.
    if (Active) return;
    if (auto sound = SoundManager::instance()) sound->PlaySoundFx(switchClip);
    Active = true;
    ShowLook(true);
    // With A open and B tapped, A's deactivation handlers finish before B's activation handlers
    // start, so A's cannot undo what B's set up.
    if (TabButtonManager* bar = tabButtonManager.Get()) bar->DeactivateOthers(this);
    OnTabActivated.Invoke();
}

void TabButtonController::Deactivate() {
    if (!Active) return;
    Active = false;
    ShowLook(false);
    OnTabDectivated.Invoke();
}

bool TabButtonController::Enable() {
    if (Engine::Button* b = button.Get()) b->SetInteractable(true);
    return true;
}

bool TabButtonController::Disable() {
    if (Engine::Button* b = button.Get()) b->SetInteractable(false);
    return false;
}

void TabButtonManager::Awake() {
    // A preassigned layout wins; otherwise it is sought on Container, or on this object when there
    // is none.
    if (!horizontalLayoutGroup) {
        Engine::Transform* container = Container.Get();
        Engine::GameObject* holder = container ? container->gameObject() : gameObject();
        horizontalLayoutGroup = Engine::Ref<Engine::HorizontalLayoutGroup>(holder->GetComponent<Engine::HorizontalLayoutGroup>());
    }
}

void TabButtonManager::DeactivateOthers(TabButtonController* tab) {
    // A snapshot: a deactivation handler may change the bar.
    std::vector<Engine::Ref<TabButtonController>> buttons = TabButtons;
    for (auto& other : buttons) {
        if (other.Get() && other.Get() != tab) other->Deactivate();
    }
}

void TabButtonManager::DeactivateAll() {
    std::vector<Engine::Ref<TabButtonController>> buttons = TabButtons;
    for (auto& tab : buttons) {
        if (tab.Get()) tab->Deactivate();
    }
}

void TabButtonManager::ResetLayout() {
    if (Engine::HorizontalLayoutGroup* layout = horizontalLayoutGroup.Get()) {
        // Rebuilds at once instead of waiting for the next layout pass.
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(layout->transform()))
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

bool TabButtonManager::HasDailyTab() const {
    return std::any_of(TabButtons.begin(), TabButtons.end(), [&](const auto& tab) { return tab.Get() == DailyTabButton.Get(); });
}

void TabButtonManager::LockDailyTabButton() {
    TabButtonController* daily = DailyTabButton.Get();
    if (!daily) return;
    // Locking twice is harmless, as the second pass finds nothing to erase.
    std::erase_if(TabButtons, [&](const auto& tab) { return tab.Get() == daily; });
    daily->gameObject()->SetActive(false);
}

void TabButtonManager::UnlockDailyTabButton() {
    TabButtonController* daily = DailyTabButton.Get();
    // The membership check keeps a repeated unlock from inserting a duplicate.
    if (!daily || HasDailyTab()) return;
    // The daily tab goes second: with one tab listed the index is 1, with none it is 0, never past
    // the end.
    TabButtons.insert(TabButtons.begin() + std::min<size_t>(1, TabButtons.size()), DailyTabButton);
    daily->gameObject()->SetActive(true);
}

}  // namespace ProfileMenu
