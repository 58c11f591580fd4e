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

std::vector<LocalizedText*> LocalizedText::AllLoaded() { return *Loaded(); }

void LocalizedText::Awake() { text = GetComponent<Engine::Text>(); }

void LocalizedText::Start() { SetLocalizedText(); }

void LocalizedText::SetLocalizedText() {
    if (!text) text = GetComponent<Engine::Text>();
    if (!text) return;
    text->SetText(Manager::LocalizationManager::WithLineBreaks(
        Manager::LocalizationManager::instance()->GetLocalizedValue(key)));
}
