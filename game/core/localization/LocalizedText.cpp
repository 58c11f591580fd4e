/*
 * Keeps a label showing the text of its key. Each component registers itself on construction, so
 * that a language change can reach it through AllLoaded and set its text again.
 */
#include "game/core/localization/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "game/core/localization/LocalizationManager.h"

#include <algorithm>

namespace {

Engine::WorldLocal<std::vector<LocalizedText*>>& Loaded() {
    static Engine::WorldLocal<std::vector<LocalizedText*>> loaded;
    return loaded;
}

}  // namespace

LocalizedText::LocalizedText() { Loaded()->push_back(this); }

LocalizedText::~LocalizedText() { std::erase(*Loaded(), this); }

// Returns a copy of the list, so registrations during a caller's loop do not disturb it.
std::vector<LocalizedText*> LocalizedText::AllLoaded() { return *Loaded(); }

void LocalizedText::Awake() {
    if (!text) text = GetComponent<Engine::Text>();
}

void LocalizedText::Start() { SetLocalizedText(); }

void LocalizedText::SetLocalizedText() {
    // Looked up again because a component is listed from its construction, possibly before Awake
    // has run.
    if (!text) text = GetComponent<Engine::Text>();
    if (!text) return;
    auto texts = Manager::LocalizationManager::instance();
    // Without texts (a screen built on its own) the key stands in.
    std::string value = texts ? texts->GetLocalizedValue(key) : key;
    std::string shown = Manager::LocalizationManager::WithLineBreaks(value);
    text->SetText(format ? format(shown) : shown);
}

// Reuses the label's component, so binding again replaces key and format instead of adding a
// second one. The text is set at once, without waiting for Start.
Engine::Text* LocalizedText::Bind(Engine::Text* label, std::string key, Format format) {
    if (!label) return nullptr;
    LocalizedText* localized = label->gameObject()->GetComponent<LocalizedText>();
    if (!localized) localized = label->gameObject()->AddComponent<LocalizedText>();
    localized->text = label;
    localized->key = std::move(key);
    localized->format = std::move(format);
    localized->SetLocalizedText();
    return label;
}
