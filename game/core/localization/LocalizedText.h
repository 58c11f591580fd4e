#pragma once
// A label that shows one translation key's text in the current language and refreshes when
// the language changes. A missing key shows "Not Exist". A label whose text is built from the
// key's text (a format with a number, a line with a version) keeps the builder too, so the
// whole line is made again in the new language. Screens built before the first language
// choice are refreshed the same way when the choice is made.

#include "engine/core/Component.h"
#include "engine/ui/text/Text.h"

#include <functional>
#include <string>
#include <vector>

class LocalizedText : public Engine::Behaviour {
public:
    // Makes a label's line from the text of its key in the current language.
    using Format = std::function<std::string(const std::string& localized)>;

    std::string key;               // the translation key
    Engine::Text* text = nullptr;  // the label on the same object
    Format format;                 // none: the key's text as it stands

    LocalizedText();
    ~LocalizedText() override;

    // Shows the key's text with every backslash-n turned into a line break; finds the label
    // first when it is missing.
    void SetLocalizedText();

    // Gives `label` the key (and the line builder) and shows it at once; the label then
    // follows every language switch. A label bound again keeps one LocalizedText, so a line
    // whose number changes is bound again with its new builder. Returns `label`.
    static Engine::Text* Bind(Engine::Text* label, std::string key, Format format = {});

    // Every LocalizedText that exists in the current world, active or not, in creation order.
    static std::vector<LocalizedText*> AllLoaded();

protected:
    void Awake() override;
    void Start() override;
};
