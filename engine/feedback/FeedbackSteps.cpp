/*
 * Lays each kind of step out on the timeline: an instant action becomes a callback at the step's
 * time, and an animated one becomes a tween. This runs when the play is built, so values are
 * copied then and later changes wait for the next play, except for an event step's listeners.
 * Callbacks that act on an object hold a Ref and test it again as they fire, since the object may
 * be destroyed in between. A step whose target is missing at build time reports it and adds
 * nothing.
 */
#include "engine/feedback/FeedbackSteps.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/ParticleSystem.h"
#include "engine/world2d/SpriteRenderer.h"

#include <fmt/format.h>

#include <memory>

namespace Engine {

void SetTextStep::Schedule(Sequence& timeline, FeedbackPlayer& player) {
    if (!target) return ReportMissingTarget(player);
    Ref<Text> text = target;
    // The local above hides the member of the same name, hence the explicit this.
    std::string value = this->text;
    AtStart(timeline, player, [text, value] {
        if (text) text->SetText(value);
    });
}

namespace {

// The format is known only at run time, so a bad one throws here instead of failing to compile.
// "{:03}" writes 7 as 007, while a broken format writes plain 7. The caller owns the warned flag
// and so decides how often the warning may repeat.
std::string FormatCount(const std::string& format, int value, const std::string& label, bool& warned) {
    try {
        return fmt::format(fmt::runtime(format), value);
    } catch (const fmt::format_error& e) {
        if (!warned)
            Log::WarningF("Count step '{}': format \"{}\" failed ({}); writing the plain number", label, format,
                          e.what());
        warned = true;
        return std::to_string(value);
    }
}

}  // namespace

std::string CountToStep::Format(int value) const {
    if (formatter) return formatter(value);
    // The flag lives for this call alone, so each direct call with a bad format warns.
    bool warned = false;
    return FormatCount(format, value, label, warned);
}

void CountToStep::Schedule(Sequence& timeline, FeedbackPlayer& player) {
    if (!target) return ReportMissingTarget(player);
    // The formatting is copied, so a change during the play applies to the next one.
    CounterFormat write = formatter;
    if (!write) {
        // The counter calls the writer again and again, and copies of the writer share this one
        // flag. A bad format is therefore logged once per play, not at each change of the number.
        auto warned = std::make_shared<bool>(false);
        write = [f = format, l = label, warned](int value) { return FormatCount(f, value, l, *warned); };
    }
    Place(timeline, TweenCounter(target.Get(), countFrom, countTo, duration, write));
}

void SetActiveStep::Schedule(Sequence& timeline, FeedbackPlayer& player) {
    if (!target) return ReportMissingTarget(player);
    Ref<GameObject> object = target;
    bool state = active;
    AtStart(timeline, player, [object, state] {
        if (object) object->SetActive(state);
    });
}

void FadeStep::Schedule(Sequence& timeline, FeedbackPlayer& player) {
    Tween fade;
    std::function<void(float)> setFrom;
    // The first target that is set wins: group, then graphic, then sprite. Each branch also makes
    // the matching setter, so the starting alpha goes to the same object that fades.
    if (CanvasGroup* g = group.Get()) {
        fade = TweenFade(g, toAlpha, duration);
        Ref<CanvasGroup> ref(g);
        setFrom = [ref](float a) {
            if (ref) ref->alpha = a;
        };
    } else if (Graphic* gr = graphic.Get()) {
        fade = TweenFade(gr, toAlpha, duration);
        Ref<Graphic> ref(gr);
        setFrom = [ref](float a) {
            if (ref) ref->color.a = a;
        };
    } else if (SpriteRenderer* s = sprite.Get()) {
        fade = TweenFade(s, toAlpha, duration);
        Ref<SpriteRenderer> ref(s);
        setFrom = [ref](float a) {
            if (ref) ref->color.a = a;
        };
    } else {
        return ReportMissingTarget(player);
    }
    // The starting alpha is applied at the step's time, not when the play is built, so until then
    // the target keeps the alpha it has. Without one, no callback is added.
    if (fromAlpha) {
        float from = *fromAlpha;
        AtStart(timeline, player, [setFrom, from] { setFrom(from); });
    }
    Place(timeline, fade);
}

void MoveStep::Schedule(Sequence& timeline, FeedbackPlayer& player) {
    Transform* t = target.Get();
    if (!t) return ReportMissingTarget(player);
    auto* rect = RectTransformOf(t);
    // Anchored falls back to world space in two cases: the target has no rect transform, or the
    // destination is another transform, whose position is read in world space. Only the first case
    // is warned about.
    const MoveSpace used = (space == MoveSpace::Anchored && (!rect || destinationTransform)) ? MoveSpace::World : space;
    if (space == MoveSpace::Anchored && !rect)
        Log::WarningF("Move step '{}': anchored moves need a rect transform; moving in world space", label);

    Vector3 end = destination;
    if (Transform* d = destinationTransform.Get()) {
        // Read once as the play is built, so a destination that moves during the play is not
        // followed.
        end = d->Position();
        // A local move needs the point in the parent's space. Without a parent, local and world
        // space are the same and the point stands as it is.
        if (used == MoveSpace::Local && t->Parent()) end = t->Parent()->InverseTransformPoint(end);
    }

    Tween move;
    std::function<void()> setFrom;
    Ref<Transform> ref(t);
    switch (used) {
        case MoveSpace::World:
            move = TweenMove(t, end, duration);
            if (from) setFrom = [ref, f = *from] {
                if (ref) ref->SetPosition(f);
            };
            break;
        case MoveSpace::Local:
            move = TweenLocalMove(t, end, duration);
            if (from) setFrom = [ref, f = *from] {
                if (ref) ref->localPosition = f;
            };
            break;
        case MoveSpace::Anchored: {
            // Anchored positions are two-dimensional, so the z of the destination, and of the
            // starting value below, is dropped.
            move = TweenAnchorPos(rect, end.XY(), duration);
            Ref<RectTransform> r(rect);
            if (from) setFrom = [r, f = *from] {
                if (r) r->SetAnchoredPosition(f.XY());
            };
            break;
        }
    }
    // A destination transform already gives an absolute end point, so the relative flag is ignored
    // with it.
    if (relative && !destinationTransform) move.SetRelative();
    if (setFrom) AtStart(timeline, player, setFrom);
    Place(timeline, move);
}

void ScaleStep::Schedule(Sequence& timeline, FeedbackPlayer& player) {
    Transform* t = target.Get();
    if (!t) return ReportMissingTarget(player);
    if (from) {
        Ref<Transform> ref(t);
        Vector3 f = *from;
        AtStart(timeline, player, [ref, f] {
            if (ref) ref->localScale = f;
        });
    }
    // The step's duration covers all loops together: 0.6 s with 3 loops makes each 0.2 s, which
    // keeps the step within the end that TotalDuration counts. Zero or negative loops play once,
    // which also rules out a division by zero.
    const int count = loops < 1 ? 1 : loops;
    Tween scale = TweenScale(t, to, duration / static_cast<float>(count));
    scale.SetLoops(count, loopType);
    Place(timeline, scale);
}

void ShakeStep::Schedule(Sequence& timeline, FeedbackPlayer& player) {
    Transform* t = target.Get();
    if (!t) return ReportMissingTarget(player);
    Tween shake;
    switch (what) {
        case ShakeTarget::Position: shake = ShakePosition(t, duration, strength, settings); break;
        // A rotation shake takes a single strength, the z component; x and y are ignored.
        case ShakeTarget::Rotation: shake = ShakeRotation(t, duration, strength.z, settings); break;
        case ShakeTarget::Scale: shake = ShakeScale(t, duration, strength, settings); break;
    }
    // Inserted directly because Place() would put the step's ease on it.
    timeline.Insert(startTime, shake);  // a shake keeps its own linear clock
}

void TextRevealStep::Schedule(Sequence& timeline, FeedbackPlayer& player) {
    Text* t = target.Get();
    if (!t) return ReportMissingTarget(player);
    if (text) {
        Ref<Text> ref(t);
        std::string value = *text;
        AtStart(timeline, player, [ref, value] {
            if (ref) ref->SetText(value);
        });
    }
    Tween reveal = TweenTypewriter(t, duration);
    timeline.Insert(startTime, reveal);  // letters come at an even pace
}

void ParticlesStep::Schedule(Sequence& timeline, FeedbackPlayer& player) {
    if (!target) return ReportMissingTarget(player);
    Ref<ParticleSystem> system = target;
    ParticlesAction what = action;
    int count = emitCount;
    AtStart(timeline, player, [system, what, count] {
        // Looked up as the callback fires; a system destroyed since the play was built is passed
        // over. The count matters only to Emit.
        ParticleSystem* p = system.Get();
        if (!p) return;
        switch (what) {
            case ParticlesAction::Play: p->Play(); break;
            case ParticlesAction::Stop: p->Stop(); break;
            case ParticlesAction::Emit: p->Emit(count); break;
        }
    });
}

void SoundStep::Schedule(Sequence& timeline, FeedbackPlayer& player) {
    // A sound has no target object, so an empty clip path is what counts as missing here.
    if (clip.empty()) return ReportMissingTarget(player);
    std::string path = clip;
    float v = volume;
    AtStart(timeline, player, [path, v] { AudioEngine::Instance().PlayOneShot(path, v); });
}

// The callback holds a bare pointer to this step, so the step must outlive any play that may still
// fire it. That is why ClearSteps stops the play before it frees the steps; AtStart's check covers
// only a player that is gone.
void EventStep::Schedule(Sequence& timeline, FeedbackPlayer& player) {
    // The listeners are read when the step fires, so ones added during the play count.
    AtStart(timeline, player, [this] { onPlay.Invoke(); });
}

void CallbackStep::Schedule(Sequence& timeline, FeedbackPlayer& player) {
    // Calling an empty std::function would throw when the step fires, so it is caught here. The
    // callback is copied into the timeline, so one assigned during a play is used from the next
    // play on.
    if (!callback) return ReportMissingTarget(player);
    AtStart(timeline, player, callback);
}

}  // namespace Engine
