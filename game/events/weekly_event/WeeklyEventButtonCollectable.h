#pragma once
// The weekly event's flying pieces and its level-end icon.
//
// WeeklyEventButtonCollectable is one of the pieces kept, hidden, beside the weekly button:
// the event buttons' collectable that also wears the week's theme while it is active.
//
// WeeklyLevelEndMovingCollectableController is a single icon a level-end layout can fly to a
// destination: it fades in, flies along an arc while taking the destination's size and fades
// out just before it lands, and the destination then pops.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/events/common/EventButtonCollectable.h"

#include <string>

namespace WeeklyEvent {

struct WeeklyEventThemeSO;

class WeeklyEventButtonCollectable : public LiveEvents::EventButtonCollectable {
public:
    // The picture becomes the theme's collectable.
    void HandleTheme(const WeeklyEventThemeSO& theme);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::EventToken themeToken_;
};

class WeeklyLevelEndMovingCollectableController : public Engine::Behaviour {
public:
    static constexpr const char* kInitLog = "init";
    static constexpr float kFadeInSeconds = 0.1f;
    static constexpr float kFadeOutSeconds = 0.3f;
    static constexpr float kLandPopSeconds = 0.1f;

    Engine::Ref<Engine::Image> iconImage;            // its own image
    Engine::Ref<Engine::RectTransform> rectTransform;  // its own rectangle
    Engine::Vector2 initSizeDelta{};                 // its size when made
    float movingDuration = 0.6f;
    std::string appearClip = "UI_Swipe";
    std::string coinClip = "UI_Collect";
    Engine::Ref<Engine::RectTransform> DestinationRectransform;

    // Back at its place: scale 1, its first size, anchored at (0, 0), invisible.
    void Init();
    // After `initialDelay` seconds: appear, fly to the destination, land.
    Engine::Sequence ShowAndMove(float initialDelay);
    const Engine::Sequence& CurrentSequence() const { return sequence_; }

protected:
    void Awake() override;

private:
    Engine::Sequence sequence_;
};

}  // namespace WeeklyEvent
