#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/composition/GameScenes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using Engine::GameObject;

// Managers shaped like the main scene's screens: some make a root of their own beside their
// object, or hang a part under an earlier manager's object.
GameObject* Host() { return GameObject::Find("Host"); }
void MakeHost(GameObject* object) { GameObject::Create("HostPart", object); }
void MakeScreen(GameObject* object) {
    GameObject::Create(object->Name() + "Canvas");
    GameObject::Create(object->Name() + "Panel", Host());
    GameObject::Create("Inner", object);
}
void MakeKept(GameObject* object) { GameObject::DontDestroyOnLoad(object); }

void MakeNow(const Game::ManagerEntry& entry) { entry.add(GameObject::Create(entry.objectName)); }

std::vector<std::string> Names(const std::vector<std::unique_ptr<GameObject>>& objects) {
    std::vector<std::string> names;
    for (const auto& o : objects) names.push_back(o->Name());
    return names;
}

struct Layout {
    std::vector<std::string> roots, hostChildren, kept;
};

// Builds the list in a scene of its own and steps three frames; with `defer`, some managers are
// made a frame or two late, one of them after a manager written after it.
Layout Build(bool defer) {
    const int next = defer ? 1 : 0, after = defer ? 2 : 0;
    static std::vector<Game::ManagerEntry> list;
    list = {{"Host", &MakeHost},          {"A", &MakeScreen, after}, {"C", &MakeScreen, next}, {"B", &MakeScreen},
            {"Kept", &MakeKept, next},    {"D", &MakeScreen},        {"E", &MakeScreen, after}};
    Engine::World world;
    world.RegisterScene(1, "Built", [](Engine::Scene&) { Game::BuildManagers(list, &MakeNow); });
    world.LoadScene(1);
    world.Step();
    EXPECT_EQ(GameObject::Find("C") != nullptr, !defer) << "made in the first frame only when not deferred";
    // What first-frame behaviours make after the build stands after every manager, as does
    // what the second frame makes.
    GameObject::Create("MadeAtStart");
    world.Step();
    EXPECT_EQ(GameObject::Find("A") != nullptr, !defer) << "made in the second frame only when not deferred";
    GameObject::Create("MadeInTheSecondFrame");
    world.Step();
    return {Names(world.ActiveScene().Roots()), Names(GameObject::Find("Host")->Children()),
            Names(world.PersistentScene().Roots())};
}

TEST(ManagersBuiltLaterTest, LateManagersStandWhereTheyWouldHaveBeenMade) {
    const Layout now = Build(false);
    const Layout later = Build(true);
    EXPECT_EQ(now.roots, (std::vector<std::string>{"Host", "A", "ACanvas", "C", "CCanvas", "B", "BCanvas", "D",
                                                   "DCanvas", "E", "ECanvas", "MadeAtStart", "MadeInTheSecondFrame"}));
    EXPECT_EQ(now.hostChildren,
              (std::vector<std::string>{"HostPart", "APanel", "CPanel", "BPanel", "DPanel", "EPanel"}));
    EXPECT_EQ(later.roots, now.roots);
    EXPECT_EQ(later.hostChildren, now.hostChildren);
    EXPECT_EQ(later.kept, now.kept);
}

TEST(ManagersBuiltLaterTest, NothingIsMadeWhenTheSceneIsLeftBeforeItsSecondFrame) {
    static std::vector<Game::ManagerEntry> list;
    list = {{"Host", &MakeHost}, {"A", &MakeScreen, true}};
    Engine::World world;
    world.RegisterScene(1, "Built", [](Engine::Scene&) { Game::BuildManagers(list, &MakeNow); });
    world.RegisterScene(2, "Other", [](Engine::Scene&) {});
    world.LoadScene(1);
    world.Step();
    world.LoadScene(2);
    world.Step();
    world.Step();
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(GameObject::Find("ACanvas"), nullptr);
}

}  // namespace
