/*
 * Turns the player's steps into one tween sequence per play and keeps the handle to it. A play
 * stops the previous one, lets the enabled steps add their callbacks and tweens, pads the end and
 * hooks up completion. Restarting, initialising, clearing the steps and destroying the player all
 * stop the play through the same method.
 */
#include "engine/feedback/FeedbackPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenAwait.h"

#include <algorithm>

namespace Engine {

void FeedbackStep::ReportMissingTarget(const FeedbackPlayer& player) {
    if (reportedMissing_) return;
    // Nothing sets this back, not even Initialization, so a step that gets a target and loses it
    // again stays silent.
    reportedMissing_ = true;
    Log::WarningF("Feedback '{}': {} step '{}' has no target; it is skipped", player.Label(), Kind(), label);
}

void FeedbackStep::AtStart(Sequence& timeline, FeedbackPlayer& player, std::function<void()> action) {
    Ref<FeedbackPlayer> owner(&player);
    timeline.InsertCallback(startTime, [owner, action = std::move(action)] {
        if (owner) action();
    });
}

void FeedbackStep::Place(Sequence& timeline, Tween tween) const {
    // An empty tween adds nothing to the timeline.
    if (!tween) return;
    tween.SetEase(ease);
    timeline.Insert(startTime, tween);
}

FeedbackStep* FeedbackPlayer::FindStep(std::string_view stepLabel) const {
    for (const auto& s : steps_) {
        if (s->label == stepLabel) return s.get();
    }
    return nullptr;
}

void FeedbackPlayer::ClearSteps() {
    StopFeedbacks();
    steps_.clear();
}

void FeedbackPlayer::Initialization() {
    StopFeedbacks();
    for (auto& s : steps_) s->Initialize(*this);
}

void FeedbackPlayer::PlayFeedbacks() {
    StopFeedbacks();
    Sequence timeline = Sequence::Create();
    timeline.SetLink(this).SetTarget(static_cast<const Object*>(this)).SetUpdate(unscaledTime);
    // Steps read their fields here, before anything runs. A disabled step adds nothing, and
    // enabling it during the play has no effect until the next one.
    for (auto& s : steps_) {
        if (s->enabled) s->Schedule(timeline, *this);
    }
    // The play lasts at least until the last step's planned end, even if a step was skipped.
    const double planned = TotalDuration();
    // A lone step at 0.5 s lasting 1 s whose target is missing leaves the sequence empty; the
    // padding still makes the play last 1.5 s before onComplete.
    if (planned > timeline.Duration()) timeline.AppendInterval(static_cast<float>(planned - timeline.Duration()));
    Ref<FeedbackPlayer> self(this);
    timeline.OnComplete([self] {
        if (self) self->onComplete.Invoke();
    });
    playback_ = timeline;
}

Task<void> FeedbackPlayer::PlayFeedbacksAsync() {
    PlayFeedbacks();
    return AwaitCompletion(playback_);
}

void FeedbackPlayer::StopFeedbacks() {
    if (playback_) playback_.Kill();
    // The handle is emptied too, so Playback() doesn't hand out the killed sequence.
    playback_ = Sequence();
}

bool FeedbackPlayer::IsPlaying() const { return playback_.IsPlaying(); }

float FeedbackPlayer::TotalDuration() const {
    float end = 0;
    for (const auto& s : steps_) {
        // The latest end counts, not the last step added: 0.2 + 0.5 and 0.4 + 0.1 give 0.7. Steps
        // without a target count as well; with no enabled steps the result is 0.
        if (s->enabled) end = std::max(end, s->startTime + s->duration);
    }
    return end;
}

const std::string& FeedbackPlayer::Label() const { return label.empty() ? Name() : label; }

FeedbackPlayer* FeedbackPlayer::Find(const GameObject* root, std::string_view playerLabel) {
    if (!root) return nullptr;
    for (FeedbackPlayer* p : root->GetComponentsInChildren<FeedbackPlayer>(true)) {
        // Comparing through Label() lets a player without its own label be found by its object's
        // name.
        if (p->Label() == playerLabel) return p;
    }
    return nullptr;
}

void FeedbackPlayer::OnDestroy() { StopFeedbacks(); }

}  // namespace Engine
