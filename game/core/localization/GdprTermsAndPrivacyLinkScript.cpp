/*
 * Resolves a tap position to a link of the Text on the same object and opens it.
 */
#include "game/core/localization/GdprTermsAndPrivacyLinkScript.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/text/Text.h"

void GdprTermsAndPrivacyLinkScript::OnPointerClick(Engine::PointerEventData& data) {
    auto* text = GetComponent<Engine::Text>();
    int index = text ? text->FindIntersectingLinkIndex(data.position) : -1;
    // A missing Text also gives -1, so `text` is non-null past this check.
    if (index < 0) {
        Engine::Log::InfoF(kNoLinkLog, -1);
        return;
    }
    Engine::Application::OpenURL(text->FindIntersectingLink(data.position));
}
