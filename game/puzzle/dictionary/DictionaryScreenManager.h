#pragma once
// The dictionary screen: the meanings of a list of words, one word at a time, with left and
// right arrows and a row of page dots. It slides in from the top over gameplay or the level
// end; while it is open the grid ignores taps and the plate ignores swipes. Every word first
// shows the waiting text; the meanings of all the words are asked for in one request, the
// answers fill in as they come, the words that answer did not cover are asked for one by one,
// and a word without meaning shows the not-found text.
//
// A single-instance manager with a canvas of its own (not a popup of the screen framework): it
// puts its close action on the navigation back stack (UIManager) under the dictionary screen's
// id. The
// words, the definitions and the texts around them are escaped before they go into rich text,
// so a definition from the server shows exactly as written.

#include "engine/async/Task.h"
#include "engine/core/Delegate.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/core/util/OpenExtraWordLinks.h"
#include "game/puzzle/dictionary/TarvoWordMeaningsProviderResponse.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ScreenManager {

class DictionaryScreenManager : public SingletonBehaviour<DictionaryScreenManager>, public Util::IExtraWordDictionary {
public:
    static constexpr const char* kCloseActionName = "CloseScreen";
    static constexpr const char* kWaitKey = "wait";
    static constexpr const char* kNotFoundKey = "not_found";
    static constexpr float kFadedDotAlphaAfterOpening = 0.3f;
    static constexpr float kFadedDotAlphaAfterPaging = 0.35f;
    static constexpr float kOpeningWait = 0.01f;
    // How long a word may show the waiting text before it reads as not found.
    static constexpr float kMeaningTimeoutSeconds = 10.0f;

    static constexpr const char* kRequestLog = "RequestMeaningsAsync:";
    static constexpr const char* kMultiAnswerLog = "Sonuc dondu multi:";
    static constexpr const char* kNoMeaningWordsLog = "noMeaningWords:";
    static constexpr const char* kHandlingLog = "Handling no means words";
    static constexpr const char* kHandlingWordLog = "Handling no means word:";
    static constexpr const char* kSingleAnswerLog = "Sonuc dondu ";

    // Set when the screen is built (CreateDictionaryScreen).
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Canvas> canvas;
    int32_t canvasSortingOrder = 0;
    Engine::Ref<Engine::RectTransform> innerPanel;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> outerCloseButton;
    Engine::Ref<Engine::Text> wordText;
    Engine::Ref<Engine::Text> definitionText;
    Engine::Ref<Engine::Button> leftButton;
    Engine::Ref<Engine::Button> rightButton;
    Engine::Ref<Engine::RectTransform> dotsContainer;
    Engine::Ref<Engine::Image> dotTemplate;
    // Resource paths of the two sounds; empty plays nothing.
    std::string uiSlideInSound;
    std::string uiSlideOutSound;

    // The words shown, in sorted order.
    std::vector<std::u16string> definitionWords;
    // Word to its display text (rich text).
    std::map<std::u16string, std::string> definitions;
    std::vector<Engine::Ref<Engine::Image>> dots;
    std::optional<std::u16string> currentDefinitionWord;

    // Opens the screen on the words (sorted by the game language's order), unless the current
    // language has no meanings or the list is empty.
    void OpenScreen(std::vector<std::u16string> words);
    // Closes it: the close buttons and the back stack run this.
    void CloseScreen();
    void OnClickLeftButton();
    void OnClickRightButton();
    // Shows the current word and its display text.
    void UpdateCurrentDefinition();
    // The definitions of an answer as numbered lines: "<b>1.</b> text\n" each.
    static std::string StylizeDefinition(const TarvoWordMeaningsProviderResponse& response);
    void HideScreen();
    void ShowScreen();
    // The arrows, the dots and the board lock of an opening, without texts or requests.
    void InitMenu1();
    // Shows the current word and returns its meanings from the legacy dictionary, styled.
    std::string StylizedDefinitionAsync();

    // Whether the screen is open (or opening).
    bool IsOpen() const { return open_; }

    // The word links of the extra-word list open the screen through this.
    bool HasMeaningProvider() const override;
    void OpenDictionaryScreen(std::vector<std::u16string> words) override { OpenScreen(std::move(words)); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static Engine::Routine HideAtStart(Engine::Ref<DictionaryScreenManager> self);
    // The words of `words` that still wait for their meaning show the not-found text.
    void GiveUpWaiting(const std::vector<std::u16string>& words);
    static Engine::Routine GiveUpWaitingAfterTimeout(Engine::Ref<DictionaryScreenManager> self,
                                                     std::vector<std::u16string> words);
    static Engine::Routine OpeningRoutine(Engine::Ref<DictionaryScreenManager> self);
    static Engine::Routine ClosingRoutine(Engine::Ref<DictionaryScreenManager> self);
    static Engine::Task<void> RequestMeaningsAsync(Engine::Ref<DictionaryScreenManager> self,
                                                   std::vector<std::u16string> words);
    static Engine::Task<void> RequestMeaningAsync(Engine::Ref<DictionaryScreenManager> self, std::u16string word);

    // The back entry: built anew to remove it, equal to the one pushed.
    Manager::BackAction CloseAction() {
        return Manager::BackAction::Bind(this, &DictionaryScreenManager::CloseScreen, kCloseActionName);
    }
    // GridSystem.DisableClick and PlateSystem.BlockPlate, or the reverse pair; nothing for a
    // board that is not there.
    void LockBoard(bool locked);
    // The board while the screen is up.
    Manager::InputHold boardHold_{"dictionary screen"};
    void InitMenu();
    void InitDefinitions();
    void HandleNoMeaningsWord(const std::vector<std::u16string>& words);
    void ShowDot(size_t index, float alpha, bool animate);
    void ShowArrows(size_t index);
    void StopTweens();
    void PlaySound(const std::string& clip) const;
    static std::string Localized(const char* key);

    Engine::Coroutine opening_;
    bool open_ = false;
};

// Builds the screen's objects (canvas, panel, texts, arrows, dots, close buttons) under
// `parent` and returns the object carrying the manager; it starts hidden.
Engine::GameObject* CreateDictionaryScreen(Engine::GameObject* parent = nullptr);

}  // namespace ScreenManager
