/*
 * Turns a click on the text into a word, and that word into an opened dictionary screen. Awake
 * binds the text; a click then passes through the installed dictionary, the link lookup and the
 * analytics hook in that order, and stops at the first step that has nothing to offer.
 */
#include "game/core/util/OpenExtraWordLinks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/WorldLocal.h"

namespace Util {
namespace {
// Held as a plain pointer that is never deleted here, so whoever installs a dictionary keeps
// ownership and must install null before destroying it.
IExtraWordDictionary*& Dictionary() {
    static IExtraWordDictionary* dictionary = nullptr;
    return dictionary;
}
Engine::WorldLocal<OpenExtraWordLinks::AnalyticsServices> s_services;
}  // namespace

OpenExtraWordLinks::AnalyticsServices& OpenExtraWordLinks::Services() { return *s_services; }

void OpenExtraWordLinks::SetDictionary(IExtraWordDictionary* dictionary) { Dictionary() = dictionary; }

void OpenExtraWordLinks::Awake() {
    Engine::Text* text = GetComponent<Engine::Text>();
    if (!text) text = gameObject()->AddComponent<Engine::Text>();  // the component is required
    linkText = Engine::Ref<Engine::Text>(text);
}

void OpenExtraWordLinks::OnPointerClick(Engine::PointerEventData& data) {
    IExtraWordDictionary* dictionary = Dictionary();
    if (!dictionary || !dictionary->HasMeaningProvider()) return;
    if (!linkText) return;
    // The text is on a screen canvas, whose world space is screen pixels: no camera.
    int linkIndex = linkText->FindIntersectingLinkIndex(data.position);
    // -1 means the tap missed every link; it is logged and neither the screen nor the analytics
    // event follows.
    if (linkIndex == -1) {
        Engine::Log::InfoF(kNoLinkLog, linkIndex);
        return;
    }
    std::string word = linkText->FindIntersectingLink(data.position);
    dictionary->OpenDictionaryScreen({Engine::Strings::ToUtf16(word)});
    // Sent only after the open call has returned, so taps dropped above are not counted.
    if (const auto& send = Services().sendDictionaryExtraEvent) send();
}

}  // namespace Util
