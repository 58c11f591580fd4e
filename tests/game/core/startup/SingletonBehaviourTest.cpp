/*
 * Checks which object holds the single instance of a manager when several carry one, and which
 * objects live on after a scene change. Scenarios are lists of steps played in a new world, after
 * which the instance, the surviving objects and the order of registration are compared. An
 * ordinary duplicate loses just its manager component, while the coroutine host and the thread
 * dispatcher remove the whole duplicate object. Using an instance that does not exist throws, and
 * the engine logs that error when it happens inside an update.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/core/routines/CoroutineManager.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "tests/game/core/TwoScenes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {
using Engine::GameObject;
using Engine::World;

struct Manager : SingletonBehaviour<Manager> {
    // Static, so it outlasts a world and has to be cleared before each scenario.
    static inline std::vector<std::string> awakeOrder;
    void Awake() override {
        SingletonBehaviour::Awake();  // registration first, then the manager's own work
        // The comparison works only after the base Awake has run: the first object then finds
        // itself as the instance, and a later one finds the first.
        awakeOrder.push_back(Name() + (instance() == this ? " registered" : " duplicate"));
    }
};

// No test creates this component, so its instance is always missing.
struct Other : SingletonBehaviour<Other> {};

// Calls a missing manager from its Update, as a feature would.
struct Caller : Engine::Behaviour {
    void Update() override { (void)Other::instance()->gameObject(); }
};

// Objects kept across scene loads are held in the world's persistent scene, so belonging to that
// scene is the test for being kept.
bool InPersistentScene(GameObject* go) { return go->GetScene() == &World::Current().PersistentScene(); }

class SingletonBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        Manager::awakeOrder.clear();
        CoreTest::LoadTheFirstOfTwoScenes(world);
    }
    World world;
};

// One step of a scenario: make an object with the manager, destroy an object, run a frame,
// or change scenes (taking effect in the next frame).
struct Op {
    enum Kind { Create, Destroy, Frame, ChangeScene } kind;
    // Read by Create and Destroy; the other kinds leave it unset.
    const char* object = "";
};

struct SingleInstanceCase {
    const char* name;
    std::vector<Op> ops;
    const char* registered;                 // object whose manager is the instance; "" for empty
    std::vector<std::string> withManager;   // live objects that still carry the manager
    std::vector<std::string> persistent;    // live objects marked to survive scene changes
    std::vector<std::string> awakeOrder;
};

// In the first case a registers and b finds the place taken. After the frame b has lost its
// manager but is alive and already marked to survive, so the manager list holds only a while the
// persistent list holds a and b. The last two cases show that destroying the registered object
// frees the place, and that the next object can then take it.
const SingleInstanceCase kSingleInstanceCases[] = {
    {"the first object stays registered; the second loses only its manager",
     {{Op::Create, "a"}, {Op::Create, "b"}, {Op::Frame}},
     "a", {"a"}, {"a", "b"}, {"a registered", "b duplicate"}},
    {"a registered manager survives a scene change",
     {{Op::Create, "a"}, {Op::ChangeScene}, {Op::Frame}},
     "a", {"a"}, {"a"}, {"a registered"}},
    {"a duplicate made after a scene change still loses its manager",
     {{Op::Create, "a"}, {Op::ChangeScene}, {Op::Frame}, {Op::Create, "b"}, {Op::Frame}},
     "a", {"a"}, {"a", "b"}, {"a registered", "b duplicate"}},
    {"a destroyed manager leaves the instance empty",
     {{Op::Create, "a"}, {Op::Destroy, "a"}, {Op::Frame}},
     "", {}, {}, {"a registered"}},
    {"a later object registers anew",
     {{Op::Create, "a"}, {Op::Destroy, "a"}, {Op::Frame}, {Op::Create, "c"}, {Op::Frame}},
     "c", {"c"}, {"c"}, {"a registered", "c registered"}},
};

TEST(SingletonBehaviourCases, RegistrationFollowsTheSingleInstanceRules) {
    for (const SingleInstanceCase& c : kSingleInstanceCases) {
        World world;
        CoreTest::LoadTheFirstOfTwoScenes(world);
        Manager::awakeOrder.clear();
        // The references become empty when their objects are destroyed, while the names stay in
        // the map. The map is sorted by name, so the expected lists in the cases must be in that
        // order too.
        std::map<std::string, Engine::Ref<GameObject>> objects;
        for (const Op& op : c.ops) {
            switch (op.kind) {
                case Op::Create: {
                    GameObject* go = GameObject::Create(op.object);
                    objects[op.object] = Engine::Ref<GameObject>(go);
                    go->AddComponent<Manager>();
                    break;
                }
                case Op::Destroy: GameObject::Destroy(objects[op.object].Get()); break;
                case Op::Frame: world.Step(); break;
                case Op::ChangeScene: world.LoadScene(1); break;
            }
        }
        // Get() returns null for a missing instance, which makes it the way to ask without the
        // exception.
        Manager* registered = Manager::instance().Get();
        EXPECT_EQ(registered ? registered->Name() : "", c.registered) << c.name;
        std::vector<std::string> withManager, persistent;
        for (auto& [name, ref] : objects) {
            // Destroyed objects are passed over, so they appear in neither list.
            if (!ref) continue;
            if (ref->GetComponent<Manager>()) withManager.push_back(name);
            if (InPersistentScene(ref.Get())) persistent.push_back(name);
        }
        EXPECT_EQ(withManager, c.withManager) << c.name;
        EXPECT_EQ(persistent, c.persistent) << c.name;
        EXPECT_EQ(Manager::awakeOrder, c.awakeOrder) << c.name;
    }
}

// The exception comes from going through the arrow of a missing instance, so the failure appears
// in the feature that uses the manager.
TEST_F(SingletonBehaviourTest, UsingAMissingInstanceFailsInsideTheCallingFeature) {
    EXPECT_THROW((void)Other::instance()->Enabled(), MissingInstanceError);

    Engine::ScopedLogCapture log;
    GameObject::Create("caller")->AddComponent<Caller>();
    world.Step();  // the failure is caught and logged where the feature runs
    EXPECT_TRUE(log.Contains("no (anonymous namespace)::Other instance", Engine::LogLevel::Error));
}

TEST_F(SingletonBehaviourTest, HandMadeInstancesRemoveTheWholeDuplicateObject) {
    using Tarvo::Utilities::CoroutineManager;
    using Tarvo::Utilities::ThreadDispatcher;
    // The host is made by asking for it, while the dispatcher is made by the call to Init below.
    // Both must exist before the copies, which would otherwise become the instances themselves.
    CoroutineManager* host = CoroutineManager::Instance();
    ThreadDispatcher::Init();
    ThreadDispatcher* dispatcher = ThreadDispatcher::Instance();

    Engine::Ref<GameObject> hostCopy(GameObject::Create("host copy"));
    hostCopy->AddComponent<CoroutineManager>();
    Engine::Ref<GameObject> dispatcherCopy(GameObject::Create("dispatcher copy"));
    dispatcherCopy->AddComponent<ThreadDispatcher>();
    // The duplicates are gone after this frame, so their references are checked only now.
    world.Step();

    EXPECT_FALSE(hostCopy);
    EXPECT_FALSE(dispatcherCopy);
    EXPECT_EQ(CoroutineManager::Instance(), host);
    EXPECT_EQ(ThreadDispatcher::Instance(), dispatcher);
    // Only the dispatcher is kept across scene loads.
    EXPECT_FALSE(InPersistentScene(host->gameObject()));
    // Queued actions have to outlast a scene load, whereas shared coroutines end with their scene.
    EXPECT_TRUE(InPersistentScene(dispatcher->gameObject()));
}

}  // namespace
