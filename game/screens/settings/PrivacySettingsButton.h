#pragma once
// The button through which the player reopens the privacy choices: hidden until consent is
// settled, then shown when a privacy screen applies. A tap opens the consent SDK's privacy
// options form or the game's own panel. Its label follows the game's language, also when the
// player switches it.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/text/Text.h"

namespace TarvoStudio::TarvoLibs::GDPR {

class PrivacySettingsButton : public Engine::Behaviour {
public:
    // Set true if the button text should be localized according to system language.
    bool autoLocalization = true;

    void OnClick();
    void LocalizeTexts();

    // The button in the loaded scenes, or null (the language switch relabels it).
    static PrivacySettingsButton* Find();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Task<void> ShowWhenAPrivacyScreenApplies(Engine::Ref<PrivacySettingsButton> self);

    Engine::EventToken languageToken_;
    Engine::Ref<Engine::Button> _showConsentButton;
    Engine::Ref<Engine::Text> _buttonText;
};

// Builds a privacy settings button with its label under `parent`.
PrivacySettingsButton* CreatePrivacySettingsButton(Engine::GameObject* parent);

}  // namespace TarvoStudio::TarvoLibs::GDPR
