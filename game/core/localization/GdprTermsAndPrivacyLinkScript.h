#pragma once
// Makes the links of a consent text clickable: a tap on a link opens its address (the terms
// of use or the privacy policy) in the platform's browser.

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

class GdprTermsAndPrivacyLinkScript : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    static constexpr const char* kNoLinkLog = "{} degeri ";

    void OnPointerClick(Engine::PointerEventData& data) override;
};
