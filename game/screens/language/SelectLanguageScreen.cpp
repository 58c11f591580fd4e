/*
 * Builds and runs the page on which the player picks a language: a short list of suggestions, a
 * second panel with the other languages, and a confirm button. InitMenu gathers the suggestions
 * from the saved language, the country and the device, creates their rows and selects one. A tap
 * on a row of either panel goes through one shared event to OnLanguageButtonTapped, which only
 * moves the selection and shows the page in that language; the game's language changes on
 * confirming. Until a language is stored, the close button and the back key are held off on the
 * suggested page. Methods that go on using the screen after an await check a Ref to it first, as
 * it may be destroyed meanwhile.
 */
#include "game/screens/language/SelectLanguageScreen.h"

#include "engine/async/Tasks.h"
#include "engine/core/Resources.h"
#include "engine/core/WorldLocal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/IPCheck.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/home/MainMenuThemeController.h"
#include "game/screens/home/FitToParent.h"
#include "game/screens/language/LanguageHelper.h"
#include "game/screens/settings/SettingsScreenManager.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/telemetry/analytics/FirebaseAnalytics.h"
#include "game/telemetry/analytics/FirebaseManager.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkSettings.h"

#include <algorithm>
#include <exception>

namespace ScreenManager {
namespace {

using Engine::GameObject;
using Engine::RectTransform;

constexpr int kSortingOrder = 20;
constexpr const char* kCloseAllLanguagesName = "CloseAllLanguagesPanel";
// On the card, in units from its bottom edge: where the all-languages panel ends and where the
// confirm button, which stays over it, reaches up to.
constexpr float kAllPanelBottom = 30;
// The confirm button covers 60 to 200 on the card: its top is here and its height is the next
// constant. BuildContent derives the button's position and the lower end of the scrolling rows
// from these values, so they move together.
constexpr float kConfirmTop = 200;
constexpr float kConfirmHeight = 140;

// Unchecked cast: the object must have been created with a RectTransform.
RectTransform* Rect(GameObject* object) { return static_cast<RectTransform*>(object->transform()); }

bool Contains(const std::vector<std::string>& list, const std::string& code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

// A code without an entry in the language table is shown as the code itself, so a row never ends
// up without a label.
std::string NameOf(const std::string& code) {
    const SelectLanguageScreen::Texts* texts = SelectLanguageScreen::TextsFor(code);
    return texts ? texts->name : code;
}

}  // namespace

// --- the row ---

Engine::Event<LanguageButton*>& LanguageButton::LanguageButtonTapped() {
    // One event serves all rows, so the screen subscribes once and rows created later need no
    // wiring of their own.
    static Engine::WorldLocal<Engine::Event<LanguageButton*>> event;
    return *event;
}

void LanguageButton::Awake() {
    if (Engine::Button* button = GetComponent<Engine::Button>()) {
        // The listener holds a Ref and not `this`, so a click that arrives after the row is
        // destroyed does nothing.
        Engine::Ref<LanguageButton> self(this);
        button->onClick.AddListener(Engine::Action::Named(this, "OnClick", [self] {
            if (LanguageButton* row = self.Get()) LanguageButtonTapped().Invoke(row);
        }));
    }
}

// Leaves the colours alone, so a row that is given another language keeps its highlight until the
// next Activate or DeActivate. `suggested` later decides whether a tap also closes the
// all-languages panel.
void LanguageButton::Set(const std::string& name, const std::string& code, bool suggested) {
    languageCode = code;
    isSuggested = suggested;
    if (Engine::Text* text = label.Get()) text->SetText(name);
}

// Changes only this row's look. Keeping a single row highlighted is up to the screen, which goes
// through its whole list and calls this or DeActivate on each row.
void LanguageButton::Activate() {
    activated_ = true;
    if (Engine::Image* image = background.Get()) image->color = Home::Palette::RowSelected;
    if (Engine::Text* text = label.Get()) text->color = Home::Palette::TextOnDark;
}

void LanguageButton::DeActivate() {
    activated_ = false;
    if (Engine::Image* image = background.Get()) image->color = Home::Palette::Row;
    if (Engine::Text* text = label.Get()) text->color = Home::Palette::TextOnLight;
}

LanguageButton* LanguageButton::Create(GameObject* parent) {
    GameObject* object = GameObject::CreateWith<RectTransform>("LanguageButton", parent, false);
    Rect(object)->SetSizeDelta({620, 110});
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = Home::Art::Pill;
    object->AddComponent<Engine::Button>();
    auto* element = object->AddComponent<Engine::LayoutElement>();
    // The preferred size serves the suggested panel's vertical layout; in the all-languages grid
    // the cell size decides instead.
    element->preferredHeight = 110;
    element->preferredWidth = 620;
    GameObject* labelObject = Home::Stretched("Label", object, {20, 0}, {-20, 0});
    Engine::Text* text = Home::AddLabel(labelObject, "", 52, Home::Palette::TextOnLight);
    auto* row = object->AddComponent<LanguageButton>();
    row->label = text;
    row->background = image;
    // Puts a new row in the unselected colours, so it looks right even before the screen has gone
    // through its rows.
    row->DeActivate();
    // Switched on last, when the label, the background and the colours are in place.
    object->SetActive(true);
    return row;
}

// --- the tables ---

const std::vector<SelectLanguageScreen::Texts>& SelectLanguageScreen::LanguageTable() {
    static const std::vector<Texts> table = {
        {"en", "English", "SELECT LANGUAGE", "CONFIRM", "Other Languages"},
        {"tr", "Türkçe", "DİL SEÇİMİ", "ONAYLA", "Diğer Diller"},
        {"es", "Español", "SELECCIONAR IDIOMA", "CONFIRMAR", "Otras Lenguas"},
        {"de", "Deutsch", "SPRACHE WÄHLEN", "BESTÄTIGEN", "Andere Sprachen"},
        {"fr", "Français", "SÉLECTIONNEZ LA LANGUE", "CONFIRMER", "Autres Langues"},
        {"it", "Italiano", "SELEZIONA LA LINGUA", "CONFERMA", "Altre lingue"},
        {"pt", "Português", "SELECIONAR IDIOMA", "CONFIRMAR", "Outros idiomas"},
        {"ru", "Русский", "ВЫБЕРИТЕ ЯЗЫК", "ПОДТВЕРДИТЬ", "Другие языки"},
        {"pl", "Polski", "WYBIERZ JĘZYK", "POTWIERDŹ", "Inne języki"},
        {"id", "Indonesia", "PILIH BAHASA", "KONFIRMASI", "Bahasa Lain"},
        {"cs", "Česky", "VYBRAT JAZYK", "POTVRZENÍ", "Ostatní jazyky"},
        {"ro", "Română", "SELECTEAZA LIMBA", "CONFIRMA", "Alte limbi"},
        {"nl", "Nederlands", "SELECTEER TAAL", "BEVESTIGEN", "Andere talen"},
        {"az", "Azərbaycan", "DİL SEÇİN", "TƏSDİQ EDİN", "Başqa Dillər"},
        {"hu", "Magyar", "VÁLASSZON NYELVET", "MEGERŐSÍT", "Más Nyelvek"},
        {"kk", "қазақ", "ТІЛДІ ТАҢДАУ", "РАСТАУ", "Басқа тілдер"},
        {"uk", "українська", "ВИБЕРІТЬ МОВУ", "ПІДТВЕРДИТИ", "Інші мови"},
        {"bg", "български", "ИЗБЕРЕТЕ ЕЗИК", "ПОТВЪРЖДАВАНЕ", "Други езици"},
        {"el", "ελληνικά", "ΕΠΙΛΟΓΗ ΓΛΩΣΣΑΣ", "ΕΠΙΒΕΒΑΙΩΝΩ", "Άλλες Γλώσσες"},
        {"sv", "svenska", "VÄLJ SPRÅK", "BEKRÄFTA", "Andra språk"},
        {"fi", "suomeksi", "VALITSE KIELI", "VAHVISTAA", "Muut kielet"},
        {"hr", "hrvatski", "ODABERITE JEZIK", "POTVRDI", "Ostali jezici"},
        {"no", "norsk", "VELG SPRÅK", "BEKREFTE", "Andre språk"},
        {"sk", "slovenčina", "VYBERTE JAZYK", "POTVRDIŤ", "Iné jazyky"},
        {"da", "dansk", "VÆLG SPROG", "BEKRÆFTE", "Andre sprog"},
        {"sl", "slovenščina", "IZBERITE JEZIK", "POTRDI", "Drugi jeziki"},
        {"sq", "shqip", "ZGJIDH GJUHËN", "KONFIRMOJ", "Gjuhë të tjera"},
        {"af", "afrikaans", "KIES TAAL", "BEVESTIG", "Ander tale"},
        {"lt", "lietuvis", "PASIRINKTI KALBĄ", "PATVIRTINTI", "Kitos kalbos"},
        {"ja", "日本語", "言語を選択", "確認する", "その他の言語"},
    };
    return table;
}

// The pointer leads into the static table, which is never changed, so callers may keep it. Null
// means the code has no entry.
const SelectLanguageScreen::Texts* SelectLanguageScreen::TextsFor(std::string_view code) {
    for (const Texts& texts : LanguageTable())
        if (code == texts.code) return &texts;
    return nullptr;
}

// --- lifecycle ---

void SelectLanguageScreen::Awake() {
    // Set before the base class's Awake runs, so that it already finds the right menu type.
    menuType = Manager::MenuType::SelectLanguageScreen;
    LayoutScreenBase::Awake();
    // The three listeners share this Ref: a click that comes after the screen is gone finds null
    // and is dropped. The two panel actions are tasks that nobody waits for, while confirming is a
    // plain call that starts its own closing task.
    Engine::Ref<SelectLanguageScreen> self(this);
    if (Engine::Button* button = otherLanguageButton.Get())
        button->onClick.AddListener(Engine::Action::Named(this, "OpenAllLanguagesPanel", [self] {
            if (SelectLanguageScreen* screen = self.Get()) Engine::Tasks::Forget(screen->OpenAllLanguagesPanel());
        }));
    if (Engine::Button* button = closeAllLanguageButton.Get())
        button->onClick.AddListener(Engine::Action::Named(this, kCloseAllLanguagesName, [self] {
            if (SelectLanguageScreen* screen = self.Get()) Engine::Tasks::Forget(screen->CloseAllLanguagesPanel());
        }));
    if (Engine::Button* button = confirmButton.Get())
        button->onClick.AddListener(Engine::Action::Named(this, "OnClickConfirmButton", [self] {
            if (SelectLanguageScreen* screen = self.Get()) screen->OnClickConfirmButton();
        }));
}

// Listens for row taps only while the screen is enabled. The event is shared by all rows, so the
// handler gets the tapped row and reads language and origin from it.
void SelectLanguageScreen::OnEnable() {
    Engine::Ref<SelectLanguageScreen> self(this);
    tapToken_ = LanguageButton::LanguageButtonTapped().Subscribe([self](LanguageButton* row) {
        if (SelectLanguageScreen* screen = self.Get()) Engine::Tasks::Forget(screen->OnLanguageButtonTapped(row));
    });
}

// Replacing the token with an empty one ends the subscription made in OnEnable.
void SelectLanguageScreen::OnDisable() { tapToken_ = {}; }

// --- opening and closing ---

Engine::Task<void> SelectLanguageScreen::OpenScreen(Engine::Action onClose) {
    // Settings are dealt with before the base class opens this screen, while they can still be the
    // active menu. Both managers may be absent, and then this step is skipped.
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    if (ui && ui->ActiveMenu() == Manager::MenuType::SettingsScreen)
        if (SettingsScreenManager* settings = SettingsScreenManager::instance().Get()) settings->HideScreen();
    Manager::CallNeighbourIfPresent(Manager::Neighbours().hideShopButtons);
    co_await LayoutScreenBase::OpenScreen(std::move(onClose));
}

Engine::Task<void> SelectLanguageScreen::CloseScreen() {
    // A choice confirmed on the other-languages page leaves no back action of that page behind.
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->RemoveFromBackButtonStack(closeAllLanguagesPanelAction_, false);
    // With both flags cleared, the next opening builds the rows again. It has to: a language
    // confirmed now changes the suggestions, and with them the list of the other languages. The
    // old rows stay in place until then.
    initAllLanguageButtons_ = false;
    initSuggestedLanguageButtons_ = false;
    co_await LayoutScreenBase::CloseScreen();
}

Engine::Task<void> SelectLanguageScreen::InitMenu() {
    Engine::Ref<SelectLanguageScreen> self(this);
    // The all-languages panel starts invisible and also deaf to input: with alpha 0 alone it would
    // still catch the taps meant for the suggested rows beneath it.
    if (Engine::CanvasGroup* panel = allLanguagePanelCanvasGroup.Get()) {
        panel->alpha = 0;
        panel->interactable = false;
        panel->blocksRaycasts = false;
    }
    // Must come before the preselection below, since it fills deviceLanguage and creates the rows
    // that are searched.
    co_await InitSuggestedLanguageButtons();
    if (!self) co_return;

    const bool saved = LanguageDetectController::IsLanguageSet();
    Manager::LocalizationManager* localization = Manager::LocalizationManager::instance().Get();
    // The stored language is preselected when there is one, otherwise the device's. SuggestedOrder
    // puts both into the list, so normally a row matches.
    const std::string preselect = saved && localization ? localization->language : deviceLanguage;
    // The close button appears only once a language is stored; at a first start confirming is the
    // way out.
    if (Engine::Button* close = closeButton.Get()) close->gameObject()->SetActive(saved);
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) {
        // A first choice must be made: no way back until a language is stored.
        if (saved) ui->EnableBackButton(firstChoiceHold_);
        else ui->DisableBackButton(firstChoiceHold_);
    }

    LanguageButton* chosen = nullptr;
    for (const auto& ref : suggestedLanguageButtons)
        if (LanguageButton* row = ref.Get(); row && row->languageCode == preselect) {
            chosen = row;
            break;
        }
    // Without a match the first row is taken, which is "en" because SuggestedOrder starts with it.
    // If there are no rows at all, for lack of a container, the method ends here with nothing
    // selected.
    if (!chosen && !suggestedLanguageButtons.empty()) chosen = suggestedLanguageButtons.front().Get();
    if (!chosen) co_return;
    // Moves the chosen row to the top, even above the other-languages button, which was the first
    // child until now. With "en", "tr" and "de" suggested and "de" chosen, the order becomes de,
    // the button, en, tr.
    chosen->transform()->SetAsFirstSibling();
    selectedLanguage = chosen->languageCode;

    if (Engine::CanvasGroup* panel = suggestedLanguagePanelCanvasGroup.Get()) {
        panel->alpha = 1;
        panel->interactable = true;
        panel->blocksRaycasts = true;
    }
    Engine::Log::Info("languageButton:" + selectedLanguage);
    // Goes the same way as a real tap, so the highlight and the page's texts are set in one place.
    // The row is a suggested one, so no panel is closed.
    Engine::Tasks::Forget(OnLanguageButtonTapped(chosen));
}

// Creates a row at the end of the container and also enters it in suggestedLanguageButtons, the
// list that highlighting goes through; a row missing there would never change colour. Returns null
// when there is no container.
LanguageButton* SelectLanguageScreen::AddSuggestedRow(const std::string& code) {
    RectTransform* container = suggestedLanguagesContainer.Get();
    if (!container) return nullptr;
    LanguageButton* row = LanguageButton::Create(container->gameObject());
    row->Set(NameOf(code), code, true);
    row->transform()->SetAsLastSibling();
    suggestedLanguageButtons.emplace_back(row);
    return row;
}

Engine::Task<void> SelectLanguageScreen::InitSuggestedLanguageButtons() {
    // The rows live until CloseScreen clears the flag, so a second InitMenu in between keeps them
    // and asks for no country again.
    if (initSuggestedLanguageButtons_) co_return;
    Engine::Ref<SelectLanguageScreen> self(this);
    Manager::LocalizationManager* localization = Manager::LocalizationManager::instance().Get();
    const std::string saved = LanguageDetectController::IsLanguageSet() && localization ? localization->language : "";
    std::vector<std::string> country = co_await GetSuggestedLanguages();
    if (!self) co_return;
    // Read anew for each build and kept in a member, because InitMenu's preselection and the
    // analytics event use it later.
    deviceLanguage = LanguageHelper::GetDeviceLanguage();
    // An empty `saved` stands for no stored language and is passed as null, so that no empty code
    // gets into the list. A failed country lookup gives an empty `country`; "en" and the device
    // language still remain.
    suggestedLanguages = SuggestedOrder(saved.empty() ? nullptr : &saved, country, deviceLanguage);
    initSuggestedLanguageButtons_ = true;

    // The other-languages button stays in the container, before the rows.
    if (RectTransform* container = suggestedLanguagesContainer.Get()) {
        // The other-languages button shares the container with the rows, so the clearing loop has
        // to pass it over, or the way to the second panel would be lost.
        GameObject* keep = otherLanguageButton ? otherLanguageButton->gameObject() : nullptr;
        for (size_t i = 0; i < container->ChildCount(); ++i)
            if (GameObject* child = container->GetChild(i)->gameObject(); child != keep) GameObject::Destroy(child);
        suggestedLanguageButtons.clear();
        // The extra row was destroyed with the others. Clearing the reference makes the next pick
        // from the full list create a new row instead of relabelling the old one.
        addedFromAllLanguageButtons = {};
        if (keep) keep->transform()->SetAsFirstSibling();
        for (const std::string& code : suggestedLanguages) AddSuggestedRow(code);
    }
    co_await Engine::Tasks::Delay(100, Engine::DelayType::Realtime);
}

Engine::Task<void> SelectLanguageScreen::OnLanguageButtonTapped(LanguageButton* tapped) {
    // A null row changes nothing, neither the selection nor the texts.
    if (!tapped) co_return;
    Engine::Ref<SelectLanguageScreen> self(this);
    Engine::Log::InfoF("languageButton:{} isSuggested:{}", tapped->languageCode, tapped->isSuggested ? "True" : "False");
    selectedLanguage = tapped->languageCode;
    // Copied before the await below; the tapped row is not touched after it, so it may be gone by
    // then.
    const bool fromAll = !tapped->isSuggested;
    // A language picked from the full list has no row on the suggested page yet and gets one, so
    // the choice can be seen there. Only one such row exists: picking "sv" adds it, and picking
    // "fi" later turns that same row into "fi". suggestedLanguages itself stays as it was, so the
    // analytics event still reports what was really suggested.
    if (fromAll && !Contains(suggestedLanguages, selectedLanguage)) {
        if (LanguageButton* added = addedFromAllLanguageButtons.Get()) added->Set(NameOf(selectedLanguage), selectedLanguage, true);
        else addedFromAllLanguageButtons = AddSuggestedRow(selectedLanguage);
    }
    // Runs after the extra row is added or relabelled, so that row is highlighted as well and the
    // previous choice loses its colour.
    for (const auto& ref : suggestedLanguageButtons)
        if (LanguageButton* row = ref.Get()) {
            if (row->languageCode == selectedLanguage) row->Activate();
            else row->DeActivate();
        }
    if (fromAll) {
        // The texts change only after the panel has faded out. If the screen was destroyed during
        // the fade, they must not be touched any more.
        co_await CloseAllLanguagesPanel();
        if (!self) co_return;
    }
    UpdateUIText(selectedLanguage);
}

void SelectLanguageScreen::UpdateUIText(const std::string& code) {
    // An unknown code leaves all the texts as they are, so the page never mixes two languages.
    const Texts* texts = TextsFor(code);
    if (!texts) return;
    if (Engine::Text* text = title.Get()) text->SetText(texts->title);
    if (Engine::Text* text = confirmButtonText.Get()) text->SetText(texts->confirm);
    if (Engine::Text* text = otherLanguageButtonText.Get()) text->SetText(texts->otherLanguages);
    if (Engine::Text* text = otherLanguageButtonTextOnAllLanguagesPanel.Get()) text->SetText(texts->otherLanguages);
}

void SelectLanguageScreen::OnClickConfirmButton() {
    Manager::LocalizationManager* localization = Manager::LocalizationManager::instance().Get();
    const std::string current = localization ? localization->language : std::string();
    Engine::Log::Info("language:" + current + " selectedLanguage:" + selectedLanguage);
    // Read before ChangeLanguage, so that the test for logging below still tells whether this is
    // the first choice.
    const bool savedBefore = LanguageDetectController::IsLanguageSet();
    // A first choice is passed on even when it equals the current language, for example "en"
    // confirmed on a game already running in "en". Later on, confirming the current language
    // changes nothing and just closes the screen.
    if ((!savedBefore || selectedLanguage != current) && localization && !selectedLanguage.empty())
        localization->ChangeLanguage(selectedLanguage);
    if (!savedBefore) LogSelectedLanguageToFirebase();
    // Gives up the hold on the back key that a first start may have set, before the screen closes;
    // otherwise the key could stay blocked on the screens after it.
    firstChoiceHold_.ReleaseAll();
    Engine::Tasks::Forget(CloseScreen());
}

// Called for the first choice only, as the caller tests. The suggestions are joined by commas in
// their order: en, tr and de become "en,tr,de".
void SelectLanguageScreen::LogSelectedLanguageToFirebase() {
    std::string joined;
    for (const std::string& code : suggestedLanguages) joined += (joined.empty() ? "" : ",") + code;
    // The values are put together now and later captured by copy, so an event that has to wait for
    // analytics still reports the choice as it was confirmed.
    std::vector<Platform::AnalyticsParameter> parameters = {
        {"selectedLanguage", selectedLanguage},
        {"deviceLanguage", deviceLanguage},
        {"ipCountryCode", ipInfoCountryCode},
        {"suggestedLanguages", joined}};
    if (FirebaseManager::IsInitialized()) {
        FirebaseAnalytics::LogEvent(kEventName, parameters);
        return;
    }
    // Logged once analytics is ready.
    analyticsToken_ = FirebaseManager::Initialized().Subscribe([parameters] { FirebaseAnalytics::LogEvent(kEventName, parameters); });
}

// --- the all-languages panel ---

Engine::Task<void> SelectLanguageScreen::OpenAllLanguagesPanel() {
    Engine::Ref<SelectLanguageScreen> self(this);
    // Kept in a member so that CloseAllLanguagesPanel and CloseScreen can take exactly this action
    // off the back stack again.
    closeAllLanguagesPanelAction_ = Manager::BackAction::Bind(this, &SelectLanguageScreen::CloseAllLanguagesPanel, kCloseAllLanguagesName);
    // The back key leaves this page as its "<" does, at a first start too: the first choice
    // keeps the back key only on the suggested page.
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) {
        ui->AddToBackButtonStack(closeAllLanguagesPanelAction_, Manager::MenuType::SelectLanguageScreen);
        ui->EnableBackButton(firstChoiceHold_);
    }
    // Filled before the fade starts, so the panel does not appear empty. From the second time on
    // within one opening, only the highlight is brought up to date.
    InitAllLanguageButtons();
    if (Engine::Text* text = title.Get()) (void)Engine::TweenFade(text, 0, GameConstants::AnimTime_250_ms);
    if (Engine::CanvasGroup* panel = suggestedLanguagePanelCanvasGroup.Get()) {
        // Input moves from one panel to the other at once, not at the end of the fade: during
        // those 250 ms a tap can no longer reach the suggested rows.
        panel->interactable = false;
        panel->blocksRaycasts = false;
        (void)Engine::TweenFade(panel, 0, GameConstants::AnimTime_250_ms);
    }
    if (Engine::CanvasGroup* panel = allLanguagePanelCanvasGroup.Get()) {
        panel->interactable = true;
        panel->blocksRaycasts = true;
        Engine::Tween fade = Engine::TweenFade(panel, 1, GameConstants::AnimTime_250_ms);
        // The title and the suggested panel fade alongside without being waited for; all the fades
        // take the same time, so awaiting this one is enough.
        co_await Engine::AwaitCompletion(fade);
        if (!self) co_return;
    }
    if (Engine::Button* close = closeButton.Get()) close->gameObject()->SetActive(false);
}

// Reached in three ways: the "<" button, the back key through the stored action, and a pick from
// the full list. It undoes the steps of OpenAllLanguagesPanel but leaves the rows, which serve the
// next opening of the panel.
Engine::Task<void> SelectLanguageScreen::CloseAllLanguagesPanel() {
    Engine::Ref<SelectLanguageScreen> self(this);
    const bool saved = LanguageDetectController::IsLanguageSet();
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) {
        ui->RemoveFromBackButtonStack(closeAllLanguagesPanelAction_, false);
        // Back on the suggested page, a player without a stored language is held there again;
        // opening the panel had lifted that.
        if (!saved) ui->DisableBackButton(firstChoiceHold_);
    }
    // Follows the same rule as InitMenu: without a stored language the button stays hidden.
    if (Engine::Button* close = closeButton.Get()) close->gameObject()->SetActive(saved);
    if (Engine::Text* text = title.Get()) (void)Engine::TweenFade(text, 1, GameConstants::AnimTime_250_ms);
    if (Engine::CanvasGroup* panel = suggestedLanguagePanelCanvasGroup.Get()) {
        panel->interactable = true;
        panel->blocksRaycasts = true;
        (void)Engine::TweenFade(panel, 1, GameConstants::AnimTime_250_ms);
    }
    if (Engine::CanvasGroup* panel = allLanguagePanelCanvasGroup.Get()) {
        panel->interactable = false;
        panel->blocksRaycasts = false;
        Engine::Tween fade = Engine::TweenFade(panel, 0, GameConstants::AnimTime_250_ms);
        co_await Engine::AwaitCompletion(fade);
        if (!self) co_return;
    }
}

void SelectLanguageScreen::InitAllLanguageButtons() {
    RectTransform* container = scrollContainer.Get();
    if (!container) return;
    // Depends on suggestedLanguages, so the suggestions must be ready first. The list is built
    // once per opening of the screen, not each time the panel opens.
    if (!initAllLanguageButtons_) {
        for (size_t i = 0; i < container->ChildCount(); ++i) GameObject::Destroy(container->GetChild(i)->gameObject());
        allLanguageButtons.clear();
        std::vector<std::string> codes;
        for (const std::string& code : LanguageHelper::SupportedLanguages())
            if (!Contains(suggestedLanguages, code)) codes.push_back(code);
        // Sorted by code, not by the displayed name: "Deutsch" (de) comes before "ελληνικά" (el),
        // and "hrvatski" (hr) before "Magyar" (hu).
        std::sort(codes.begin(), codes.end());
        for (const std::string& code : codes) {
            LanguageButton* row = LanguageButton::Create(container->gameObject());
            row->Set(NameOf(code), code, false);
            allLanguageButtons.emplace_back(row);
        }
        initAllLanguageButtons_ = true;
    }
    // Done every time, as the selection may have changed since the rows were made. A language
    // picked here earlier keeps its row in this list and shows up highlighted.
    for (const auto& ref : allLanguageButtons)
        if (LanguageButton* row = ref.Get()) {
            if (row->languageCode == selectedLanguage) row->Activate();
            else row->DeActivate();
        }
}

// --- suggestions ---

Engine::Task<std::vector<std::string>> SelectLanguageScreen::GetSuggestedLanguages() {
    Engine::Ref<SelectLanguageScreen> self(this);
    try {
        std::string country;
        // The country found by IPCheck is used when that object exists, which spares a request;
        // otherwise the country is fetched here.
        if (IPCheck* check = IPCheck::instance().Get()) {
            country = check->IpInfo().country;
            Engine::Log::Info("SetCountryLanguage IPCheck.instance.IpInfo.country: " + country);
        } else {
            country = co_await GetCountryLanguageCode();
            Engine::Log::Info("SetCountryLanguage GetCountryLanguageCode: " + country);
        }
        // The fetch may have waited for up to its ten seconds. Storing the country in a destroyed
        // screen has to be avoided, and the caller makes the same check and drops the empty list.
        if (!self) co_return std::vector<std::string>{};
        ipInfoCountryCode = country;
        std::vector<std::string> list = LanguageHelper::GetLanguageRecommendations(country);
        std::string joined;
        for (const std::string& code : list) joined += (joined.empty() ? "" : ",") + code;
        Engine::Log::Info("SetCountryLanguage recommendedList: " + joined);
        co_return list;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("GetSuggestedLanguages() : ") + e.what());
    }
    // After an exception the list is empty rather than the error passed on, so the page still
    // opens with the remaining suggestions.
    co_return std::vector<std::string>{};
}

std::vector<std::string> SelectLanguageScreen::SuggestedOrder(const std::string* savedLanguage,
                                                              const std::vector<std::string>& countryLanguages,
                                                              const std::string& device) {
    // English leads, then come the stored language, the country's and the device's; a repeated
    // code keeps its first place. With "tr" stored, {"de", "tr", "en"} for the country and "de"
    // for the device, the result is en, tr, de. It is never empty, which InitMenu's fallback to
    // the first row builds on.
    std::vector<std::string> codes = {"en"};
    if (savedLanguage) codes.push_back(*savedLanguage);
    codes.insert(codes.end(), countryLanguages.begin(), countryLanguages.end());
    codes.push_back(device);
    std::vector<std::string> order;
    for (const std::string& code : codes)
        if (!Contains(order, code)) order.push_back(code);
    return order;
}

Engine::Task<std::string> SelectLanguageScreen::GetCountryLanguageCode() {
    co_return co_await GetCountryLanguageCode(Platform::Net::NetworkSettings::Current().ipInfoUrl);
}

// Takes the address by value: a coroutine keeps its own copy of it, while a reference could
// outlive the caller's string.
Engine::Task<std::string> SelectLanguageScreen::GetCountryLanguageCode(std::string url) {
    Platform::Net::HttpRequest request;
    request.url = std::move(url);
    request.timeoutMilliseconds = 10000;
    Platform::Net::HttpResponse response = co_await Platform::Net::Http::SendAsync(std::move(request));
    try {
        // Connection errors and statuses outside 200 to 299 are thrown so that they share one path
        // with a bad answer: log it, then return "en". GetLanguageRecommendations looks that up as
        // "EN", finds no such country and suggests just English.
        if (response.IsConnectionError()) throw std::runtime_error(response.errorText);
        if (response.statusCode < 200 || response.statusCode > 299)
            throw std::runtime_error("HTTP " + std::to_string(response.statusCode));
        // The answer is outside input: read through the start-up check's strict reader.
        const std::string country = IPCheck::ParseAnswer(response.body).country;
        co_return country.empty() ? std::string("en") : country;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("SetCountryLanguage Exception: ") + e.what());
    }
    co_return std::string("en");
}

// --- content ---

GameObject* SelectLanguageScreen::BuildContent(GameObject* parent) {
    // The page is built with English texts; UpdateUIText replaces them as soon as a row is
    // selected.
    const Texts& english = LanguageTable().front();
    GameObject* root = GameObject::CreateWith<RectTransform>(Manager::MenuTypeName(Manager::MenuType::SelectLanguageScreen), parent, false);
    Rect(root)->SetAnchors({0, 0}, {1, 1});
    Rect(root)->SetSizeDelta({0, 0});
    root->AddComponent<Engine::Canvas>()->overrideSorting = true;
    root->AddComponent<Engine::CanvasGroup>();
    root->AddComponent<Engine::Image>()->color = Home::Palette::Backdrop;
    Home::AddSkyBackground(root, Manager::MainMenuThemeController::TodaysSky());

    GameObject* card = Home::Anchored("Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 1500}, {0, -20});
    // A landscape tablet is shorter than the card.
    Home::FitInside(card);
    auto* cardImage = card->AddComponent<Engine::Image>();
    cardImage->sprite = Home::Art::Panel;
    cardImage->color = Home::Palette::Panel;

    GameObject* titleObject = Home::Anchored("Title", card, {0.5f, 1}, {0.5f, 1}, {720, 130}, {0, -100});
    Engine::Text* titleText = Home::AddLabel(titleObject, english.title, 64, Home::Palette::TextOnLight);

    // The suggested rows.
    GameObject* suggested = Home::Anchored("SuggestedLanguages", card, {0.5f, 1}, {0.5f, 1}, {680, 1000}, {0, -690});
    auto* suggestedGroup = suggested->AddComponent<Engine::CanvasGroup>();
    GameObject* container = Home::Stretched("Container", suggested, {0, 0}, {0, 0});
    auto* layout = container->AddComponent<Engine::VerticalLayoutGroup>();
    layout->spacing = 24;
    // Without forced expansion the rows keep their preferred 620 by 110 and stay together at the
    // top, 24 apart, instead of spreading over the panel's 1000 units.
    layout->childForceExpandHeight = false;
    layout->childForceExpandWidth = false;
    layout->childAlignment = Engine::TextAnchor::UpperCenter;
    GameObject* other = Home::Anchored("OtherLanguagesButton", container, {0.5f, 1}, {0.5f, 1}, {620, 90}, {0, 0});
    auto* otherImage = other->AddComponent<Engine::Image>();
    otherImage->sprite = Home::Art::Pill;
    otherImage->color = Home::Palette::SecondaryButton;
    auto* otherElement = other->AddComponent<Engine::LayoutElement>();
    otherElement->preferredHeight = 90;
    otherElement->preferredWidth = 620;
    auto* otherButton = other->AddComponent<Engine::Button>();
    Engine::Text* otherText = Home::AddLabel(Home::Stretched("Label", other, {0, 0}, {0, 0}), english.otherLanguages, 44,
                                             Home::Palette::TextOnDark);

    // Every other language.
    GameObject* all = Home::Anchored("AllLanguages", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {760, 1440}, {0, 0});
    // The group lets the panel fade and give up input as a whole. The panel is 1440 high, centred
    // on a card of 1500, so it ends 30 above the card's bottom edge: the value of kAllPanelBottom,
    // which must follow if either height changes.
    auto* allGroup = all->AddComponent<Engine::CanvasGroup>();
    // Rounded like the card it lies on, so no square corner shows past the card's.
    auto* allImage = all->AddComponent<Engine::Image>();
    allImage->sprite = Home::Art::Panel;
    allImage->color = Home::Palette::Panel;
    GameObject* allTitle = Home::Anchored("Title", all, {0.5f, 1}, {0.5f, 1}, {560, 100}, {0, -70});
    Engine::Text* allTitleText = Home::AddLabel(allTitle, english.otherLanguages, 52, Home::Palette::TextOnLight);
    GameObject* back = Home::Anchored("CloseAllLanguagesButton", all, {0, 1}, {0, 1}, {100, 100}, {80, -70});
    auto* backImage = back->AddComponent<Engine::Image>();
    backImage->sprite = Home::Art::Round;
    backImage->color = Home::Palette::SecondaryButton;
    auto* backButton = back->AddComponent<Engine::Button>();
    Home::AddLabel(Home::Stretched("Label", back, {0, 0}, {0, 0}), "<", 56, Home::Palette::TextOnDark);
    // The rows scroll between the title and the confirm button, clipped to that window.
    GameObject* scrollView = Home::Stretched("ScrollView", all, {20, kConfirmTop - kAllPanelBottom + 20}, {-20, -140});
    // The window's lower edge is 200 - 30 + 20 = 190 above the panel's bottom, which is 220 on the
    // card and so 20 above the confirm button. With 140 left free for the title, 1440 - 190 - 140
    // = 1110 units remain for the rows.
    auto* scroll = scrollView->AddComponent<Engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = Engine::ScrollRect::MovementType::Clamped;
    scrollView->AddComponent<Engine::Image>()->color = Home::Palette::Panel;
    scrollView->AddComponent<Engine::RectMask2D>();
    GameObject* grid = GameObject::CreateWith<RectTransform>("Content", scrollView);
    // Anchored and pivoted at the window's top edge, so the content grows downwards as rows are
    // added and the first row stays at the top.
    Rect(grid)->SetAnchors({0, 1}, {1, 1});
    Rect(grid)->SetPivot({0.5f, 1});
    Rect(grid)->SetSizeDelta({0, 0});
    auto* gridLayout = grid->AddComponent<Engine::GridLayoutGroup>();
    // Two columns need 2 × 350 + 16 = 716 of the window's 720 units, so a wider cell or gap would
    // soon be clipped. With 28 languages there are 14 rows, 14 × 84 + 13 × 12 = 1332 units, and
    // the list scrolls.
    gridLayout->cellSize = {350, 84};
    gridLayout->spacing = {16, 12};
    gridLayout->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    gridLayout->constraintCount = 2;
    gridLayout->childAlignment = Engine::TextAnchor::UpperCenter;
    // Makes the content as high as its rows; the scroll range comes from that height, which starts
    // out as 0 here.
    grid->AddComponent<Engine::ContentSizeFitter>()->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->viewport = Engine::Ref<RectTransform>(Rect(scrollView));
    scroll->content = Engine::Ref<RectTransform>(Rect(grid));


    // Created after the all-languages panel, so it draws above it; that is why
    // OpenAllLanguagesPanel has to hide it.
    GameObject* close = Home::Anchored("CloseButton", card, {1, 1}, {1, 1}, {100, 100}, {-20, -20});
    auto* closeImage = close->AddComponent<Engine::Image>();
    closeImage->sprite = Home::Art::Round;
    closeImage->color = Home::Palette::CloseButton;
    auto* closeButtonComponent = close->AddComponent<Engine::Button>();
    Home::AddLabel(Home::Stretched("Label", close, {0, 0}, {0, 0}), "X", 52, Home::Palette::TextOnDark);

    // The confirm button is the last child: it draws over everything else on the card.
    GameObject* confirm = Home::Anchored("ConfirmButton", card, {0.5f, 0}, {0.5f, 0}, {560, kConfirmHeight},
                                          {0, kConfirmTop - kConfirmHeight / 2});
    auto* confirmImage = confirm->AddComponent<Engine::Image>();
    confirmImage->sprite = Home::Art::Pill;
    confirmImage->color = Home::Palette::PrimaryButton;
    auto* confirmButtonComponent = confirm->AddComponent<Engine::Button>();
    Engine::Text* confirmText =
        Home::AddLabel(Home::Stretched("Label", confirm, {0, 0}, {0, 0}), english.confirm, 60, Home::Palette::TextOnDark);

    // Awake attaches listeners to the buttons named in these fields and skips the missing ones
    // without a word, so all of them must be set before the object is first activated. This method
    // leaves that activation to its caller.
    auto* screen = root->AddComponent<SelectLanguageScreen>();
    screen->canvasSortingOrder = kSortingOrder;
    screen->closeButton = closeButtonComponent;
    screen->suggestedLanguagePanelCanvasGroup = suggestedGroup;
    screen->suggestedLanguagesContainer = Rect(container);
    screen->confirmButton = confirmButtonComponent;
    screen->confirmButtonText = confirmText;
    screen->otherLanguageButton = otherButton;
    screen->otherLanguageButtonText = otherText;
    screen->allLanguagePanelCanvasGroup = allGroup;
    screen->scrollContainer = Rect(grid);
    // This panel's title and the other-languages button carry the same words, and UpdateUIText
    // changes both together.
    screen->otherLanguageButtonTextOnAllLanguagesPanel = allTitleText;
    screen->closeAllLanguageButton = backButton;
    screen->title = titleText;
    return root;
}

// Registers the builder under the same name that the root object gets, so both follow the menu
// type. It has to run before this screen's content is asked for by name.
void SelectLanguageScreen::RegisterContent() {
    Engine::ContentRegistry::Register(Manager::MenuTypeName(Manager::MenuType::SelectLanguageScreen), &SelectLanguageScreen::BuildContent);
}

}  // namespace ScreenManager
