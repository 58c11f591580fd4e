/*
 * Fills the open two-page spread, reveals its button and plays the page turn, while the screen
 * singleton runs the show around it. SetPages comes first: it reads the completed level from the
 * in-memory counter, writes texts and pictures, and resets what the previous turn left changed.
 * ShowNextSectionButton then makes the button tappable, and its click reloads the counter and
 * either turns the page or leaves for the home screen. Singletons and references are checked for
 * null, so a missing one skips its step or falls back to a default.
 */
#include "game/screens/level_end/TransitionTravelBookController.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/board/level/GameManager.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/media/RemoteBackgroundDownloadManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/screens/level_end/SectionTransitionScreenManager.h"

namespace ScreenManager {
namespace {

constexpr float kMarkSlide = 0.3f;
constexpr float kPageTurn = 0.4f;
// Counted from the start of the turn sequence, not from the step before it: with the mark present
// the page folds from 0.3 to 0.7 s, and the shine runs from 0.35 to 1.35 s.
constexpr float kSecondShineDelay = 0.35f;
constexpr float kShine = 1.0f;
constexpr float kButtonIn = 0.3f;
constexpr const char* kPageTurnSound = "Sounds/SFX_UI_Seri5_Bar_Fill";

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

// Takes a 0-based index; a negative one, or one at or past the end such as 6 in a list of 6, gives
// an empty string.
std::string Nth(const std::vector<std::string>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : std::string();
}

// The game's own picture of a section of the first city, else none.
std::string OwnPicture(int cityIndex, int sectionInCity) {
    if (cityIndex != 0) return {};
    return Lexora::RemoteBackgroundDownloadManager::PackagedBackgroundSprite(sectionInCity);
}

}  // namespace

void TransitionTravelBookController::Start() {
    if (Engine::Button* next = FirstCityNextSectionButton.Get()) {
        // Bound here and not in SetPages, so filling the pages again does not stack up listeners
        // and one tap runs one turn.
        next->onClick.AddListener(
            Engine::Action::Bind(this, &TransitionTravelBookController::OnClickFirstCityNextSectionButton));
    }
}

void TransitionTravelBookController::SetPages() {
    GameDataController* data = GameDataController::instance().Get();
    Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
    SectionTransitionScreenManager* screen = SectionTransitionScreenManager::instance().Get();
    const int city = data ? data->GetCityIndex() : 0;
    const int section = data ? data->GetLastCitySectionIndex() : 0;
    const SectionTransitionScreenManager::NextCover next = SectionTransitionScreenManager::NextCoverOf(city, section);
    // NextCoverOf takes 0-based indices but answers 1-based, while the name lists and OwnPicture
    // count from 0, so both numbers are lowered by one.
    const int nextCity = next.cityNumber - 1;
    const int nextSection = next.sectionNumber - 1;

    SetText(firstCityName, texts ? texts->GetCityName(city) : std::string());
    SetText(firstSectionName, texts ? Nth(texts->GetSectionNames(city), section) : std::string());
    SetText(secondCityName, texts ? texts->GetCityName(nextCity) : std::string());
    SetText(secondSectionName, texts ? Nth(texts->GetSectionNames(nextCity), nextSection) : std::string());
    SetText(descriptionText, std::string());
    SetText(nextSectionButtonText, texts ? texts->GetLocalizedValue(kNextSectionKey) : std::string(kNextSectionKey));
    if (Engine::Image* first = FirstCitySectionBackgroundImage.Get()) {
        // The completed section's picture is the background the player has just played on.
        Manager::GameManager* game = Manager::GameManager::instance().Get();
        Engine::SpriteRenderer* background = game ? game->gameplaySpriteRenderer.Get() : nullptr;
        std::string own = OwnPicture(city, section);
        // The gameplay background wins when it has a sprite name; otherwise the packaged picture
        // is used, which is an empty name outside the first city.
        first->sprite = background && !background->sprite.empty() ? background->sprite : own;
    }
    if (Engine::Image* second = SecondCitySectionBackgroundImage.Get()) {
        // The fetch runs on its own and may not have ended or may have failed, so both a missing
        // and an empty name fall back to the packaged picture.
        const bool fetched = screen && screen->SecondPageSectionCoverSprite && !screen->SecondPageSectionCoverSprite->empty();
        second->sprite = fetched ? *screen->SecondPageSectionCoverSprite : OwnPicture(nextCity, nextSection);
    }
    for (const Engine::Ref<Engine::Image>* shine : {&firstPageShine, &secondPageShine}) {
        if (Engine::Image* s = shine->Get()) s->fillAmount = 0;
    }
    // The page turn squeezes this page to zero width; without the reset the first page would stay
    // folded at the next transition.
    if (Engine::RectTransform* page = firstPage.Get()) page->localScale = {1, 1, 1};
    if (Engine::Button* button = FirstCityNextSectionButton.Get()) button->gameObject()->SetActive(false);
    if (screen) {
        // Indices run from 0 to 5 in a city of six sections: after section 4 the next one is in
        // the same city, after section 5 the show is the one for a new city.
        screen->SetShowFeedback(section < 5);
        std::vector<std::string> descriptions = texts ? texts->GetSectionDescriptions(city) : std::vector<std::string>{};
        screen->SetDescriptionText(Nth(descriptions, section));
    }
}

void TransitionTravelBookController::ShowNextSectionButton() {
    Engine::Button* button = FirstCityNextSectionButton.Get();
    if (!button) return;
    button->gameObject()->SetActive(true);
    // Undoes both switches the click handler turned off, since the same button serves every
    // transition.
    button->SetInteractable(true);
    button->transform()->localScale = {0, 0, 0};
    Engine::TweenScale(button->transform(), 1.0f, kButtonIn).SetEase(Engine::Ease::OutBack).SetLink(button);
}

bool TransitionTravelBookController::IsNextSectionButtonShown() const {
    const Engine::Button* button = FirstCityNextSectionButton.Get();
    // True as soon as the button is active, even while it is still growing from zero scale.
    return button && button->gameObject()->ActiveInHierarchy() && button->Interactable();
}

void TransitionTravelBookController::OnClickFirstCityNextSectionButton() {
    Engine::Button* button = FirstCityNextSectionButton.Get();
    if (button) {
        // Switching the button off before anything else makes a second click return here, so the
        // turn and the cover animation start once.
        if (!button->Interactable()) return;
        button->SetInteractable(false);
        button->gameObject()->SetActive(false);
    }
    GameDataController* data = GameDataController::instance().Get();
    // Must run before HighestPuzzleIndex is read below, or the check for remaining levels would
    // use the old counter.
    if (data) data->SetHighestPuzzleIndex();
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    SectionTransitionScreenManager* screen = SectionTransitionScreenManager::instance().Get();
    const int highest = data ? data->HighestPuzzleIndex : 0;
    // With an AllPuzzleCount of 100, a counter of 99 turns the page and 100 goes home. Without the
    // metadata object the page turns.
    if (holder && highest >= holder->AllPuzzleCount) {
        // No counted level is left: back to the home screen.
        if (screen) screen->HideScreen();
        if (data) data->SetScore();
        if (const auto& home = Manager::GameManager::Hooks().openMainScreen) home();
        return;
    }
    // Stops a turn still held from an earlier click before the member is replaced.
    turn_.Kill();
    turn_ = Engine::Sequence::Create();
    if (Engine::RectTransform* mark = sectionCompletedMark.Get())
        turn_.Append(Engine::TweenAnchorPos(mark, {0, 0}, kMarkSlide));
    turn_.AppendCallback([] { Engine::AudioEngine::Instance().PlayOneShot(kPageTurnSound, 1); });
    if (Engine::RectTransform* page = firstPage.Get()) turn_.Append(Engine::TweenScaleX(page, 0, kPageTurn).SetEase(Engine::Ease::InSine));
    if (Engine::Image* shine = secondPageShine.Get())
        turn_.Insert(kSecondShineDelay, Engine::TweenFillAmount(shine, 1, kShine).SetEase(Engine::Ease::InCubic));
    turn_.SetLink(this);
    // Called at once, not at the end of the sequence, so the picture's return is started together
    // with the page turn.
    if (screen) screen->AnimateSectionCoverImageBack(SecondCitySectionBackgroundImage.Get());
}

void TransitionTravelBookController::ShineFirstPage() {
    if (Engine::Image* shine = firstPageShine.Get()) {
        // Emptied first so that a repeated call sweeps from the start again.
        shine->fillAmount = 0;
        Engine::TweenFillAmount(shine, 1, kShine).SetEase(Engine::Ease::InCubic).SetLink(this);
    }
}

}  // namespace ScreenManager
