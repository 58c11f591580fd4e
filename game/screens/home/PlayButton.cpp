/*
 * Rebuilds the button's label, click handler and hard look on each Show, then plays them in as a
 * chain of tweens: scale, border fade, label rise. SetPlayButton puts everything at the state the
 * tweens start from, and `hard_` decides after the scale-in whether the chain goes on. The
 * callbacks hold a Ref and stop when the button is gone.
 */
#include "game/screens/home/PlayButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/board/level/GameManager.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/puzzle/model/PuzzleMetaData.h"

namespace Booster {

void PlayButton::SetPlayButton() {
    transform()->localScale = {0, 0, 1};
    EnableButton(true);
    GameDataController* data = GameDataController::instance().Get();
    // Seven completed levels give "Level 8"; without a data controller it is level 1. The number
    // is captured here, so it changes only with the next SetPlayButton.
    const int next = (data ? data->HighestPuzzleIndex : 0) + 1;
    LocalizedText::Bind(playButtonText.Get(), kLevelKey,
                        [next](const std::string& word) { return word + " " + std::to_string(next); });

    if (Engine::Button* b = playButton.Get()) {
        // Show comes through here each time; without the clearing, one click would run the handler
        // once per earlier show. Listeners added elsewhere go too.
        b->onClick.RemoveAllListeners();
        Engine::Ref<PlayButton> self(this);
        b->onClick.AddListener(Engine::Action::Named(this, "OnClickPlayButton", [self] {
            // A further tap while the level is open must not open it again.
            if (Manager::GameManager* game = Manager::GameManager::instance().Get(); game && !game->IsLevelOpen())
                game->OpenGamePlayAndStartGamePlayButton();
            if (PlayButton* button = self.Get()) button->EnableHardLevel(false);
        }));
    }
    if (Engine::Text* soon = comingSoonText.Get()) soon->gameObject()->SetActive(false);
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    hard_ = holder && holder->IsPuzzleHard(false);
    if (hard_) {
        // Only the starting values are set here; Show's callbacks activate the border and label
        // later.
        if (Engine::Image* border = redBorder.Get()) border->color.a = 0;
        if (Engine::RectTransform* label = hardTextBg.Get()) label->SetAnchoredPosition({0, 0});
    } else {
        EnableHardLevel(false);
    }
}

void PlayButton::Show() {
    SetPlayButton();
    Engine::TweenManager::Kill(transform());
    Engine::Ref<PlayButton> self(this);
    gameObject()->SetActive(true);
    Engine::TweenScale(transform(), 1.f, kScaleInSeconds).SetEase(Engine::Ease::OutBack).OnComplete([self] {
        PlayButton* button = self.Get();
        if (!button || !button->hard_) return;
        Engine::Image* border = button->redBorder.Get();
        if (!border) return;
        border->gameObject()->SetActive(true);
        if (Engine::GameObject* sparkle = button->uiParticle.Get()) sparkle->SetActive(true);
        // On a hard level the border fades in from 0.3 to 0.55 seconds, then the label rises 66
        // units until 0.85.
        Engine::TweenFade(border, 1, kBorderFadeSeconds).OnComplete([self] {
            PlayButton* b = self.Get();
            Engine::RectTransform* label = b ? b->hardTextBg.Get() : nullptr;
            if (!label) return;
            label->gameObject()->SetActive(true);
            label->SetAnchoredPosition({0, 0});
            (void)Engine::TweenAnchorPosY(label, kLabelRise, kScaleInSeconds);
        });
    });
}

// Only scales to zero and leaves the object active. Killing a Show that is still scaling also
// keeps its hard look from starting.
void PlayButton::Hide() {
    Engine::TweenManager::Kill(transform());
    Engine::TweenScale(transform(), 0.f, 0.2f).SetEase(Engine::Ease::InBack);
}

void PlayButton::EnableButton(bool enabled) {
    if (Engine::Button* b = playButton.Get()) b->SetInteractable(enabled);
}

void PlayButton::EnableHardLevel(bool enabled) {
    if (Engine::Image* border = redBorder.Get()) border->gameObject()->SetActive(enabled);
    if (Engine::RectTransform* label = hardTextBg.Get()) label->gameObject()->SetActive(enabled);
    // Enabling leaves the sparkle alone, since Show turns it on itself; disabling takes away all
    // three parts.
    if (!enabled)
        if (Engine::GameObject* sparkle = uiParticle.Get()) sparkle->SetActive(false);
}

}  // namespace Booster
