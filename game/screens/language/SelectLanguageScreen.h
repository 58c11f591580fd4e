#pragma once
// The language selection screen: a few suggested languages (English, the current language,
// the country's languages, the device language) and, behind the other-languages button, every
// other supported language. Its own texts come from tables of the screen, in the language
// highlighted on it, so they switch before any translation file is loaded. Confirming hands
// the choice to the localization manager.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/LayoutScreenBase.h"

#include <string>
#include <string_view>
#include <vector>

namespace ScreenManager {

// One language row.
class LanguageButton : public Engine::Behaviour {
public:
    static Engine::Event<LanguageButton*>& LanguageButtonTapped();

    std::string languageCode;
    bool isSuggested = false;
    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::Image> background;

    void Set(const std::string& name, const std::string& code, bool suggested);
    void Activate();
    void DeActivate();
    bool IsActivated() const { return activated_; }

    // A row with its picture and label, ready to be placed.
    static LanguageButton* Create(Engine::GameObject* parent);

protected:
    void Awake() override;

private:
    bool activated_ = false;
};

class SelectLanguageScreen : public LayoutScreenBase {
public:
    static constexpr const char* kEventName = "c_language_settings";

    struct Texts {
        const char* code;
        const char* name;
        const char* title;
        const char* confirm;
        const char* otherLanguages;
    };
    // The 30 languages in the game's order, with the screen's texts in each.
    static const std::vector<Texts>& LanguageTable();
    static const Texts* TextsFor(std::string_view code);

    // Set by the content.
    Engine::Ref<Engine::CanvasGroup> suggestedLanguagePanelCanvasGroup;
    Engine::Ref<Engine::RectTransform> suggestedLanguagesContainer;
    Engine::Ref<Engine::Button> confirmButton;
    Engine::Ref<Engine::Text> confirmButtonText;
    Engine::Ref<Engine::Button> otherLanguageButton;
    Engine::Ref<Engine::Text> otherLanguageButtonText;
    Engine::Ref<Engine::CanvasGroup> allLanguagePanelCanvasGroup;
    Engine::Ref<Engine::RectTransform> scrollContainer;
    Engine::Ref<Engine::Text> otherLanguageButtonTextOnAllLanguagesPanel;
    Engine::Ref<Engine::Button> closeAllLanguageButton;
    Engine::Ref<Engine::Text> title;

    std::vector<std::string> suggestedLanguages;
    std::vector<Engine::Ref<LanguageButton>> suggestedLanguageButtons;
    Engine::Ref<LanguageButton> addedFromAllLanguageButtons;
    std::vector<Engine::Ref<LanguageButton>> allLanguageButtons;
    std::string selectedLanguage;
    std::string deviceLanguage;
    std::string ipInfoCountryCode;

    Engine::Task<void> InitMenu() override;
    Engine::Task<void> OpenScreen(Engine::Action onClose) override;
    Engine::Task<void> CloseScreen() override;

    Engine::Task<void> OnLanguageButtonTapped(LanguageButton* row);
    void OnClickConfirmButton();
    Engine::Task<void> OpenAllLanguagesPanel();
    Engine::Task<void> CloseAllLanguagesPanel();

    // English first, the saved language, the country's languages, the device language; no
    // duplicates.
    Engine::Task<void> InitSuggestedLanguageButtons();
    void InitAllLanguageButtons();
    void UpdateUIText(const std::string& code);
    // The country's languages: from the start-up IP look-up when it exists, else from a
    // look-up of its own; an empty list on any failure.
    Engine::Task<std::vector<std::string>> GetSuggestedLanguages();
    // A country code from the IP-information service, or "en" when none could be found.
    static Engine::Task<std::string> GetCountryLanguageCode();
    static Engine::Task<std::string> GetCountryLanguageCode(std::string url);
    // The suggested rows in order: English, the saved language, the country's languages, the
    // device language, each once.
    static std::vector<std::string> SuggestedOrder(const std::string* savedLanguage,
                                                   const std::vector<std::string>& countryLanguages,
                                                   const std::string& deviceLanguage);

    static Engine::GameObject* BuildContent(Engine::GameObject* parent);
    static void RegisterContent();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The back key until a first language is chosen.
    Manager::InputHold firstChoiceHold_{"first language choice"};
    void LogSelectedLanguageToFirebase();
    LanguageButton* AddSuggestedRow(const std::string& code);

    bool initSuggestedLanguageButtons_ = false;
    bool initAllLanguageButtons_ = false;
    Manager::BackAction closeAllLanguagesPanelAction_;
    Engine::EventToken tapToken_;
    Engine::EventToken analyticsToken_;
};

}  // namespace ScreenManager
