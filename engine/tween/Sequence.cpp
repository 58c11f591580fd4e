/*
 * Lays tweens and callbacks out on a timeline and plays them by moving a playhead over it. The
 * Sequence methods place items while the layout is still open; CanChange closes it once the
 * sequence has started or been killed. On playback ApplyAt turns the loop time into a playhead
 * position, MoveTo finds the callbacks between the old and new positions, and AdvanceChildren
 * brings the tweens to each of those instants. Code run on the way may kill the sequence, so these
 * steps stop as soon as Alive fails, before they touch the items again.
 */
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenRuntime.h"

#include <algorithm>

namespace Engine {
namespace detail {

// Item times are floats and frame times add up; an item within this of the playhead is reached.
constexpr double kTimeEpsilon = 1e-6;

// A sequence's timeline: items (tweens and callbacks) at start times, in start order. Each
// loop is a pass over the timeline; a restart or incremental pass first puts every tween
// back to its start (latest first, so the earliest start value wins), a yoyo pass runs the
// timeline backwards from where the last one ended.
class SequenceCore final : public TweenCore {
public:
    struct Item {
        double start = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };

    std::vector<Item> items;
    // Append, Insert and Prepend set this and PrependInterval shifts it. Callbacks and
    // AppendInterval leave it alone, so a Join after them still starts with the last placed tween.
    double lastStart = 0;  // where Join puts the next item

    bool IsSequence() const override { return true; }

    bool CanChange(const char* what) const {
        if (!active) {
            Log::WarningF("{}: the sequence was killed", what);
            return false;
        }
        if (started) {
            Log::WarningF("{}: {} has started and can no longer change", what, Describe());
            return false;
        }
        return true;
    }

    // Takes a tween in, or says why not.
    bool Accept(const std::shared_ptr<TweenCore>& child, const char* what) {
        // The checks that refuse a tween all come before the first change to it, so a refused
        // tween keeps its settings.
        if (!CanChange(what)) return false;
        if (!child || !child->active) {
            Log::WarningF("{}: the tween is empty or was killed", what);
            return false;
        }
        if (child.get() == this) {
            Log::WarningF("{}: a sequence cannot contain itself", what);
            return false;
        }
        if (child->parent) {
            Log::WarningF("{}: {} is already part of a sequence", what, child->Describe());
            return false;
        }
        if (child->started) {
            Log::WarningF("{}: {} has already started", what, child->Describe());
            return false;
        }
        // An endless tween has no finite length to lay out, and the callers read FullDuration
        // right after this.
        if (child->loops < 0) {
            Log::WarningF("{}: {} loops for ever; inside a sequence it plays once", what, child->Describe());
            child->loops = 1;
        }
        if (child->speedBased) {
            Log::WarningF("{}: {} is speed-based, which a sequence cannot lay out; its speed is read as seconds",
                          what, child->Describe());
            child->speedBased = false;
        }
        // A plain back pointer: the sequence holds the child through its item, while the child
        // does not own the sequence. It also makes a second Accept of the same tween fail.
        child->parent = this;
        child->playing = true;
        if (auto* runtime = child->Runtime()) runtime->Adopt(*child);
        return true;
    }

    // Items at the same time keep the order they were added in; prepended ones go first.
    void Place(Item item, bool first = false) {
        // With items at 0, 1, 1 and 2, a new one at 1 goes to index 1 when `first` is set and to
        // index 3 otherwise. Both searches need the items sorted by start, which inserting at the
        // found place preserves.
        auto at = first ? std::lower_bound(items.begin(), items.end(), item.start,
                                           [](const Item& i, double s) { return i.start < s; })
                        : std::upper_bound(items.begin(), items.end(), item.start,
                                           [](double s, const Item& i) { return s < i.start; });
        items.insert(at, std::move(item));
    }

    void Shift(double by) {
        for (auto& i : items) i.start += by;
    }

    // The duration only grows here, so a short tween inserted early does not cut off the end.
    void Extend(double end) { duration = static_cast<float>(std::max<double>(duration, end)); }

    void ApplyAt(double t, int loopIndex, bool fire) override;
    void Release() override {
        TweenCore::Release();
        items.clear();
    }
    void MarkKilledTree(std::vector<std::shared_ptr<TweenCore>>& killed) override {
        if (!active) return;
        TweenCore::MarkKilledTree(killed);
        for (auto& i : items) {
            if (i.tween) i.tween->MarkKilledTree(killed);
        }
    }

private:
    // `mine` is the serial read when ApplyAt began; a different one means this core no longer
    // stands for the same sequence, even if it is active.
    bool Alive(uint64_t mine) const { return active && serial == mine; }
    bool MoveTo(double e, bool fire, uint64_t mine);
    bool AdvanceChildren(double x, bool forward, bool fire, uint64_t mine, size_t limit);

    // -1 until the first pass, which makes that pass rewind even in a yoyo.
    int passLoop_ = -1;
    // The playhead position up to which callbacks have been handled; it can lie a hair past the
    // real playhead.
    double lastE_ = 0;
    bool passStart_ = true;  // callbacks at the pass's first instant have yet to fire
};

void SequenceCore::ApplyAt(double t, int loopIndex, bool fire) {
    const uint64_t mine = serial;
    const bool reversed = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    double e;
    // The linear case stays in double and skips the float share. In a reversed pass of a 4 second
    // timeline, t = 1 puts the playhead at 3.
    if (ease.ease == Ease::Linear && !ease.curve) {
        e = reversed ? duration - t : t;
    } else {
        e = static_cast<double>(EasedShare(t, loopIndex)) * duration;
    }
    const int increments = IncrementsFor(loopIndex);
    // Has to happen before any Goto below, so the children apply their values with the increments
    // of this loop.
    for (auto& i : items) {
        if (i.tween) i.tween->incrementBase = increments;
    }
    if (loopIndex != passLoop_) {
        // A yoyo pass carries on from where the playhead stands, so it rewinds only before its
        // first pass.
        const bool rewind = loopType != LoopType::Yoyo || passLoop_ < 0;
        passLoop_ = loopIndex;
        if (rewind) {
            for (auto it = items.rbegin(); it != items.rend(); ++it) {
                // The copy keeps the child alive through Goto, even if the items are cleared
                // meanwhile.
                auto child = it->tween;
                if (!child || !child->active || !child->started) continue;
                child->Goto(0, false);
                if (!Alive(mine)) return;
            }
            lastE_ = 0;
            passStart_ = true;
        }
    }
    MoveTo(e, fire, mine);
}

// Callbacks interleave with the tweens by time; at one instant, items keep the order they
// were added in (a callback appended after a tween runs after that tween's end and before
// the next tween's start).
bool SequenceCore::MoveTo(double e, bool fire, uint64_t mine) {
    double reached = e;  // a callback fired just ahead of the playhead is not fired again
    // Suppose a callback at 1.0 fires when e is 0.9999995, within the tolerance. The playhead is
    // then recorded as 1.0, and on the next frame the callback equals lastE_ with passStart_
    // false, so it is skipped.
    if (e >= lastE_) {
        for (size_t k = 0; k < items.size(); ++k) {
            const double at = items[k].start;
            if (!items[k].callback || at > e + kTimeEpsilon) continue;
            if (at < lastE_ || (at == lastE_ && !passStart_)) continue;
            // Only the items placed before the callback move up to its time; a tween placed after
            // it at the same instant has not started when it runs.
            if (!AdvanceChildren(at, true, fire, mine, k)) return false;
            reached = std::max(reached, at);
            if (fire) {
                Call(items[k].callback, "sequence callback");
                if (!Alive(mine)) return false;
            }
        }
        if (!AdvanceChildren(e, true, fire, mine, items.size())) return false;
    } else {
        for (size_t k = items.size(); k-- > 0;) {
            const double at = items[k].start;
            // A callback exactly at lastE_ was handled on the way there, so one at the turning
            // point of a yoyo fires once and not twice.
            if (!items[k].callback || at < e - kTimeEpsilon || at >= lastE_) continue;
            // Mirrors the forward order: the items placed after the callback are wound back before
            // it runs.
            if (!AdvanceChildren(at, false, fire, mine, k + 1)) return false;
            reached = std::min(reached, at);
            if (fire) {
                Call(items[k].callback, "sequence callback");
                if (!Alive(mine)) return false;
            }
        }
        if (!AdvanceChildren(e, false, fire, mine, 0)) return false;
    }
    // Recorded even when nothing fires, so callbacks passed over in a silent move are not made up
    // for later.
    lastE_ = reached;
    if (fire) passStart_ = false;
    // A silent move back to the start arms the callbacks at time 0 again.
    if (!fire && e <= 0) passStart_ = true;
    return true;
}

// Forward: the items before `limit`; backward: those from `limit` on, latest first.
bool SequenceCore::AdvanceChildren(double x, bool forward, bool fire, uint64_t mine, size_t limit) {
    auto step = [&](Item& item) {
        auto child = item.tween;
        if (!child || !child->active || child->LinkLost()) return true;
        if (!forward && !child->started) return true;  // never reached: nothing to undo
        // A child that starts at 2 and lasts 3 is sent to 2 when x is 4 and to 3 when x is 7. The
        // clamp also brings a child to its exact end when a frame jumps past it, and back to 0
        // when x falls before its start.
        const double target = std::clamp(x - item.start, 0.0, child->FullDuration());
        // A child not yet started goes on even with target 0, since that Goto is what starts it.
        if (child->started && target == child->position) return true;
        child->Goto(target, fire);
        return Alive(mine);
    };
    if (forward) {
        for (size_t k = 0; k < limit && k < items.size() && items[k].start <= x + kTimeEpsilon; ++k) {
            if (!step(items[k])) return false;
        }
    } else {
        for (size_t k = items.size(); k-- > limit;) {
            if (!step(items[k])) return false;
        }
    }
    return true;
}

}  // namespace detail

using detail::SequenceCore;

namespace {

// The IsSequence check is what makes the static cast valid. An empty handle or a plain tween gives
// null, and the methods below then change nothing.
SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    return core && core->IsSequence() ? static_cast<SequenceCore*>(core.get()) : nullptr;
}

}  // namespace

Sequence Sequence::Create() {
    auto core = detail::MakeTween<SequenceCore>(0);
    // EaseSettings defaults to OutQuad, which would bend the whole timeline on top of the
    // children's own eases.
    core->ease = EaseSettings{Ease::Linear};
    return Sequence(core);
}

Sequence& Sequence::Append(const Tween& tween) {
    auto* s = AsSequence(core_);
    if (!s || !s->Accept(tween.CorePtr(), "Append")) return *this;
    const double at = s->duration;
    s->lastStart = at;
    // The length is read after Accept, which may have changed the loops or the speed-based flag it
    // depends on.
    s->Extend(at + tween.Core()->FullDuration());
    s->Place({at, tween.CorePtr(), nullptr});
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    auto* s = AsSequence(core_);
    if (!s || !s->Accept(tween.CorePtr(), "Join")) return *this;
    const double at = s->lastStart;
    s->Extend(at + tween.Core()->FullDuration());
    s->Place({at, tween.CorePtr(), nullptr});
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    auto* s = AsSequence(core_);
    if (!s || !s->Accept(tween.CorePtr(), "Insert")) return *this;
    const double at = std::max(0.0f, atTime);
    s->lastStart = at;
    s->Extend(at + tween.Core()->FullDuration());
    s->Place({at, tween.CorePtr(), nullptr});
    return *this;
}

// With A (2 s) and B (1 s) appended, prepending C (0.5 s) gives C at 0, A at 0.5, B at 2.5 and a
// duration of 3.5. A following Join starts together with C.
Sequence& Sequence::Prepend(const Tween& tween) {
    auto* s = AsSequence(core_);
    if (!s || !s->Accept(tween.CorePtr(), "Prepend")) return *this;
    const double length = tween.Core()->FullDuration();
    s->Shift(length);
    s->duration += static_cast<float>(length);
    s->lastStart = 0;
    s->Place({0, tween.CorePtr(), nullptr}, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto* s = AsSequence(core_);
    // The gap needs no item: the next Append starts at the longer duration.
    if (s && s->CanChange("AppendInterval")) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    auto* s = AsSequence(core_);
    if (!s || !s->CanChange("PrependInterval")) return *this;
    const float length = std::max(0.0f, seconds);
    s->Shift(length);
    s->lastStart += length;
    s->duration += length;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto* s = AsSequence(core_);
    if (s && s->CanChange("AppendCallback")) s->Place({s->duration, nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    auto* s = AsSequence(core_);
    if (!s || !s->CanChange("InsertCallback")) return *this;
    const double at = std::max(0.0f, atTime);
    // A callback past the end lengthens the sequence, otherwise the playhead might never reach it.
    s->Extend(at);
    s->Place({at, nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    auto* s = AsSequence(core_);
    if (s && s->CanChange("PrependCallback")) s->Place({0, nullptr, std::move(callback)}, true);
    return *this;
}

}  // namespace Engine
