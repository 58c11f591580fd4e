#pragma once
// The engine-side localization system the language code drives: an ordered list of available
// locales (project configuration: one per interface language, English first), the selected
// locale, and an asynchronous initialisation that the start-up waits for. Components that
// depend on the locale (the localized title picture) listen to SelectedLocaleChanged. Each
// world starts with the project's list, nothing selected and the initialisation not begun.

#include "engine/async/Task.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace Lexora {

struct Locale {
    std::string code;  // the language code, "en", "tr", ...
    std::string name;
    friend bool operator==(const Locale&, const Locale&) = default;
};

class LocalizationSettings {
public:
    // The project's list: the 30 interface languages in their table order.
    static std::vector<Locale> ProjectLocales();

    static const std::vector<Locale>& AvailableLocales();
    // Replaces the list (tests; a build with other locales).
    static void SetAvailableLocales(std::vector<Locale> locales);

    // The selected locale, or null before any selection.
    static const Locale* SelectedLocale();
    // Selects a locale and announces it; selecting the current one again announces nothing.
    static void SetSelectedLocale(const Locale& locale);
    static Engine::Event<const Locale&>& SelectedLocaleChanged();

    // Ends once the system is ready (one frame after it is first asked for).
    static Engine::Task<void> InitializationOperation();
};

}  // namespace Lexora
