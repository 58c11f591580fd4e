#pragma once
// One instance of a service per world (audio, haptics, device facts): made on first use for
// the current world and destroyed with it, so a test's world starts with a fresh service and
// nothing leaks into the next one. The instance is held by a frame hook of its world, which
// the world destroys last; a service with `void OnFrame()` is called once per frame in its
// `kFramePhase` (EndOfFrame when it names none). A service's destructor runs after the
// world's objects are gone and must not reach for the world.

#include "engine/core/World.h"

#include <memory>
#include <unordered_map>
#include <utility>

namespace Engine {

template <typename T>
class WorldService {
public:
    // The service of the current world, made on first use.
    static T& Get() {
        World& world = World::Current();
        if (T* existing = Find(world)) return *existing;
        return Install(world, std::make_unique<T>());
    }

    // The current world's service, or null when none has been made (or no world exists).
    static T* Find() { return World::HasCurrent() ? Find(World::Current()) : nullptr; }
    static T* Find(World& world) {
        auto it = Map().find(&world);
        return it == Map().end() ? nullptr : it->second.instance;
    }

    // Puts `instance` in place of the world's service (the old one is destroyed).
    static T& Install(World& world, std::unique_ptr<T> instance) {
        Remove(world);
        auto holder = std::make_shared<Holder>(&world, std::move(instance));
        T& ref = *holder->instance;
        World::HookId id = world.AddFrameHook(PhaseOf(), [holder] { holder->Frame(); });
        Map()[&world] = Entry{&ref, id};
        return ref;
    }

    static void Remove(World& world) {
        auto it = Map().find(&world);
        if (it == Map().end()) return;
        World::HookId id = it->second.hook;
        Map().erase(it);
        world.RemoveFrameHook(id);
    }

private:
    struct Holder {
        Holder(World* w, std::unique_ptr<T> i) : world(w), instance(std::move(i)) {}
        ~Holder() {
            auto it = Map().find(world);
            if (it != Map().end() && it->second.instance == instance.get()) Map().erase(it);
        }
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        void Frame() {
            if constexpr (requires(T& t) { t.OnFrame(); }) instance->OnFrame();
        }
        World* world;
        std::unique_ptr<T> instance;
    };
    struct Entry {
        T* instance;
        World::HookId hook;
    };
    static constexpr FramePhase PhaseOf() {
        if constexpr (requires { T::kFramePhase; }) return T::kFramePhase;
        else return FramePhase::EndOfFrame;
    }
    static std::unordered_map<World*, Entry>& Map() {
        static std::unordered_map<World*, Entry> map;
        return map;
    }
};

}  // namespace Engine
