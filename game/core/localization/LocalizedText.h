#pragma once
// A label that shows one translation key's text in the current language and refreshes when
// the language changes. A missing key shows "Not Exist".

#include "engine/core/Component.h"
#include "engine/ui/text/Text.h"

#include <string>
#include <vector>

class LocalizedText : public Engine::Behaviour {
public:
    std::string key;               // the translation key
    Engine::Text* text = nullptr;  // the label on the same object

    LocalizedText();
    ~LocalizedText() override;

    // Shows the key's text with every backslash-n turned into a line break; finds the label
    // first when it is missing.
    void SetLocalizedText();

    // Every LocalizedText that exists in the current world, active or not, in creation order.
    static std::vector<LocalizedText*> AllLoaded();

protected:
    void Awake() override;
    void Start() override;
};
