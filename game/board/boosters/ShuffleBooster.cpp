/*
 * Fades a button through its CanvasGroup and passes taps to the plate without any charge. Show and
 * Hide animate the alpha, and a finished fade in may open a tutorial that is shown once. Disable
 * and Enable set the alpha at once instead. All four write the same alpha, so each kills the
 * group's running tween first; otherwise an old fade would go on overwriting the new value.
 */
#include "game/board/boosters/ShuffleBooster.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/core/MaxEventsManager.h"
#include "game/board/boosters/BoosterButton.h"
#include "game/board/boosters/BoosterServices.h"
#include "game/board/boosters/CountedBooster.h"
#include "game/board/plate/PlateSystem.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameConstants.h"

namespace Booster {

void ShuffleBooster::Awake() {
    SingletonBehaviour::Awake();
    // References that are already set are kept; only missing ones are looked up on this object.
    if (!canvasGroup) canvasGroup = Engine::Ref<Engine::CanvasGroup>(gameObject()->GetComponent<Engine::CanvasGroup>());
    if (!button) button = Engine::Ref<Engine::Button>(gameObject()->GetComponent<Engine::Button>());
    showPosition = static_cast<Engine::RectTransform*>(transform())->AnchoredPosition().x;
    if (Engine::Button* b = button.Get()) b->onClick.AddListener(Engine::Action::Bind(this, &ShuffleBooster::OnClick));
}

void ShuffleBooster::Start() {
    TutorialIndex = Lexora::FirebaseRemoteConfigController::shuffle_booster_first_appear_level().Value();
    Hide();
}

void ShuffleBooster::Hide() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Engine::TweenManager::Kill(group);
    // Taps are cut off before the fade starts, so a button that is still partly visible no longer
    // reacts.
    if (Engine::Button* b = button.Get()) b->SetEnabled(false);
    Engine::TweenFade(group, 0, GameConstants::boosterShowAnimTime);
}

void ShuffleBooster::Show() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Engine::TweenManager::Kill(group);
    if (Engine::Button* b = button.Get()) b->SetEnabled(true);
    Engine::Ref<ShuffleBooster> self(this);
    Engine::TweenFade(group, 1, GameConstants::boosterShowAnimTime).OnComplete([self] {
        if (ShuffleBooster* s = self.Get()) s->AfterShown();
    });
}

void ShuffleBooster::AfterShown() {
    if (!TutorialDue(TutorialIndex, kTutorialKey)) return;
    // The flag is stored before the tutorial opens, so a later Show does not open it again.
    Engine::PlayerPrefs::SetInt(kTutorialKey, 1);
    if (const auto& open = BoosterServices::Services().openTutorialForShuffleButton) {
        open(static_cast<Engine::RectTransform*>(transform()), Localized(kTutorialTextKey), 0);
    }
}

void ShuffleBooster::OnClick() {
    if (PlateSystem* plate = PlateSystem::instance().Get()) plate->Shuffle();
    MaxEventsManager::UseProp();
}

void ShuffleBooster::Disable() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Engine::TweenManager::Kill(group);
    group->alpha = 0;
    // This switch is separate from the button's enabled state used by Show and Hide. Disable is
    // undone by Enable and Hide by Show; neither pair resets the other's switch.
    group->interactable = false;
}

void ShuffleBooster::Enable() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Engine::TweenManager::Kill(group);
    group->alpha = 1;
    group->interactable = true;
}

}  // namespace Booster
