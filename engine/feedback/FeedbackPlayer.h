#pragma once
// A feedback player: a component holding a list of labelled steps (set a text, count to a
// number, show or hide an object, fade, move, scale, shake, reveal a text, particles, a
// sound, an event) laid out on one timeline, the code-built stand-in for the effect lists
// made in a phone engine's editor. Playing builds a tween sequence from the steps as they
// are then, so it runs on the tween engine's clock: steps fire at their times whether or not
// anything is drawn, and the whole effect stops when the player's object is destroyed.
//
//   auto* player = go->AddComponent<FeedbackPlayer>();
//   auto* count = player->AddStep<CountToStep>("CoinIncreaseText", 0.2f);
//   ...
//   player->FindStep<CountToStep>("CoinIncreaseText")->countTo = coins;
//   player->Initialization();
//   player->PlayFeedbacks();

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIEvent.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class GameObject;

class FeedbackPlayer : public Behaviour {
public:
    // The player's own label, for finding it among others (the object's name when empty).
    std::string label;
    // Plays on real time, so it runs while the game is paused.
    bool unscaledTime = false;
    // Raised when a play reaches its end (not when it is stopped).
    UIEvent<> onComplete;

    // Adds a step at `startTime` seconds after the start; the step's other fields are set on
    // the returned pointer, which lives as long as the player.
    template <typename T>
        requires std::is_base_of_v<FeedbackStep, T>
    T* AddStep(std::string stepLabel, float startTime = 0) {
        auto step = std::make_unique<T>();
        step->label = std::move(stepLabel);
        step->startTime = startTime < 0 ? 0 : startTime;
        T* raw = step.get();
        steps_.push_back(std::move(step));
        return raw;
    }
    // The first step with this label (and type).
    FeedbackStep* FindStep(std::string_view stepLabel) const;
    template <typename T>
    T* FindStep(std::string_view stepLabel) const {
        for (const auto& s : steps_) {
            if (s->label != stepLabel) continue;
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<FeedbackStep>>& Steps() const { return steps_; }
    // Stops the player first: a step must not go while it may still fire.
    void ClearSteps();

    // Gets the player ready to start from its first instant again: stops a running play and
    // lets the steps reset.
    void Initialization();
    // Plays from the start (a play in progress is stopped first).
    void PlayFeedbacks();
    // Plays and ends when the play ends (or is stopped).
    Task<void> PlayFeedbacksAsync();
    // Stops where it is; what has happened stays.
    void StopFeedbacks();
    bool IsPlaying() const;
    // When the last step ends, in seconds after the start.
    float TotalDuration() const;
    // The running play's sequence (empty when not playing), e.g. to await from a routine.
    Tween Playback() const { return playback_; }

    const std::string& Label() const;
    // The player with this label on `root` or below it (inactive ones included).
    static FeedbackPlayer* Find(const GameObject* root, std::string_view playerLabel);

protected:
    void OnDestroy() override;

private:
    std::vector<std::unique_ptr<FeedbackStep>> steps_;
    Sequence playback_;
};

}  // namespace Engine
