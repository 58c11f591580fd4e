/*
 * Shows the meanings of a list of words on a sliding panel, one word per page. OpenScreen sorts
 * the words and starts OpeningRoutine, whose InitMenu fills the definitions map with a waiting
 * text, asks for all meanings in one request and blocks the board. Answers and the timeout write
 * into that map, and UpdateCurrentDefinition redraws the page of currentDefinitionWord from it.
 * CloseScreen starts ClosingRoutine, which hides the canvas and releases the board. The open_ flag
 * lets an opening and a closing that overlap settle in favour of the later one. Routines and
 * requests hold a Ref and look the screen up again after each wait, as it may be gone.
 */
#include "game/puzzle/dictionary/DictionaryScreenManager.h"

#include "engine/async/Tasks.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/core/util/Helpers.h"
#include "game/puzzle/dictionary/DictionaryManager.h"
#include "game/puzzle/dictionary/LegacyDictionaryManager.h"
#include "game/puzzle/supply/WordCollation.h"

#include <algorithm>
#include <set>

namespace ScreenManager {
namespace {

using Engine::Strings::ToUtf8;

constexpr const char* kEmptyListWarning = "DictionaryScreenManager: OpenScreen with no words; nothing to show";
// The sorting language when there is no LocalizationManager.
constexpr const char* kSortLanguageFallback = "en";
// The swish the screen makes as it slides in and out.
constexpr const char* kSlideSound = "Sounds/UI_Swipe";

// The separator goes between words and not after the last: "at" and "be" give "at,be", and an
// empty list gives an empty string.
std::string Join(const std::vector<std::u16string>& words, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out += separator;
        out += ToUtf8(words[i]);
    }
    return out;
}

// Numbers the definitions from 1, each on its own line behind a bold number. The definition text
// is escaped, so signs in it that look like markup are shown as written, while the bold marks
// added here keep working.
std::string Stylize(const std::vector<std::string>& definitions) {
    std::string out;
    for (size_t i = 0; i < definitions.size(); ++i) {
        out += "<b>";
        out += std::to_string(i + 1);
        out += ".</b> ";
        out += Engine::RichText::Escape(definitions[i]);
        out += '\n';
    }
    return out;
}

void SetActive(const Engine::Ref<Engine::Button>& button, bool active) {
    if (Engine::Button* b = button.Get()) b->gameObject()->SetActive(active);
}

}  // namespace

// Block and release both pass boardHold_, so they concern the same hold.
void DictionaryScreenManager::LockBoard(bool locked) {
    Manager::SetBoardInputBlocked(boardHold_, locked);
}

std::string DictionaryScreenManager::Localized(const char* key) {
    auto localization = Manager::LocalizationManager::instance();
    return localization ? localization->GetLocalizedValue(key) : Manager::LocalizationManager::kNotExist;
}

// A response without definitions gives an empty string, which blanks the page rather than leaving
// the waiting text there.
std::string DictionaryScreenManager::StylizeDefinition(const TarvoWordMeaningsProviderResponse& response) {
    return response.Definitions ? Stylize(*response.Definitions) : std::string();
}

bool DictionaryScreenManager::HasMeaningProvider() const { return Lexora::DictionaryManager::HasMeaningProvider(); }

void DictionaryScreenManager::Awake() {
    SingletonBehaviour::Awake();
    // A duplicate screen stops here: it binds no buttons and does not take over the extra-word
    // links.
    if (instance().Get() != this) return;
    if (Engine::CanvasGroup* group = canvasGroup.Get())
        canvas = Engine::Ref<Engine::Canvas>(group->GetComponent<Engine::Canvas>());
    // The order the canvas was built with is kept because OpeningRoutine raises it; ClosingRoutine
    // puts this value back.
    if (Engine::Canvas* c = canvas.Get()) canvasSortingOrder = c->sortingOrder;
    // The close button and the dimmed area around the panel share one action. CloseScreen ignores
    // a call when the screen is not open, so pressing both does no harm.
    const auto close = Engine::Action::Bind(this, &DictionaryScreenManager::CloseScreen);
    if (Engine::Button* b = closeButton.Get()) b->onClick.AddListener(close);
    if (Engine::Button* b = outerCloseButton.Get()) b->onClick.AddListener(close);
    if (Engine::Button* b = leftButton.Get()) {
        b->onClick.AddListener(Engine::Action::Bind(this, &DictionaryScreenManager::OnClickLeftButton));
    }
    if (Engine::Button* b = rightButton.Get()) {
        b->onClick.AddListener(Engine::Action::Bind(this, &DictionaryScreenManager::OnClickRightButton));
    }
    Util::OpenExtraWordLinks::SetDictionary(this);
}

void DictionaryScreenManager::Start() { StartCoroutine(HideAtStart(Engine::Ref<DictionaryScreenManager>(this))); }

void DictionaryScreenManager::OnDestroy() {
    // A duplicate that is destroyed must not cut the link to the screen that is still in use.
    if (instance().Get() == this) Util::OpenExtraWordLinks::SetDictionary(nullptr);
}

Engine::Routine DictionaryScreenManager::HideAtStart(Engine::Ref<DictionaryScreenManager> self) {
    DictionaryScreenManager* screen = self.Get();
    // An opening that came before the first frame is left alone.
    if (screen && !screen->open_) {
        if (Engine::CanvasGroup* group = screen->canvasGroup.Get()) {
            group->alpha = 0;
            group->gameObject()->SetActive(false);
        }
        if (Engine::RectTransform* panel = screen->innerPanel.Get()) {
            // The panel is parked one screen height above its place, the position ClosingRoutine
            // also slides it to, so an opening has the same way to travel each time.
            panel->SetAnchoredPosition({0, static_cast<float>(Engine::Screen::Height())});
        }
    }
    // This wait makes the function a coroutine, although no work follows it.
    co_await Engine::NextFrame{};
}

void DictionaryScreenManager::OpenScreen(std::vector<std::u16string> words) {
    // Without a provider the request could bring no meanings, so the screen stays shut and no back
    // entry is made.
    if (!Lexora::DictionaryManager::HasMeaningProvider()) return;
    if (words.empty()) {
        Engine::Log::Warning(kEmptyListWarning);
        return;
    }
    // Already open: the back entry is there; the screen shows the new words.
    if (!open_) {
        if (auto ui = Manager::UIManager::instance()) ui->AddToBackButtonStack(CloseAction(), Manager::MenuType::DictionaryScreen);
    }
    definitionWords = std::move(words);
    auto localization = Manager::LocalizationManager::instance();
    std::string language = localization ? localization->language : kSortLanguageFallback;
    // Sorted by the rules of the current language, not by code units. Words that compare as equal
    // keep the order they were given in. The sorted order is the page order, and its first word
    // opens.
    std::stable_sort(definitionWords.begin(), definitionWords.end(),
                     [&language](const std::u16string& a, const std::u16string& b) {
                         return WordCollation::Compare(language, a, b) < 0;
                     });
    // A closing still under way would hide the screen it is opening.
    if (opening_.IsRunning()) StopCoroutine(opening_);
    StopTweens();
    // Set before the routine starts: a ClosingRoutine still waiting for its frame sees the flag
    // and gives up.
    open_ = true;
    opening_ = StartCoroutine(OpeningRoutine(Engine::Ref<DictionaryScreenManager>(this)));
}

Engine::Routine DictionaryScreenManager::OpeningRoutine(Engine::Ref<DictionaryScreenManager> self) {
    // The requests go out before the short wait, so answers can arrive while the screen is still
    // hidden.
    if (DictionaryScreenManager* screen = self.Get()) screen->InitMenu();
    co_await Engine::WaitForSeconds{kOpeningWait};
    // The screen is looked up a second time because it may have been destroyed during the wait.
    DictionaryScreenManager* screen = self.Get();
    if (!screen) co_return;
    // Lifts the canvas above its resting order for as long as the screen is shown.
    if (Engine::Canvas* c = screen->canvas.Get()) c->sortingOrder = GameConstants::SectionTransitionScreenCanvasOrder;
    if (Engine::CanvasGroup* group = screen->canvasGroup.Get()) {
        group->gameObject()->SetActive(true);
        group->blocksRaycasts = true;
        screen->PlaySound(screen->uiSlideInSound);
        Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms);
    }
    if (Engine::RectTransform* panel = screen->innerPanel.Get()) {
        // OutBack carries the panel slightly past its place before it settles. The slide lasts
        // AnimTime_500_ms, twice as long as the fade.
        Engine::TweenAnchorPos(panel, {0, 0}, GameConstants::AnimTime_500_ms).SetEase(Engine::Ease::OutBack);
    }
}

// Needs at least one word, which OpenScreen has checked. The waiting texts go in before the
// request starts; filled in later, they would overwrite an answer that came at once.
void DictionaryScreenManager::InitMenu() {
    InitDefinitions();
    // The first word is current before the request starts, so an answer that is already there
    // shows at once.
    currentDefinitionWord = definitionWords.front();
    // Request and timeout each take a copy of the words, so they keep to the list they were
    // started for even if the screen is opened again with other words.
    Engine::Tasks::Forget(RequestMeaningsAsync(Engine::Ref<DictionaryScreenManager>(this), definitionWords));
    StartCoroutine(GiveUpWaitingAfterTimeout(Engine::Ref<DictionaryScreenManager>(this), definitionWords));
    UpdateCurrentDefinition();
    InitMenu1();
}

void DictionaryScreenManager::InitDefinitions() {
    definitions.clear();
    const std::string wait = Localized(kWaitKey);
    // The map is keyed by word, so a word that is listed twice has one entry, and one answer
    // serves both.
    for (const std::u16string& word : definitionWords) definitions[word] = wait;
}

void DictionaryScreenManager::InitMenu1() {
    if (definitionWords.empty()) return;
    currentDefinitionWord = definitionWords.front();
    SetActive(leftButton, false);
    // The arrows start as for the first page: nothing to the left, and something to the right from
    // two words on. A single word also gets no dots.
    SetActive(rightButton, definitionWords.size() >= 2);
    // The dot objects of the former list are deleted before the references to them are dropped;
    // otherwise they would stay in the row beside the new ones.
    if (Engine::RectTransform* container = dotsContainer.Get()) Util::Helpers::DeleteAllChildren(container);
    dots.clear();
    if (definitionWords.size() >= 2) {
        Engine::RectTransform* container = dotsContainer.Get();
        Engine::Image* model = dotTemplate.Get();
        // Without a container no dots are made. The buttons still page, since ShowDot ignores an
        // index that has no dot.
        for (size_t i = 0; i < definitionWords.size() && container; ++i) {
            Engine::GameObject* dot =
                Engine::GameObject::CreateWith<Engine::RectTransform>("Dot", container->gameObject());
            auto* image = dot->AddComponent<Engine::Image>();
            // Each dot copies the sprite, colour and size of the template; without a template it
            // keeps the defaults of a new image.
            if (model) {
                image->sprite = model->sprite;
                image->color = model->color;
                static_cast<Engine::RectTransform*>(dot->transform())
                    ->SetSizeDelta(static_cast<Engine::RectTransform*>(model->transform())->SizeDelta());
            }
            dots.emplace_back(image);
        }
        // All dots are faded first and the first is then set to full, at once and without a tween,
        // so the row is right from the start.
        for (size_t i = 0; i < dots.size(); ++i) ShowDot(i, kFadedDotAlphaAfterOpening, false);
        ShowDot(0, 1, false);
    }
    // The board stays blocked until the finish step of ClosingRoutine releases it.
    LockBoard(true);
}

// Redraws the open page from the map. Callers run it after any change to the map, whichever word
// was answered; if that word is not the open one, the same text is simply set again.
void DictionaryScreenManager::UpdateCurrentDefinition() {
    if (!currentDefinitionWord) return;
    if (Engine::Text* text = wordText.Get())
        text->SetText(Engine::RichText::Escape(ToUtf8(*currentDefinitionWord)) + "\n");
    auto it = definitions.find(*currentDefinitionWord);
    // The definition goes in unescaped because it carries the bold marks of Stylize, which has
    // already escaped the parts that came from outside.
    if (Engine::Text* text = definitionText.Get()) text->SetText(it != definitions.end() ? it->second : std::string());
}

void DictionaryScreenManager::ShowDot(size_t index, float alpha, bool animate) {
    // With a single word the dots list is empty, so the call does nothing.
    if (index >= dots.size()) return;
    Engine::Image* dot = dots[index].Get();
    if (!dot) return;
    if (animate) {
        Engine::TweenFade(dot, alpha, GameConstants::AnimTime_200_ms);
    } else {
        dot->color.a = alpha;
    }
}

void DictionaryScreenManager::OnClickRightButton() {
    if (!currentDefinitionWord) return;
    // No page number is stored; the page is found from the current word each time.
    auto it = std::find(definitionWords.begin(), definitionWords.end(), *currentDefinitionWord);
    if (it == definitionWords.end()) return;
    const auto i = static_cast<size_t>(it - definitionWords.begin());
    // On the last word there is no next page, so the press is ignored even if the button is still
    // showing.
    if (i + 1 >= definitionWords.size()) return;
    ShowDot(i, kFadedDotAlphaAfterPaging, true);
    ShowDot(i + 1, 1, true);
    currentDefinitionWord = definitionWords[i + 1];
    UpdateCurrentDefinition();
    SetActive(leftButton, definitionWords.size() >= 2);
    // With three words, a press on the second page has i = 1 and moves to index 2. That equals
    // size - 1, so the right button disappears.
    SetActive(rightButton, i + 1 != definitionWords.size() - 1);
}

void DictionaryScreenManager::OnClickLeftButton() {
    if (!currentDefinitionWord) return;
    auto it = std::find(definitionWords.begin(), definitionWords.end(), *currentDefinitionWord);
    // A word that is not in the list and the first word both end here, which keeps i - 1 below
    // from going under zero.
    if (it == definitionWords.end() || it == definitionWords.begin()) return;
    const auto i = static_cast<size_t>(it - definitionWords.begin());
    ShowDot(i, kFadedDotAlphaAfterPaging, true);
    ShowDot(i - 1, 1, true);
    currentDefinitionWord = definitionWords[i - 1];
    UpdateCurrentDefinition();
    // From the second page i is 1, so the new index is 0 and the left button disappears.
    SetActive(leftButton, i - 1 != 0);
    SetActive(rightButton, definitionWords.size() >= 2);
}

void DictionaryScreenManager::CloseScreen() {
    if (!open_) return;
    // Cleared first, so a second close returns above and the back entry and the sound are not
    // handled twice.
    open_ = false;
    // Takes out the entry that OpenScreen added, under the same CloseAction.
    if (auto ui = Manager::UIManager::instance()) ui->RemoveFromBackButtonStack(CloseAction(), false);
    PlaySound(uiSlideOutSound);
    // A close during the opening's short wait: the screen must not come up afterwards.
    if (opening_.IsRunning()) StopCoroutine(opening_);
    StartCoroutine(ClosingRoutine(Engine::Ref<DictionaryScreenManager>(this)));
}

Engine::Routine DictionaryScreenManager::ClosingRoutine(Engine::Ref<DictionaryScreenManager> self) {
    co_await Engine::NextFrame{};
    DictionaryScreenManager* screen = self.Get();
    if (!screen || screen->open_) co_return;  // opened again meanwhile
    // Opening tweens may still be running if the close came early; they would pull the panel and
    // the alpha the other way.
    screen->StopTweens();
    if (Engine::RectTransform* panel = screen->innerPanel.Get()) {
        Engine::TweenAnchorPos(panel, {0, static_cast<float>(Engine::Screen::Height())}, GameConstants::AnimTime_500_ms)
            .SetEase(Engine::Ease::InBack);
    }
    // The clean-up waits for the end of the fade, so the canvas does not drop to its lower order
    // or vanish while it can still be seen. It holds a Ref, as the screen may be destroyed before
    // the tween ends.
    auto finish = [self] {
        DictionaryScreenManager* closed = self.Get();
        if (!closed) return;
        if (Engine::Canvas* c = closed->canvas.Get()) c->sortingOrder = closed->canvasSortingOrder;
        if (Engine::CanvasGroup* group = closed->canvasGroup.Get()) group->gameObject()->SetActive(false);
        closed->LockBoard(false);
    };
    if (Engine::CanvasGroup* group = screen->canvasGroup.Get()) {
        // The fade starts after AnimTime_250_ms and lasts as long again, so it ends together with
        // the AnimTime_500_ms slide of the panel.
        Engine::TweenFade(group, 0, GameConstants::AnimTime_250_ms)
            .SetDelay(GameConstants::AnimTime_250_ms)
            .SetEase(Engine::Ease::InQuart)
            .OnComplete(finish);
    } else {
        // With no group to fade, the clean-up runs directly; otherwise the board would stay
        // blocked.
        finish();
    }
}

void DictionaryScreenManager::StopTweens() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::TweenManager::Kill(group);
    if (Engine::RectTransform* panel = innerPanel.Get()) Engine::TweenManager::Kill(panel);
}

// Fades the canvas out and switches it off but leaves open_, the back entry and the board block as
// they are, unlike CloseScreen. ShowScreen brings the same page back.
void DictionaryScreenManager::HideScreen() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Engine::Ref<Engine::CanvasGroup> ref(group);
    Engine::TweenFade(group, 0, GameConstants::AnimTime_250_ms).OnComplete([ref] {
        if (Engine::CanvasGroup* g = ref.Get()) g->gameObject()->SetActive(false);
    });
}

void DictionaryScreenManager::ShowScreen() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // Switched on before the fade, because HideScreen leaves the object inactive when it
    // completes.
    group->gameObject()->SetActive(true);
    Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms);
}

// Takes the definition from the legacy dictionary manager instead of a provider and returns it at
// once, despite the name. It sets the word heading itself but leaves the definition text to the
// caller. Without a current word or a legacy manager the result is empty.
std::string DictionaryScreenManager::StylizedDefinitionAsync() {
    if (!currentDefinitionWord) return {};
    if (Engine::Text* text = wordText.Get())
        text->SetText(Engine::RichText::Escape(ToUtf8(*currentDefinitionWord)) + "\n");
    auto legacy = ::DictionaryManager::instance();
    return legacy ? Stylize(legacy->GetDefinition(*currentDefinitionWord)) : std::string();
}

void DictionaryScreenManager::PlaySound(const std::string& clip) const {
    // An empty clip name means that no sound is set.
    if (!clip.empty()) Engine::AudioEngine::Instance().PlayOneShot(clip);
}

Engine::Task<void> DictionaryScreenManager::RequestMeaningsAsync(Engine::Ref<DictionaryScreenManager> self,
                                                                 std::vector<std::u16string> words) {
    Engine::Log::Info(kRequestLog + Join(words, ","));
    Engine::Task<std::optional<TarvoWordMeaningsProviderResponseMulti>> request =
        Lexora::DictionaryManager::GetMeaningsOfAWordMultiAsync(words);
    std::optional<TarvoWordMeaningsProviderResponseMulti> response = co_await request;
    Engine::Log::Info(kMultiAnswerLog + WordMeaningsJson::ToJson(response));
    DictionaryScreenManager* screen = self.Get();
    if (!screen) co_return;
    // A failed look-up (offline, a server error) reads as "not found" rather than waiting on.
    if (!response || !response->Succes) {
        // When the whole request fails, the words are not asked for one by one; those still
        // waiting change to the not-found text.
        screen->GiveUpWaiting(words);
        co_return;
    }
    std::set<std::u16string> answered;
    if (response->TarvoWordMeaningsProviderResponses) {
        for (const auto& record : *response->TarvoWordMeaningsProviderResponses) {
            // A record without a word has nothing to be filed under.
            if (!record.Succes || !record.Word) continue;
            // Filed under the word the provider returned, not the one that was asked for. If the
            // two differ, the asked word counts as unanswered below and is requested singly.
            screen->definitions[*record.Word] = StylizeDefinition(record);
            answered.insert(*record.Word);
        }
    }
    // Shows what has arrived before the single requests for the remaining words begin.
    screen->UpdateCurrentDefinition();
    std::vector<std::u16string> noMeaningWords;
    for (const std::u16string& word : words) {
        if (answered.count(word) == 0 &&
            std::find(noMeaningWords.begin(), noMeaningWords.end(), word) == noMeaningWords.end()) {
            noMeaningWords.push_back(word);
        }
    }
    Engine::Log::Info(kNoMeaningWordsLog + Join(noMeaningWords, ","));
    screen->HandleNoMeaningsWord(noMeaningWords);
}

void DictionaryScreenManager::HandleNoMeaningsWord(const std::vector<std::u16string>& words) {
    Engine::Log::Info(kHandlingLog);
    for (const std::u16string& word : words) {
        Engine::Log::Info(kHandlingWordLog + ToUtf8(word));
        // The requests run side by side; none waits for the one before, and a slow word does not
        // hold up the others.
        Engine::Tasks::Forget(RequestMeaningAsync(Engine::Ref<DictionaryScreenManager>(this), word));
    }
}

void DictionaryScreenManager::GiveUpWaiting(const std::vector<std::u16string>& words) {
    const std::string wait = Localized(kWaitKey);
    for (const std::u16string& word : words) {
        auto it = definitions.find(word);
        // An entry is replaced only while it still holds the waiting text, so a definition that
        // has already come in survives. A late answer may still overwrite the not-found text.
        if (it != definitions.end() && it->second == wait) it->second = Localized(kNotFoundKey);
    }
    UpdateCurrentDefinition();
}

Engine::Routine DictionaryScreenManager::GiveUpWaitingAfterTimeout(Engine::Ref<DictionaryScreenManager> self,
                                                                   std::vector<std::u16string> words) {
    // Counted in real time, so a slowed or paused game clock does not stretch the limit. Nothing
    // cancels this wait when the answers arrive; GiveUpWaiting then finds no waiting text and
    // leaves the entries alone.
    co_await Engine::WaitForSecondsRealtime{kMeaningTimeoutSeconds};
    if (DictionaryScreenManager* screen = self.Get()) screen->GiveUpWaiting(words);
}

Engine::Task<void> DictionaryScreenManager::RequestMeaningAsync(Engine::Ref<DictionaryScreenManager> self,
                                                                std::u16string word) {
    Engine::Task<std::optional<TarvoWordMeaningsProviderResponse>> request =
        Lexora::DictionaryManager::GetMeaningsOfAWordAsync(word);
    std::optional<TarvoWordMeaningsProviderResponse> answer = co_await request;
    Engine::Log::Info(kSingleAnswerLog + ToUtf8(word) + ":" + WordMeaningsJson::ToJson(answer));
    // The map and the texts are changed inside this action, which goes to ThreadDispatcher, and
    // not directly in the continuation of the request. The screen is looked up when the action
    // runs, since it may be gone by then.
    std::function<void()> apply = [self, word, answer] {
        DictionaryScreenManager* screen = self.Get();
        if (!screen) return;
        if (answer && answer->Succes) {

            // A successful answer without a word changes no entry; GiveUpWaitingAfterTimeout then
            // settles the one that is waiting.
            if (answer->Word) screen->definitions[*answer->Word] = StylizeDefinition(*answer);
        } else {
            screen->definitions[word] = Localized(kNotFoundKey);
        }
        screen->UpdateCurrentDefinition();
    };
    Tarvo::Utilities::ThreadDispatcher::AddAction(std::move(apply));
}

// Builds the whole screen in code and returns its root. The root stays inactive until every
// reference is set, because Awake reads the canvas group and binds the buttons.
Engine::GameObject* CreateDictionaryScreen(Engine::GameObject* parent) {
    using Engine::GameObject;
    using Engine::RectTransform;
    using Engine::Vector2;
    // The cast holds because the objects passed in are created with a RectTransform.
    auto rect = [](GameObject* object) { return static_cast<RectTransform*>(object->transform()); };
    auto make = [&rect](const char* name, GameObject* under, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                        Vector2 position) {
        GameObject* object = GameObject::CreateWith<RectTransform>(name, under);
        rect(object)->SetAnchors(anchorMin, anchorMax);
        // The size is added to the span of the anchors. Where both anchors are one point it is the
        // full size; where they are stretched it is a difference from the parent.
        rect(object)->SetSizeDelta(size);
        rect(object)->SetAnchoredPosition(position);
        return object;
    };
    auto label = [&make](const char* name, GameObject* under, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                         Vector2 position, float fontSize, Engine::TextAlignment alignment) {
        GameObject* object = make(name, under, anchorMin, anchorMax, size, position);
        auto* text = object->AddComponent<Engine::Text>();
        text->fontSize = fontSize;
        text->alignment = alignment;
        text->color = {0.13f, 0.16f, 0.24f, 1};
        return text;
    };
    auto button = [&make, &label](const char* name, GameObject* under, Vector2 anchor, Vector2 position,
                                  const char* caption) {
        GameObject* object = make(name, under, anchor, anchor, {120, 120}, position);
        object->AddComponent<Engine::Image>()->color = {0.98f, 0.76f, 0.22f, 1};
        auto* b = object->AddComponent<Engine::Button>();
        Engine::Text* text =
            label("Caption", object, {0, 0}, {1, 1}, {0, 0}, {0, 0}, 64, Engine::TextAlignment::MiddleCenter);
        // Escaped because the caption "<" could otherwise be read as the start of a markup tag.
        text->SetText(Engine::RichText::Escape(caption));
        return b;
    };

    GameObject* root = GameObject::Create("DictionaryScreenManager", parent, false);
    auto* screen = root->AddComponent<DictionaryScreenManager>();

    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("DictionaryCanvas", root);
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = GameConstants::ShopOrder;
    auto* scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Laid out for a portrait screen of 1080 by 1920; the match value of 0.5 weighs width and
    // height equally when scaling to other shapes.
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    auto* group = canvasObject->AddComponent<Engine::CanvasGroup>();

    // Covers the whole canvas, dims what lies behind it and closes the screen when pressed.
    GameObject* outer = make("OuterClose", canvasObject, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    outer->AddComponent<Engine::Image>()->color = {0, 0, 0, 0.6f};
    auto* outerButton = outer->AddComponent<Engine::Button>();

    GameObject* panel = make("InnerPanel", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {920, 1200}, {0, 0});
    panel->AddComponent<Engine::Image>()->color = {0.97f, 0.95f, 0.90f, 1};
    // In the panel of 920 by 1200 the heading becomes 840 by 140 and the definition 820 by 780.
    Engine::Text* word =
        label("Word", panel, {0, 1}, {1, 1}, {-80, 140}, {0, -110}, 72, Engine::TextAlignment::MiddleCenter);
    Engine::Text* definition =
        label("Definition", panel, {0, 0}, {1, 1}, {-100, -420}, {0, -20}, 44, Engine::TextAlignment::UpperLeft);
    auto* close = button("Close", panel, {1, 1}, {-60, -60}, "X");
    auto* left = button("Left", panel, {0, 0}, {90, 90}, "<");
    auto* right = button("Right", panel, {1, 0}, {-90, 90}, ">");

    GameObject* dots = make("Dots", panel, {0.5f, 0}, {0.5f, 0}, {600, 40}, {0, 90});
    auto* layout = dots->AddComponent<Engine::HorizontalLayoutGroup>();
    // A dot is 28 wide, so n dots need 44n - 16. Five take 204 of the 600 available, and fourteen
    // fill it exactly.
    layout->spacing = 16;
    layout->childAlignment = Engine::TextAnchor::MiddleCenter;
    // The layout places the dots but leaves their size alone, so they keep the size copied from
    // the template.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    // Lies beside the dots container and not in it, so clearing the container in InitMenu1 does
    // not delete the template. It stays inactive, as it serves only as a model.
    GameObject* dotModel = make("DotTemplate", panel, {0.5f, 0}, {0.5f, 0}, {28, 28}, {0, 0});
    auto* dotImage = dotModel->AddComponent<Engine::Image>();
    dotImage->color = {0.13f, 0.16f, 0.24f, 1};
    dotModel->SetActive(false);

    screen->canvasGroup = Engine::Ref<Engine::CanvasGroup>(group);
    screen->innerPanel = Engine::Ref<RectTransform>(rect(panel));
    screen->closeButton = Engine::Ref<Engine::Button>(close);
    screen->outerCloseButton = Engine::Ref<Engine::Button>(outerButton);
    screen->wordText = Engine::Ref<Engine::Text>(word);
    screen->definitionText = Engine::Ref<Engine::Text>(definition);
    screen->leftButton = Engine::Ref<Engine::Button>(left);
    screen->rightButton = Engine::Ref<Engine::Button>(right);
    screen->dotsContainer = Engine::Ref<RectTransform>(rect(dots));
    screen->dotTemplate = Engine::Ref<Engine::Image>(dotImage);
    screen->uiSlideInSound = kSlideSound;
    screen->uiSlideOutSound = kSlideSound;
    // Hidden until opened.
    group->alpha = 0;
    rect(panel)->SetAnchoredPosition({0, static_cast<float>(Engine::Screen::Height())});
    // The component sits on the root, above the canvas, so the screen can wake and run its
    // routines while the canvas is switched off.
    canvasObject->SetActive(false);
    // Awake may run from here on, with every reference in place and the canvas order already set
    // for it to remember.
    root->SetActive(true);
    return root;
}

}  // namespace ScreenManager
