#pragma once
// The timeline of a skeletal animation: numbered tracks, each playing one named animation at a
// time with more queued behind it. Nothing is posed here; the state only keeps time and raises
// the events the game waits for, so "play 'opening', then 'idle' looping 2 s later, and act
// when it completes" runs exactly on the virtual clock.
//
// Events, on an entry and on the whole state: Start when an entry becomes current, Complete
// each time it reaches the end of its animation (every loop when looping), Interrupt and End
// when it is replaced or cleared. An animation name the data does not know plays as an empty
// animation of length 0 (logged), so a caller waiting for Complete is not left hanging.

#include "engine/core/Event.h"
#include "engine/world2d/SkeletonData.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AnimationState;

class TrackEntry {
public:
    const std::string& Animation() const { return animation_; }
    int TrackIndex() const { return trackIndex_; }
    float AnimationEnd() const { return duration_; }  // the animation's length in seconds
    bool Loop = false;
    float TimeScale = 1;
    // Before it is current: seconds after the previous entry started at which it starts.
    // While current: seconds still to wait before its time runs.
    float Delay = 0;
    float TrackTime = 0;  // seconds this entry has played
    // Where in its animation the entry is: wraps when looping, stops at the end otherwise.
    float AnimationTime() const;
    // Reached the end of its animation at least once.
    bool IsComplete() const { return completed_; }
    bool IsCurrent() const { return current_; }
    bool IsEnded() const { return ended_; }

    Event<TrackEntry*> Start;
    Event<TrackEntry*> Interrupt;
    Event<TrackEntry*> End;
    Event<TrackEntry*> Complete;

private:
    friend class AnimationState;
    std::string animation_;
    int trackIndex_ = 0;
    float duration_ = 0;
    bool completed_ = false;
    bool current_ = false;
    bool ended_ = false;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr) : data_(std::move(data)) {}

    // Multiplies every track's time (the component's own time scale comes on top).
    float TimeScale = 1;

    void SetData(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }
    const std::shared_ptr<const SkeletonData>& Data() const { return data_; }

    // Plays an animation on a track now, replacing what plays there and what is queued.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view animation, bool loop);
    // Queues an animation after the last one on the track. A delay above 0 counts seconds
    // from the start of the entry before it; 0 or less counts from that entry's end (its next
    // loop end when looping), so 0 starts it as the previous one completes.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view animation, bool loop, float delay);
    // An empty animation: the track keeps running but shows nothing new.
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int track);
    void ClearTrack(int track);
    void ClearTracks();
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    // The entries queued behind the current one.
    std::vector<std::shared_ptr<TrackEntry>> GetQueue(int track) const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    // Advances every track by `delta` seconds (scaled by TimeScale), raising events in order.
    void Update(float delta);

    Event<TrackEntry*> Start;
    Event<TrackEntry*> Interrupt;
    Event<TrackEntry*> End;
    Event<TrackEntry*> Complete;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };

    std::shared_ptr<TrackEntry> MakeEntry(int track, std::string_view animation, bool loop);
    Track* TrackAt(int track, bool create);
    void BeginEntry(Track& track, std::shared_ptr<TrackEntry> entry);
    void EndEntry(const std::shared_ptr<TrackEntry>& entry, bool interrupted);
    void Raise(Event<TrackEntry*> TrackEntry::*entryEvent, Event<TrackEntry*>& stateEvent,
               const std::shared_ptr<TrackEntry>& entry);
    void UpdateTrack(int index, float delta);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::vector<std::string> warned_;
};

}  // namespace Engine
