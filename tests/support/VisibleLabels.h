#pragma once
// What a player can read on the screen right now: every label that is active, not faded out by
// its colour or a canvas group above it, has text, and lies at least partly on the screen. And
// a check that each of them reads a text of the expected language: never the missing-key marker
// and never a text of the language the game spoke before.

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace TestSupport {

inline bool Readable(const Engine::Text* label) {
    if (!label->IsActiveAndEnabled() || label->color.a < 0.05f) return false;
    if (Engine::CanvasGroup::EffectiveAlpha(label->gameObject()) < 0.05f) return false;
    const std::string& text = label->GetText();
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); })) return false;
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(label->transform());
    if (!rect) return true;
    const Engine::Rect r = rect->WorldRect();
    return r.xMax() > 0 && r.yMax() > 0 && r.xMin() < static_cast<float>(Engine::Screen::Width()) &&
           r.yMin() < static_cast<float>(Engine::Screen::Height());
}

inline std::vector<Engine::Text*> VisibleLabels(Engine::World& world) {
    std::vector<Engine::Text*> labels;
    for (Engine::Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
        for (const auto& root : scene->Roots()) {
            for (Engine::Text* label : root->GetComponentsInChildren<Engine::Text>(false))
                if (Readable(label)) labels.push_back(label);
        }
    }
    return labels;
}

// The texts of a language's translation file.
inline std::unordered_map<std::string, std::string> TranslationsOf(const std::string& code) {
    std::unordered_map<std::string, std::string> texts;
    if (auto file = Engine::Resources::LoadText(code + "/translations"))
        Manager::LocalizationManager::ParseKeyValueLines(*file, texts);
    return texts;
}

// The label's text with digits, signs and spaces taken off both ends ("Level 8" -> "Level").
inline std::string WordsOf(std::string text) {
    text = Manager::LocalizationManager::WithLineBreaks(text);
    auto skip = [](unsigned char c) { return std::isdigit(c) || std::isspace(c) || std::ispunct(c); };
    while (!text.empty() && skip(static_cast<unsigned char>(text.back()))) text.pop_back();
    size_t start = 0;
    while (start < text.size() && skip(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

// The visible labels that do not read as `now`: the missing-key marker, or a text of `before`
// that `now` words differently. Each is described by its object's path and its text.
inline std::vector<std::string> LabelsNotIn(Engine::World& world, const std::string& now, const std::string& before) {
    const auto nowTexts = TranslationsOf(now);
    std::set<std::string> oldTexts;
    if (!before.empty()) {
        std::set<std::string> current;
        for (const auto& [key, text] : nowTexts) current.insert(WordsOf(text));
        for (const auto& [key, text] : TranslationsOf(before)) {
            std::string words = WordsOf(text);
            if (words.size() >= 3 && !current.count(words)) oldTexts.insert(words);
        }
    }
    std::vector<std::string> wrong;
    for (Engine::Text* label : VisibleLabels(world)) {
        const std::string& text = label->GetText();
        const bool missing = text.find(Manager::LocalizationManager::kNotExist) != std::string::npos;
        if (!missing && !oldTexts.count(WordsOf(text))) continue;
        std::string path = label->gameObject()->Name();
        for (Engine::Transform* up = label->transform()->Parent(); up; up = up->Parent())
            path = up->gameObject()->Name() + "/" + path;
        wrong.push_back(path + ": \"" + text + "\"");
    }
    return wrong;
}

}  // namespace TestSupport
