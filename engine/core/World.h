#pragma once
// The running engine: one clock, the scenes and their objects, the behaviours in creation
// order, the routines, the main-thread queue and the application facts. One world is current
// at a time; tests make their own and step it frame by frame.
//
// A frame runs in this order:
//   1. time is sampled (scaled, real, deltas); a pending scene activation happens
//   2. fixed steps for the time that has passed, each followed by fixed-step routine waits
//   3. the main-thread queue is drained; BeforeUpdate hooks
//   4. Start for behaviours that have not started, then Update
//   5. routines waiting for a frame, seconds or a condition resume; AfterUpdate hooks
//   6. LateUpdate; AfterLateUpdate hooks (layout, tweens that follow late)
//   7. rendering (Render hooks)
//   8. end-of-frame routine waits; EndOfFrame hooks; deferred destroys are carried out

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Engine {

class Behaviour;
class Object;

enum class FramePhase { BeginFrame, BeforeUpdate, AfterUpdate, AfterLateUpdate, Render, EndOfFrame };

class World {
public:
    explicit World(std::unique_ptr<Clock> clock = std::make_unique<VirtualClock>());
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Inline: asked for many times a frame (every WorldLocal, every service).
    static World& Current() {
        assert(current_ && "no engine world exists");
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }
    // A number no other world of this process has had; statics that belong to one run
    // (WorldLocal) compare it to notice a new world.
    uint64_t Serial() const { return serial_; }

    // Runs one frame. The frame length is the target frame rate's (60 by default) on a
    // virtual clock, or the measured one on a real clock.
    void Step();
    // Runs one frame of exactly this many seconds (virtual clock only).
    void Step(double seconds);
    void StepFrames(int frames);
    // Runs frames until this much virtual time has passed.
    void StepFor(double seconds);
    // Runs frames until the predicate holds or the frame limit is reached; returns the predicate.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 10000);

    Clock& GetClock() { return *clock_; }
    VirtualClock* GetVirtualClock() { return dynamic_cast<VirtualClock*>(clock_.get()); }
    TimeState& TimeValues() { return time_; }
    ApplicationState& App() { return app_; }
    MainThreadQueue& MainQueue() { return mainQueue_; }

    // Hooks let other engine modules (tasks, tweens, layout, rendering) take part in a frame.
    using HookId = uint64_t;
    HookId AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(HookId id);
    // Runs as the world ends, after its objects and routines are gone, newest first (values
    // kept for one world let go of what they hold here).
    void AtEnd(std::function<void()> action) { endActions_.push_back(std::move(action)); }

    // Engine modules that must act on pause or quit (the preferences store) listen here.
    Event<bool>& PauseEvent() { return pauseEvent_; }
    Event<>& QuitEvent() { return quitEvent_; }

    // Sent to every behaviour that has woken.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    size_t BehaviourCount() const;
    // Changes with each behaviour added or removed and each that comes alive (active and
    // enabled) or stops being: what was found under a point may have gone when it changed.
    uint64_t LiveChanges() const { return liveChanges_; }
    // Changes with each object given a new parent, a new place among its siblings or the
    // persistent scene, and each marked for destruction: an order walked down the hierarchy
    // may have changed with it.
    uint64_t HierarchyChanges() const { return hierarchyChanges_; }
    // Like LiveChanges, counting only the interface's parts (graphics, canvases, canvas
    // scalers) and the 2D colliders: what the interface's order, its canvases' roots and the
    // colliders' order for point queries depend on.
    uint64_t InterfaceChanges() const { return interfaceChanges_; }
    void NoteHierarchyChange() { ++hierarchyChanges_; }
    size_t RoutineCount() const { return routines_.size(); }

    // Scenes.
    void RegisterScene(int index, std::string name, SceneManager::Builder builder);
    void LoadScene(int index);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    Scene& ActiveScene() { return *activeScene_; }
    // How many scenes have been switched in: changes with each new active scene.
    uint64_t SceneSwitches() const { return sceneSwitches_; }
    // A scene load has been asked for and has not been activated yet.
    bool SceneLoadPending() const { return !pendingLoads_.empty(); }
    Scene& PersistentScene() { return persistent_; }

    // Internal: used by game objects, behaviours and routines.
    void RegisterBehaviour(Behaviour* behaviour);
    void UnregisterBehaviour(Behaviour* behaviour);
    // Brings the behaviour's live flag (IsActiveAndEnabled) up to date.
    void RefreshBehaviour(const Behaviour* behaviour);
    void ScheduleDestroy(Object* object);
    void AddRoutine(std::shared_ptr<RoutineState> state);
    // Runs the routine's next step, then files it under the wait it ends on.
    void ResumeRoutine(RoutineState& state);
    // A routine was stopped: its state can go at the end of the frame.
    void NoteRoutinesEnded() { routinesEnded_ = true; }

private:
    static inline World* current_ = nullptr;
    // A suspended routine filed under its wait; `order` is its start order.
    struct Waiting {
        uint64_t order;
        RoutineState* state;
    };
    struct Timed {
        double until;
        uint64_t order;
        RoutineState* state;
    };

    void RunFrame(double realLength);
    void RunHooks(FramePhase phase);
    void StartPending();
    // The live, started entries of a per-frame list, as of the counts it was made at.
    struct LiveList {
        std::vector<uint32_t> indices;
        uint64_t liveChanges = ~uint64_t{0}, starts = 0, compactions = 0;
        size_t listSize = 0;
    };
    template <typename Call>
    void RunPhase(const std::vector<uint32_t>& list, LiveList& live, const char* what, Call call);
    bool HostLive(const RoutineState& state) const;
    void FileRoutine(RoutineState& state);
    // Resumes the routines of `list` (and, after Update, the timed waits that are due) whose
    // ready counter has come, in start order; the others stay filed.
    void ResumeWaits(std::vector<Waiting>& list, uint64_t counter, bool afterUpdate);
    void TakeDueTimers(std::vector<Timed>& heap, double now);
    void ProcessDestroys();
    void DestroyNow(GameObject* object);
    void ActivatePendingScene();
    void SwitchToScene(int index);
    void CompactRoutines();
    void CompactBehaviours();

    std::unique_ptr<Clock> clock_;
    TimeState time_;
    ApplicationState app_;
    MainThreadQueue mainQueue_;
    double fixedAccumulator_ = 0;

    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    bool hooksRemoved_ = false;  // a hook was taken out: the list drops it after the next pass
    std::vector<std::function<void()>> endActions_;
    HookId nextHookId_ = 1;

    // Behaviours in creation order (null where one was removed, until the holes are compacted),
    // beside their flags; each per-frame call walks only the indices of the behaviours that
    // override it, in creation order.
    std::vector<Behaviour*> behaviours_;
    std::vector<uint8_t> behaviourFlags_;
    std::vector<uint32_t> fixedUpdateList_, updateList_, lateUpdateList_;
    std::vector<uint32_t> unstarted_;  // behaviours with a per-frame call that have not started
    size_t behaviourHoles_ = 0;
    // Most behaviours are asleep on hidden screens: a phase walks its live ones, listed again
    // once one comes alive, stops or starts, or the registry is compacted.
    LiveList fixedUpdateLive_, updateLive_, lateUpdateLive_;
    uint64_t starts_ = 0;
    uint64_t compactions_ = 0;

    // Every routine state until the end of the frame it ends in; suspended ones are filed by
    // their wait: frame and condition waits, fixed-step and end-of-frame waits in lists, timed
    // waits in heaps ordered by wake time, so a frame touches only the routines that are due.
    std::vector<std::shared_ptr<RoutineState>> routines_;
    uint64_t nextRoutineOrder_ = 0;
    bool routinesEnded_ = false;
    std::vector<Waiting> frameWaits_, fixedWaits_, endOfFrameWaits_;
    std::vector<Timed> scaledWaits_, realWaits_;
    std::vector<Waiting> batch_, dueTimers_, merged_;
    std::vector<Timed> notYet_;
    std::vector<Ref<Object>> pendingDestroy_;

    struct SceneEntry {
        std::string name;
        SceneManager::Builder builder;
    };
    std::map<int, SceneEntry> sceneRegistry_;
    std::unique_ptr<Scene> scene_;
    Scene* activeScene_ = nullptr;
    Scene persistent_{-1, "DontDestroyOnLoad"};
    struct PendingLoad {
        int index;
        int framesLeft;
        std::shared_ptr<AsyncOperation> op;
    };
    std::vector<PendingLoad> pendingLoads_;
    uint64_t sceneSwitches_ = 0;
    uint64_t liveChanges_ = 0;
    uint64_t hierarchyChanges_ = 0;
    uint64_t interfaceChanges_ = 0;
    uint64_t startsLookedAt_ = ~uint64_t{0};  // liveChanges_ when StartPending last looked

    Event<bool> pauseEvent_;
    Event<> quitEvent_;
    World* previous_ = nullptr;
    bool tearingDown_ = false;
    uint64_t serial_ = 0;
};

}  // namespace Engine
