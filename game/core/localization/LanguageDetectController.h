#pragma once
// Persists the player's language choice and, at start-up, selects the matching locale of the
// localization system (which drives the localized pictures, such as the game's title), then
// announces that the locale is ready.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Image.h"
#include "game/core/localization/LocalizedSprite.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <string>

class LanguageDetectController : public SingletonBehaviour<LanguageDetectController> {
public:
    static constexpr const char* GAME_LANGUAGE_SET_KEY = "game_language_set_key";
    static constexpr const char* kTitleSpriteMissingWarning =
        "LanguageDetectController: başlık için yerelleştirilmiş resim bileşeni atanmamış.";
    static constexpr const char* kAvailableLocalesLog = "Available locales: {}";
    static constexpr float kTitleFadeSeconds = 0.25f;

    Engine::Image* GameTitle = nullptr;
    Lexora::LocalizedSprite* localizedTitle = nullptr;

    // Raised once the locale has been selected at start-up.
    static Engine::Event<>& LocaleIsReady();
    // A locale selected outside the start-up (a new player's first choice of language): whatever
    // waits for the locale (the home screen's title) learns of it now; once only.
    static void MarkLocaleReady();
    static bool IsLocaleReady() { return *s_isLocaleReady; }

    // Whether a language has been chosen (a non-empty code is stored).
    static bool IsLanguageSet();
    // The stored code, or "".
    static std::string GetSavedLanguage();
    static void SetLanguage(const std::string& lang);

    // Fades the title in once its localized sprite is known.
    void OnSpriteUpdated(const std::string& sprite);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Task<void> StartUpAsync(Engine::Ref<LanguageDetectController> self);
    static void SelectSavedLocale();

    Engine::EventToken spriteSubscription_;
    static inline Engine::WorldLocal<bool> s_isLocaleReady;
};
