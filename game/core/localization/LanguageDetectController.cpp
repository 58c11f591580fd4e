/*
 * Selects the game's locale at start from the saved language code and announces when it is ready.
 * Awake starts StartUpAsync, which hides the title, subscribes to its localized sprite and, if a
 * language is saved, waits for the localization system before selecting. With no saved language it
 * stops early, and readiness is announced through MarkLocaleReady instead. The ready flag and
 * event are shared through static members.
 */
#include "game/core/localization/LanguageDetectController.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/Strings.h"
#include "engine/tween/UiTweens.h"
#include "game/core/localization/LocalizationSettings.h"

#include <stdexcept>

Engine::Event<>& LanguageDetectController::LocaleIsReady() {
    static Engine::WorldLocal<Engine::Event<>> event;
    return event.Get();
}

// An empty stored text counts the same as no stored language.
bool LanguageDetectController::IsLanguageSet() { return !GetSavedLanguage().empty(); }

std::string LanguageDetectController::GetSavedLanguage() {
    return Engine::PlayerPrefs::GetString(GAME_LANGUAGE_SET_KEY, "");
}

// Writes the preference only; it neither saves the store nor changes the selected locale.
void LanguageDetectController::SetLanguage(const std::string& lang) {
    Engine::PlayerPrefs::SetString(GAME_LANGUAGE_SET_KEY, lang);
}

void LanguageDetectController::MarkLocaleReady() {
    // Makes repeated calls harmless: the event is raised only on the first. The flag is set before
    // the handlers run, so a handler that calls back in returns here.
    if (*s_isLocaleReady) return;
    *s_isLocaleReady = true;
    if (LocaleIsReady().HasHandlers()) LocaleIsReady().Invoke();
}


void LanguageDetectController::Awake() {
    SingletonBehaviour::Awake();
    if (instance().Get() != this) return;
    Engine::Tasks::Forget(StartUpAsync(Engine::Ref<LanguageDetectController>(this)));
}

// The sprite handler holds a raw pointer to this object, so the subscription must not outlive it.
void LanguageDetectController::OnDestroy() { spriteSubscription_.Reset(); }

void LanguageDetectController::OnSpriteUpdated(const std::string&) {
    if (GameTitle) Engine::TweenFade(GameTitle, 1.0f, kTitleFadeSeconds);
}

void LanguageDetectController::SelectSavedLocale() {
    const auto& locales = Lexora::LocalizationSettings::AvailableLocales();
    if (locales.empty()) throw std::runtime_error("the localization system has no available locale");
    std::string saved = GetSavedLanguage();
    const Lexora::Locale* found = nullptr;
    std::vector<std::string> codes;
    for (const auto& locale : locales) {
        codes.push_back(locale.code);
        // Codes must match exactly and the first match wins. The loop still runs to the end to
        // collect the codes for the log.
        if (!found && locale.code == saved) found = &locale;
    }
    Engine::Log::InfoF(kAvailableLocalesLog, Engine::Strings::Join(codes, ","));
    // A saved code that is not available falls back to the first locale: "de" with "en,tr" selects
    // "en".
    Lexora::LocalizationSettings::SetSelectedLocale(found ? *found : locales.front());
}

Engine::Task<void> LanguageDetectController::StartUpAsync(Engine::Ref<LanguageDetectController> self) {
    // The title starts fully transparent and fades in once OnSpriteUpdated reports a sprite.
    if (self->GameTitle) self->GameTitle->color.a = 0;
    if (self->localizedTitle) {
        LanguageDetectController* owner = self.Get();
        self->spriteSubscription_ =
            self->localizedTitle->SpriteChanged().Subscribe([owner](const std::string& s) { owner->OnSpriteUpdated(s); });
    } else {
        Engine::Log::Warning(kTitleSpriteMissingWarning);
    }
    // Without a chosen language the language selection screen selects the locale itself.
    if (!IsLanguageSet()) co_return;

    co_await Lexora::LocalizationSettings::InitializationOperation();
    // The object may have been destroyed while the localization system was initializing.
    if (!self) co_return;

    SelectSavedLocale();
    if (LocaleIsReady().HasHandlers()) LocaleIsReady().Invoke();
    *s_isLocaleReady = true;
}
