#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace Engine {
namespace {
World* g_current = nullptr;

template <typename F>
void Guarded(const char* what, const std::string& name, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::ErrorF("{} of '{}' failed: {}", what, name, e.what());
    } catch (...) {
        Log::ErrorF("{} of '{}' failed", what, name);
    }
}

bool Live(const Behaviour* b) { return b && b->IsActiveAndEnabled(); }

}  // namespace

World::World(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
    static std::atomic<uint64_t> nextSerial{1};
    serial_ = nextSerial++;
    previous_ = g_current;
    g_current = this;
    MainThread::SetCurrentThread();
    scene_ = std::make_unique<Scene>(-1, "Empty");
    activeScene_ = scene_.get();
}

World::~World() {
    tearingDown_ = true;
    app_.isQuitting = true;
    // Objects go with their callbacks, as on an application exit.
    for (Scene* scene : {activeScene_, &persistent_}) {
        while (!scene->roots_.empty()) DestroyNow(scene->roots_.back().get());
    }
    for (auto& r : routines_) r->DestroyFrames();
    routines_.clear();
    g_current = previous_;
}

World& World::Current() {
    assert(g_current && "no engine world exists");
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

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
    double end = clock_->Now() + seconds - 1e-9;
    while (clock_->Now() < end && !app_.quitRequested) Step();
}

bool World::StepUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames && !predicate(); ++i) Step();
    return predicate();
}

World::HookId World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    HookId id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void World::RemoveFrameHook(HookId id) {
    for (auto& h : hooks_) {
        if (h.id == id) h.fn = nullptr;
    }
}

void World::RunHooks(FramePhase phase) {
    size_t n = hooks_.size();
    for (size_t i = 0; i < n && i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
        auto fn = hooks_[i].fn;  // a hook may add hooks, which moves the list
        Guarded("frame hook", "engine", fn);
    }
    std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

void World::RunFrame(double realLength) {
    TimeState& t = time_;
    t.frameCount++;
    t.unscaledDeltaTime = static_cast<float>(realLength);
    float clamped = std::min(static_cast<float>(realLength), t.maximumDeltaTime);
    t.deltaTime = clamped * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime = clock_->Now();
    t.realtimeSinceStartup = t.unscaledTime;

    RunHooks(FramePhase::BeginFrame);
    ActivatePendingScene();

    // Fixed steps for the scaled time that has passed.
    fixedAccumulator_ += t.deltaTime;
    while (t.fixedDeltaTime > 0 && fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.fixedStepCount++;
        StartPending();
        t.inFixedStep = true;
        size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (Live(b) && b->started_) Guarded("FixedUpdate", b->Name(), [b] { b->FixedUpdate(); });
        }
        ResumeRoutines([](const RoutineState& s, const World& w) {
            return s.wait == RoutineWait::FixedStep && w.time_.fixedStepCount >= s.readyFrame;
        });
        t.inFixedStep = false;
    }

    mainQueue_.Drain();
    RunHooks(FramePhase::BeforeUpdate);

    StartPending();
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (Live(b) && b->started_) Guarded("Update", b->Name(), [b] { b->Update(); });
    }

    ResumeRoutines([](const RoutineState& s, const World& w) {
        const TimeState& tv = w.time_;
        if (tv.frameCount < s.readyFrame) return false;
        switch (s.wait) {
            case RoutineWait::NextFrame: return true;
            case RoutineWait::ScaledUntil: return tv.time + 1e-9 >= s.until;
            case RoutineWait::RealUntil: return tv.unscaledTime + 1e-9 >= s.until;
            case RoutineWait::Condition: return true;  // checked by ResumeRoutines
            default: return false;
        }
    });
    RunHooks(FramePhase::AfterUpdate);

    n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (Live(b) && b->started_) Guarded("LateUpdate", b->Name(), [b] { b->LateUpdate(); });
    }
    RunHooks(FramePhase::AfterLateUpdate);
    RunHooks(FramePhase::Render);

    ResumeRoutines([](const RoutineState& s, const World& w) {
        return s.wait == RoutineWait::EndOfFrame && w.time_.frameCount >= s.readyFrame;
    });
    RunHooks(FramePhase::EndOfFrame);
    ProcessDestroys();
    CompactRoutines();
}

void World::StartPending() {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (Live(b) && !b->started_) {
            b->started_ = true;
            Guarded("Start", b->Name(), [b] { b->Start(); });
        }
    }
}

void World::ResumeRoutines(bool (*due)(const RoutineState&, const World&)) {
    // States stay in routines_ until CompactRoutines at the end of the frame, so a raw
    // pointer is safe here even when a resumed routine starts others.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* s = routines_[i].get();
        if (s->finished || s->stopped || s->running || !s->root) continue;
        if (!s->host || !s->host->IsActiveAndEnabled()) continue;
        if (!due(*s, *this)) continue;
        if (s->wait == RoutineWait::Condition) {
            bool ready = false;
            try {
                ready = s->condition && s->condition();
            } catch (const std::exception& e) {
                Log::ErrorF("routine condition failed: {}", e.what());
                s->failed = s->finished = true;
            }
            if (!ready) continue;
        }
        if (s->finished) continue;
        ResumeRoutine(*s);
    }
}

void World::AddRoutine(std::shared_ptr<RoutineState> state) { routines_.push_back(std::move(state)); }

void World::ResumeRoutine(RoutineState& s) {
    if (!s.leaf || s.running) return;
    s.wait = RoutineWait::None;
    s.running = true;
    s.leaf.resume();
    s.running = false;
    if (s.stopped || s.finished) {
        s.finished = true;
        Behaviour* host = s.host;
        s.DestroyFrames();
        if (host) std::erase_if(host->routines_, [&s](const auto& p) { return p.get() == &s; });
    }
}

void World::CompactRoutines() {
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished || s->stopped; });
    if (behaviourHoles_ > 64 && behaviourHoles_ * 2 > behaviours_.size()) {
        std::erase(behaviours_, nullptr);
        for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->registryIndex_ = i;
        behaviourHoles_ = 0;
    }
}

void World::RegisterBehaviour(Behaviour* behaviour) {
    behaviour->registryIndex_ = behaviours_.size();
    behaviours_.push_back(behaviour);
}

void World::UnregisterBehaviour(Behaviour* behaviour) {
    size_t i = behaviour->registryIndex_;
    if (i < behaviours_.size() && behaviours_[i] == behaviour) {
        behaviours_[i] = nullptr;
        ++behaviourHoles_;
    }
}

size_t World::BehaviourCount() const { return behaviours_.size() - behaviourHoles_; }

void World::ScheduleDestroy(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyPending_) return;
        go->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->pendingRemoval_) return;
        if (c->gameObject() && c == c->gameObject()->transform()) {
            Log::Error("Destroying a transform is not allowed; destroy its game object instead");
            return;
        }
        if (auto* b = dynamic_cast<Behaviour*>(c); b && b->enableCalled_) {
            b->enableCalled_ = false;
            b->StopAllCoroutines();
            Guarded("OnDisable", b->Name(), [b] { b->OnDisable(); });
        }
        c->pendingRemoval_ = true;
    }
    pendingDestroy_.emplace_back(object);
}

void World::ProcessDestroys() {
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
                if (auto* b = dynamic_cast<Behaviour*>(c)) {
                    b->StopAllCoroutines();
                    if (b->awoken_) Guarded("OnDestroy", b->Name(), [b] { b->OnDestroy(); });
                }
                if (owner) owner->RemoveComponentNow(c);
            }
        }
    }
}

void World::DestroyNow(GameObject* root) {
    root->destroyPending_ = true;
    // Disable, then destroy, every behaviour of the subtree, parents before children.
    std::vector<Ref<Behaviour>> behaviours;
    std::function<void(GameObject*)> collect = [&](GameObject* g) {
        g->destroyPending_ = true;
        for (auto& c : g->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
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
            Guarded("OnDestroy", b->Name(), [b] { b->OnDestroy(); });
        }
    }
    if (!root->IsAlive()) return;
    auto owned = root->DetachFromOwner();
    owned.reset();
}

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

void World::SendApplicationQuit() {
    app_.isQuitting = true;
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->awoken_) Guarded("OnApplicationQuit", b->Name(), [b] { b->OnApplicationQuit(); });
    }
    quitEvent_.Invoke();
}

void World::RegisterScene(int index, std::string name, SceneManager::Builder builder) {
    sceneRegistry_[index] = SceneEntry{std::move(name), std::move(builder)};
}

void World::LoadScene(int index) {
    // Like the engine it stands for, a scene load takes effect at the start of the next frame.
    auto op = std::make_shared<AsyncOperation>();
    pendingLoads_.push_back({index, 0, op});
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    if (!sceneRegistry_.count(index)) {
        Log::ErrorF("Scene with build index {} is not registered", index);
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    pendingLoads_.push_back({index, SceneManager::kAsyncLoadFrames, op});
    return op;
}

void World::ActivatePendingScene() {
    if (pendingLoads_.empty()) return;
    PendingLoad& load = pendingLoads_.front();
    if (load.framesLeft > 0) {
        --load.framesLeft;
        load.op->progress = 0.9f * static_cast<float>(SceneManager::kAsyncLoadFrames - load.framesLeft) /
                            static_cast<float>(SceneManager::kAsyncLoadFrames);
        return;
    }
    if (!load.op->allowSceneActivation) {
        load.op->progress = 0.9f;
        return;
    }
    PendingLoad done = std::move(load);
    pendingLoads_.erase(pendingLoads_.begin());
    SwitchToScene(done.index);
    done.op->progress = 1;
    done.op->isDone = true;
    if (done.op->completed) done.op->completed();
}

void World::SwitchToScene(int index) {
    auto it = sceneRegistry_.find(index);
    if (it == sceneRegistry_.end()) {
        Log::ErrorF("Scene with build index {} is not registered", index);
        return;
    }
    while (!activeScene_->roots_.empty()) DestroyNow(activeScene_->roots_.back().get());
    scene_ = std::make_unique<Scene>(index, it->second.name);
    activeScene_ = scene_.get();
    auto builder = it->second.builder;
    Guarded("scene builder", it->second.name, [&] { builder(*activeScene_); });
}

}  // namespace Engine
