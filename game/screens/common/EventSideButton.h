#pragma once
// What the race's, the weekly avatar event's and the piggy bank's buttons share. Each stands in
// home's side column and over the level end, and slides along x between its place in the
// column and one beside the screen. At a level end it comes in (ShowEventButton), shows what the
// level brought flying into it (the sequence each button builds) and takes taps again once the
// level end's animation has ended (OnEnableEventButton).

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace Screens {

class EventSideButton : public Engine::Behaviour {
public:
    static constexpr float kShowSeconds = 0.35f;
    static constexpr float kHideSeconds = 0.3f;

    // The button's anchored x in the column and out of the screen.
    float showX = 0;
    float hideX = 0;

    // The level end's coming in; an empty sequence when the button sits this level end out.
    Engine::Sequence ShowEventButton();
    // The level end's animation has ended (played through or cut short by its tap).
    virtual void OnEnableEventButton();

protected:
    void OnDisable() override;

    // The button a tap on which opens the feature.
    virtual Engine::Button* TapTarget() const = 0;
    // Whether this level end shows the button, and what the button sets before it comes in.
    virtual bool ShownAtLevelEnd() const = 0;
    virtual void PrepareLevelEnd() = 0;

    // Follows the button layer, until the button is disabled: home's buttons shown or hidden,
    // and the level end's. A button that follows it says what it does then.
    void FollowButtonLayer();
    virtual void OnHomeButtons(bool /*shown*/) {}
    virtual void OnLevelEndButtons(bool /*shown*/) {}

    // Puts the button beside the screen, where it starts.
    void StartHidden();
    void SlideIn() { SlideTo(showX, kShowSeconds); }
    void SlideOut() { SlideTo(hideX, kHideSeconds); }

    bool easedComingIn = true;  // whether the level end's coming in eases out
    Engine::Sequence levelEndSequence;
    std::vector<Engine::EventToken> tokens_;

private:
    void SlideTo(float x, float seconds);
};

}  // namespace Screens
