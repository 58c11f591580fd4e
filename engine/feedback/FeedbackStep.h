#pragma once
// One labelled step of a feedback player: something that happens at a time after the player
// starts (and, for steps that animate, over a duration). A feature finds a step by its label
// and type, changes its target or values, and plays the player again; a step reads its
// fields when the player starts, so changes between plays take effect at the next play.
// Steps without a target when they are due do nothing (and say so once).

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <string>

namespace Engine {

class FeedbackPlayer;

class FeedbackStep {
public:
    virtual ~FeedbackStep() = default;

    std::string label;
    float startTime = 0;  // seconds after the player starts
    float duration = 0;   // seconds it animates (0: at once)
    Ease ease = Ease::OutQuad;
    bool enabled = true;

    // What kind of step it is, for logs ("SetText", "Move", ...).
    virtual const char* Kind() const = 0;
    // Lays the step out on the player's timeline.
    virtual void Schedule(Sequence& timeline, FeedbackPlayer& player) = 0;
    // Called when the player is initialised; steps that keep state reset it here.
    virtual void Initialize(FeedbackPlayer& player) { (void)player; }

protected:
    // Logs a missing target once per step.
    void ReportMissingTarget(const FeedbackPlayer& player);
    // A callback at the step's time that does nothing once the player is gone.
    void AtStart(Sequence& timeline, FeedbackPlayer& player, std::function<void()> action);
    // A tween on the timeline at the step's time, eased with the step's ease.
    void Place(Sequence& timeline, Tween tween) const;

private:
    bool reportedMissing_ = false;
};

}  // namespace Engine
