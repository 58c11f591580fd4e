/*
 * Drives one engine world frame by frame: RunFrame samples the clock, then takes hooks, fixed
 * steps, behaviour callbacks, routine waits and deferred destroys through a fixed order.
 * Behaviours sit in a registry addressed by index, with cached flag bytes beside it; change
 * counters tell the phase walks when their lists of live entries are stale. Suspended routines are
 * filed as raw pointers in wait lists and heaps, while routines_ keeps their states alive until
 * the end-of-frame compaction. Removal during a frame leaves holes or marks, and the lists are
 * tidied only after the walks, so indices stay valid while callbacks run.
 */
#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <string_view>

namespace Engine {
namespace {

// Exceptions end here and are logged, so one failing callback cannot cut short the loop or frame
// that called it. The name is worked out by the caller before f runs, even when nothing fails.
template <typename F>
void Guarded(const char* what, std::string_view name, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::ErrorF("{} of '{}' failed: {}", what, name, e.what());
    } catch (...) {
        Log::ErrorF("{} of '{}' failed", what, name);
    }
}

// The behaviour's name is read only when its call has failed.
template <typename F>
void GuardedCall(const char* what, const Behaviour* b, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::ErrorF("{} of '{}' failed: {}", what, b->Name(), e.what());
    } catch (...) {
        Log::ErrorF("{} of '{}' failed", what, b->Name());
    }
}

// A cached copy of IsActiveAndEnabled: whoever changes that answer must have RefreshBehaviour
// called, or the phase walks act on the old value.
constexpr uint8_t kLive = 1;     // IsActiveAndEnabled
constexpr uint8_t kStarted = 2;  // Start has been called
// Phases that need a start mark. A behaviour overriding only Update is included, because RunPhase
// skips entries without kStarted.
constexpr uint8_t kFramePhases = kPhaseStart | kPhaseFixedUpdate | kPhaseUpdate | kPhaseLateUpdate;

bool ByOrder(const auto& a, const auto& b) { return a.order < b.order; }

// Heap order for timed waits: the earliest wake time on top, ties in start order.
bool WakesLater(const auto& a, const auto& b) { return a.until > b.until || (a.until == b.until && a.order > b.order); }

bool Ended(const RoutineState* s) { return s->finished || s->stopped; }

}  // namespace

// Worlds nest like a stack: the one current before is remembered and becomes current again in the
// destructor, so they must end in reverse order of creation. The atomic counter keeps serials
// distinct even across threads.
World::World(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
    static std::atomic<uint64_t> nextSerial{1};
    serial_ = nextSerial++;
    previous_ = current_;
    current_ = this;
    MainThread::SetCurrentThread();
    // An empty scene with index -1 makes ActiveScene usable before the first load.
    scene_ = std::make_unique<Scene>(-1, "Empty");
    activeScene_ = scene_.get();
}

// The world stays current until the last line, so OnDisable, OnDestroy and the end actions can
// still reach it through Current.
World::~World() {
    tearingDown_ = true;
    app_.isQuitting = true;
    // Objects go with their callbacks, as on an application exit.
    for (Scene* scene : {activeScene_, &persistent_}) {
        while (!scene->roots_.empty()) DestroyNow(scene->roots_.back().get());
    }
    // Coroutine frames go first, while the states that refer to them still exist; the wait lists
    // cleared below hold plain pointers and are not read again.
    for (auto& r : routines_) r->DestroyFrames();
    routines_.clear();
    for (auto* list : {&frameWaits_, &fixedWaits_, &endOfFrameWaits_}) list->clear();
    scaledWaits_.clear();
    realWaits_.clear();
    // Each action is taken off the list before it runs, so one that adds another neither disturbs
    // the loop nor is lost: the new action runs next.
    while (!endActions_.empty()) {
        auto action = std::move(endActions_.back());
        endActions_.pop_back();
        Guarded("world end", "engine", action);
    }
    current_ = previous_;
}

// A target of zero or less means 60, which gives Step frames of 1/60 s.
int EffectiveFrameRate(const ApplicationState& app) { return app.targetFrameRate > 0 ? app.targetFrameRate : 60; }

void World::Step() {
    double target = 1.0 / EffectiveFrameRate(app_);
    RunFrame(clock_->AdvanceFrame(target));
}

void World::Step(double seconds) { RunFrame(clock_->AdvanceFrame(seconds)); }

void World::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void World::StepFor(double seconds) {
    // The small slack absorbs rounding: 60 frames of 1/60 s may add up to just under 1.0, and
    // without it StepFor(1.0) could run a 61st frame. Zero or negative seconds run no frame.
    double end = clock_->Now() + seconds - 1e-9;
    while (clock_->Now() < end && !app_.quitRequested) Step();
}

bool World::StepUntil(const std::function<bool()>& predicate, int maxFrames) {
    // The predicate is tested before each frame and once more for the result, so it should not
    // change state. With maxFrames 0 it is only tested.
    for (int i = 0; i < maxFrames && !predicate(); ++i) Step();
    return predicate();
}

World::HookId World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    // Ids count up and are not reused, so removing an id a second time does nothing.
    HookId id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void World::RemoveFrameHook(HookId id) {
    for (auto& h : hooks_) {
        if (h.id == id && h.fn) {
            // Only the function is cleared: erasing the entry here would shift the others under a
            // RunHooks pass that may be in progress.
            h.fn = nullptr;
            hooksRemoved_ = true;
        }
    }
}

void World::RunHooks(FramePhase phase) {
    // The count is fixed up front, so a hook added during this pass is not called in it, though
    // one added for a later phase still runs this frame.
    size_t n = hooks_.size();
    for (size_t i = 0; i < n && i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
        auto fn = hooks_[i].fn;  // a hook may add hooks, which moves the list
        Guarded("frame hook", "engine", fn);
    }
    if (hooksRemoved_) {
        hooksRemoved_ = false;
        std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
    }
}

void World::RunFrame(double realLength) {
    // What the frame logs reaches the console in one write, at its end.
    ConsoleHold consoleHold;
    TimeState& t = time_;
    t.frameCount++;
    t.unscaledDeltaTime = static_cast<float>(realLength);
    // The clamp limits scaled time only. With a maximum of 0.1 and a time scale of 1, a 0.5 s
    // frame moves time by 0.1 while unscaledDeltaTime stays 0.5.
    float clamped = std::min(static_cast<float>(realLength), t.maximumDeltaTime);
    t.deltaTime = clamped * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime = clock_->Now();
    t.realtimeSinceStartup = t.unscaledTime;

    RunHooks(FramePhase::BeginFrame);
    ActivatePendingScene();

    // Fixed steps for the scaled time that has passed.
    fixedAccumulator_ += t.deltaTime;
    // The remainder carries over: with steps of 0.02, a delta of 0.05 runs two steps and keeps
    // 0.01 for the next frame. The 1e-7 lets a sum that rounding left just short count as a full
    // step, and the test for a positive step length prevents an endless loop.
    while (t.fixedDeltaTime > 0 && fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.fixedStepCount++;
        // Start must come before a behaviour's first FixedUpdate, and an earlier step of this same
        // frame may have brought new ones alive.
        StartPending();
        t.inFixedStep = true;
        RunPhase(fixedUpdateList_, fixedUpdateLive_, "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
        ResumeWaits(fixedWaits_, t.fixedStepCount, false);
        t.inFixedStep = false;
    }

    mainQueue_.Drain();
    RunHooks(FramePhase::BeforeUpdate);

    // Looks again, since fixed steps, queued main-thread work and the hooks may have woken
    // behaviours since the last look.
    StartPending();
    RunPhase(updateList_, updateLive_, "Update", [](Behaviour* b) { b->Update(); });

    // The only pass that also takes timed waits, so routines waiting for seconds resume here and
    // not after fixed steps.
    ResumeWaits(frameWaits_, t.frameCount, true);
    RunHooks(FramePhase::AfterUpdate);

    RunPhase(lateUpdateList_, lateUpdateLive_, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
    RunHooks(FramePhase::AfterLateUpdate);
    RunHooks(FramePhase::Render);

    ResumeWaits(endOfFrameWaits_, t.frameCount, false);
    RunHooks(FramePhase::EndOfFrame);
    // Destroys come first because they end routines and leave holes for the two compactions to
    // clear. CompactBehaviours renumbers the registry, so it must run when no phase walk is
    // holding indices.
    ProcessDestroys();
    CompactRoutines();
    CompactBehaviours();
}

template <typename Call>
void World::RunPhase(const std::vector<uint32_t>& list, LiveList& live, const char* what, Call call) {
    // Behaviours made during the walk wait for the next frame; `list` may grow meanwhile.
    const size_t n = list.size();
    // Both bits are needed: a behaviour that woke during this phase has not had Start yet and is
    // passed over until StartPending has seen it.
    auto due = [this](uint32_t i) {
        assert(((behaviourFlags_[i] & kLive) != 0) == (behaviours_[i] && behaviours_[i]->IsActiveAndEnabled()));
        return (behaviourFlags_[i] & (kLive | kStarted)) == (kLive | kStarted);
    };
    // The list of live entries is reused while all four values match those it was built at. The
    // initial liveChanges of all ones forces the first build.
    if (live.liveChanges != liveChanges_ || live.starts != starts_ || live.compactions != compactions_ ||
        live.listSize != n) {
        live.indices.clear();
        for (size_t k = 0; k < n; ++k) {
            if (due(list[k])) live.indices.push_back(list[k]);
        }
        live.liveChanges = liveChanges_;
        live.starts = starts_;
        live.compactions = compactions_;
        live.listSize = n;
    }
    // Remembered to notice a callback that enables, disables, adds or removes a behaviour. Say the
    // list is 2, 5, 9 with 5 started but asleep: if 2 wakes 5, the walk goes on through the whole
    // list after 2 and calls 5, then 9. If 9 wakes 5, it is already passed and waits for the next
    // walk. The binary search needs the list in ascending order, which registration and compaction
    // both keep.
    const uint64_t asListed = liveChanges_;
    for (size_t k = 0; k < live.indices.size(); ++k) {
        const uint32_t i = live.indices[k];
        if (!due(i)) continue;
        Behaviour* b = behaviours_[i];
        GuardedCall(what, b, [b, &call] { call(b); });
        if (liveChanges_ == asListed) continue;
        // One came alive or stopped: the rest of the walk reads the whole list, as it stands,
        // so one woken further on is called in this frame as well.
        for (size_t j = std::upper_bound(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n), i) - list.begin();
             j < n; ++j) {
            const uint32_t next = list[j];
            if (!due(next)) continue;
            Behaviour* c = behaviours_[next];
            GuardedCall(what, c, [c, &call] { call(c); });
        }
        return;
    }
}

void World::StartPending() {
    // Only a behaviour that came alive can start: with no change since the last look (which
    // started every live one), there is nothing to start.
    if (startsLookedAt_ == liveChanges_) return;
    // Noted before any Start runs, so a Start that brings another behaviour alive changes the
    // count and the next call looks again.
    startsLookedAt_ = liveChanges_;
    const size_t n = unstarted_.size();
    bool any = false;
    for (size_t k = 0; k < n; ++k) {
        const uint32_t i = unstarted_[k];
        // Passes only live entries not yet started; a removed behaviour has flags 0 and fails too.
        if ((behaviourFlags_[i] & (kLive | kStarted)) != kLive) continue;
        // Marked before the call, so a Start that throws is not repeated.
        behaviourFlags_[i] |= kStarted;
        any = true;
        Behaviour* b = behaviours_[i];
        if (b->phases_ & kPhaseStart) GuardedCall("Start", b, [b] { b->Start(); });
    }
    if (any) {
        // Makes the phase lists rebuild, as the newly started entries were left out of them.
        ++starts_;
        std::erase_if(unstarted_, [this](uint32_t i) { return !behaviours_[i] || (behaviourFlags_[i] & kStarted); });
    }
}

// Answers from the cached flag when the host is in the registry and asks the host itself
// otherwise. A routine without a host counts as not live, so ResumeWaits keeps it filed.
bool World::HostLive(const RoutineState& s) const {
    const Behaviour* host = s.host;
    if (!host) return false;
    const size_t i = host->registryIndex_;
    if (i < behaviours_.size() && behaviours_[i] == host) return behaviourFlags_[i] & kLive;
    return host->IsActiveAndEnabled();
}

// Files the state under exactly one wait, as a plain pointer; routines_ must go on owning it while
// it is filed.
void World::FileRoutine(RoutineState& s) {
    switch (s.wait) {
        case RoutineWait::NextFrame:
        case RoutineWait::Condition: frameWaits_.push_back({s.order, &s}); break;
        case RoutineWait::FixedStep: fixedWaits_.push_back({s.order, &s}); break;
        case RoutineWait::EndOfFrame: endOfFrameWaits_.push_back({s.order, &s}); break;
        case RoutineWait::ScaledUntil:
        case RoutineWait::RealUntil: {
            auto& heap = s.wait == RoutineWait::ScaledUntil ? scaledWaits_ : realWaits_;
            heap.push_back({s.until, s.order, &s});
            std::push_heap(heap.begin(), heap.end(), WakesLater<Timed, Timed>);
            break;
        }
        case RoutineWait::None: break;  // not suspended on a wait of ours
    }
}

void World::TakeDueTimers(std::vector<Timed>& heap, double now) {
    // Entries that are due but too young are set aside here and pushed back after the loop; pushed
    // back inside it, they would return to the top and the loop would not end.
    notYet_.clear();
    while (!heap.empty() && heap.front().until <= now + 1e-9) {
        std::pop_heap(heap.begin(), heap.end(), WakesLater<Timed, Timed>);
        Timed due = heap.back();
        heap.pop_back();
        // A wait made in this frame lasts at least until the next one, however short it is.
        if (due.state->readyFrame > time_.frameCount) notYet_.push_back(due);
        else dueTimers_.push_back({due.order, due.state});
    }
    for (const Timed& t : notYet_) {
        heap.push_back(t);
        std::push_heap(heap.begin(), heap.end(), WakesLater<Timed, Timed>);
    }
}

void World::ResumeWaits(std::vector<Waiting>& list, uint64_t counter, bool afterUpdate) {
    // The pass works on its own copy: routines it resumes file their next wait anew.
    batch_.clear();
    batch_.swap(list);
    // Sorting is skipped when the entries already stand in start order.
    if (!std::is_sorted(batch_.begin(), batch_.end(), ByOrder<Waiting, Waiting>)) {
        std::sort(batch_.begin(), batch_.end(), ByOrder<Waiting, Waiting>);
    }
    std::vector<Waiting>* pass = &batch_;
    if (afterUpdate) {
        dueTimers_.clear();
        TakeDueTimers(scaledWaits_, time_.time);
        TakeDueTimers(realWaits_, time_.unscaledTime);
        if (!dueTimers_.empty()) {
            // Timers come off the heaps by wake time and are put back into start order for the
            // merge: frame waits 2 and 7 with a due timer 4 resume as 2, 4, 7.
            std::sort(dueTimers_.begin(), dueTimers_.end(), ByOrder<Waiting, Waiting>);
            merged_.clear();
            std::merge(batch_.begin(), batch_.end(), dueTimers_.begin(), dueTimers_.end(), std::back_inserter(merged_),
                       ByOrder<Waiting, Waiting>);
            pass = &merged_;
        }
    }
    // Routines resumed here may start others and so file into the lists, never into `pass`.
    std::vector<Waiting> walk = std::move(*pass);
    for (const Waiting& w : walk) {
        RoutineState* s = w.state;
        // A running state is filed again when its step ends.
        if (Ended(s) || s->running || !s->root) continue;
        assert(afterUpdate == (s->wait != RoutineWait::FixedStep && s->wait != RoutineWait::EndOfFrame));
        // A routine whose host is disabled is filed again unchanged. A timed wait that ran out
        // meanwhile thus resumes in the first pass after the host is live again.
        if (!HostLive(*s) || counter < s->readyFrame) {
            FileRoutine(*s);
            continue;
        }
        if (s->wait == RoutineWait::Condition) {
            bool ready = false;
            try {
                // A missing condition counts as not ready, and the routine stays filed. One that
                // throws a standard exception ends the routine without resuming it.
                ready = s->condition && s->condition();
            } catch (const std::exception& e) {
                Log::ErrorF("routine condition failed: {}", e.what());
                s->failed = s->finished = true;
                routinesEnded_ = true;
                continue;
            }
            if (!ready) {
                FileRoutine(*s);
                continue;
            }
        }
        ResumeRoutine(*s);
    }
    walk.clear();
    *pass = std::move(walk);  // keeps the buffer for the next pass
}

void World::AddRoutine(std::shared_ptr<RoutineState> state) {
    state->order = nextRoutineOrder_++;
    routines_.push_back(std::move(state));
}

// Runs one step. `running` keeps the routine from being resumed from within itself, and the wait
// is cleared first so that what it holds afterwards comes from this step.
void World::ResumeRoutine(RoutineState& s) {
    if (!s.leaf || s.running) return;
    s.wait = RoutineWait::None;
    s.running = true;
    s.leaf.resume();
    s.running = false;
    // A routine stopped during its own step ends here, after resume has returned, because a
    // coroutine frame must not be destroyed while it executes. Dropping the host's pointer leaves
    // the state alive through routines_ until CompactRoutines.
    if (s.stopped || s.finished) {
        s.finished = true;
        routinesEnded_ = true;
        Behaviour* host = s.host;
        s.DestroyFrames();
        if (host) std::erase_if(host->routines_, [&s](const auto& p) { return p.get() == &s; });
        return;
    }
    FileRoutine(s);
}

void World::CompactRoutines() {
    if (!routinesEnded_) return;
    routinesEnded_ = false;
    // Filed entries go before the states they point to.
    auto ended = [](const auto& w) { return Ended(w.state); };
    for (auto* list : {&frameWaits_, &fixedWaits_, &endOfFrameWaits_}) std::erase_if(*list, ended);
    for (auto* heap : {&scaledWaits_, &realWaits_}) {
        // Erasing from the middle breaks the heap order, so the heap is rebuilt when something
        // went.
        if (std::erase_if(*heap, ended) > 0) std::make_heap(heap->begin(), heap->end(), WakesLater<Timed, Timed>);
    }
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return Ended(s.get()); });
}

void World::CompactBehaviours() {
    // Compacts only with more than 64 holes that also make up over half the registry: 100 holes
    // among 150 slots are cleared, 100 among 300 are left.
    if (behaviourHoles_ <= 64 || behaviourHoles_ * 2 <= behaviours_.size()) return;
    size_t kept = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        if (!behaviours_[i]) continue;
        behaviours_[kept] = behaviours_[i];
        behaviourFlags_[kept] = behaviourFlags_[i];
        // Unregistering, refreshing and HostLive find a behaviour by this index, so it must follow
        // the move.
        behaviours_[kept]->registryIndex_ = kept;
        ++kept;
    }
    behaviours_.resize(kept);
    behaviourFlags_.resize(kept);
    ++compactions_;
    // These lists hold old indices and are rebuilt in ascending order; the new compaction count
    // makes the live lists follow.
    for (auto* list : {&fixedUpdateList_, &updateList_, &lateUpdateList_, &unstarted_}) list->clear();
    for (uint32_t i = 0; i < kept; ++i) {
        const uint8_t phases = behaviours_[i]->phases_;
        if (phases & kPhaseFixedUpdate) fixedUpdateList_.push_back(i);
        if (phases & kPhaseUpdate) updateList_.push_back(i);
        if (phases & kPhaseLateUpdate) lateUpdateList_.push_back(i);
        if ((phases & kFramePhases) && !(behaviourFlags_[i] & kStarted)) unstarted_.push_back(i);
    }
    behaviourHoles_ = 0;
}

// The new index is the highest so far, which keeps the phase lists ascending. There is no check
// for duplicates: a behaviour must be registered once.
void World::RegisterBehaviour(Behaviour* behaviour) {
    const auto i = static_cast<uint32_t>(behaviours_.size());
    behaviour->registryIndex_ = i;
    behaviours_.push_back(behaviour);
    behaviourFlags_.push_back(behaviour->IsActiveAndEnabled() ? kLive : 0);
    ++liveChanges_;
    if (behaviour->interfacePart_) ++interfaceChanges_;
    const uint8_t phases = behaviour->phases_;
    if (phases & kPhaseFixedUpdate) fixedUpdateList_.push_back(i);
    if (phases & kPhaseUpdate) updateList_.push_back(i);
    if (phases & kPhaseLateUpdate) lateUpdateList_.push_back(i);
    if (phases & kFramePhases) unstarted_.push_back(i);
}

// Empties the slot instead of erasing it, so other indices and any walk in progress stay valid.
// The index is checked against the pointer, so a second call does nothing.
void World::UnregisterBehaviour(Behaviour* behaviour) {
    size_t i = behaviour->registryIndex_;
    if (i < behaviours_.size() && behaviours_[i] == behaviour) {
        behaviours_[i] = nullptr;
        behaviourFlags_[i] = 0;
        ++behaviourHoles_;
        ++liveChanges_;
        if (behaviour->interfacePart_) ++interfaceChanges_;
    }
}

void World::RefreshBehaviour(const Behaviour* behaviour) {
    size_t i = behaviour->registryIndex_;
    if (i < behaviours_.size() && behaviours_[i] == behaviour) {
        const uint8_t was = behaviourFlags_[i];
        if (behaviour->IsActiveAndEnabled()) behaviourFlags_[i] |= kLive;
        else behaviourFlags_[i] &= static_cast<uint8_t>(~kLive);
        // The counters move only on a real change; otherwise each redundant refresh would force
        // the phase lists to be rebuilt.
        if (behaviourFlags_[i] != was) {
            ++liveChanges_;
            if (behaviour->interfacePart_) ++interfaceChanges_;
        }
    }
}

size_t World::BehaviourCount() const { return behaviours_.size() - behaviourHoles_; }

// Marks the object and queues it for the end of the frame; a repeated request is dropped by its
// mark. A behaviour destroyed on its own gets OnDisable at once and OnDestroy later, while those
// of a destroyed game object get both in DestroyNow.
void World::ScheduleDestroy(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyPending_) return;
        go->destroyPending_ = true;
        ++hierarchyChanges_;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->pendingRemoval_) return;
        if (c->gameObject() && c == c->gameObject()->transform()) {
            Log::Error("Destroying a transform is not allowed; destroy its game object instead");
            return;
        }
        if (auto* b = BehaviourOf(c); b && b->enableCalled_) {
            // Cleared before the call so that OnDisable is not sent twice, even if it throws or
            // asks for the destruction again.
            b->enableCalled_ = false;
            b->StopAllCoroutines();
            Guarded("OnDisable", b->Name(), [b] { b->OnDisable(); });
        }
        c->pendingRemoval_ = true;
        if (auto* b = BehaviourOf(c)) RefreshBehaviour(b);
    }
    pendingDestroy_.emplace_back(object);
}

void World::ProcessDestroys() {
    // Callbacks may schedule further destroys, which go into a fresh list for the next pass. After
    // 16 passes the rest waits for the next frame, so objects that keep scheduling others cannot
    // hang this one.
    for (int pass = 0; pass < 16 && !pendingDestroy_.empty(); ++pass) {
        auto list = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& ref : list) {
            Object* o = ref.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                GameObject* owner = c->gameObject();
                if (auto* b = BehaviourOf(c)) {
                    b->StopAllCoroutines();
                    if (b->awoken_) Guarded("OnDestroy", b->Name(), [b] { b->OnDestroy(); });
                }
                if (owner) owner->RemoveComponentNow(c);
            }
        }
    }
}

// Every OnDisable in the subtree comes before the first OnDestroy. The behaviours are held as Refs
// and looked up again before each call, because an earlier callback may have removed one.
void World::DestroyNow(GameObject* root) {
    root->destroyPending_ = true;
    // Disable, then destroy, every behaviour of the subtree, parents before children.
    std::vector<Ref<Behaviour>> behaviours;
    std::function<void(GameObject*)> collect = [&](GameObject* g) {
        g->destroyPending_ = true;
        for (auto& c : g->components_) {
            if (auto* b = BehaviourOf(c.get())) behaviours.emplace_back(b);
        }
        for (auto& child : g->children_) collect(child.get());
    };
    collect(root);
    for (auto& ref : behaviours) {
        Behaviour* b = ref.Get();
        if (!b) continue;
        b->StopAllCoroutines();
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            Guarded("OnDisable", b->Name(), [b] { b->OnDisable(); });
        }
    }
    for (auto& ref : behaviours) {
        Behaviour* b = ref.Get();
        if (b && b->awoken_ && !b->pendingRemoval_) {
            b->pendingRemoval_ = true;
            RefreshBehaviour(b);
            Guarded("OnDestroy", b->Name(), [b] { b->OnDestroy(); });
        }
    }
    if (!root->IsAlive()) return;
    // The object leaves its owner's list first, and only then is the ownership handed over here
    // dropped.
    auto owned = root->DetachFromOwner();
    owned.reset();
}

// Goes by active object, not enabled behaviour, so a disabled behaviour on an active object is
// told as well. The loop uses indices and a fixed count because a callback may register behaviours
// and so grow the vector.
void World::SendApplicationPause(bool paused) {
    app_.isPaused = paused;
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->awoken_ && b->gameObject()->ActiveInHierarchy())
            Guarded("OnApplicationPause", b->Name(), [b, paused] { b->OnApplicationPause(paused); });
    }
    pauseEvent_.Invoke(paused);
}

void World::SendApplicationFocus(bool focused) {
    app_.isFocused = focused;
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->awoken_ && b->gameObject()->ActiveInHierarchy())
            Guarded("OnApplicationFocus", b->Name(), [b, focused] { b->OnApplicationFocus(focused); });
    }
}

// Unlike pause and focus, this also reaches behaviours on inactive objects. The quit event fires
// after them all.
void World::SendApplicationQuit() {
    app_.isQuitting = true;
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->awoken_) Guarded("OnApplicationQuit", b->Name(), [b] { b->OnApplicationQuit(); });
    }
    quitEvent_.Invoke();
}

// Registering an index again replaces its name and builder.
void World::RegisterScene(int index, std::string name, SceneManager::Builder builder) {
    sceneRegistry_[index] = SceneEntry{std::move(name), std::move(builder)};
}

void World::LoadScene(int index) {
    // Like the engine it stands for, a scene load takes effect at the start of the next frame.
    auto op = std::make_shared<AsyncOperation>();
    // With no frames to wait, it activates once it reaches the front of the queue. An unregistered
    // index is reported only then, by SwitchToScene.
    pendingLoads_.push_back({index, 0, op});
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    if (!sceneRegistry_.count(index)) {
        Log::ErrorF("Scene with build index {} is not registered", index);
        // The operation comes back already finished and nothing is queued, so its completed
        // callback is not called.
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    pendingLoads_.push_back({index, SceneManager::kAsyncLoadFrames, op});
    return op;
}

// Works on the front load only, at most one step a frame, so later loads start counting down once
// it is gone.
void World::ActivatePendingScene() {
    if (pendingLoads_.empty()) return;
    PendingLoad& load = pendingLoads_.front();
    if (load.framesLeft > 0) {
        --load.framesLeft;
        // If kAsyncLoadFrames were 3, three calls would report 0.3, 0.6 and 0.9, and the fourth
        // would activate the scene.
        load.op->progress = 0.9f * static_cast<float>(SceneManager::kAsyncLoadFrames - load.framesLeft) /
                            static_cast<float>(SceneManager::kAsyncLoadFrames);
        return;
    }
    // Holding back activation also holds up every load queued behind this one.
    if (!load.op->allowSceneActivation) {
        load.op->progress = 0.9f;
        return;
    }
    // Moved out before the erase, which invalidates `load`; the scene's builder may then queue new
    // loads freely.
    PendingLoad done = std::move(load);
    pendingLoads_.erase(pendingLoads_.begin());
    SwitchToScene(done.index);
    done.op->progress = 1;
    // Set before the callback, so code run by `completed` already sees the load as done.
    done.op->isDone = true;
    if (done.op->completed) done.op->completed();
}

void World::SwitchToScene(int index) {
    auto it = sceneRegistry_.find(index);
    // An unknown index leaves the current scene and its objects in place.
    if (it == sceneRegistry_.end()) {
        Log::ErrorF("Scene with build index {} is not registered", index);
        return;
    }
    while (!activeScene_->roots_.empty()) DestroyNow(activeScene_->roots_.back().get());
    // Replaces the old scene once its roots are gone; objects in the persistent scene are not
    // touched.
    scene_ = std::make_unique<Scene>(index, it->second.name);
    activeScene_ = scene_.get();
    ++sceneSwitches_;
    // Copied so that the function being run survives if it registers the same index anew.
    auto builder = it->second.builder;
    // A builder that throws is logged, and whatever it had built so far stays as the active scene.
    Guarded("scene builder", it->second.name, [&] { builder(*activeScene_); });
}

}  // namespace Engine
