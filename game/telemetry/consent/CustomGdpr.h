#pragma once
// The game's own consent panel for players in the custom US region: a title, a sentence with
// tappable links to the terms of use and the privacy policy, the do-not-sell switch and the
// accept button, which only closes the panel (the switch stores the choice the moment it is
// flipped). Its texts follow the device's system language and are set on every Open.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/text/Text.h"

#include <string>

namespace TarvoStudio::TarvoLibs::GDPR {

class CustomGdpr : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> headerText;
    Engine::Ref<Engine::Text> descriptionText;
    Engine::Ref<Engine::Text> acceptText;
    Engine::Ref<Engine::Text> consentText;
    Engine::Ref<Engine::Button> acceptButton;

    void Open();
    void Close();
    void LocalizeTexts();

protected:
    void Awake() override;
};

// The do-not-sell switch: shows and stores TarvoGdprManager::IsDoNotSell. On, its track shows
// the "on" sprite and its knob sits at the mirror image of its laid-out place.
class CustomGdprSwitchToggle : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> handle;
    Engine::Ref<Engine::Image> backgroundImage;
    std::string onBackground;
    std::string offBackground;

    void OnSwitch(bool isOn);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Toggle> _toggle;
    Engine::Vector2 _handlePosition{};
};

// Opens the link of the description under a tap in the system browser.
class CustomGdprTermsAndPrivacyTMP : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(Engine::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Text> _tmp;
};

// Builds the panel (hidden) under `parent`, with its switch and links wired.
CustomGdpr* CreateCustomGdprPanel(Engine::GameObject* parent);

}  // namespace TarvoStudio::TarvoLibs::GDPR
