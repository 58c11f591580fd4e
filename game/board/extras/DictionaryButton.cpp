/*
 * Slides the dictionary button in and out of view and hands the level's found words to the
 * dictionary screen. Awake parks it at the hidden height and leaves it unclickable; Show lets it
 * in only when its conditions hold and makes it clickable once the slide has ended, and Hide
 * undoes both. The words are gathered afresh at the moment of a tap. The button in use is kept in
 * a static slot that Awake fills and OnDestroy clears.
 */
#include "game/board/extras/DictionaryButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/extras/ExtraWordButton.h"
#include "game/board/extras/ExtrasServices.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/puzzle/dictionary/DictionaryManager.h"
#include "game/puzzle/dictionary/DictionaryScreenManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/telemetry/analytics/FirebaseEventController.h"
#include "game/telemetry/analytics/FirebaseEventKeys.h"

#include <algorithm>

namespace Booster {
namespace {

Engine::WorldLocal<Engine::Ref<DictionaryButton>> s_current;

// Extra words do not count here: when the jar restores its words and calls Show(), the button
// still stays away until a grid word is found.
bool AnyGridWordFound() {
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    if (!holder || !holder->currentPuzzle) return false;
    const auto& words = holder->currentPuzzle->puzzleWords;
    return std::any_of(words.begin(), words.end(), [](const PuzzleWord& w) { return w.isFound; });
}

}  // namespace

DictionaryButton* DictionaryButton::Current() { return s_current->Get(); }

// With CAT found, DOG still hidden and ACT in the jar, the result is CAT, ACT. A missing puzzle or
// jar just adds nothing.
std::vector<std::u16string> DictionaryButton::WordsForDictionary() {
    std::vector<std::u16string> words;
    if (PuzzleMetaData* holder = PuzzleMetaData::instance().Get(); holder && holder->currentPuzzle) {
        for (const PuzzleWord& w : holder->currentPuzzle->puzzleWords) {
            if (w.isFound) words.push_back(w.word);
        }
    }
    if (ExtraWordButton* jar = ExtraWordButton::instance().Get()) {
        words.insert(words.end(), jar->extraWords.begin(), jar->extraWords.end());
    }
    return words;
}

std::optional<std::string> DictionaryButton::TapEventFor(Manager::MenuType activeMenu) {
    if (activeMenu == Manager::MenuType::Gameplay) return std::string("c_dictionary_ingame");
    if (activeMenu == Manager::MenuType::LevelEnd) return std::string("c_dictionary_levelend");
    return std::nullopt;
}

void DictionaryButton::Awake() {
    *s_current = Engine::Ref<DictionaryButton>(this);
    if (!button) button = Engine::Ref<Engine::Button>(GetComponent<Engine::Button>());
    // The cast gives null when the object has no RectTransform; Show and Hide then return without
    // doing anything.
    if (!rectTransform) rectTransform = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(transform()));
    if (Engine::RectTransform* rect = rectTransform.Get()) {
        Engine::TweenAnchorPosY(rect, hidePositionY, 0.01f);
    }
    if (Engine::Button* b = button.Get()) {
        // Stays off until the slide started by Show() completes, so IsClickable() is false while
        // the button is parked or first coming in.
        b->SetInteractable(false);
        b->onClick.AddListener(Engine::Action::Bind(this, &DictionaryButton::OnClick));
    }
}

void DictionaryButton::Start() {
    // Read once; until this runs the header's default applies.
    TutorialIndex = Lexora::FirebaseRemoteConfigController::dictionary_tutorial_show_level().Value();
}

void DictionaryButton::OnDestroy() {
    // Another button's Awake may have taken the slot by now, and its entry must stay.
    if (s_current->Get() == this) *s_current = {};
}

bool DictionaryButton::IsClickable() const {
    const Engine::Button* b = button.Get();
    return b && b->Interactable();
}

void DictionaryButton::Show() {
    // Both checks come before the kill below, so a refused Show() leaves a running slide alone.
    if (!Lexora::DictionaryManager::HasMeaningProvider()) return;
    if (!AnyGridWordFound()) return;
    Engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    Engine::TweenManager::Kill(rect);
    // The completion runs after the slide, when the button may be gone, so it holds a Ref and not
    // a bare pointer.
    Engine::Ref<DictionaryButton> self(this);
    Engine::TweenAnchorPosY(rect, showPositionY, GameConstants::AnimTime_500_ms).OnComplete([self] {
        DictionaryButton* me = self.Get();
        if (!me) return;
        if (Engine::Button* b = me->button.Get()) b->SetInteractable(true);
        const int completed = GameDataController::CompletedLevels();
        // With TutorialIndex at 5, four completed levels stop here and five go on, provided the
        // stored flag is still 0.
        if (completed < me->TutorialIndex || Engine::PlayerPrefs::GetInt(FREE_BOOSTER_TUTORIAL_SHOWED_PREF_KEY, 0) != 0) return;
        Engine::PlayerPrefs::SetInt(FREE_BOOSTER_TUTORIAL_SHOWED_PREF_KEY, 1);
        if (const auto& tutorial = Board::ExtrasServices::Services().openTutorialForDictionary) {
            std::string text = kTutorialTextKey;
            if (auto texts = Manager::LocalizationManager::instance()) text = texts->GetLocalizedValue(kTutorialTextKey);
            tutorial(text, 0);
        }
    });
}

void DictionaryButton::Hide() {
    Engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    Engine::TweenManager::Kill(rect);
    // Taps are cut off before the slide out begins, whereas Show() allows them only after its
    // slide.
    if (Engine::Button* b = button.Get()) b->SetInteractable(false);
    Engine::TweenAnchorPosY(rect, hidePositionY, GameConstants::AnimTime_500_ms);
}

void DictionaryButton::OnClick() {
    if (!Lexora::DictionaryManager::HasMeaningProvider()) return;
    // Without a UI manager the menu counts as MainMenu, for which TapEventFor gives no event.
    Manager::MenuType active = Manager::MenuType::MainMenu;
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) active = ui->ActiveMenu();
    std::vector<std::u16string> words = WordsForDictionary();
    // An empty list opens no screen, yet the tap is still reported below. The list is moved away
    // here, so it must not be read afterwards.
    if (!words.empty()) {
        if (auto* screen = ScreenManager::DictionaryScreenManager::instance().Get()) screen->OpenScreen(std::move(words));
    }
    if (std::optional<std::string> event = TapEventFor(active)) FirebaseEventController::SendFirebaseEvent(*event);
}

}  // namespace Booster
