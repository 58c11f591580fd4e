#pragma once
// The kinds of feedback steps. Targets are weak handles: assign a component or object
// pointer to retarget a step; a target destroyed before its step is due is skipped.

#include "engine/core/EngineFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/tween/TweenEffects.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/UIEvent.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {

// Writes a text at its time.
class SetTextStep final : public FeedbackStep {
public:
    Ref<Text> target;
    std::string text;
    const char* Kind() const override { return "SetText"; }
    void Schedule(Sequence& timeline, FeedbackPlayer& player) override;
};

// Counts a number on a text from `countFrom` to `countTo` over the duration, each number
// written through `formatter`, or else `format` with the number as {0}.
class CountToStep final : public FeedbackStep {
public:
    Ref<Text> target;
    int countFrom = 0;
    int countTo = 0;
    std::string format = "{0}";
    CounterFormat formatter;
    const char* Kind() const override { return "CountTo"; }
    void Schedule(Sequence& timeline, FeedbackPlayer& player) override;
    // The text for a number (a format that does not take it is logged and the plain number used).
    std::string Format(int value) const;
};

// Shows or hides an object at its time.
class SetActiveStep final : public FeedbackStep {
public:
    Ref<GameObject> target;
    bool active = true;
    const char* Kind() const override { return "SetActive"; }
    void Schedule(Sequence& timeline, FeedbackPlayer& player) override;
};

// Fades a canvas group, a graphic (image, text) or a sprite to `toAlpha`, from `fromAlpha`
// when given, else from where it is. The first target set is used.
class FadeStep final : public FeedbackStep {
public:
    Ref<CanvasGroup> group;
    Ref<Graphic> graphic;
    Ref<SpriteRenderer> sprite;
    std::optional<float> fromAlpha;
    float toAlpha = 1;
    const char* Kind() const override { return "Fade"; }
    void Schedule(Sequence& timeline, FeedbackPlayer& player) override;
};

enum class MoveSpace {
    World,     // the transform's world position
    Local,     // its local position
    Anchored,  // a rect transform's anchored position (x and y)
};

// Moves a transform to a destination: another transform's position (read when the player
// starts) or a point; from `from` when given, else from where it is.
class MoveStep final : public FeedbackStep {
public:
    Ref<Transform> target;
    Ref<Transform> destinationTransform;
    Vector3 destination{};
    std::optional<Vector3> from;
    bool relative = false;  // the destination is an offset from the start
    MoveSpace space = MoveSpace::World;
    const char* Kind() const override { return "Move"; }
    void Schedule(Sequence& timeline, FeedbackPlayer& player) override;
};

// Scales a transform to `to` (from `from` when given); loops make a pulse (2, Yoyo: there
// and back within the duration).
class ScaleStep final : public FeedbackStep {
public:
    Ref<Transform> target;
    std::optional<Vector3> from;
    Vector3 to{1, 1, 1};
    int loops = 1;
    LoopType loopType = LoopType::Yoyo;
    const char* Kind() const override { return "Scale"; }
    void Schedule(Sequence& timeline, FeedbackPlayer& player) override;
};

enum class ShakeTarget { Position, Rotation, Scale };

// Shakes a transform's local position, rotation (strength.z degrees) or scale.
class ShakeStep final : public FeedbackStep {
public:
    Ref<Transform> target;
    ShakeTarget what = ShakeTarget::Position;
    Vector3 strength{10, 10, 0};
    ShakeSettings settings;
    const char* Kind() const override { return "Shake"; }
    void Schedule(Sequence& timeline, FeedbackPlayer& player) override;
};

// Reveals a text letter by letter over the duration; `text`, when set, replaces it first.
class TextRevealStep final : public FeedbackStep {
public:
    Ref<Text> target;
    std::optional<std::string> text;
    const char* Kind() const override { return "TextReveal"; }
    void Schedule(Sequence& timeline, FeedbackPlayer& player) override;
};

enum class ParticlesAction { Play, Stop, Emit };

// Plays, stops or bursts a particle system at its time.
class ParticlesStep final : public FeedbackStep {
public:
    Ref<ParticleSystem> target;
    ParticlesAction action = ParticlesAction::Play;
    int emitCount = 10;
    const char* Kind() const override { return "Particles"; }
    void Schedule(Sequence& timeline, FeedbackPlayer& player) override;
};

// Plays a sound effect by resource path at its time.
class SoundStep final : public FeedbackStep {
public:
    std::string clip;
    float volume = 1;
    const char* Kind() const override { return "Sound"; }
    void Schedule(Sequence& timeline, FeedbackPlayer& player) override;
};

// Raises its listeners at its time: where a rule tied to the effect runs (coins credited).
class EventStep final : public FeedbackStep {
public:
    UIEvent<> onPlay;
    const char* Kind() const override { return "Event"; }
    void Schedule(Sequence& timeline, FeedbackPlayer& player) override;
};

// Calls a function at its time, for effects with no step of their own (haptics).
class CallbackStep final : public FeedbackStep {
public:
    std::function<void()> callback;
    const char* Kind() const override { return "Callback"; }
    void Schedule(Sequence& timeline, FeedbackPlayer& player) override;
};

}  // namespace Engine
