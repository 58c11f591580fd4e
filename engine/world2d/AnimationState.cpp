/*
 * Keeps time for numbered tracks, each with one current entry and a queue behind it, and raises
 * events as entries start, complete and end. Update scales the time step and hands it to
 * UpdateTrack, which moves the current entry forward, raises its completions and switches to the
 * next queued entry at its Delay, passing on leftover time. Handlers run inside these calls and
 * may change the tracks, so state is written before events are raised and checked again
 * afterwards. Entries are shared pointers, so callers may hold one after its track has dropped it.
 */
#include "engine/world2d/AnimationState.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
// Reaching this bound ends the update for that track, and time still left over is not carried into
// the next one.
constexpr int kMaxStepsPerUpdate = 64;    // entries switched on one track in one update
constexpr int kMaxLoopsPerUpdate = 1000;  // Complete events of one looping entry in one update
}  // namespace

// At TrackTime 2.5 with a duration of 1 this gives 0.5 when looping and 1 otherwise. The zero
// check also keeps fmod from dividing by zero.
float TrackEntry::AnimationTime() const {
    if (duration_ <= 0) return 0;
    if (Loop) return std::fmod(TrackTime, duration_);
    return std::min(TrackTime, duration_);
}

// Asking for track 3 on an empty list also creates tracks 0 to 2. The pointer goes stale as soon
// as tracks_ grows, so don't use it after raising an event.
AnimationState::Track* AnimationState::TrackAt(int track, bool create) {
    if (track < 0) return nullptr;
    auto index = static_cast<size_t>(track);
    if (index >= tracks_.size()) {
        if (!create) return nullptr;
        tracks_.resize(index + 1);
    }
    return &tracks_[index];
}

std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int track, std::string_view animation, bool loop) {
    auto entry = std::make_shared<TrackEntry>();
    entry->animation_ = std::string(animation);
    entry->trackIndex_ = track;
    entry->Loop = loop;
    if (!animation.empty()) {
        std::optional<float> duration = data_ ? data_->AnimationDuration(animation) : std::nullopt;
        if (duration) {
            entry->duration_ = *duration;
        } else if (std::find(warned_.begin(), warned_.end(), animation) == warned_.end()) {
            // Remembering the name means the error is logged once per name, however often it is
            // played.
            warned_.emplace_back(animation);
            Log::ErrorF("Animation '{}' not found in skeleton data '{}'; playing it as empty", animation,
                        data_ ? data_->name : std::string("(none)"));
        }
    }
    return entry;
}

void AnimationState::Raise(Event<TrackEntry*> TrackEntry::*entryEvent, Event<TrackEntry*>& stateEvent,
                           const std::shared_ptr<TrackEntry>& entry) {
    std::shared_ptr<TrackEntry> keep = entry;  // handlers may drop the last other reference
    ((*keep).*entryEvent).Invoke(keep.get());
    stateEvent.Invoke(keep.get());
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& entry, bool interrupted) {
    // The ended_ flag is set before the events go out, so a handler that ends the same entry again
    // returns here and nothing is raised twice.
    if (!entry || entry->ended_) return;
    entry->current_ = false;
    entry->ended_ = true;
    if (interrupted) Raise(&TrackEntry::Interrupt, Interrupt, entry);
    Raise(&TrackEntry::End, End, entry);
}

void AnimationState::BeginEntry(Track& track, std::shared_ptr<TrackEntry> entry) {
    track.current = entry;
    entry->current_ = true;
    Raise(&TrackEntry::Start, Start, entry);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
    Track* t = TrackAt(track, true);
    if (!t) {
        Log::ErrorF("Animation track {} is not valid", track);
        // The caller still gets an entry to work with, but it sits on no track, so Update never
        // advances it.
        return MakeEntry(0, animation, loop);
    }
    // Queued entries never started, so they are marked ended without raising Interrupt or End.
    for (auto& queued : t->queue) queued->ended_ = true;
    t->queue.clear();
    std::shared_ptr<TrackEntry> old = std::move(t->current);
    auto entry = MakeEntry(track, animation, loop);
    // The new entry is in place before the old one's events, so handlers already see it as
    // current. From EndEntry on, t is not touched, because a handler may have grown tracks_.
    t->current = entry;
    entry->current_ = true;
    EndEntry(old, /*interrupted=*/true);
    // A handler of the old entry's events may have replaced this entry already, in which case it
    // must not report a start.
    if (entry->current_) Raise(&TrackEntry::Start, Start, entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view animation, bool loop, float delay) {
    Track* t = TrackAt(track, true);
    if (!t) {
        Log::ErrorF("Animation track {} is not valid", track);
        return MakeEntry(0, animation, loop);
    }
    if (!t->current) {
        auto entry = SetAnimation(track, animation, loop);
        // With nothing before it the entry is current at once, and the delay becomes a wait that
        // Update counts down.
        entry->Delay = std::max(delay, 0.f);
        return entry;
    }
    const TrackEntry& last = t->queue.empty() ? *t->current : *t->queue.back();
    // The result is a TrackTime of the previous entry, which is what UpdateTrack compares it with.
    // For a looping entry of length 2 at time 5, the next loop end is 2 * (1 + 2) = 6, so a delay
    // of -0.5 gives 5.5.
    if (delay <= 0) {
        // Seconds from the previous entry's start to its end (its next loop end when looping).
        float complete = last.TrackTime;
        if (last.duration_ != 0) {
            if (last.Loop) {
                complete = last.duration_ * (1 + std::floor(last.TrackTime / last.duration_));
            } else {
                complete = std::max(last.duration_, last.TrackTime);
            }
        }
        delay = std::max(delay + complete, 0.f);
    }
    auto entry = MakeEntry(track, animation, loop);
    entry->Delay = delay;
    t->queue.push_back(entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int track) { return SetAnimation(track, "", false); }

void AnimationState::ClearTrack(int track) {
    Track* t = TrackAt(track, false);
    if (!t) return;
    for (auto& queued : t->queue) queued->ended_ = true;
    t->queue.clear();
    std::shared_ptr<TrackEntry> old = std::move(t->current);
    t->current.reset();
    // Clearing raises End alone, without Interrupt, and leaves the empty track in the list.
    EndEntry(old, /*interrupted=*/false);
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current;
}

std::vector<std::shared_ptr<TrackEntry>> AnimationState::GetQueue(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return {};
    return tracks_[static_cast<size_t>(track)].queue;
}

void AnimationState::Update(float delta) {
    float scaled = delta * TimeScale;
    // Written as a negation so that NaN is rejected along with negative steps. A step of zero
    // passes and can still complete an empty animation.
    if (!(scaled >= 0)) return;
    for (size_t i = 0; i < tracks_.size(); ++i) UpdateTrack(static_cast<int>(i), scaled);
}

void AnimationState::UpdateTrack(int index, float delta) {
    // Handlers may change any track (and grow the list), so the track is looked up afresh
    // after every event.
    auto track = [&]() -> Track& { return tracks_[static_cast<size_t>(index)]; };
    float remaining = delta;
    for (int step = 0; step < kMaxStepsPerUpdate; ++step) {
        std::shared_ptr<TrackEntry> cur = track().current;
        if (!cur) return;
        // What remains is in the state's time, while d is in the entry's own time. A negative
        // entry scale counts as 0, so entries don't run backwards.
        float d = remaining * std::max(cur->TimeScale, 0.f);
        remaining = 0;
        if (cur->Delay > 0) {
            if (d < cur->Delay) {
                cur->Delay -= d;
                return;
            }
            d -= cur->Delay;
            cur->Delay = 0;
        }
        float prev = cur->TrackTime;
        float target = prev + d;
        std::shared_ptr<TrackEntry> next = track().queue.empty() ? nullptr : track().queue.front();
        bool switching = next && target >= next->Delay;
        // Time stops at the switch point so that loops beyond it are not counted. From 0.9 with d
        // = 0.3 and a next Delay of 1, target is 1.2, stopAt is 1 and 0.2 is left over. The max
        // keeps time from going back when Delay has already passed.
        float stopAt = switching ? std::max(prev, next->Delay) : target;
        cur->TrackTime = stopAt;

        int completions = 0;
        float dur = cur->duration_;
        if (dur > 0) {
            if (cur->Loop) {
                // Counts the loop ends crossed: with length 1, going from 0.5 to 2.25 gives 2 - 0
                // = 2.
                completions = static_cast<int>(std::floor(stopAt / dur) - std::floor(prev / dur));
            } else {
                completions = prev < dur && stopAt >= dur ? 1 : 0;
            }
        } else if (!cur->completed_ || cur->Loop) {
            // An animation of length 0 completes on its first step after any wait, and again on
            // each later step only if it loops.
            completions = 1;
        }
        completions = std::min(completions, kMaxLoopsPerUpdate);
        for (int c = 0; c < completions && track().current == cur; ++c) {
            cur->completed_ = true;
            Raise(&TrackEntry::Complete, Complete, cur);
        }
        if (track().current != cur || !switching) return;
        // Complete handlers may have cleared or refilled the queue, so the switch goes ahead only
        // if the same entry is still at its front.
        if (track().queue.empty() || track().queue.front() != next) return;

        track().queue.erase(track().queue.begin());
        float over = target - stopAt;
        // Converts the leftover back to the state's time, because the next entry applies its own
        // scale: 0.2 left at scale 2 becomes 0.1.
        remaining = cur->TimeScale > 0 ? over / cur->TimeScale : 0;
        track().current = next;
        // Until now Delay was a time on the previous entry. Left as it was, it would be read as a
        // further wait once the entry is current.
        next->Delay = 0;
        next->current_ = true;
        EndEntry(cur, /*interrupted=*/true);
        if (track().current != next) return;
        Raise(&TrackEntry::Start, Start, next);
        if (track().current != next) return;
    }
}

}  // namespace Engine
