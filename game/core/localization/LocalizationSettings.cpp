/*
 * Keeps the locale list, the selection, its event and the initialisation task in one State per
 * world. The list is filled from the language table when first read, and a new selection is stored
 * before it is announced.
 */
#include "game/core/localization/LocalizationSettings.h"

#include "engine/async/Tasks.h"
#include "engine/core/WorldLocal.h"
#include "game/core/localization/LocalizationManager.h"

#include <memory>
#include <optional>

namespace Lexora {
namespace {

struct State {
    // Unset means not yet filled; a list set explicitly is kept, even an empty one.
    std::optional<std::vector<Locale>> locales;
    std::optional<Locale> selected;
    Engine::Event<const Locale&> selectedChanged;
    std::optional<Engine::Task<void>> initialization;
};

Engine::WorldLocal<State>& Local() {
    static Engine::WorldLocal<State> state;
    return state;
}

}  // namespace

std::vector<Locale> LocalizationSettings::ProjectLocales() {
    std::vector<Locale> out;
    for (const auto& language : Manager::LocalizationManager::Languages())
        out.push_back(Locale{std::string(language.code), std::string(language.nativeName)});
    return out;
}

const std::vector<Locale>& LocalizationSettings::AvailableLocales() {
    State& s = Local().Get();
    if (!s.locales) s.locales = ProjectLocales();
    return *s.locales;
}

void LocalizationSettings::SetAvailableLocales(std::vector<Locale> locales) { Local()->locales = std::move(locales); }

// Points into the world's state, so a later selection changes what it shows.
const Locale* LocalizationSettings::SelectedLocale() {
    State& s = Local().Get();
    return s.selected ? &*s.selected : nullptr;
}

void LocalizationSettings::SetSelectedLocale(const Locale& locale) {
    State& s = Local().Get();
    if (s.selected && *s.selected == locale) return;
    s.selected = locale;
    // Handlers get a copy, which stays the same if one of them selects another locale.
    Locale copy = locale;
    s.selectedChanged.Invoke(copy);
}

Engine::Event<const Locale&>& LocalizationSettings::SelectedLocaleChanged() { return Local()->selectedChanged; }

Engine::Task<void> LocalizationSettings::InitializationOperation() {
    State& s = Local().Get();
    // Created once; later callers get the same task instead of waiting another frame.
    if (!s.initialization) s.initialization = Engine::Tasks::NextFrame();
    return *s.initialization;
}

}  // namespace Lexora
