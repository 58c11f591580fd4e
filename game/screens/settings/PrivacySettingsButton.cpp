/*
 * Keeps a button hidden until the consent manager reports which privacy screen applies, then opens
 * that screen on a tap. Awake registers the button as the current one, hides it, and subscribes to
 * two sources: consent being initialized, which may show it, and a language change, which rewrites
 * its label. OnDestroy undoes the registration and the language subscription.
 */
#include "game/screens/settings/PrivacySettingsButton.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/telemetry/consent/CustomGdprTexts.h"
#include "game/telemetry/consent/TarvoGdprManager.h"

#include <stdexcept>

namespace TarvoStudio::TarvoLibs::GDPR {
namespace {
// A function-local static is built at its first use, so callers do not depend on the start-up
// order of globals.
Engine::WorldLocal<Engine::Ref<PrivacySettingsButton>>& Current() {
    static Engine::WorldLocal<Engine::Ref<PrivacySettingsButton>> current;
    return current;
}
}  // namespace

PrivacySettingsButton* PrivacySettingsButton::Find() { return Current()->Get(); }

void PrivacySettingsButton::Awake() {
    *Current() = Engine::Ref<PrivacySettingsButton>(this);
    _showConsentButton = Engine::Ref<Engine::Button>(GetComponent<Engine::Button>());
    _buttonText = Engine::Ref<Engine::Text>(gameObject()->GetComponentInChildren<Engine::Text>(true));
    // Hidden before the consent subscription, so that a quick answer cannot show the button and
    // then have it hidden again.
    gameObject()->SetActive(false);
    if (Engine::Button* button = _showConsentButton.Get()) {
        button->onClick.AddListener(Engine::Action::Bind(this, &PrivacySettingsButton::OnClick));
    }
    Engine::Ref<PrivacySettingsButton> self(this);
    TarvoGdprManager::Instance().SubscribeOnInitialize([self] { Engine::Tasks::Forget(ShowWhenAPrivacyScreenApplies(self)); });
    // This handler holds a plain this, so OnDestroy must drop the token. The consent callback
    // holds a Ref and needs no such step.
    languageToken_ = Manager::LocalizationManager::LanguageChanged().Subscribe([this](const std::string&) { LocalizeTexts(); });
    // The event reports changes, so the first text is set by hand.
    LocalizeTexts();
}

void PrivacySettingsButton::OnDestroy() {
    languageToken_.Reset();
    // A newer button may have registered since; its entry is left alone.
    if (Current()->Get() == this) *Current() = {};
}

// Static, with the Ref passed by value, because the button may be destroyed during the wait. With
// None it simply stays hidden.
Engine::Task<void> PrivacySettingsButton::ShowWhenAPrivacyScreenApplies(Engine::Ref<PrivacySettingsButton> self) {
    TarvoGdprType type = co_await TarvoGdprManager::GetGdprTypeAsync();
    if (type != TarvoGdprType::None) {
        if (PrivacySettingsButton* button = self.Get()) button->gameObject()->SetActive(true);
    }
}

void PrivacySettingsButton::OnClick() {
    switch (TarvoGdprManager::GetGdprType()) {
        case TarvoGdprType::Default: TarvoGdprManager::ShowPrivacyOptionsForm(); return;
        case TarvoGdprType::Custom: TarvoGdprManager::OpenCustomGdpr(); return;
        case TarvoGdprType::None: return;
    }
    // The three named values return above, so this is reached by a value outside them.
    throw std::out_of_range("TarvoGdprType");
}

void PrivacySettingsButton::LocalizeTexts() {
    if (!autoLocalization) return;
    Engine::Text* text = _buttonText.Get();
    if (!text) return;
    auto localization = Manager::LocalizationManager::instance();
    std::string code = localization ? localization->language : std::string("en");
    text->SetText(Engine::RichText::Escape(PrivacySettingsLabel(code)));
}

PrivacySettingsButton* CreatePrivacySettingsButton(Engine::GameObject* parent) {
    using Engine::GameObject;
    using Engine::RectTransform;
    // Created inactive so that Awake waits until the Button and the label it looks up exist.
    GameObject* object = GameObject::CreateWith<RectTransform>("PrivacySettingsButton", parent, false);
    static_cast<RectTransform*>(object->transform())->SetSizeDelta({600, 120});
    object->AddComponent<Engine::Image>()->color = {0.98f, 0.76f, 0.22f, 1};
    object->AddComponent<Engine::Button>();
    GameObject* label = GameObject::CreateWith<RectTransform>("Label", object);
    auto* labelRect = static_cast<RectTransform*>(label->transform());
    labelRect->SetAnchors({0, 0}, {1, 1});
    labelRect->SetSizeDelta({0, 0});
    auto* text = label->AddComponent<Engine::Text>();
    text->fontSize = 40;
    text->alignment = Engine::TextAlignment::MiddleCenter;
    text->color = {0.10f, 0.12f, 0.20f, 1};
    text->raycastTarget = false;
    auto* button = object->AddComponent<PrivacySettingsButton>();
    object->SetActive(true);  // wakes, then hides itself until consent is settled
    return button;
}

}  // namespace TarvoStudio::TarvoLibs::GDPR
