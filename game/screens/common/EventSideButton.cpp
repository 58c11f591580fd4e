/*
 * Slides an event button along x and lets it react to the home and level-end button layer. Each
 * slide first kills the tween running under the rect's id, so the last one asked for wins.
 * ShowEventButton turns taps off and OnEnableEventButton turns them on again, so the second has to
 * follow the first.
 */
#include "game/screens/common/EventSideButton.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/home/ButtonsScreenManager.h"

namespace Screens {
namespace {

Engine::RectTransform* RectOf(Engine::Component* c) { return static_cast<Engine::RectTransform*>(c->transform()); }

}  // namespace

Engine::Sequence EventSideButton::ShowEventButton() {
    Engine::Sequence sequence = Engine::Sequence::Create();
    // A button sitting this level end out is left untouched: it keeps its place and its taps.
    if (!ShownAtLevelEnd()) return sequence;
    PrepareLevelEnd();
    if (Engine::Button* b = TapTarget()) b->SetInteractable(false);
    Engine::RectTransform* rect = RectOf(this);
    Engine::TweenManager::Kill(Engine::TweenId(rect));
    Engine::Tween comingIn = Engine::TweenAnchorPosX(rect, showX, kShowSeconds);
    if (easedComingIn) comingIn.SetEase(Engine::Ease::OutCubic);
    sequence.Append(comingIn);
    sequence.SetLink(this);
    return sequence;
}

void EventSideButton::OnEnableEventButton() {
    if (Engine::Button* b = TapTarget()) b->SetInteractable(true);
}

void EventSideButton::OnDisable() { tokens_.clear(); }

void EventSideButton::FollowButtonLayer() {
    using Layer = ScreenManager::ButtonsScreenManager;
    // The four tokens are added to the list without clearing it, so a second call before OnDisable
    // would run each handler twice. The handlers hold a Ref and skip a button that is gone.
    Engine::Ref<EventSideButton> self(this);
    tokens_.push_back(Layer::MainScreenButtonsShowed().Subscribe([self] {
        if (auto* b = self.Get()) b->OnHomeButtons(true);
    }));
    tokens_.push_back(Layer::MainScreenButtonsHided().Subscribe([self] {
        if (auto* b = self.Get()) b->OnHomeButtons(false);
    }));
    tokens_.push_back(Layer::LevelEndScreenButtonsHided().Subscribe([self] {
        if (auto* b = self.Get()) b->OnLevelEndButtons(false);
    }));
    tokens_.push_back(Layer::LevelEndScreenButtonsShowed().Subscribe([self] {
        if (auto* b = self.Get()) b->OnLevelEndButtons(true);
    }));
}

void EventSideButton::StartHidden() { RectOf(this)->SetAnchoredPosition({hideX, RectOf(this)->AnchoredPosition().y}); }

void EventSideButton::SlideTo(float x, float seconds) {
    Engine::RectTransform* rect = RectOf(this);
    Engine::TweenManager::Kill(Engine::TweenId(rect));
    Engine::TweenAnchorPosX(rect, x, seconds).SetEase(Engine::Ease::OutCubic).SetLink(this);
}

}  // namespace Screens
