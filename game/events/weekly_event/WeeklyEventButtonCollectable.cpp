/*
 * Dresses the weekly button's flying pieces in the current theme and builds the flight of the
 * level-end icon. The pieces follow ThemeSet only while enabled. For the icon, Awake stores its
 * references and first size, Init puts it back to that state, and ShowAndMove builds one sequence
 * of delay, sound, fade-in, flight and landing. Both methods kill the previous sequence first, so
 * two flights never drive the icon together.
 */
#include "game/events/weekly_event/WeeklyEventButtonCollectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/media/SoundManager.h"
#include "game/core/util/Helpers.h"
#include "game/events/weekly_event/WeeklyEventController.h"

namespace WeeklyEvent {

void WeeklyEventButtonCollectable::OnEnable() {
    themeToken_ = WeeklyEventController::ThemeSet().Subscribe([this](const WeeklyEventThemeSO& theme) { HandleTheme(theme); });
    // Catches up with a theme that was set while this piece was disabled and not subscribed.
    if (WeeklyEventController* controller = WeeklyEventController::instance().Get()) {
        if (controller->activeThemeSo) HandleTheme(*controller->activeThemeSo);
    }
}

void WeeklyEventButtonCollectable::OnDisable() { themeToken_.Reset(); }

void WeeklyEventButtonCollectable::HandleTheme(const WeeklyEventThemeSO& theme) {
    if (Engine::Image* picture = image.Get()) picture->sprite = theme.CollectableSprite;
}

void WeeklyLevelEndMovingCollectableController::Awake() {
    iconImage = gameObject()->GetComponent<Engine::Image>();
    rectTransform = gameObject()->GetComponent<Engine::RectTransform>();
    // The flight changes the size to the destination's, so the first size is kept here for Init to
    // restore.
    if (Engine::RectTransform* rect = rectTransform.Get()) initSizeDelta = rect->SizeDelta();
}

void WeeklyLevelEndMovingCollectableController::Init() {
    Engine::Log::Info(kInitLog);
    // Killed before the values below are reset, or a running flight would go on writing over them.
    if (sequence_) sequence_.Kill();
    sequence_ = {};
    if (Engine::RectTransform* rect = rectTransform.Get()) {
        rect->localScale = {1, 1, 1};
        rect->SetSizeDelta(initSizeDelta);
        rect->SetAnchoredPosition({0, 0});
    }
    if (Engine::Image* icon = iconImage.Get()) icon->color.a = 0;
}

Engine::Sequence WeeklyLevelEndMovingCollectableController::ShowAndMove(float initialDelay) {
    if (sequence_) sequence_.Kill();
    sequence_ = Engine::Sequence::Create();
    Engine::RectTransform* rect = rectTransform.Get();
    Engine::Image* icon = iconImage.Get();
    Engine::RectTransform* destination = DestinationRectransform.Get();
    sequence_.AppendInterval(initialDelay);
    // The callback captures a copy of the clip name and not `this`, so it needs nothing from this
    // object when it runs.
    const std::string appear = appearClip;
    sequence_.AppendCallback([appear] {
        if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx(appear);
    });
    if (icon) sequence_.Append(Engine::TweenFade(icon, 1, kFadeInSeconds));
    if (rect && destination) {
        // Taken after the fade-in was appended. With a delay of 0.5 and the default duration, the
        // flight runs from 0.6 to 1.2 seconds, and the fade-out is inserted at 1.1 and lasts until
        // 1.4.
        const float flightStart = sequence_.Duration();
        // The destination's position and size are read now, while the sequence is being built, not
        // when the flight begins.
        sequence_.Append(Util::Helpers::DoPathBezier(rect, destination->Position(), movingDuration).SetEase(Engine::Ease::Linear));
        sequence_.Join(Engine::TweenSizeDelta(rect, destination->SizeDelta(), movingDuration).SetEase(Engine::Ease::InSine));
        if (icon) sequence_.Insert(flightStart + movingDuration - 0.1f, Engine::TweenFade(icon, 0, kFadeOutSeconds));
    }
    Engine::Ref<Engine::RectTransform> target(destination);
    const std::string landing = coinClip;
    // Runs when the whole sequence ends, fade-out included. The destination is looked up again
    // because it may be gone by then.
    sequence_.OnComplete([target, landing] {
        if (Engine::RectTransform* t = target.Get()) (void)Engine::TweenScale(t, 1.0f, kLandPopSeconds);
        if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx(landing);
    });
    sequence_.SetLink(this);
    return sequence_;
}

}  // namespace WeeklyEvent
