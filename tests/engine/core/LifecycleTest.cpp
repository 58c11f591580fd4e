#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <string>
#include <utility>
#include <vector>

namespace {
using namespace Engine;

std::vector<std::string>* g_calls = nullptr;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    std::string tag_;
    void Log(const char* what) {
        if (g_calls) g_calls->push_back(tag_ + ":" + what);
    }

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool p) override { Log(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Log("Quit"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    World world;
};

TEST_F(LifecycleTest, CallsArriveInEngineOrder) {
    world.TimeValues().fixedDeltaTime = 1.0f / 60.0f;
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    calls.clear();
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
    calls.clear();
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:FixedUpdate", "r:Update", "r:LateUpdate"}));
    calls.clear();
    world.SendApplicationPause(true);
    world.SendApplicationQuit();
    GameObject::Destroy(go);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Pause", "r:Quit"})) << "destroy waits for the end of the frame";
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Pause", "r:Quit", "r:FixedUpdate", "r:Update", "r:LateUpdate",
                                               "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto* go = GameObject::Create("a", nullptr, /*active=*/false);
    auto* r = go->AddComponent<Recorder>();
    world.Step();
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    go->SetActive(false);
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(calls.back(), "r:OnDisable") << "a disabled behaviour gets no OnEnable";
    calls.clear();
    GameObject::Destroy(go);
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:OnDestroy"}));
}

TEST_F(LifecycleTest, ParentActiveFlagGovernsChildren) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>("c");
    parent->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(calls.back(), "c:OnDisable");
    parent->SetActive(true);
    EXPECT_EQ(calls.back(), "c:OnEnable");
}

// The first child woken by a parent's activation gives its parent a new child and deactivates
// the parent's last one, and adds a component to itself: each object and behaviour that was
// there is walked once, whether the parent has a few children or more than a short list holds.
class Rearranger : public Recorder {
public:
    using Recorder::Recorder;

protected:
    void OnEnable() override {
        Recorder::OnEnable();
        if (done_) return;
        done_ = true;
        GameObject* parent = gameObject()->transform()->Parent()->gameObject();
        GameObject::Create("added", parent)->AddComponent<Recorder>("added");
        parent->Children()[parent->Children().size() - 2]->SetActive(false);
        gameObject()->AddComponent<Recorder>("own");
    }

private:
    bool done_ = false;
};

TEST_F(LifecycleTest, HandlersThatRearrangeTheHierarchyDuringAnActivationAreWalkedOnce) {
    for (int count : {3, 12}) {
        SCOPED_TRACE(count);
        calls.clear();
        auto* parent = GameObject::Create("p", nullptr, /*active=*/false);
        GameObject::Create("first", parent)->AddComponent<Rearranger>("first");
        for (int i = 1; i < count; ++i) GameObject::Create("c", parent)->AddComponent<Recorder>("c" + std::to_string(i));
        parent->SetActive(true);
        std::vector<std::string> expected = {"first:Awake", "first:OnEnable", "added:Awake", "added:OnEnable", "own:Awake", "own:OnEnable"};
        for (int i = 1; i < count - 1; ++i) {
            expected.push_back("c" + std::to_string(i) + ":Awake");
            expected.push_back("c" + std::to_string(i) + ":OnEnable");
        }
        EXPECT_EQ(calls, expected) << "the deactivated last child is not woken";
        GameObject::Destroy(parent);
        world.Step();
    }
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesReadEmpty) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent);
    auto* comp = child->AddComponent<Recorder>("c");
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    Ref<Recorder> compRef(comp);
    GameObject::Destroy(parent);
    EXPECT_TRUE(parentRef) << "still alive until the end of the frame";
    EXPECT_TRUE(parent->IsDestroyPending());
    world.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(world.BehaviourCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    auto* go = GameObject::Create("a");
    auto* comp = go->AddComponent<Recorder>();
    Ref<Recorder> ref(comp);
    GameObject::Destroy(comp);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "a component marked for removal is not found";
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(go));
    EXPECT_EQ(calls.back(), "r:OnDestroy");
}

TEST_F(LifecycleTest, ObjectsMadeDuringUpdateStartNextFrame) {
    struct Spawner : Behaviour {
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            GameObject::Create("spawned")->AddComponent<Recorder>("s");
        }
    };
    world.TimeValues().fixedDeltaTime = 1.0f;
    GameObject::Create("a")->AddComponent<Spawner>();
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"s:Awake", "s:OnEnable"})) << "no LateUpdate before Start";
    calls.clear();
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"s:Start", "s:Update", "s:LateUpdate"}));
}

// Frames with nothing changed look at no unstarted behaviour, and whatever comes alive later
// still starts before its first Update: waked between frames after idle ones, or by another's
// Start after that one's turn to start had passed.
TEST_F(LifecycleTest, ABehaviourWakedAfterIdleFramesOrByAnothersStartStartsBeforeItsUpdate) {
    struct Waker : Behaviour {
        GameObject* sleeper = nullptr;
        void Start() override { sleeper->SetActive(true); }
        void Update() override {}
    };
    auto startsBeforeUpdates = [&](const std::string& tag) {
        auto start = std::find(calls.begin(), calls.end(), tag + ":Start");
        auto update = std::find(calls.begin(), calls.end(), tag + ":Update");
        return std::count(calls.begin(), calls.end(), tag + ":Start") == 1 && start < update;
    };
    world.TimeValues().fixedDeltaTime = 1.0f;
    auto* early = GameObject::Create("early");
    early->SetActive(false);
    early->AddComponent<Recorder>("early");
    auto* later = GameObject::Create("later");
    later->SetActive(false);
    later->AddComponent<Recorder>("later");
    for (int i = 0; i < 3; ++i) world.Step();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.ends_with(":Start"); }), 0)
        << "nothing starts while asleep";
    early->SetActive(true);
    world.Step();
    EXPECT_TRUE(startsBeforeUpdates("early"));
    // The waker registers after `later`, so `later`'s turn had passed when the waker started.
    GameObject::Create("waker")->AddComponent<Waker>()->sleeper = later;
    calls.clear();
    for (int i = 0; i < 3; ++i) world.Step();
    EXPECT_TRUE(startsBeforeUpdates("later"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "later:Update"), 2) << "from the frame after it woke";
}

TEST_F(LifecycleTest, HierarchyQueries) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root);
    auto* b = GameObject::Create("B", a);
    b->AddComponent<Recorder>("b");
    EXPECT_EQ(root->FindChild("A/B"), b);
    EXPECT_EQ(GameObject::Find("B"), b);
    EXPECT_EQ(GameObject::Find("Root/A/B"), b);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), b->GetComponent<Recorder>());
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);

    auto* c = GameObject::Create("C", root);
    EXPECT_EQ(c->SiblingIndex(), 1);
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->Children()[0].get(), c);
    b->SetParent(c);
    EXPECT_EQ(b->Parent(), c);
    EXPECT_TRUE(b->ActiveInHierarchy()) << "moved out of the inactive branch";
}

TEST_F(LifecycleTest, TransformsComposeThroughParents) {
    auto* parent = GameObject::Create("p");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->localScale = {2, 2, 1};
    parent->transform()->localRotationZ = 90;
    auto* child = GameObject::Create("c", parent);
    child->transform()->localPosition = {1, 0, 0};
    Vector3 p = child->transform()->Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    child->transform()->SetPosition({0, 0, 0});
    Vector3 back = child->transform()->Position();
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(LifecycleTest, ManyPointsMapAsEachAloneDoes) {
    auto* top = GameObject::Create("top");
    top->transform()->localPosition = {10, -3, 1};
    top->transform()->localScale = {2, 0.5f, 1};
    top->transform()->localRotationZ = 33;
    auto* middle = GameObject::Create("middle", top);
    middle->transform()->localPosition = {-4, 7, 0};
    auto* leaf = GameObject::Create("leaf", middle);
    leaf->transform()->localScale = {1.5f, 3, 2};
    leaf->transform()->localRotationZ = -71.5f;
    std::vector<Vector3> points{{0, 0, 0}, {1.25f, -9, 0.5f}, {-300.7f, 12.1f, 0}, {1e-3f, 4e4f, -2}};
    std::vector<Vector3> mapped = points;
    leaf->transform()->TransformPoints(mapped);
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector3 alone = leaf->transform()->TransformPoint(points[i]);
        EXPECT_EQ(mapped[i].x, alone.x) << i;
        EXPECT_EQ(mapped[i].y, alone.y) << i;
        EXPECT_EQ(mapped[i].z, alone.z) << i;
    }
}

template <int N>
class Kind : public Component {};
class KindBehaviour : public Behaviour {};

template <int... N>
void LookUpKinds(GameObject* go, std::integer_sequence<int, N...>, std::vector<bool>& found) {
    (found.push_back(go->GetComponent<Kind<N>>() != nullptr), ...);
}

// Lookups remember what an object and a component are not: a type found absent is found once
// added, a component removed is no longer found, and types past the remembered ones are looked
// up in full.
TEST_F(LifecycleTest, LookingUpByTypeFindsWhatWasAddedSinceAndNotWhatWent) {
    auto* go = GameObject::Create("go");
    constexpr int kTypes = 80;  // more types than the lookups keep answers for
    std::vector<bool> found;
    LookUpKinds(go, std::make_integer_sequence<int, kTypes>(), found);
    EXPECT_EQ(std::count(found.begin(), found.end(), true), 0);
    EXPECT_EQ(go->GetComponent<Behaviour>(), nullptr);

    go->AddComponent<Kind<3>>();
    go->AddComponent<Kind<kTypes - 1>>();
    auto* behaviour = go->AddComponent<KindBehaviour>();
    found.clear();
    LookUpKinds(go, std::make_integer_sequence<int, kTypes>(), found);
    for (int i = 0; i < kTypes; ++i) EXPECT_EQ(found[static_cast<size_t>(i)], i == 3 || i == kTypes - 1) << i;
    EXPECT_EQ(go->GetComponent<Behaviour>(), behaviour) << "found as its base once added";
    EXPECT_EQ(ComponentCast<Kind<3>>(behaviour), nullptr);
    EXPECT_EQ(ComponentCast<Behaviour>(behaviour), behaviour);
    int seen = 0;
    go->ForEachComponent<Component>([&](Component*) { ++seen; });
    EXPECT_EQ(seen, 4) << "the transform and the three added";

    GameObject::Destroy(go->GetComponent<Kind<3>>());
    EXPECT_EQ(go->GetComponent<Kind<3>>(), nullptr) << "a component marked for removal is not found";
    world.Step();
    EXPECT_EQ(go->GetComponent<Kind<3>>(), nullptr);
    go->AddComponent<Kind<3>>();
    EXPECT_NE(go->GetComponent<Kind<3>>(), nullptr) << "added again after it went";
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("r")->AddComponent<Recorder>();
    world.Step();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "r:Update"), calls.end());
}

// The frame loop walks per-call lists made from the type: what a type overrides, protected or
// inherited, is what it gets called for.
struct OnlyLate : Behaviour {
    void LateUpdate() override {}
};
class ProtectedUpdate : public Behaviour {
protected:
    void Update() override {}
    void Start() override {}
};
class InheritsUpdate : public ProtectedUpdate {};
static_assert(BehaviourPhases<Behaviour>::Mask() == 0);
static_assert(BehaviourPhases<OnlyLate>::Mask() == kPhaseLateUpdate);
static_assert(BehaviourPhases<ProtectedUpdate>::Mask() == (kPhaseStart | kPhaseUpdate));
static_assert(BehaviourPhases<InheritsUpdate>::Mask() == (kPhaseStart | kPhaseUpdate));
static_assert(BehaviourPhases<Recorder>::Mask() == (kPhaseStart | kPhaseFixedUpdate | kPhaseUpdate | kPhaseLateUpdate));

// Runs `action` once, in its Update of the frame given.
class Actor : public Recorder {
public:
    Actor(std::string tag, uint64_t frame, std::function<void(Actor*)> action)
        : Recorder(std::move(tag)), frame(frame), action(std::move(action)) {}
    uint64_t frame;
    std::function<void(Actor*)> action;

protected:
    void Update() override {
        Recorder::Update();
        if (Time::frameCount() == frame && action) action(this);
    }
};

TEST_F(LifecycleTest, BehaviourChangingItselfInItsOwnUpdate) {
    struct Case {
        const char* name;
        std::function<void(Actor*)> action;
        std::vector<std::string> frame2;  // the calls of the frame it acts in
        std::vector<std::string> frame3;
    };
    const Case cases[] = {
        {"disables itself", [](Actor* a) { a->SetEnabled(false); }, {"a:Update", "a:OnDisable"}, {}},
        {"deactivates its object", [](Actor* a) { a->gameObject()->SetActive(false); }, {"a:Update", "a:OnDisable"}, {}},
        {"destroys itself", [](Actor* a) { GameObject::Destroy(a); }, {"a:Update", "a:OnDisable", "a:OnDestroy"}, {}},
        {"destroys its object", [](Actor* a) { GameObject::Destroy(a->gameObject()); },
         {"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}, {}},
        {"disables and enables itself", [](Actor* a) { a->SetEnabled(false); a->SetEnabled(true); },
         {"a:Update", "a:OnDisable", "a:OnEnable", "a:LateUpdate"}, {"a:Update", "a:LateUpdate"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> log;
        g_calls = &log;
        {
            World w;
            w.TimeValues().fixedDeltaTime = 0;  // no fixed steps in the record
            auto* actor = GameObject::Create("a")->AddComponent<Actor>("a", 2, c.action);
            Ref<Actor> alive(actor);
            w.Step();
            log.clear();
            w.Step();
            EXPECT_EQ(log, c.frame2) << c.name;
            log.clear();
            w.Step();
            EXPECT_EQ(log, c.frame3) << c.name;
            if (alive && (!actor->Enabled() || !actor->gameObject()->ActiveSelf())) {
                actor->SetEnabled(true);
                actor->gameObject()->SetActive(true);
                log.clear();
                w.Step();
                EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "a:LateUpdate"})) << c.name << ": no second Start";
            }
        }
        g_calls = &calls;
    }
}

TEST_F(LifecycleTest, ChangesToOthersDuringUpdateCountFromTheNextInLine) {
    world.TimeValues().fixedDeltaTime = 0;
    // Objects in creation order: a, the actor x, c, d.
    auto* a = GameObject::Create("a")->AddComponent<Recorder>("a");
    auto* x = GameObject::Create("x")->AddComponent<Actor>("x", 2, nullptr);
    auto* c = GameObject::Create("c")->AddComponent<Recorder>("c");
    auto* dObject = GameObject::Create("d", nullptr, false);
    dObject->AddComponent<Recorder>("d");
    world.Step();
    a->SetEnabled(false);
    c->SetEnabled(false);
    x->action = [&](Actor*) {
        a->SetEnabled(true);       // already passed: no Update this frame, LateUpdate yes
        c->SetEnabled(true);       // still ahead: updated in this same walk
        dObject->SetActive(true);  // never started: nothing until its Start next frame
    };
    calls.clear();
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"x:Update", "a:OnEnable", "c:OnEnable", "d:Awake", "d:OnEnable", "c:Update",
                                               "a:LateUpdate", "x:LateUpdate", "c:LateUpdate"}));
    x->frame = 3;
    x->action = [&](Actor*) { c->SetEnabled(false); };
    calls.clear();
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"d:Start", "a:Update", "x:Update", "c:OnDisable", "d:Update",
                                               "a:LateUpdate", "x:LateUpdate", "d:LateUpdate"}));
}

TEST_F(LifecycleTest, OnlyTheOverriddenCallsRunAndStartStillComesFirst) {
    struct LateOnly : Behaviour {
        int late = 0;
        void LateUpdate() override { ++late; }
    };
    struct Spawner : Behaviour {
        LateOnly* spawned = nullptr;
        void Update() override {
            if (!spawned) spawned = GameObject::Create("late")->AddComponent<LateOnly>();
        }
    };
    auto* spawner = GameObject::Create("s")->AddComponent<Spawner>();
    world.Step();
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(spawner->spawned->late, 0) << "made during Update: it has not started, so no LateUpdate yet";
    world.Step();
    EXPECT_EQ(spawner->spawned->late, 1);
}

TEST_F(LifecycleTest, RemovingManyBehavioursKeepsCreationOrderAndFlags) {
    struct Counter : Behaviour {
        explicit Counter(int id, std::vector<int>* out) : id(id), out(out) {}
        int id;
        std::vector<int>* out;
        void Update() override { out->push_back(id); }
    };
    world.TimeValues().fixedDeltaTime = 0;
    std::vector<int> order;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 200; ++i) {
        auto* go = GameObject::Create("n", nullptr, i != 7);  // 7 starts inactive
        go->AddComponent<Counter>(i, &order);
        objects.push_back(go);
    }
    objects[5]->GetComponent<Counter>()->SetEnabled(false);
    world.Step();
    for (int i = 10; i < 200; ++i) GameObject::Destroy(objects[i]);
    world.Step();  // enough holes to close them at the end of this frame
    EXPECT_EQ(world.BehaviourCount(), 10u);
    auto* late = GameObject::Create("late");
    late->AddComponent<Counter>(500, &order);
    order.clear();
    world.Step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 6, 8, 9, 500})) << "5 stays disabled, 7 inactive";
    objects[7]->SetActive(true);
    objects[5]->GetComponent<Counter>()->SetEnabled(true);
    order.clear();
    world.Step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 500}));
}

class SceneTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(SceneTest, AsyncLoadReportsProgressAndKeepsSurvivors) {
    std::vector<std::string> calls;
    g_calls = &calls;
    SceneManager::Register(0, "First", [](Scene&) {
        GameObject::Create("temp")->AddComponent<Recorder>("temp");
        auto* keep = GameObject::Create("keep");
        keep->AddComponent<Recorder>("keep");
        GameObject::DontDestroyOnLoad(keep);
    });
    SceneManager::Register(1, "Second", [](Scene&) { GameObject::Create("second"); });
    world.LoadScene(0);
    world.Step();
    EXPECT_EQ(world.ActiveScene().Name(), "First");
    auto op = world.LoadSceneAsync(1);
    std::vector<float> progress;
    while (!op->isDone) {
        progress.push_back(op->progress);
        world.Step();
    }
    EXPECT_EQ(progress.front(), 0.0f);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_EQ(world.ActiveScene().Name(), "Second");
    EXPECT_EQ(GameObject::Find("temp"), nullptr);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_NE(GameObject::Find("second"), nullptr);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "temp:OnDestroy"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "keep:OnDestroy"), calls.end());
    g_calls = nullptr;
}

TEST_F(SceneTest, ActivationWaitsWhenNotAllowed) {
    SceneManager::Register(1, "Next", [](Scene&) {});
    auto op = world.LoadSceneAsync(1);
    op->allowSceneActivation = false;
    world.StepFrames(10);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    op->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(op->isDone);
}

TEST_F(SceneTest, UnknownSceneFailsAtOnce) {
    auto op = world.LoadSceneAsync(42);
    EXPECT_TRUE(op->isDone);
}

// A world-local value goes with its world (not in the next world's first frames), the next
// world starts afresh, and a world outliving the value itself ends without touching it.
struct Counted {
    static inline int alive = 0;
    int n = 0;
    Counted() { ++alive; }
    ~Counted() { --alive; }
};

TEST(WorldLocal, AValueGoesWithItsWorldAndTheNextWorldStartsAfresh) {
    WorldLocal<Counted> local;
    {
        World world;
        local->n = 5;
        EXPECT_EQ(local->n, 5);
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
    {
        World world;
        EXPECT_EQ(local->n, 0);
        auto shortLived = std::make_unique<WorldLocal<Counted>>();
        (*shortLived)->n = 1;
        EXPECT_EQ(Counted::alive, 2);
        shortLived.reset();
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
