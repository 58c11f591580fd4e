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

    static World& Current();
    static bool HasCurrent();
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

    // Engine modules that must act on pause or quit (the preferences store) listen here.
    Event<bool>& PauseEvent() { return pauseEvent_; }
    Event<>& QuitEvent() { return quitEvent_; }

    // Sent to every behaviour that has woken.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    size_t BehaviourCount() const;
    size_t RoutineCount() const { return routines_.size(); }

    // Scenes.
    void RegisterScene(int index, std::string name, SceneManager::Builder builder);
    void LoadScene(int index);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    Scene& ActiveScene() { return *activeScene_; }
    Scene& PersistentScene() { return persistent_; }

    // Internal: used by game objects, behaviours and routines.
    void RegisterBehaviour(Behaviour* behaviour);
    void UnregisterBehaviour(Behaviour* behaviour);
    void ScheduleDestroy(Object* object);
    void AddRoutine(std::shared_ptr<RoutineState> state);
    void ResumeRoutine(RoutineState& state);

private:
    void RunFrame(double realLength);
    void RunHooks(FramePhase phase);
    void StartPending();
    void ResumeRoutines(bool (*due)(const RoutineState&, const World&));
    void ProcessDestroys();
    void DestroyNow(GameObject* object);
    void ActivatePendingScene();
    void SwitchToScene(int index);
    void CompactRoutines();
    void CallSafely(Behaviour* b, void (*call)(Behaviour*), const char* what);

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
    HookId nextHookId_ = 1;

    std::vector<Behaviour*> behaviours_;
    size_t behaviourHoles_ = 0;
    std::vector<std::shared_ptr<RoutineState>> routines_;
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

    Event<bool> pauseEvent_;
    Event<> quitEvent_;
    World* previous_ = nullptr;
    bool tearingDown_ = false;
    uint64_t serial_ = 0;
};

}  // namespace Engine
